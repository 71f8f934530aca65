/*
 * Prints the results of `dorvik run` either for people or as JSON. statusWord condenses each run
 * into one word that both forms use. printText writes a heading per project followed by
 * OutcomeText's lines, and printJson writes one object per project with its files, errors, solved
 * blocks and envelope. jsonString escapes every text, so the JSON output holds only ASCII
 * characters.
 */
#include "cli/SummaryPrinter.h"

#include <charconv>
#include <utility>

#include "cli/RunCommand.h"
#include "gui/run/OutcomeText.h"

namespace dorvik::cli {
namespace {

const char* statusWord(const TRunResult& result) {
  // The checks run in this order, so a stopped run is reported as stopped even when its blocks are
  // also not closed.
  if (result.status != TRunStatus::Performed) return "not performed";
  const TRunOutcome& outcome = result.outcome;
  if (outcome.Stopped()) return "stopped";
  if (outcome.EndedEarly()) return "ended early";
  return outcome.AllClosed() ? "analysed" : "not closed";
}

// The shortest text that reads back as the same double; always a valid JSON
// number since only finite values reach here.
std::string jsonNumber(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

std::string jsonValue(const std::optional<TPrintedValue>& value) {
  return value ? jsonNumber(value->value) : std::string("null");
}

void printExtremeJson(std::ostream& out, const char* name, const std::optional<TExtreme>& extreme) {
  // Begins with a comma because it always follows the block's earlier members; printEnvelopeJson
  // takes a first flag instead, since it opens its own object.
  out << ", " << jsonString(name) << ": ";
  if (!extreme) {
    out << "null";
    return;
  }
  out << "{\"value\": " << jsonNumber(extreme->value.value) << ", \"depth\": " << jsonNumber(extreme->depth.value)
      << '}';
}

void printEnvelopeJson(std::ostream& out, const char* name, const std::optional<TEnvelopeEntry>& entry, bool first) {
  out << (first ? "" : ", ") << jsonString(name) << ": ";
  if (!entry) {
    out << "null";
    return;
  }
  out << "{\"value\": " << jsonNumber(entry->extreme.value.value)
      << ", \"depth\": " << jsonNumber(entry->extreme.depth.value) << ", \"block\": " << entry->block
      << ", \"blockName\": " << jsonString(entry->blockName) << '}';
}

void printStrings(std::ostream& out, const std::vector<std::string>& items) {
  out << '[';
  for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << jsonString(items[i]);
  out << ']';
}

void printTiebacksJson(std::ostream& out, const std::vector<TTiebackResult>& tiebacks) {
  out << ", \"tiebacks\": [";
  for (std::size_t i = 0; i < tiebacks.size(); ++i) {
    const TTiebackResult& t = tiebacks[i];
    out << (i ? ", " : "") << "{\"row\": " << t.row << ", \"station\": " << t.station
        << ", \"depth\": " << jsonValue(t.depth)
        << ", \"horizontalForcePerStation\": " << jsonValue(t.horizontalForcePerStation)
        << ", \"forcePerStation\": " << jsonValue(t.forcePerStation)
        << ", \"forcePerTieback\": " << jsonValue(t.forcePerTieback) << '}';
  }
  out << ']';
}

std::size_t solvedCount(const TRunOutcome& outcome) {
  std::size_t count = 0;
  for (const TBlockOutcome& b : outcome.blocks) count += b.solved ? 1 : 0;
  return count;
}

}  // namespace

namespace {

// The code point of the UTF-8 sequence at text[at] and its length in bytes;
// length 0 when the bytes there are no valid sequence (overlong forms,
// surrogates and values beyond U+10FFFF included).
std::pair<char32_t, std::size_t> utf8At(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  // Leads from 0x80 to 0xbf are continuation bytes and begin no sequence, so their length is 0.
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  // A lead above 0xf4 could only give values beyond U+10FFFF, and the whole sequence must fit
  // before the end of the text.
  if (length == 0 || lead > 0xf4 || at + length > text.size()) return {0, 0};
  // The mask keeps the lead's payload bits: 0x1f for two bytes, 0x0f for three and 0x07 for four.
  // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xc0) != 0x80) return {0, 0};
    code = (code << 6) | (byte(k) & 0x3f);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms decode below the least value their length needs and are rejected; for example,
  // C0 80 decodes to 0, which is below 0x80.
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {0, 0};
  return {code, length};
}

void appendEscape(std::string& out, unsigned unit) {
  static const char* const hex = "0123456789abcdef";
  out += "\\u";
  // Writes exactly four lowercase hex digits, so callers pass units that fit in 16 bits.
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 15];
}

}  // namespace

// Text as a JSON string of ASCII characters: UTF-8 text (file and folder
// names, titles) by its code points, and a byte that begins no UTF-8
// sequence as the character of that number (as in Latin-1 names).
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else if (const auto [code, length] = byte >= 0x80 ? utf8At(text, at) : std::pair<char32_t, std::size_t>{};
               length > 0) {
      // Code points above U+FFFF become a UTF-16 surrogate pair. U+1F600 gives 0xF600, whose high
      // ten bits 0x3D make D83D and whose low ten bits 0x200 make DE00.
      if (code >= 0x10000) {
        appendEscape(out, 0xd800 + ((code - 0x10000) >> 10));
        appendEscape(out, 0xdc00 + ((code - 0x10000) & 0x3ff));
      } else {
        appendEscape(out, code);
      }
      at += length;
      continue;
    } else {
      appendEscape(out, byte);
    }
    ++at;
  }
  out += '"';
  return out;
}

