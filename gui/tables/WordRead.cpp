/*
 * Loads a whole text into one string and indexes it once into lines and blank-separated words,
 * each kept as a start and length into that string, so that reading afterwards is a cursor walk
 * over the index. The constructor and FromText build the index through SplitText. ReadLine,
 * ReadFloat, ReadInteger and ReadWord then advance the shared cursor line_ and item_, and NextItem
 * records the 1-based place of each item it returns in lastLine_ and lastItem_ so that
 * ErrorAtLastItem can name it. Each line holds the index of its first word, and an extra closing
 * entry marks the end of the words, so a line's word count is the difference between neighbouring
 * entries.
 */
#include "gui/tables/WordRead.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/tables/RegularFile.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

constexpr const char* kFloatExpected = "A floating point number was expected but not found.";
constexpr const char* kIntegerExpected = "An integer was expected but not found.";
constexpr const char* kWordExpected = "An item was expected but not found.";

// Any byte at or below space counts, so CR, tab and other control characters are included; the
// cast keeps bytes above 127 from comparing as negative numbers and being taken as blanks.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
// Only these two split words; any other control character inside a line stays part of its word.
bool isSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TWordReader::TWordReader(const std::string& fileName) {
  std::string text, reason;
  // The file is refused above kMaxDataFileBytes before any of it is split.
  if (!ReadRegularFile(fileName, kMaxDataFileBytes, text, reason))
    throw EInOutError(FileNotReadMessage(fileName, reason));
  // The file name is passed on only for the wording of errors.
  SplitText(std::move(text), fileName);
}

TWordReader TWordReader::FromText(std::string_view text) {
  TWordReader reader;
  // An empty file name makes SplitText word its errors without naming a file.
  reader.SplitText(std::string(text), {});
  return reader;
}

void TWordReader::SplitText(std::string text, const std::string& fileName) {
  // Places in the text are 32-bit; files are refused above the limit before
  // they get here, text handed over in memory is refused here.
  if (text.size() > kMaxFileBytes) throw EInOutError("Cannot read the text: it is larger than 64 MB.");
  text_ = std::move(text);
  const std::string_view all(text_);
  // Turns a begin and end pair into a start and length; both fit in 32 bits because the size was
  // checked above.
  auto place = [&](std::size_t from, std::size_t to) { return Span{Offset(from), Offset(to - from)}; };
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = start;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    // The line number in the message is 1-based, because lines_ already holds every earlier line.
    if (end - start > kMaxLineBytes) {
      const std::string reason = "line " + std::to_string(lines_.size() + 1) + " is longer than 1 MB";
      throw EInOutError(fileName.empty() ? "Cannot read the text: " + reason + "."
                                         : FileNotReadMessage(fileName, reason));
    }
    // The line records its first word's index before its words are pushed; a line with no words
    // ends up with the same index as the next entry, which gives it a count of zero.
    lines_.push_back({place(start, end), Offset(words_.size())});
    // Words are separated by blanks and tabs; other control characters at
    // either end of the line belong to no word.
    std::size_t first = start, last = end;
    while (first < last && isBlankOrControl(all[first])) ++first;
    while (last > first && isBlankOrControl(all[last - 1])) --last;
    // Example: "\x01 a\tb  " is trimmed to "a\tb" and gives the two words "a" and "b".
    while (first < last) {
      std::size_t wordEnd = first;
      while (wordEnd < last && !isSeparator(all[wordEnd])) ++wordEnd;
      words_.push_back(place(first, wordEnd));
      first = wordEnd;
      while (first < last && isSeparator(all[first])) ++first;
    }
    // CR LF, a lone CR and a lone LF each end one line; a CR LF pair is stepped over as one break,
    // so it makes no empty line.
    if (end < all.size() && all[end] == '\r') {
      ++end;
      if (end < all.size() && all[end] == '\n') ++end;  // CR LF
    } else if (end < all.size()) {
      ++end;  // LF
    }
    // A text that ends in a line break gets no empty line after it, because the loop stops at the
    // end of the text.
    start = end;
  }
  // An empty text still gets one line, with no text and no words.
  if (lines_.empty()) lines_.push_back({});
  // The closing entry is not a line: it only holds words_.size(), so that the last line's word
  // count can be taken as a difference.
  lines_.push_back({place(all.size(), all.size()), Offset(words_.size())});
}

std::string_view TWordReader::LineText(std::size_t line) const { return At(lines_.at(line).text); }

