// The reader of the engine's files gives the same words, numbers, line
// numbers and messages whether it reads a stream or the text of a work file
// held in memory, and reads plain numbers exactly as a general conversion.
#include "engine/input/FreeFormatReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "engine/run/ErrorStop.h"

namespace dorvik {
namespace {

// What a reader gives for a script of reads: 'l' a line, 'i' an integer,
// 'r' a real, '/' a new read; the values, then the line number, then the
// message that stopped it.
std::string transcript(FreeFormatReader& reader, const std::string& script, bool fixedColumnFields) {
  if (fixedColumnFields) reader.readFixedColumnFields();
  std::ostringstream out;
  int step = 0;
  try {
    for (char c : script) {
      ++step;
      if (c == '/') reader.beginRead("ROW", " POINT ", step);
      if (c == 'l') out << "[" << reader.readLine("TITLE") << "]";
      if (c == 'i') out << reader.readInt() << ";";
      if (c == 'r') {
        char text[64];
        std::snprintf(text, sizeof text, "%a;", reader.readReal());
        out << text;
      }
    }
  } catch (const ErrorStop& stop) {
    out << " stop: " << stop.what();
  }
  out << " line " << reader.lineNumber();
  return out.str();
}

void expectSameFromTextAndStream(const std::string& text, const std::string& script, bool fixedColumnFields) {
  std::istringstream stream(text);
  FreeFormatReader fromStream(stream, "WORK FILE");
  FreeFormatReader fromText(std::string_view(text), "WORK FILE");
  EXPECT_EQ(transcript(fromText, script, fixedColumnFields), transcript(fromStream, script, fixedColumnFields))
      << "text: " << text << " script: " << script;
}

TEST(FreeFormatReader, TextInMemoryReadsLikeAStream) {
  const struct {
    const char* text;
    const char* script;
  } cases[] = {
      {"3\r\n 1 2\r\n3.5 4\r\n", "/i/ii/rr/r"},
      {"1 2 3\n4\n\n5", "/iii/i/i/i"},           // an empty line is skipped, the last line has no end
      {"1\r2\r\r3\r\n4", "/i/i/i/i/i"},          // CR alone ends a line, CR LF once
      {"a b\n", "/i"},                           // no number
      {"1.5 x\n", "/rr"},                        // a word that is no number after a good one
      {"title line  \r\n7\r\n", "l/il"},         // lines as text
      {"", "/i"},                                // empty file
      {"0.534-02 -0.572+06 1.0-320\n", "/rrr"},  // exponents of fixed-column fields without the letter
      {"1E400 1E-400 +-1 1.5D2 .5 5. 2q1\n", "/rrrrrrr"},
      {"9999999999 -2147483648 +7\n", "/iii"},
  };
  for (const auto& c : cases)
    for (bool fixedColumnFields : {false, true}) expectSameFromTextAndStream(c.text, c.script, fixedColumnFields);
}

TEST(FreeFormatReader, LongLinesAreRefusedAtTheSameCharacterFromTextAndStream) {
  const std::string longLine = std::string(FreeFormatReader::kMaxLineLength, '1');
  expectSameFromTextAndStream("1\n" + longLine + "\n2\n", "/i/i/i", false);   // at the limit: read
  expectSameFromTextAndStream("1\n" + longLine + "1\n2\n", "/i/i/i", false);  // one more: refused
  expectSameFromTextAndStream("1\n" + longLine + "1", "/i/i", false);         // without a line end
}

// Numbers as the engine writes them and near misses, against the general
// conversion the reader falls back on.
TEST(FreeFormatReader, PlainNumbersReadExactlyAsTheGeneralConversion) {
  std::mt19937_64 random(20151512);
  std::uniform_int_distribution<int> digits(0, 9), lengths(1, 18), exponents(-30, 30), shapes(0, 5);
  for (int i = 0; i < 20000; ++i) {
    std::string word = shapes(random) == 0 ? "-" : "";
    const int length = lengths(random);
    const int point = shapes(random) == 1 ? -1 : lengths(random) % (length + 1);
    for (int k = 0; k < length; ++k) {
      if (k == point) word += '.';
      word += static_cast<char>('0' + digits(random));
    }
    if (shapes(random) < 3) word += "E" + std::to_string(exponents(random));
    double expected = 0;
    std::from_chars(word.data(), word.data() + word.size(), expected);
    std::istringstream in(word + "\n");
    FreeFormatReader reader(in, "WORK FILE");
    reader.beginRead("VALUE");
    const double value = reader.readReal();
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << word;
    ASSERT_EQ(value, expected) << word;
  }
  // Fixed-column fields of the work files, with and without the letter.
  for (int i = 0; i < 5000; ++i) {
    std::string mantissa = shapes(random) == 0 ? "-0." : (shapes(random) == 1 ? "." : "0.");
    const int length = lengths(random) % 6 + 1;
    for (int k = 0; k < length; ++k) mantissa += static_cast<char>('0' + digits(random));
    const int exponent = exponents(random);
    const std::string tail = (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent) + 100 * (i % 3 == 0));
    const std::string word = mantissa + (i % 2 == 0 ? "E" : "") + tail;
    const std::string general = mantissa + "E" + tail;
    double expected = 0;
    std::from_chars(general.data(), general.data() + general.size(), expected);
    std::istringstream in(word + "\n");
    FreeFormatReader reader(in, "WORK FILE");
    reader.readFixedColumnFields();
    reader.beginRead("VALUE");
    ASSERT_EQ(reader.readReal(), expected) << word;
  }
}

}  // namespace
}  // namespace dorvik
