/*
 * Keeps one live analysis running at a time and turns a run's result into a one-line status and a
 * polling pace. TLiveRunQueue shares four pieces of state: the running flag, the single waiting
 * job, the last submitted text and a counter of submitted edits. Edited either starts a job or
 * parks it, Finished hands the parked job on, and IsLatest compares a finished job's number with
 * that counter. LiveStatusLine reports the first problem of the first block that has one;
 * otherwise it gives a summary with the envelope's moment and deflection. LiveLookPace stretches
 * the delays when making the project's text is slow.
 */
#include "gui/run/LiveRun.h"

#include <algorithm>
#include <cmath>

#include "gui/run/OutcomeText.h"

namespace dorvik {

std::optional<TLiveJob> TLiveRunQueue::Edited(std::string text) {
  // A text equal to the last submitted one starts nothing and takes no number, whether that text
  // ran or still waits; Reset and Forget clear last_ to let it through.
  if (last_ && *last_ == text) return std::nullopt;
  last_ = text;
  // The counter also rises for a parked job, so a running job stops being the latest once a newer
  // edit is parked. A parked job replaces an earlier one, which never runs.
  TLiveJob job{++submitted_, std::move(text)};
  if (running_) {
    waiting_ = std::move(job);
    return std::nullopt;
  }
  running_ = true;
  return job;
}

std::optional<TLiveJob> TLiveRunQueue::Finished() {
  running_ = false;
  if (!waiting_) return std::nullopt;
  std::optional<TLiveJob> next = std::move(waiting_);
  // Moving out of an optional leaves it engaged, so without this reset Waiting() would still
  // report true.
  waiting_.reset();
  running_ = true;
  return next;
}

void TLiveRunQueue::Reset() {
  waiting_.reset();
  last_.reset();
  ++submitted_;  // a run still going on is no longer the latest
}

namespace {

// Line breaks and tabs become spaces, leading spaces are dropped, runs of spaces fold into one and
// the end is trimmed: "a\n\n b\t" becomes "a b".
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  std::string squeezed;
  for (char c : text)
    if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' '))) squeezed += c;
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

std::string depthText(const TPrintedValue& depth, int unitSystem) {
  // Only an exact zero depth is called the top.
  if (depth.value == 0) return "at top";
  return "at " + EngineeringText(depth.value) + " " + LengthUnit(unitSystem);
}

// Deflections of SI walls read better in millimetres.
std::string deflectionText(const TExtreme& extreme, int unitSystem) {
  // Unit system 2 prints lengths in metres, so 0.0534 becomes "53.4 mm".
  if (unitSystem == 2) return EngineeringText(extreme.value.value * 1000) + " mm " + depthText(extreme.depth, 2);
  return EngineeringText(extreme.value.value) + " " + LengthUnit(unitSystem) + " " +
         depthText(extreme.depth, unitSystem);
}

std::string iterationsText(int n) { return std::to_string(n) + (n == 1 ? " iteration" : " iterations"); }

}  // namespace

std::string LiveStatusLine(const TRunResult& result) {
  if (result.status != TRunStatus::Performed)
    return "Live: not analysed: " + oneLine(result.reason.empty() ? "the analysis failed" : result.reason);
  const TRunOutcome& outcome = result.outcome;
  if (outcome.blocks.empty()) return "Live: the report holds no results";
  // Per block, the errors, no results, warnings and not closed are checked in that order. The
  // first block with any of them decides the line, and later blocks are not looked at.
  for (const TBlockOutcome& block : outcome.blocks) {
    const std::string name = outcome.blocks.size() > 1 ? block.Name() + ": " : std::string();
    if (!block.errors.empty()) return "Live: " + name + oneLine(block.errors.front());
    if (!block.solved) return "Live: " + name + "stopped with an error, no results";
    if (!block.warnings.empty()) return "Live: " + name + oneLine(block.warnings.front());
    if (!block.closed) return "Live: " + name + "not closed after " + iterationsText(block.iterations);
  }
  // This is reached only when every read block is clean but fewer blocks were read than the plot
  // data announced.
  if (outcome.EndedEarly())
    return "Live: only " + std::to_string(outcome.blocks.size()) + " of " + std::to_string(outcome.expectedBlocks) +
           " blocks were analysed";
  std::string line = "Live: ";
  if (outcome.blocks.size() == 1) {
    line += "closed in " + iterationsText(outcome.blocks.front().iterations);
  } else {
    int most = 0;
    for (const TBlockOutcome& block : outcome.blocks) most = std::max(most, block.iterations);
    line += "all " + std::to_string(outcome.blocks.size()) + " blocks closed, at most " + iterationsText(most);
  }
  // Moment and deflection come from the envelope entries, each with its own unit system.
  if (outcome.moment) {
    const int u = outcome.moment->unitSystem;
    line += "; moment " + EngineeringText(outcome.moment->extreme.value.value) + " " + MomentUnit(u) + " " +
            depthText(outcome.moment->extreme.depth, u);
  }
  if (outcome.deflection)
    line += "; deflection " + deflectionText(outcome.deflection->extreme, outcome.deflection->unitSystem);
  return line;
}

std::string LiveRefusedLine(const std::string& message) { return "Live: " + oneLine(message); }

TLiveLookPace LiveLookPace(double textMilliseconds) {
  constexpr double kQuick = 5;
  constexpr double kShare = 10;
  constexpr double kLongest = 5000;
  TLiveLookPace pace;
  // A negated comparison, so a NaN timing also keeps the defaults (afterAction 0, poll 250).
  if (!(textMilliseconds > kQuick)) return pace;
  // At 12 ms the wait is 120: afterAction is 120 and poll stays 250. At 40 ms both are 400. At 700
  // ms both are capped at 5000.
  const double wait = std::min(textMilliseconds * kShare, kLongest);
  pace.afterAction = static_cast<int>(wait);
  pace.poll = std::max(pace.poll, static_cast<int>(wait));
  return pace;
}

}  // namespace dorvik
