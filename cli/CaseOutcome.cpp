/*
 * Condenses an engine run result into one study row. A run that was not performed becomes an
 * "error" carrying the run's reason. Otherwise the blocks are walked in order: every block's
 * warnings go into the message, and each solved block adds its iteration count, the first unclosed
 * and first deflection-exceeded block numbers, and its tieback peaks. The run's deflection, moment
 * and shear envelopes are copied. A stopped or early-ended run then becomes "error"; any other
 * becomes "closed" or "not closed". analyseCase runs a project file first and then condenses the
 * result.
 */
#include "cli/CaseOutcome.h"

#include <cmath>

#include "engine/run/Run.h"

namespace dorvik::cli {
namespace {

// Puts "; " only between texts and drops empty ones, so joining "a" and then "b" into "" gives "a;
// b".
void joinInto(std::string& message, const std::string& text) {
  if (text.empty()) return;
  message += (message.empty() ? "" : "; ") + text;
}

std::optional<EnvelopeValue> envelopeValue(const std::optional<TEnvelopeEntry>& entry) {
  if (!entry) return std::nullopt;
  return EnvelopeValue{entry->extreme.value.value, entry->extreme.depth.value, entry->block, entry->blockName};
}

std::optional<double> valueOf(const std::optional<TPrintedValue>& printed) {
  if (!printed) return std::nullopt;
  return printed->value;
}

// Keeps one peak per tieback row. A new row is appended. A known row is replaced only when the new
// force per tieback is present and its absolute value is strictly larger. An absent stored force
// counts as -1, so any present force replaces it. Example: stored -12 and new 10 keeps -12.
void takeTieback(std::vector<TiebackPeak>& peaks, const TTiebackResult& t, const TBlockOutcome& block) {
  TiebackPeak peak{t.row,
                   t.station,
                   valueOf(t.depth),
                   valueOf(t.horizontalForcePerStation),
                   valueOf(t.forcePerStation),
                   valueOf(t.forcePerTieback),
                   block.number,
                   block.Name()};
  for (TiebackPeak& known : peaks) {
    if (known.row != t.row) continue;
    const double old = known.forcePerTieback ? std::fabs(*known.forcePerTieback) : -1;
    if (peak.forcePerTieback && std::fabs(*peak.forcePerTieback) > old) known = peak;
    return;
  }
  peaks.push_back(peak);
}

}  // namespace

CaseOutcome condense(const TRunResult& run) {
  CaseOutcome outcome;
  if (run.status != TRunStatus::Performed) {
    outcome.status = "error";
    outcome.message = run.reason;
    return outcome;
  }
  const TRunOutcome& o = run.outcome;
  for (const TBlockOutcome& block : o.blocks) {
    for (const std::string& warning : block.warnings) joinInto(outcome.message, warning);
    if (!block.solved) continue;
    outcome.iterations.push_back(block.iterations);
    // A value of 0 means no block has been found yet, so only the first unclosed block is
    // recorded; the same holds for the deflection warning below.
    if (!block.closed && outcome.firstOpenBlock == 0) outcome.firstOpenBlock = block.number;
    if (block.deflectionLimitExceeded && outcome.firstDeflectionWarningBlock == 0)
      outcome.firstDeflectionWarningBlock = block.number;
    for (const TTiebackResult& t : block.tiebacks) takeTieback(outcome.tiebacks, t, block);
  }
  outcome.envelope = Envelope{envelopeValue(o.deflection), envelopeValue(o.moment), envelopeValue(o.shear)};
  // The envelope and tiebacks are already filled in by this point. The engine's errors replace the
  // warnings only when there are some, and a run with no blocks always gets the fixed text.
  if (o.Stopped()) {
    std::string errors;
    for (const std::string& error : o.Errors()) joinInto(errors, error);
    if (o.blocks.empty()) errors = "ERROR -- THE REPORT HOLDS NO RESULTS";
    outcome.status = "error";
    if (!errors.empty()) outcome.message = errors;
    return outcome;
  }
  // For an early end, the count message is appended after any warnings.
  if (o.EndedEarly()) {
    outcome.status = "error";
    joinInto(outcome.message, "only " + std::to_string(o.blocks.size()) + " of " + std::to_string(o.expectedBlocks) +
                                  " blocks were analysed");
    return outcome;
  }
  outcome.status = outcome.firstOpenBlock == 0 ? "closed" : "not closed";
  return outcome;
}

CaseOutcome analyseCase(const std::string& projectFile, TRunResult* run) {
  TRunRequest request;
  request.projectFile = projectFile;
  const TRunResult result = RunProject(request, &runEngine);
  // The caller gets a copy of the whole result, for example to print it in full.
  if (run) *run = result;
  return condense(result);
}

}  // namespace dorvik::cli
