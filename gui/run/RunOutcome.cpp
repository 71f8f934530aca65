#include "gui/run/RunOutcome.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "gui/run/FieldNumber.h"

namespace dorvik {
namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
  // A line ends at the first line feed or carriage return; memchr finds
  // both far faster than a look-up of each character in a set.
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 64 + 1);
  const char* const first = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  while (start < size) {
    const char* from = first + start;
    const auto* feed = static_cast<const char*>(std::memchr(from, '\n', size - start));
    const std::size_t searched = feed ? static_cast<std::size_t>(feed - from) : size - start;
    const auto* ret = static_cast<const char*>(std::memchr(from, '\r', searched));
    std::size_t end = start + (ret ? static_cast<std::size_t>(ret - from) : searched);
    lines.push_back(text.substr(start, end - start));
    if (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The blank-separated words of a line, into `words` (cleared first), so
// a reader of many lines reuses one vector.
void splitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
}

std::optional<long long> parseInteger(std::string_view word) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

std::optional<TPrintedValue> printed(std::string_view word) {
  const auto value = ParseFieldNumber(word);
  if (!value) return std::nullopt;
  return TPrintedValue{std::string(word), *value};
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A warning line "***** TEXT *****" becomes "TEXT".
std::string warningText(std::string_view line) {
  line = trim(line);
  while (!line.empty() && (line.front() == '*' || isBlank(line.front()))) line.remove_prefix(1);
  while (!line.empty() && (line.back() == '*' || isBlank(line.back()))) line.remove_suffix(1);
  return std::string(line);
}

// The report lines that echo the user's own text: the two heading texts,
// the folder and file names below them, and the title. A title such as
// "ERROR-FREE REDESIGN" or a folder named "WARNING" must not be read as
// the engine's own error or warning. The heading is written in a fixed
// order: "Heading Text", a blank line, the two texts, a blank line, the
// folder and the three file names, a blank line and a rule before "Time
// and Date of Analysis"; below that come a rule, a blank line, the date
// (when there is one), a blank line and the title, which is written again
// above the block's results.
class UserTextLines {
 public:
  // Whether `text` (a trimmed line; every line is passed in order) is one
  // of those lines.
  bool Holds(std::string_view text) {
    if (sinceHeadingText_ >= 0) {
      ++sinceHeadingText_;
      // A line break inside a heading text or a name adds lines; a report
      // cut off inside its heading ends the texts after a while.
      if ((sinceHeadingText_ >= kLinesToTimeCaption && text == "Time and Date of Analysis") ||
          sinceHeadingText_ > kLinesToTimeCaption + kSlack) {
        sinceHeadingText_ = -1;
        sinceTimeCaption_ = 0;
        titleAt_ = kTitleWithoutDate;
        return false;
      }
      return true;
    }
    if (sinceTimeCaption_ >= 0) {
      ++sinceTimeCaption_;
      if (sinceTimeCaption_ == kDateLine && startsWith(text, "Date:")) titleAt_ = kTitleWithDate;
      if (sinceTimeCaption_ < titleAt_) return false;
      sinceTimeCaption_ = -1;
      title_ = std::string(text);
      return true;
    }
    if (startsWith(text, "Heading Number")) {  // a block begins
      headingNumberSeen_ = true;
      title_.clear();
      return false;
    }
    if (!title_.empty() && text == title_) return true;
    if (headingNumberSeen_ && text == "Heading Text") {
      headingNumberSeen_ = false;
      sinceHeadingText_ = 0;
    }
    return false;
  }

 private:
  static constexpr int kLinesToTimeCaption = 11;
  static constexpr int kSlack = 40;
  static constexpr int kDateLine = 3;
  static constexpr int kTitleWithoutDate = 4;
  static constexpr int kTitleWithDate = 5;
  bool headingNumberSeen_ = false;
  int sinceHeadingText_ = -1;  // lines since "Heading Text" while in the texts and names
  int sinceTimeCaption_ = -1;  // lines since "Time and Date of Analysis" until the title
  int titleAt_ = kTitleWithoutDate;
  std::string title_;  // the block's title line; empty for a blank title
};

// The largest absolute value of a column over the stations of the wall; the
// last row (one increment below the tip) is not a station of the wall.
std::optional<TExtreme> extremeOf(const TResultsPart& part, std::size_t column) {
  std::size_t rowCount = part.rows.size();
  if (rowCount > 1) --rowCount;
  std::optional<TExtreme> best;
  for (std::size_t r = 0; r < rowCount; ++r) {
    const auto& row = part.rows[r];
    if (!row[column] || !row[0]) continue;
    if (!best || std::fabs(row[column]->value) > std::fabs(best->value.value)) best = TExtreme{*row[column], *row[0]};
  }
  return best;
}

// A tieback results row: number, station, depth and three forces.
std::optional<TTiebackResult> tiebackRow(std::string_view text) {
  std::vector<std::string_view> words;
  splitWords(text, words);
  if (words.size() != 6) return std::nullopt;
  const auto row = parseInteger(words[0]);
  const auto station = parseInteger(words[1]);
  if (!row || !station) return std::nullopt;
  TTiebackResult result;
  result.row = static_cast<int>(*row);
  result.station = static_cast<int>(*station);
  result.depth = printed(words[2]);
  result.horizontalForcePerStation = printed(words[3]);
  result.forcePerStation = printed(words[4]);
  result.forcePerTieback = printed(words[5]);
  return result;
}

// What the report says of one block, from its heading to the next one.
struct BlockText {
  TBlockOutcome block;
  bool hasContent = false;  // a results section, a warning or an error
};

void takeEnvelope(std::optional<TEnvelopeEntry>& entry, const std::optional<TExtreme>& extreme,
                  const TBlockOutcome& block) {
  if (!extreme) return;
  if (entry && std::fabs(extreme->value.value) <= std::fabs(entry->extreme.value.value)) return;
  entry = TEnvelopeEntry{*extreme, block.number, block.Name(), block.unitSystem};
}

}  // namespace

std::string TBlockOutcome::Name() const {
  switch (kind) {
    case TBlockKind::Single:
      return "Analysis";
    case TBlockKind::Stage:
      return "Stage " + std::to_string(number);
    case TBlockKind::ShortTerm:
      return "Short-Term";
    case TBlockKind::LongTerm:
      return "Long-Term";
  }
  return "Analysis";
}

bool TRunOutcome::Clean() const {
  if (blocks.empty() || (expectedBlocks > 0 && blocks.size() != static_cast<std::size_t>(expectedBlocks))) return false;
  for (const TBlockOutcome& b : blocks)
    if (!b.Clean()) return false;
  return true;
}

bool TRunOutcome::Stopped() const {
  if (blocks.empty()) return true;
  for (const TBlockOutcome& b : blocks)
    if (!b.solved || !b.errors.empty()) return true;
  return false;
}

bool TRunOutcome::EndedEarly() const {
  return expectedBlocks > 0 && blocks.size() < static_cast<std::size_t>(expectedBlocks);
}

bool TRunOutcome::AllClosed() const {
  if (Stopped() || (expectedBlocks > 0 && blocks.size() != static_cast<std::size_t>(expectedBlocks))) return false;
  for (const TBlockOutcome& b : blocks)
    if (!b.closed) return false;
  return true;
}

std::vector<std::string> TRunOutcome::Errors() const {
  std::vector<std::string> all;
  for (const TBlockOutcome& b : blocks) all.insert(all.end(), b.errors.begin(), b.errors.end());
  return all;
}

std::vector<TResultsPart> ReadResultsParts(std::string_view plotText) {
  const std::vector<std::string_view> lines = splitLines(plotText);
  std::vector<TResultsPart> parts;
  std::vector<std::string_view> words, fields;
  std::size_t i = 0;
  while (i < lines.size()) {
    splitWords(lines[i], words);
    ++i;
    if (words.size() != 3) continue;
    const auto caseCode = parseInteger(words[0]);
    const auto rowCount = parseInteger(words[1]);
    const auto unitSystem = parseInteger(words[2]);
    if (!caseCode || !rowCount || !unitSystem || *rowCount < 0) continue;
    if (static_cast<unsigned long long>(*rowCount) > lines.size() - i) continue;
    TResultsPart part;
    part.caseCode = static_cast<int>(*caseCode);
    part.unitSystem = static_cast<int>(*unitSystem);
    bool wellFormed = true;
    for (long long r = 0; r < *rowCount; ++r) {
      splitWords(lines[i + static_cast<std::size_t>(r)], fields);
      if (fields.size() != 5) {
        wellFormed = false;
        break;
      }
      std::vector<std::optional<TPrintedValue>> row;
      row.reserve(fields.size());
      for (const auto field : fields) row.push_back(printed(field));
      part.rows.push_back(std::move(row));
    }
    if (!wellFormed) continue;
    i += static_cast<std::size_t>(*rowCount);
    parts.push_back(std::move(part));
  }
  return parts;
}

TRunOutcome ReadRunOutcome(std::string_view reportText, std::string_view plotText) {
  TRunOutcome outcome;
  std::vector<BlockText> texts(1);
  std::string_view lastTextLine;
  bool inResultsHead = false;  // between "RESULTS -- ITERATION" and the station table
  bool inTiebacks = false;     // in the rows of the tieback results
  bool captionOnly = false;    // a "**** WARNING ****" line whose text follows on the next line
  bool longTermProject = false;
  UserTextLines userText;
  for (const std::string_view line : splitLines(reportText)) {
    const std::string_view text = trim(line);
    BlockText* current = &texts.back();
    if (userText.Holds(text)) {
      if (!text.empty()) lastTextLine = text;
      continue;
    }
    if (captionOnly && !text.empty()) {
      captionOnly = false;
      if (!startsWith(text, "RESULTS -- ITERATION") && !startsWith(text, "ERROR")) {
        current->block.warnings.back() += " -- " + std::string(text);
        continue;
      }
    }
    if (startsWith(text, "Heading Number")) {
      // Every block begins with the report heading.
      if (current->hasContent) texts.emplace_back();
      inResultsHead = inTiebacks = false;
    } else if (startsWith(text, "RESULTS -- ITERATION")) {
      if (current->block.solved) current = &texts.emplace_back();
      TBlockOutcome& block = current->block;
      current->hasContent = true;
      block.solved = true;
      block.closed = true;
      block.title = std::string(lastTextLine);
      // Only the engine names the second block so; a first block's title is the user's.
      if (texts.size() > 1 && startsWith(block.title, "Long Term :")) longTermProject = true;
      const auto iterations = parseInteger(trim(text.substr(20)));
      block.iterations = iterations ? static_cast<int>(*iterations) : 0;
      inResultsHead = true;
      inTiebacks = false;
    } else if (inResultsHead && startsWith(text, "*****")) {
      TBlockOutcome& block = current->block;
      block.warnings.push_back(warningText(text));
      if (contains(text, "NOT CLOSED")) block.closed = false;
      if (contains(text, "MAX ALLOWABLE DEFLECTION EXCEEDED")) block.deflectionLimitExceeded = true;
    } else if (startsWith(text, "STA I")) {
      inResultsHead = false;
    } else if (startsWith(text, "TIE BACK RESULTS")) {
      inTiebacks = true;
    } else if (startsWith(text, "ERROR") || startsWith(text, "TOO MUCH DATA")) {
      current->block.errors.emplace_back(text);
      current->hasContent = true;
      inTiebacks = false;
    } else if (contains(text, "WARNING")) {
      current->block.warnings.push_back(warningText(text));
      current->hasContent = true;
      captionOnly = current->block.warnings.back() == "WARNING";
    } else if (startsWith(text, "END OF ANALYSIS")) {
      outcome.endOfAnalysis = true;
      inTiebacks = false;
    } else if (inTiebacks && !text.empty()) {
      if (auto row = tiebackRow(text)) current->block.tiebacks.push_back(std::move(*row));
    }
    if (!text.empty() && !startsWith(text, "-----")) lastTextLine = text;
  }
  if (!texts.back().hasContent) texts.pop_back();

  const std::vector<TResultsPart> parts = ReadResultsParts(plotText);
  if (!parts.empty()) outcome.expectedBlocks = parts.front().caseCode;
  const bool staged = !longTermProject && (outcome.expectedBlocks > 1 || texts.size() > 1);
  std::size_t part = 0;
  for (std::size_t b = 0; b < texts.size(); ++b) {
    TBlockOutcome block = std::move(texts[b].block);
    block.number = static_cast<int>(b) + 1;
    if (longTermProject)
      block.kind = b == 0 ? TBlockKind::ShortTerm : TBlockKind::LongTerm;
    else
      block.kind = staged ? TBlockKind::Stage : TBlockKind::Single;
    if (block.solved && part < parts.size()) {
      block.unitSystem = parts[part].unitSystem;
      block.deflection = extremeOf(parts[part], 1);
      block.moment = extremeOf(parts[part], 2);
      block.shear = extremeOf(parts[part], 3);
    }
    if (block.solved) ++part;
    outcome.blocks.push_back(std::move(block));
  }
  for (const TBlockOutcome& block : outcome.blocks) {
    takeEnvelope(outcome.deflection, block.deflection, block);
    takeEnvelope(outcome.moment, block.moment, block);
    takeEnvelope(outcome.shear, block.shear, block);
  }
  return outcome;
}

std::string LengthUnit(int unitSystem) { return unitSystem == 1 ? "in" : unitSystem == 2 ? "m" : "L"; }
std::string ForceUnit(int unitSystem) { return unitSystem == 1 ? "lb" : unitSystem == 2 ? "kN" : "F"; }
std::string MomentUnit(int unitSystem) { return unitSystem == 1 ? "lb-in" : unitSystem == 2 ? "kN-m" : "F-L"; }

}  // namespace dorvik
