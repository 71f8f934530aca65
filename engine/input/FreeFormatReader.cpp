#include "engine/input/FreeFormatReader.h"

#include <charconv>
#include <climits>
#include <cctype>
#include <cmath>
#include <system_error>

#include "engine/run/ErrorStop.h"

namespace dorvik {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// "0.534-320" as "0.534E-320": the exponent sign follows the last digit of
// the mantissa directly when a fixed-column field has no room for the letter.
void insertMissingExponentLetter(std::string& text) {
  if (text.find_first_of("eE") != std::string::npos) return;
  const std::size_t sign = text.find_last_of("+-");
  if (sign == std::string::npos || sign == 0) return;
  const char before = text[sign - 1];
  if ((before >= '0' && before <= '9') || before == '.') text.insert(sign, 1, 'E');
}

// A word shown in a message: printable characters only, at most 30.
std::string shownWord(const std::string& word) {
  std::string shown;
  for (char c : word) {
    if (shown.size() >= 30) {
      shown += "...";
      break;
    }
    shown += (c >= 32 && c < 127) ? c : '?';
  }
  return shown;
}

}  // namespace

std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n' ||
                           text.back() == '\0'))
    text.pop_back();
  return text;
}

FreeFormatReader::FreeFormatReader(std::istream& in, std::string fileLabel)
    : in_(in), fileLabel_(std::move(fileLabel)) {}

void FreeFormatReader::beginRead(const std::string& item) {
  item_ = item;
  // The next word comes from a fresh line.
  line_.clear();
  position_ = 0;
}

bool FreeFormatReader::nextLine() {
  std::streambuf* buffer = in_.rdbuf();
  if (!in_.good() || buffer == nullptr) return false;
  std::string line;
  bool ended = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      break;
    }
    ended = true;
    if (++bytesRead_ > kMaxFileLength) {
      lineNumber_ += 1;
      fail("THE FILE IS LONGER THAN " + std::to_string(kMaxFileLength) + " BYTES");
    }
    if (c == '\n') break;
    if (c == '\r') {
      if (buffer->sgetc() == '\n') {
        buffer->sbumpc();
        ++bytesRead_;
      }
      break;
    }
    if (line.size() >= kMaxLineLength) {
      lineNumber_ += 1;
      fail("THE LINE IS LONGER THAN " + std::to_string(kMaxLineLength) + " CHARACTERS");
    }
    line += static_cast<char>(c);
  }
  if (!ended) return false;
  ++lineNumber_;
  line_ = std::move(line);
  position_ = 0;
  return true;
}

std::string FreeFormatReader::endOfFileMessage() const {
  if (lineNumber_ == 0) return "ERROR STOP -- " + fileLabel_ + ": " + item_ + ": THE FILE IS EMPTY";
  if (fixedColumnFields_) return "ERROR STOP -- " + fileLabel_ + ": " + item_ + ": THE DATA END EARLY";
  return "ERROR STOP -- " + fileLabel_ + ": " + item_ + ": END OF FILE AFTER LINE " + std::to_string(lineNumber_);
}

std::string FreeFormatReader::nextWord() {
  for (;;) {
    while (position_ < line_.size() && isSeparator(line_[position_])) ++position_;
    if (position_ < line_.size()) break;
    if (!nextLine()) throw ErrorStop(endOfFileMessage());
  }
  const std::size_t start = position_;
  while (position_ < line_.size() && !isSeparator(line_[position_])) ++position_;
  return line_.substr(start, position_ - start);
}

void FreeFormatReader::fail(const std::string& what) const {
  if (fixedColumnFields_) throw ErrorStop("ERROR STOP -- " + fileLabel_ + ": " + item_ + ": " + what);
  throw ErrorStop("ERROR STOP -- " + fileLabel_ + ": LINE " + std::to_string(lineNumber_) + ", " + item_ + ": " + what);
}

int FreeFormatReader::readInt() {
  const std::string word = nextWord();
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  long long value = 0;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range ||
      (result.ec == std::errc() && result.ptr == last && (value < INT_MIN || value > INT_MAX)))
    fail("'" + shownWord(word) + "' IS OUTSIDE THE RANGE OF AN INTEGER");
  if (result.ec != std::errc() || result.ptr != last) fail("'" + shownWord(word) + "' IS NOT AN INTEGER");
  return static_cast<int>(value);
}

double FreeFormatReader::readReal() {
  std::string word = nextWord();
  std::string text = word;
  // Exponent letters D and Q read as E.
  for (char& c : text)
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'E';
  if (fixedColumnFields_) insertMissingExponentLetter(text);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  if (first != last && (std::isalpha(static_cast<unsigned char>(*first)) ||
                        (*first == '-' && first + 1 != last && std::isalpha(static_cast<unsigned char>(first[1])))))
    fail("'" + shownWord(word) + "' IS NOT A NUMBER");
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is refused.
    bool tiny = false;
    for (const char* c = first; c != last; ++c)
      if (*c == 'e' || *c == 'E') tiny = (c + 1 != last && c[1] == '-');
    if (!tiny) fail("'" + shownWord(word) + "' IS TOO LARGE");
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != last) {
    fail("'" + shownWord(word) + "' IS NOT A NUMBER");
  }
  if (!std::isfinite(value)) fail("'" + shownWord(word) + "' IS NOT A FINITE NUMBER");
  return value;
}

std::string FreeFormatReader::readLine(const std::string& item) {
  item_ = item;
  if (!nextLine()) throw ErrorStop(endOfFileMessage());
  std::string text = line_;
  line_.clear();
  position_ = 0;
  return text;
}

}  // namespace dorvik
