#include "gui/tables/WordRead.h"

#include <cmath>

#include "gui/tables/RegularFile.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

constexpr const char* kFloatExpected = "A floating point number was expected but not found.";
constexpr const char* kIntegerExpected = "An integer was expected but not found.";
constexpr const char* kWordExpected = "An item was expected but not found.";

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::string_view rest = trimmed(line);
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    words.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
    while (!rest.empty() && isSeparator(rest.front())) rest.remove_prefix(1);
  }
  return words;
}

}  // namespace

TWordReader::TWordReader(const std::string& fileName) {
  std::string text, reason;
  if (!ReadRegularFile(fileName, kMaxDataFileBytes, text, reason))
    throw EInOutError(FileNotReadMessage(fileName, reason));
  SplitText(text);
}

TWordReader TWordReader::FromText(std::string_view text) {
  TWordReader reader;
  reader.SplitText(text);
  return reader;
}

void TWordReader::SplitText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const std::string_view line = text.substr(start, end - start);
    lines_.push_back({std::string(line), wordsOf(line)});
    if (end < text.size() && text[end] == '\r') {
      ++end;
      if (end < text.size() && text[end] == '\n') ++end;  // CR LF
    } else if (end < text.size()) {
      ++end;  // LF
    }
    start = end;
  }
  if (lines_.empty()) lines_.push_back({});
  wordsFrom_.assign(lines_.size() + 1, 0);
  for (std::size_t i = lines_.size(); i-- > 0;) wordsFrom_[i] = wordsFrom_[i + 1] + lines_[i].words.size();
}

std::size_t TWordReader::RemainingWords() const {
  if (AtEnd()) return 0;
  const std::size_t read = static_cast<std::size_t>(item_);
  const std::size_t total = wordsFrom_[static_cast<std::size_t>(line_)];
  return total > read ? total - read : 0;
}

std::string TWordReader::ReadLine() {
  if (AtEnd()) throw EInOutError(kIncompleteMessage);
  std::string text = lines_[line_].line;
  ++line_;
  item_ = 0;
  return text;
}

const std::string& TWordReader::NextItem(const char* expected) {
  if (AtEnd()) throw EInOutError(kIncompleteMessage);
  if (item_ >= static_cast<int>(lines_[line_].words.size())) {
    ++line_;
    item_ = 0;
    if (AtEnd()) throw EInOutError(kIncompleteMessage);
    if (lines_[line_].words.empty()) {
      lastLine_ = line_ + 1;
      lastItem_ = 1;
      throw ErrorAtLastItem(expected);
    }
  }
  lastLine_ = line_ + 1;
  lastItem_ = item_ + 1;
  return lines_[line_].words[item_++];
}

double TWordReader::ReadFloat() {
  const std::string& word = NextItem(kFloatExpected);
  const auto value = parseReal(word);
  if (!value) throw ErrorAtLastItem(kFloatExpected);
  return *value;
}

int TWordReader::ReadInteger() {
  const std::string& word = NextItem(kIntegerExpected);
  if (const auto value = parseInteger(word)) return *value;
  const auto real = parseReal(word);
  if (!real || *real != std::trunc(*real) || *real < -2147483648.0 || *real > 2147483647.0)
    throw ErrorAtLastItem(kIntegerExpected);
  return static_cast<int>(*real);
}

std::string TWordReader::ReadWord() { return NextItem(kWordExpected); }

int TWordReader::WordsInLine() const { return AtEnd() ? 0 : static_cast<int>(lines_[line_].words.size()); }

bool TWordReader::AtEnd() const { return line_ >= static_cast<int>(lines_.size()); }

EInOutError TWordReader::ErrorAtLastItem(const std::string& reason) const {
  return EInOutError("Error on Line " + std::to_string(lastLine_) + " Item " + std::to_string(lastItem_) + "\r" +
                     reason);
}

}  // namespace dorvik
