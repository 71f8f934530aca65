/*
 * Renders a run outcome as readable text, either as a full per-block listing with an envelope or
 * as the problems alone. EngineeringText formats every number to four significant digits. The unit
 * helpers pick units from each block's or each envelope entry's own unit system. Private helpers
 * pad captions into a column, print optional tieback forces and summarise a block's state; both
 * listings use that summary.
 */
#include "gui/run/OutcomeText.h"

#include <charconv>
#include <cmath>

namespace dorvik {
namespace {

std::string padded(const std::string& text, std::size_t width) {
  // Captions are padded to the width with spaces; one that fills or exceeds it still gets one
  // space. "largest moment" (14 characters) gets 6 spaces for width 20.
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string extremeLine(const char* caption, const TExtreme& extreme, const std::string& unit, int unitSystem) {
  return padded(caption, 20) + EngineeringText(extreme.value.value) + " " + unit + " at depth " +
         EngineeringText(extreme.depth.value) + " " + LengthUnit(unitSystem);
}

std::string valueOrStars(const std::optional<TPrintedValue>& value, const std::string& unit) {
  // A force the report printed in a form that could not be read shows as "(not printable)" instead
  // of a number.
  return value ? EngineeringText(value->value) + " " + unit : std::string("(not printable)");
}

std::string blockState(const TBlockOutcome& block) {
  // An unsolved block reports only this, whatever its closed flag or errors.
  if (!block.solved) return "stopped with an error, no results";
  std::string state = block.closed ? "closed" : "not closed";
  state += " after " + std::to_string(block.iterations) + (block.iterations == 1 ? " iteration" : " iterations");
  if (!block.errors.empty()) state += ", stopped with an error";
  return state;
}

}  // namespace

std::string EngineeringText(double value) {
  if (!std::isfinite(value)) return "not a number";
  // Both 0 and -0 compare equal to zero, so a negative zero also prints as "0".
  if (value == 0) return "0";
  char buffer[64];
  // General format with precision 4 turns 141.42 into "141.4" and 0.000015 into "1.5e-05". A
  // conversion failure prints "?".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string OutcomeText(const TRunOutcome& outcome, const std::string& indent) {
  std::string text;
  for (const TBlockOutcome& block : outcome.blocks) {
    // Comparing addresses finds the first block, so a blank line separates blocks without leading
    // the text.
    if (&block != &outcome.blocks.front()) text += "\n";
    text += indent + block.Name() + ": " + blockState(block) + "\n";
    if (!block.title.empty()) text += indent + "  title: " + block.title + "\n";
    for (const std::string& w : block.warnings) text += indent + "  warning: " + w + "\n";
    // Errors are printed without a label, as the report's lines that start with "ERROR" or "TOO
    // MUCH DATA".
    for (const std::string& e : block.errors) text += indent + "  " + e + "\n";
    const int u = block.unitSystem;
    if (block.deflection)
      text += indent + "  " + extremeLine("largest deflection", *block.deflection, LengthUnit(u), u) + "\n";
    if (block.moment) text += indent + "  " + extremeLine("largest moment", *block.moment, MomentUnit(u), u) + "\n";
    if (block.shear) text += indent + "  " + extremeLine("largest shear", *block.shear, ForceUnit(u), u) + "\n";
    for (const TTiebackResult& t : block.tiebacks) {
      text += indent + "  tieback row " + std::to_string(t.row) + " at station " + std::to_string(t.station);
      if (t.depth) text += ", depth " + EngineeringText(t.depth->value) + " " + LengthUnit(u);
      text += "\n";
      text += indent + "    horizontal force per station  " + valueOrStars(t.horizontalForcePerStation, ForceUnit(u)) +
              "\n";
      text += indent + "    force per station             " + valueOrStars(t.forcePerStation, ForceUnit(u)) + "\n";
      text += indent + "    force per tieback             " + valueOrStars(t.forcePerTieback, ForceUnit(u)) + "\n";
    }
  }
  if (outcome.EndedEarly())
    text += "\n" + indent + "Only " + std::to_string(outcome.blocks.size()) + " of " +
            std::to_string(outcome.expectedBlocks) + " blocks were analysed.\n";
  // The envelope also appears when only one block was read but more were expected.
  if (outcome.blocks.size() > 1 || outcome.expectedBlocks > 1) {
    text += "\n" + indent + "Envelope over all blocks:\n";
    // The rows refer to the outcome's own optionals and pair each one with a unit function, so a
    // single loop prints all three.
    const struct {
      const char* caption;
      const std::optional<TEnvelopeEntry>& entry;
      std::string (*unit)(int);
    } rows[] = {{"largest deflection", outcome.deflection, LengthUnit},
                {"largest moment", outcome.moment, MomentUnit},
                {"largest shear", outcome.shear, ForceUnit}};
    for (const auto& row : rows) {
      // Absent envelope rows print nothing.
      if (!row.entry) continue;
      const int u = row.entry->unitSystem;
      text += indent + "  " + extremeLine(row.caption, row.entry->extreme, row.unit(u), u) + " (" +
              row.entry->blockName + ")\n";
    }
  }
  return text;
}

std::string OutcomeProblemsText(const TRunOutcome& outcome) {
  std::string text;
  if (outcome.blocks.empty()) return "The report holds no results.\n";
  for (const TBlockOutcome& block : outcome.blocks) {
    // Blocks whose Clean() holds are skipped, so a run of clean blocks gives empty text unless it
    // ended early.
    if (block.Clean()) continue;
    text += block.Name() + ": " + blockState(block) + "\n";
    for (const std::string& w : block.warnings) text += "  " + w + "\n";
    for (const std::string& e : block.errors) text += "  " + e + "\n";
  }
  if (outcome.EndedEarly())
    text += "Only " + std::to_string(outcome.blocks.size()) + " of " + std::to_string(outcome.expectedBlocks) +
            " blocks were analysed.\n";
  return text;
}

}  // namespace dorvik
