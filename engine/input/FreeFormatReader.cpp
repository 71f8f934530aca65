/*
 * Reads blank- or tab-separated integers, reals and whole lines from a stream or from text in
 * memory. One error path names the file label, the item being read and, outside fixed-column mode,
 * the line. A caller names each item with beginRead, which also drops the rest of the current line
 * so the item's words start on a fresh line. nextWord pulls lines on demand through nextLine,
 * which for both sources ends a line at LF, CR or CRLF and applies the same file and line length
 * limits. readReal tries two exact parsers for plain decimals before std::from_chars, and
 * fixed-column mode also accepts an exponent without its letter.
 */
#include "engine/input/FreeFormatReader.h"

#include <charconv>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/run/ErrorStop.h"

namespace dorvik {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// "0.534-320" as "0.534E-320": the exponent sign follows the last digit of
// the mantissa directly when a fixed-column field has no room for the letter.
void insertMissingExponentLetter(std::string& text) {
  // A word that already has a letter, or has no sign after its first character, is left alone:
  // '1.5' and '-12' stay, while '-0.534-02' becomes '-0.534E-02'.
  if (text.find_first_of("eE") != std::string::npos) return;
  const std::size_t sign = text.find_last_of("+-");
  if (sign == std::string::npos || sign == 0) return;
  const char before = text[sign - 1];
  if ((before >= '0' && before <= '9') || before == '.') text.insert(sign, 1, 'E');
}

// A word shown in a message: printable characters only, at most 30.
std::string shownWord(std::string_view word) {
  // Control and non-ASCII bytes become '?'. A word longer than 30 characters is cut to 30 and
  // followed by '...'.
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

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The shortest way through the same numbers: every digit taken into one
// integer (leading zeros add nothing) and at most three exponent digits.
// Accepts a part of what readPlainReal accepts and gives the same value;
// false for the rest, which readPlainReal then reads.
bool readShortReal(std::string_view word, bool letterOptional, double& value) {
  // The whole mantissa, leading zeros included, is limited to 19 digits and a value below 10^15,
  // so the integer is exact in a double. One multiplication or division by an exact power then
  // gives the correctly rounded value. Example: '-0.534E+03' gives digits 534 and scale -3 + 3 =
  // 0, so the value is -534.
  const char* p = word.data();
  const char* const end = p + word.size();
  if (p == end) return false;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t digits = 0;
  const char* const mantissa = p;
  for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) digits = digits * 10 + (*p - '0');
  int scale = 0;
  long count = p - mantissa;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) digits = digits * 10 + (*p - '0');
    scale = -static_cast<int>(p - fraction);
    count += p - fraction;
  }
  // count is zero for words such as '.' or 'E5', which go on to the other readers.
  if (count == 0 || count > 19 || digits >= 1000000000000000) return false;
  if (p != end) {
    const char c = *p;
    // letterOptional is the fixed-column mode: there a sign right after the mantissa starts the
    // exponent.
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q')
      ++p;
    else if (!(letterOptional && (c == '+' || c == '-')))
      return false;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const long exponentDigits = end - p;
    // One to three exponent digits are accepted; none or more fall back.
    if (exponentDigits < 1 || exponentDigits > 3) return false;
    int exponent = 0;
    for (; p != end; ++p) {
      if (static_cast<unsigned char>(*p - '0') >= 10) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  // Beyond ±22 the power of ten is no longer exact, so the word is left to the other readers.
  if (scale > 22 || scale < -22) return false;
  const double magnitude = static_cast<double>(digits);
  const double scaled = scale >= 0 ? magnitude * kExactPowers[scale] : magnitude / kExactPowers[-scale];
  value = negative ? -scaled : scaled;
  return true;
}

// The plain numbers that fill the engine's files ("12", "-0.534E+03",
// ".5", "0.534-02" in a fixed-column field) read without a general
// conversion: at most 15 significant digits times an exact power of ten is
// one correctly rounded operation, the same value a general conversion
// gives. False for any other word, which is then read the general way.
bool readPlainReal(std::string_view word, bool letterOptional, double& value) {
  // Unlike readShortReal, this skips leading zeros, which only lower the scale.
  // '0.000000000000000000123' (18 zeros after the point) is too long for readShortReal but gives
  // digits 123 and scale -21 here. At most 15 significant digits are kept.
  std::size_t i = 0;
  const std::size_t n = word.size();
  bool negative = false;
  if (i < n && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  std::uint64_t digits = 0;
  int significant = 0, scale = 0;
  bool anyDigit = false;
  for (; i < n && word[i] >= '0' && word[i] <= '9'; ++i) {
    anyDigit = true;
    if (digits == 0 && word[i] == '0') continue;
    if (++significant > 15) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(word[i] - '0');
  }
  if (i < n && word[i] == '.') {
    for (++i; i < n && word[i] >= '0' && word[i] <= '9'; ++i) {
      anyDigit = true;
      --scale;
      if (digits == 0 && word[i] == '0') continue;
      if (++significant > 15) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(word[i] - '0');
    }
  }
  if (!anyDigit) return false;
  if (i < n) {
    const char c = word[i];
    const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
    if (letter)
      ++i;
    else if (!(letterOptional && (c == '+' || c == '-')))
      return false;
    bool negativeExponent = false;
    if (i < n && (word[i] == '+' || word[i] == '-')) negativeExponent = word[i++] == '-';
    // A letter or sign with no exponent digits after it is not a plain number.
    if (i == n) return false;
    int exponent = 0;
    for (; i < n; ++i) {
      // Stopping once the exponent passes 1000 keeps the int from overflowing on a long digit run;
      // such a scale fails the range test anyway.
      if (word[i] < '0' || word[i] > '9' || exponent > 1000) return false;
      exponent = exponent * 10 + (word[i] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (scale > 22 || scale < -22) return false;
  double magnitude = static_cast<double>(digits);
  magnitude = scale >= 0 ? magnitude * kExactPowers[scale] : magnitude / kExactPowers[-scale];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

// Removes any run of CR and LF from the end.
std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Also removes blanks, tabs and NUL bytes from the end.
std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n' ||
                           text.back() == '\0'))
    text.pop_back();
  return text;
}

FreeFormatReader::FreeFormatReader(std::istream& in, std::string fileLabel)
    : in_(&in), fileLabel_(std::move(fileLabel)) {}

// carriageReturns_ is found once, so text without any CR is split by a plain search for LF.
FreeFormatReader::FreeFormatReader(std::string_view text, std::string fileLabel)
    : text_(text), fileLabel_(std::move(fileLabel)), carriageReturns_(text.find('\r') != std::string_view::npos) {}

void FreeFormatReader::beginRead(const std::string& item) {
  if (item_ != item) item_ = item;  // the same item is read line after line
  numbered_ = nullptr;
  // The next word comes from a fresh line.
  line_ = std::string_view();
  position_ = 0;
}

// Messages can then read like 'SET 3 POINT 12'; itemText joins the parts only when a message is
// built.
void FreeFormatReader::beginRead(const std::string& item, const char* numbered, long number) {
  beginRead(item);
  numbered_ = numbered;
  itemNumber_ = number;
}

std::string FreeFormatReader::itemText() const {
  return numbered_ ? item_ + numbered_ + std::to_string(itemNumber_) : item_;
}

bool FreeFormatReader::nextLine() { return in_ ? nextLineFromStream() : nextLineFromText(); }

bool FreeFormatReader::nextLineFromStream() {
  // Bytes are taken one at a time from the buffer so that line ends and both limits are checked
  // per byte. A last line without a line end still counts, and a stream already at its end gives
  // false.
  std::streambuf* buffer = in_->rdbuf();
  if (!in_->good() || buffer == nullptr) return false;
  line_ = std::string_view();
  std::string& line = lineBuffer_;
  line.clear();
  bool ended = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_->setstate(std::ios::eofbit);
      break;
    }
    ended = true;
    // lineNumber_ is raised first so the message names the line being read.
    if (++bytesRead_ > kMaxFileLength) {
      lineNumber_ += 1;
      fail("THE FILE IS LONGER THAN " + std::to_string(kMaxFileLength) + " BYTES");
    }
    if (c == '\n') break;
    if (c == '\r') {
      // CR followed by LF is one line end; a lone CR also ends the line.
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
  line_ = line;
  position_ = 0;
  return true;
}

// The same lines as from a stream, with the same limits, without copying.
bool FreeFormatReader::nextLineFromText() {
  const std::size_t start = textPosition_;
  if (start >= text_.size()) return false;
  std::size_t end = start;
  if (carriageReturns_) {
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
  } else {
    end = text_.find('\n', start);
    if (end == std::string_view::npos) end = text_.size();
  }
  const std::size_t length = end - start;
  // A stream counts every byte before it looks at it, and refuses the
  // character that would make the line too long: whichever comes first.
  // (The line end after a CR is counted unchecked and may pass the limit.)
  const std::size_t bytesLeft = bytesRead_ < kMaxFileLength ? kMaxFileLength - bytesRead_ : 0;
  const bool ends = end < text_.size();
  // The three checks follow the order a stream meets them in. A file that runs out within one
  // line's length reports the file limit. A long line reports the line limit. A file that runs out
  // later still reports the file limit.
  if (length + (ends ? 1 : 0) > bytesLeft && bytesLeft <= kMaxLineLength) {
    lineNumber_ += 1;
    fail("THE FILE IS LONGER THAN " + std::to_string(kMaxFileLength) + " BYTES");
  }
  if (length > kMaxLineLength) {
    lineNumber_ += 1;
    fail("THE LINE IS LONGER THAN " + std::to_string(kMaxLineLength) + " CHARACTERS");
  }
  if (length + (ends ? 1 : 0) > bytesLeft) {
    lineNumber_ += 1;
    fail("THE FILE IS LONGER THAN " + std::to_string(kMaxFileLength) + " BYTES");
  }
  bytesRead_ += length;
  textPosition_ = end;
  if (ends) {
    ++bytesRead_;
    ++textPosition_;
    // CRLF counts as two bytes and is consumed as one line end, as on the stream path.
    if (text_[end] == '\r' && textPosition_ < text_.size() && text_[textPosition_] == '\n') {
      ++bytesRead_;
      ++textPosition_;
    }
  }
  ++lineNumber_;
  line_ = text_.substr(start, length);
  position_ = 0;
  return true;
}

// Three cases: no line was read at all, a fixed-column file ended early (reported without a line
// number), or input ended after a given line.
std::string FreeFormatReader::endOfFileMessage() const {
  if (lineNumber_ == 0) return "ERROR STOP -- " + fileLabel_ + ": " + itemText() + ": THE FILE IS EMPTY";
  if (fixedColumnFields_) return "ERROR STOP -- " + fileLabel_ + ": " + itemText() + ": THE DATA END EARLY";
  return "ERROR STOP -- " + fileLabel_ + ": " + itemText() + ": END OF FILE AFTER LINE " + std::to_string(lineNumber_);
}

// Skips blanks and tabs and returns the next word as a view, moving position_ past it. An
// exhausted line pulls the next one, and the end of input stops the run. The view points into
// lineBuffer_ or the text, so it stays valid only until the next line is read.
std::string_view FreeFormatReader::nextWord() {
  for (;;) {
    const char* const begin = line_.data();
    const char* const end = begin + line_.size();
    const char* p = begin + position_;
    while (p != end && isSeparator(*p)) ++p;
    if (p != end) {
      const char* const start = p;
      while (p != end && !isSeparator(*p)) ++p;
      position_ = static_cast<std::size_t>(p - begin);
      return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    if (!nextLine()) throw ErrorStop(endOfFileMessage());
  }
}

// Fixed-column files are reported by item only; other files also give the line number.
void FreeFormatReader::fail(const std::string& what) const {
  if (fixedColumnFields_) throw ErrorStop("ERROR STOP -- " + fileLabel_ + ": " + itemText() + ": " + what);
  throw ErrorStop("ERROR STOP -- " + fileLabel_ + ": LINE " + std::to_string(lineNumber_) + ", " + itemText() + ": " +
                  what);
}

// The word is read as long long and then range-checked: '3000000000' is reported as outside an int
// rather than wrapped. A word with trailing characters, such as '12a' or '1.0', is not an integer.
int FreeFormatReader::readInt() {
  const std::string_view word = nextWord();
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // std::from_chars does not accept a leading '+', so it is skipped here.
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
  const std::string_view word = nextWord();
  double plain = 0;
  // The two exact readers take the plain words; anything they refuse goes through the general
  // conversion below.
  if (readShortReal(word, fixedColumnFields_, plain) || readPlainReal(word, fixedColumnFields_, plain)) return plain;
  std::string text(word);
  // Exponent letters D and Q read as E.
  for (char& c : text)
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'E';
  if (fixedColumnFields_) insertMissingExponentLetter(text);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  // A word starting with a letter, or with a minus and a letter, is refused before from_chars,
  // which would otherwise accept 'inf' and 'nan'.
  if (first != last && (std::isalpha(static_cast<unsigned char>(*first)) ||
                        (*first == '-' && first + 1 != last && std::isalpha(static_cast<unsigned char>(first[1])))))
    fail("'" + shownWord(word) + "' IS NOT A NUMBER");
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is refused.
    bool tiny = false;
    // The sign after the last E decides: '1E-400' reads as 0, and '1E400' stops as too large.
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

// Returns the whole next line as text and leaves no current line, so the next word comes from the
// line after it. Any words left on the previous line are skipped.
std::string FreeFormatReader::readLine(const std::string& item) {
  item_ = item;
  numbered_ = nullptr;
  if (!nextLine()) throw ErrorStop(endOfFileMessage());
  std::string text(line_);
  line_ = std::string_view();
  position_ = 0;
  return text;
}

}  // namespace dorvik
