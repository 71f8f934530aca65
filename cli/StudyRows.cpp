#include "cli/StudyRows.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "cli/SummaryPrinter.h"

namespace dorvik::cli {

std::string exactNumber(double value) {
  char buffer[32];
  // to_chars without a precision gives the shortest text that reads back to the same double; the
  // word null is returned only when the buffer is too small.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

namespace {

std::string oneLine(std::string text) {
  // Tabs and line breaks inside a text would split a field or a line of the encoded form, so they
  // become spaces.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return text;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find('\t', start);
    out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

double number(const std::string& text) {
  double value = 0;
  // A field that from_chars cannot read leaves the value at 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string optionalNumber(const std::optional<double>& value) { return value ? exactNumber(*value) : "null"; }

// Reads the null token written by the other overload back as an absent value.
std::optional<double> optionalNumber(const std::string& text) {
  if (text == "null") return std::nullopt;
  return number(text);
}

const char* const kEnvelopeNames[] = {"deflection", "moment", "shear"};

// Index 0 is deflection, 1 is moment, and any other index is shear, matching kEnvelopeNames.
std::optional<EnvelopeValue>& envelopePart(Envelope& envelope, int i) {
  return i == 0 ? envelope.deflection : i == 1 ? envelope.moment : envelope.shear;
}
const std::optional<EnvelopeValue>& envelopePart(const Envelope& envelope, int i) {
  return i == 0 ? envelope.deflection : i == 1 ? envelope.moment : envelope.shear;
}

std::string csvNumber(const std::optional<double>& value) { return value ? exactNumber(*value) : std::string(); }

std::string csvField(const std::string& text) {
  // Only fields with a comma, quote or line break are quoted, and inner quotes are doubled: a"b
  // becomes "a""b".
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string encodeOutcome(const CaseOutcome& outcome) {
  std::string text = "S\t" + oneLine(outcome.status) + "\nM\t" + oneLine(outcome.message) + "\nB\t" +
                     std::to_string(outcome.firstOpenBlock) + "\t" +
                     std::to_string(outcome.firstDeflectionWarningBlock) + "\nI";
  for (int iterations : outcome.iterations) text += "\t" + std::to_string(iterations);
  text += "\n";
  for (int i = 0; i < 3; ++i)
    if (const auto& part = envelopePart(outcome.envelope, i))
      text += "E\t" + std::to_string(i) + "\t" + exactNumber(part->value) + "\t" + exactNumber(part->depth) + "\t" +
              std::to_string(part->block) + "\t" + oneLine(part->blockName) + "\n";
  for (const TiebackPeak& t : outcome.tiebacks)
    text += "T\t" + std::to_string(t.row) + "\t" + std::to_string(t.station) + "\t" + optionalNumber(t.depth) + "\t" +
            optionalNumber(t.horizontalForcePerStation) + "\t" + optionalNumber(t.forcePerStation) + "\t" +
            optionalNumber(t.forcePerTieback) + "\t" + std::to_string(t.block) + "\t" + oneLine(t.blockName) + "\n";
  return text;
}

CaseOutcome decodeOutcome(const std::string& text) {
  CaseOutcome outcome;
  std::istringstream in(text);
  std::string line;
  // Lines are matched by tag and field count, and an unknown tag or a wrong count is skipped. A
  // later line with the same tag overwrites S, M, B or the E part it names.
  while (std::getline(in, line)) {
    const std::vector<std::string> f = fields(line);
    if (f[0] == "S" && f.size() > 1) outcome.status = f[1];
    if (f[0] == "M" && f.size() > 1) outcome.message = f[1];
    if (f[0] == "B" && f.size() == 3) {
      outcome.firstOpenBlock = std::stoi(f[1]);
      outcome.firstDeflectionWarningBlock = std::stoi(f[2]);
    }
    if (f[0] == "I")
      for (std::size_t i = 1; i < f.size(); ++i) outcome.iterations.push_back(std::stoi(f[i]));
    if (f[0] == "E" && f.size() == 6)
      envelopePart(outcome.envelope, std::clamp(std::stoi(f[1]), 0, 2)) =
          EnvelopeValue{number(f[2]), number(f[3]), std::stoi(f[4]), f[5]};
    if (f[0] == "T" && f.size() == 9)
      outcome.tiebacks.push_back(TiebackPeak{std::stoi(f[1]), std::stoi(f[2]), optionalNumber(f[3]),
                                             optionalNumber(f[4]), optionalNumber(f[5]), optionalNumber(f[6]),
                                             std::stoi(f[7]), f[8]});
  }
  return outcome;
}

std::string envelopeJson(const Envelope& envelope) {
  std::string out = "{";
  for (int i = 0; i < 3; ++i) {
    out += std::string(i ? ", " : "") + jsonString(kEnvelopeNames[i]) + ": ";
    const auto& part = envelopePart(envelope, i);
    out += part ? "{\"value\": " + exactNumber(part->value) + ", \"depth\": " + exactNumber(part->depth) +
                      ", \"block\": " + std::to_string(part->block) +
                      ", \"blockName\": " + jsonString(part->blockName) + "}"
                : std::string("null");
  }
  return out + "}";
}

std::string tiebacksJson(const std::vector<TiebackPeak>& tiebacks) {
  std::string out = "[";
  for (std::size_t i = 0; i < tiebacks.size(); ++i) {
    const TiebackPeak& t = tiebacks[i];
    out += std::string(i ? ", " : "") + "{\"row\": " + std::to_string(t.row) +
           ", \"station\": " + std::to_string(t.station) + ", \"depth\": " + optionalNumber(t.depth) +
           ", \"horizontalForcePerStation\": " + optionalNumber(t.horizontalForcePerStation) +
           ", \"forcePerStation\": " + optionalNumber(t.forcePerStation) +
           ", \"forcePerTieback\": " + optionalNumber(t.forcePerTieback) + ", \"block\": " + std::to_string(t.block) +
           ", \"blockName\": " + jsonString(t.blockName) + "}";
  }
  return out + "]";
}

void printStudyJson(std::ostream& out, const std::vector<StudyRow>& rows) {
  out << "{\"cases\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const StudyRow& row = rows[r];
    // Varied values become an object keyed by input name, in the order of the ranges.
    out << (r ? ",\n  " : "\n  ") << "{\"case\": " << row.caseNumber << ", \"values\": {";
    for (std::size_t v = 0; v < row.values.size(); ++v)
      out << (v ? ", " : "") << jsonString(variedInputName(row.values[v].input)) << ": "
          << exactNumber(row.values[v].value);
    out << "}";
    if (!row.file.empty()) out << ", \"file\": " << jsonString(row.file);
    out << ", \"status\": " << jsonString(row.outcome.status) << ", \"message\": " << jsonString(row.outcome.message)
        << ", \"iterations\": [";
    for (std::size_t i = 0; i < row.outcome.iterations.size(); ++i) out << (i ? ", " : "") << row.outcome.iterations[i];
    out << "], \"envelope\": " << envelopeJson(row.outcome.envelope)
        << ", \"tiebacks\": " << tiebacksJson(row.outcome.tiebacks) << "}";
  }
  out << "\n]}\n";
}

void printStudyCsv(std::ostream& out, const std::vector<StudyRow>& rows) {
  std::size_t tiebackCount = 0;
  bool withFiles = false;
  for (const StudyRow& row : rows) {
    // The tieback columns are sized by the row with the most tiebacks, and the file column appears
    // when any row has a file.
    tiebackCount = std::max(tiebackCount, row.outcome.tiebacks.size());
    withFiles = withFiles || !row.file.empty();
  }
  out << "case";
  if (!rows.empty())
    for (const VariedValue& v : rows.front().values) out << "," << variedInputName(v.input);
  if (withFiles) out << ",file";
  out << ",status,message,iterations";
  for (const char* name : kEnvelopeNames) out << "," << name << "," << name << "_depth," << name << "_block";
  for (std::size_t t = 1; t <= tiebackCount; ++t)
    out << ",tieback" << t << "_row,tieback" << t << "_station,tieback" << t << "_depth,tieback" << t
        << "_horizontal_force_per_station,tieback" << t << "_force_per_station,tieback" << t
        << "_force_per_tieback,tieback" << t << "_block";
  out << "\n";
  for (const StudyRow& row : rows) {
    out << row.caseNumber;
    for (const VariedValue& v : row.values) out << "," << exactNumber(v.value);
    if (withFiles) out << "," << csvField(row.file);
    out << "," << row.outcome.status << "," << csvField(row.outcome.message) << ",";
    // The iteration counts of all blocks share one field, joined by semicolons.
    for (std::size_t i = 0; i < row.outcome.iterations.size(); ++i) out << (i ? ";" : "") << row.outcome.iterations[i];
    for (int i = 0; i < 3; ++i) {
      const auto& part = envelopePart(row.outcome.envelope, i);
      if (part)
        out << "," << exactNumber(part->value) << "," << exactNumber(part->depth) << "," << part->block;
      else
        out << ",,,";
    }
    for (std::size_t t = 0; t < tiebackCount; ++t) {
      if (t < row.outcome.tiebacks.size()) {
        const TiebackPeak& p = row.outcome.tiebacks[t];
        out << "," << p.row << "," << p.station << "," << csvNumber(p.depth) << ","
            << csvNumber(p.horizontalForcePerStation) << "," << csvNumber(p.forcePerStation) << ","
            << csvNumber(p.forcePerTieback) << "," << p.block;
      } else {
        // Seven empty fields stand for a tieback this row does not have, which keeps later columns
        // aligned with the header.
        out << ",,,,,,,";
      }
    }
    out << "\n";
  }
}

}  // namespace dorvik::cli