void printText(std::ostream& out, const TRunResult& result) {
  if (result.status != TRunStatus::Performed) {
    out << result.projectFile << ": run not performed: " << result.reason << '\n';
    return;
  }
  const std::size_t solved = solvedCount(result.outcome);
  out << result.projectFile << ": " << statusWord(result) << ", " << solved
      << (solved == 1 ? " block analysed" : " blocks analysed") << '\n';
  out << OutcomeText(result.outcome, "  ");
  // An outcome with no blocks still gets an error line about the empty report, and printJson adds
  // the same text to its errors.
  if (result.outcome.blocks.empty()) out << "  ERROR -- THE REPORT HOLDS NO RESULTS\n";
  out << "  report " << result.reportFile << '\n';
}

void printJson(std::ostream& out, const std::vector<TRunResult>& results) {
  out << "{\"status\": " << exitStatusOf(results) << ", \"projects\": [";
  for (std::size_t p = 0; p < results.size(); ++p) {
    const TRunResult& r = results[p];
    out << (p ? ",\n  " : "\n  ") << "{\"file\": " << jsonString(r.projectFile)
        << ", \"status\": " << jsonString(statusWord(r));
    // A run that was not performed gets only its file, status and reason.
    if (r.status != TRunStatus::Performed) {
      out << ", \"reason\": " << jsonString(r.reason) << '}';
      continue;
    }
    const TRunOutcome& o = r.outcome;
    std::vector<std::string> errors = o.Errors();
    if (o.blocks.empty()) errors.push_back("ERROR -- THE REPORT HOLDS NO RESULTS");
    std::vector<std::string> unsolvedWarnings;
    // Warnings of unsolved blocks are gathered into one list, because those blocks are left out of
    // the blocks array below.
    for (const TBlockOutcome& b : o.blocks)
      if (!b.solved) unsolvedWarnings.insert(unsolvedWarnings.end(), b.warnings.begin(), b.warnings.end());
    out << ", \"report\": " << jsonString(r.reportFile) << ", \"plot\": " << jsonString(r.plotFile)
        << ", \"notes\": " << jsonString(r.notesFile) << ", \"errors\": ";
    printStrings(out, errors);
    out << ", \"unsolvedBlockWarnings\": ";
    printStrings(out, unsolvedWarnings);
    out << ", \"blocks\": [";
    bool first = true;
    // Block numbers come from the outcome, so skipping unsolved blocks leaves gaps rather than
    // renumbering the rest.
    for (const TBlockOutcome& block : o.blocks) {
      if (!block.solved) continue;
      out << (first ? "\n    " : ",\n    ") << "{\"block\": " << block.number
          << ", \"name\": " << jsonString(block.Name()) << ", \"title\": " << jsonString(block.title)
          << ", \"iterations\": " << block.iterations << ", \"closed\": " << (block.closed ? "true" : "false")
          << ", \"deflectionLimitExceeded\": " << (block.deflectionLimitExceeded ? "true" : "false")
          << ", \"unitSystem\": " << block.unitSystem << ", \"warnings\": ";
      first = false;
      printStrings(out, block.warnings);
      out << ", \"errors\": ";
      printStrings(out, block.errors);
      printExtremeJson(out, "deflection", block.deflection);
      printExtremeJson(out, "moment", block.moment);
      printExtremeJson(out, "shear", block.shear);
      printTiebacksJson(out, block.tiebacks);
      out << '}';
    }
    // Besides value and depth, each envelope entry carries its block number and name; an absent
    // entry prints null.
    out << "], \"envelope\": {";
    printEnvelopeJson(out, "deflection", o.deflection, true);
    printEnvelopeJson(out, "moment", o.moment, false);
    printEnvelopeJson(out, "shear", o.shear, false);
    out << "}}";
  }
  out << "\n]}\n";
}

}  // namespace dorvik::cli
