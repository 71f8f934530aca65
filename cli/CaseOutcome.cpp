#include "cli/CaseOutcome.h"

#include <cmath>

#include "cli/EngineLibrary.h"

namespace dorvik::cli {
namespace {

void joinInto(std::string& message, const std::string& text) {
  if (text.empty()) return;
  message += (message.empty() ? "" : "; ") + text;
}

void takeLarger(std::optional<EnvelopeValue>& envelope, const std::optional<Extreme>& extreme, int block) {
  if (!extreme) return;
  if (!envelope || std::fabs(extreme->value.value) > std::fabs(envelope->value))
    envelope = EnvelopeValue{extreme->value.value, extreme->depth.value, block};
}

}  // namespace

CaseOutcome condense(const ProjectOutcome& run) {
  CaseOutcome outcome;
  if (run.status == ProjectStatus::NotPerformed) {
    outcome.status = "error";
    outcome.message = run.reason;
    return outcome;
  }
  const RunSummary& summary = run.summary;
  for (std::size_t b = 0; b < summary.blocks.size(); ++b) {
    const BlockSummary& block = summary.blocks[b];
    const int number = static_cast<int>(b) + 1;
    outcome.iterations.push_back(block.iterations);
    if (!block.closed && outcome.firstOpenBlock == 0) outcome.firstOpenBlock = number;
    if (block.deflectionLimitExceeded && outcome.firstDeflectionWarningBlock == 0)
      outcome.firstDeflectionWarningBlock = number;
    for (const std::string& warning : block.warnings) joinInto(outcome.message, warning);
    takeLarger(outcome.envelope.deflection, block.deflection, number);
    takeLarger(outcome.envelope.moment, block.moment, number);
    takeLarger(outcome.envelope.shear, block.shear, number);
  }
  for (const std::string& warning : summary.unsolvedBlockWarnings) joinInto(outcome.message, warning);
  if (run.status == ProjectStatus::Stopped) {
    std::string errors;
    for (const std::string& error : summary.errors) joinInto(errors, error);
    outcome.status = "error";
    outcome.message = errors.empty() ? outcome.message : errors;
    return outcome;
  }
  outcome.status = outcome.firstOpenBlock == 0 ? "closed" : "not closed";
  return outcome;
}

CaseOutcome analyseCase(const std::string& projectFile, const std::string& enginePath, ProjectOutcome* run) {
  const ProjectOutcome outcome = runProject(projectFile, enginePath);
  if (run) *run = outcome;
  return condense(outcome);
}

std::string engineBesideProgram() {
  const std::string folder = programFolder();
  return (folder.empty() ? std::string(".") : folder) + "/" + kEngineFileName;
}

}  // namespace dorvik::cli