std::vector<std::string> TWordReader::LineWords(std::size_t line) const {
  std::vector<std::string> words;
  // The words run up to the next entry's first word; for the last line that entry is the closing
  // one.
  for (std::size_t w = lines_.at(line).firstWord; w < lines_.at(line + 1).firstWord; ++w)
    words.emplace_back(At(words_[w]));
  return words;
}

std::size_t TWordReader::RemainingWords() const {
  if (AtEnd()) return 0;
  const std::size_t read = static_cast<std::size_t>(item_);
  const std::size_t total = words_.size() - lines_[static_cast<std::size_t>(line_)].firstWord;
  // Example: a line of 3 words with 2 read, followed by lines holding 5 more, gives a total of 8
  // and returns 6.
  return total > read ? total - read : 0;
}

std::string TWordReader::ReadLine() {
  if (AtEnd()) throw EInOutError(kIncompleteMessage);
  // The whole line is returned, including items already read from it.
  std::string text(At(lines_[line_].text));
  // Any words of this line that were not read are dropped.
  ++line_;
  item_ = 0;
  return text;
}

std::string_view TWordReader::NextItem(const char* expected) {
  if (AtEnd()) throw EInOutError(kIncompleteMessage);
  // When the current line's words are used up, the cursor moves on exactly one line. A blank line
  // where an item is expected is therefore reported as item 1 of that line and is not skipped.
  if (item_ >= static_cast<int>(WordCount(line_))) {
    ++line_;
    item_ = 0;
    if (AtEnd()) throw EInOutError(kIncompleteMessage);
    if (WordCount(line_) == 0) {
      lastLine_ = line_ + 1;
      lastItem_ = 1;
      throw ErrorAtLastItem(expected);
    }
  }
  lastLine_ = line_ + 1;
  lastItem_ = item_ + 1;
  // The view points into text_ and stays valid only while the reader lives; ReadWord copies it
  // into a string.
  return At(words_[lines_[line_].firstWord + item_++]);
}

double TWordReader::ReadFloat() {
  const std::string_view word = NextItem(kFloatExpected);
  const auto value = parseReal(word);
  // An empty result marks a word that is not a number; the error names the place that NextItem has
  // just recorded.
  if (!value) throw ErrorAtLastItem(kFloatExpected);
  return *value;
}

int TWordReader::ReadInteger() {
  const std::string_view word = NextItem(kIntegerExpected);
  if (const auto value = parseInteger(word)) return *value;
  // Otherwise a real number with no fraction inside the 32-bit range is accepted: "1.2E1" gives
  // 12.0, which equals its trunc, and returns 12, while "12.5" is refused.
  const auto real = parseReal(word);
  if (!real || *real != std::trunc(*real) || *real < -2147483648.0 || *real > 2147483647.0)
    throw ErrorAtLastItem(kIntegerExpected);
  return static_cast<int>(*real);
}

std::string TWordReader::ReadWord() { return std::string(NextItem(kWordExpected)); }

int TWordReader::WordsInLine() const { return AtEnd() ? 0 : static_cast<int>(WordCount(line_)); }

// The cursor is at the closing entry or beyond it.
bool TWordReader::AtEnd() const { return line_ >= static_cast<int>(LineCount()); }

std::size_t TWordReader::NextWordPlace() const {
  // Clamped to the closing entry, so past the end the place equals words_.size().
  const std::size_t line = std::min<std::size_t>(static_cast<std::size_t>(line_), lines_.size() - 1);
  return std::min<std::size_t>(lines_[line].firstWord + static_cast<std::size_t>(item_), words_.size());
}

std::string_view TWordReader::WordAt(std::size_t place) const {
  // A place outside the words gives an empty view rather than an exception.
  return place < words_.size() ? At(words_[place]) : std::string_view();
}

EInOutError TWordReader::ErrorAtWord(std::size_t place, const std::string& reason) const {
  // The line holding the place: the last line whose first word is not after it.
  const auto after = std::upper_bound(lines_.begin(), lines_.end() - 1, place,
                                      [](std::size_t p, const Line& line) { return p < line.firstWord; });
  const std::size_t line = static_cast<std::size_t>(after - lines_.begin()) - 1;
  return EInOutError("Error on Line " + std::to_string(line + 1) + " Item " +
                     std::to_string(place - lines_[line].firstWord + 1) + "\r" + reason);
}

EInOutError TWordReader::ErrorAtLastItem(const std::string& reason) const {
  return EInOutError("Error on Line " + std::to_string(lastLine_) + " Item " + std::to_string(lastItem_) + "\r" +
                     reason);
}

}  // namespace dorvik
