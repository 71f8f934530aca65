#include "cli/SummaryPrinter.h"

#include <charconv>

namespace dorvik::cli {
namespace {

const char* statusWord(ProjectStatus status) {
  switch (status) {
    case ProjectStatus::Analysed:
      return "analysed";
    case ProjectStatus::Stopped:
      return "stopped";
    case ProjectStatus::NotPerformed:
      return "not performed";
  }
  return "not performed";
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void printExtremeText(std::ostream& out, const char* caption, const std::optional<Extreme>& extreme,
                      const std::string& unit, int unitSystem) {
  if (!extreme) return;
  out << "    " << padded(caption, 20) << padded(extreme->value.text, 12) << ' ' << padded(unit, 6) << " at depth "
      << extreme->depth.text << ' ' << lengthUnit(unitSystem) << '\n';
}

// The shortest text that reads back as the same double; always a valid JSON
// number since only finite values reach here.
std::string jsonNumber(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

void printExtremeJson(std::ostream& out, const char* name, const std::optional<Extreme>& extreme) {
  out << ", " << jsonString(name) << ": ";
  if (!extreme) {
    out << "null";
    return;
  }
  out << "{\"value\": " << jsonNumber(extreme->value.value) << ", \"depth\": " << jsonNumber(extreme->depth.value)
      << '}';
}

void printStrings(std::ostream& out, const std::vector<std::string>& items) {
  out << '[';
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << jsonString(items[i]);
  out << ']';
}

}  // namespace

std::string jsonString(std::string_view text) {
  static const char* const hex = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void printText(std::ostream& out, const ProjectOutcome& outcome) {
  if (outcome.status == ProjectStatus::NotPerformed) {
    out << outcome.projectFile << ": run not performed: " << outcome.reason << '\n';
    return;
  }
  const RunSummary& s = outcome.summary;
  out << outcome.projectFile << ": " << statusWord(outcome.status) << ", " << s.blocks.size()
      << (s.blocks.size() == 1 ? " block analysed" : " blocks analysed") << '\n';
  for (std::size_t b = 0; b < s.blocks.size(); ++b) {
    const BlockSummary& block = s.blocks[b];
    out << "  block " << b + 1;
    if (!block.title.empty()) out << " (" << block.title << ")";
    out << ": " << block.iterations << (block.iterations == 1 ? " iteration, " : " iterations, ")
        << (block.closed ? "closed" : "not closed") << '\n';
    for (const auto& w : block.warnings) out << "    warning: " << w << '\n';
    printExtremeText(out, "largest deflection", block.deflection, lengthUnit(block.unitSystem), block.unitSystem);
    printExtremeText(out, "largest moment", block.moment, momentUnit(block.unitSystem), block.unitSystem);
    printExtremeText(out, "largest shear", block.shear, forceUnit(block.unitSystem), block.unitSystem);
  }
  for (const auto& w : s.unsolvedBlockWarnings) out << "  warning: " << w << '\n';
  for (const auto& e : s.errors) out << "  " << e << '\n';
  out << "  report " << outcome.reportFile.string() << '\n';
}

void printJson(std::ostream& out, const std::vector<ProjectOutcome>& outcomes) {
  out << "{\"status\": " << exitStatusOf(outcomes) << ", \"projects\": [";
  for (std::size_t p = 0; p < outcomes.size(); ++p) {
    const ProjectOutcome& o = outcomes[p];
    out << (p ? ",\n  " : "\n  ") << "{\"file\": " << jsonString(o.projectFile)
        << ", \"status\": " << jsonString(statusWord(o.status));
    if (o.status == ProjectStatus::NotPerformed) {
      out << ", \"reason\": " << jsonString(o.reason) << '}';
      continue;
    }
    out << ", \"report\": " << jsonString(o.reportFile.string()) << ", \"plot\": " << jsonString(o.plotFile.string())
        << ", \"notes\": " << jsonString(o.notesFile.string()) << ", \"errors\": ";
    printStrings(out, o.summary.errors);
    out << ", \"unsolvedBlockWarnings\": ";
    printStrings(out, o.summary.unsolvedBlockWarnings);
    out << ", \"blocks\": [";
    for (std::size_t b = 0; b < o.summary.blocks.size(); ++b) {
      const BlockSummary& block = o.summary.blocks[b];
      out << (b ? ",\n    " : "\n    ") << "{\"block\": " << b + 1 << ", \"title\": " << jsonString(block.title)
          << ", \"iterations\": " << block.iterations << ", \"closed\": " << (block.closed ? "true" : "false")
          << ", \"deflectionLimitExceeded\": " << (block.deflectionLimitExceeded ? "true" : "false")
          << ", \"unitSystem\": " << block.unitSystem << ", \"warnings\": ";
      printStrings(out, block.warnings);
      printExtremeJson(out, "deflection", block.deflection);
      printExtremeJson(out, "moment", block.moment);
      printExtremeJson(out, "shear", block.shear);
      out << '}';
    }
    out << "]}";
  }
  out << "\n]}\n";
}

}  // namespace dorvik::cli
