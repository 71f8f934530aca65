/*
 * Tests TWordReader, which reads a text or a file as lines of words split by spaces and tabs, and
 * hands them out one at a time as floats, integers, words or whole lines. Reads move one cursor
 * through the words and cross line ends on their own. ReadLine returns the line the cursor is on
 * and then moves to the next line. Reading past the end throws EInOutError with a fixed
 * "incomplete" message, and a bad item's message names its line and item. Opening a file refuses
 * anything that is not a regular file, and any line or file over its limit, before reading.
 */
#include "gui/tables/WordRead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace dorvik {
namespace {

// Returns the text of the EInOutError the action throws, or "(no error)" when it returns normally;
// any other exception type passes through and fails the test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInOutError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(WordReader, NumbersRunAcrossLineEndsUntilTheFileEnds) {
  auto reader = TWordReader::FromText("1 2\n3\n");
  EXPECT_EQ(reader.ReadFloat(), 1);
  EXPECT_EQ(reader.ReadFloat(), 2);
  EXPECT_EQ(reader.RemainingWords(), 1u);
  EXPECT_EQ(reader.ReadFloat(), 3);
  EXPECT_EQ(reader.RemainingWords(), 0u);
  // Once every word is used, float and integer reads both report the text as incomplete instead of
  // naming a line and item.
  EXPECT_EQ(messageOf([&] { reader.ReadFloat(); }), "This file either invalid or incomplete.");
  EXPECT_EQ(messageOf([&] { reader.ReadInteger(); }), "This file either invalid or incomplete.");
}

TEST(WordReader, TitleLineThenSeparatedIntegers) {
  // CRLF endings and a missing final line end must read alike: the CR is not part of the line, and
  // the title keeps its leading and trailing spaces.
  for (const char* text : {"  Wall Title  \r\n10   20\t30\r\n", "  Wall Title  \n10   20\t30"}) {
    auto reader = TWordReader::FromText(text);
    EXPECT_EQ(reader.ReadLine(), "  Wall Title  ");
    // After ReadLine the cursor sits on the next line, so WordsInLine counts the three numbers
    // there.
    EXPECT_EQ(reader.WordsInLine(), 3);
    EXPECT_EQ(reader.ReadInteger(), 10);
    EXPECT_EQ(reader.ReadInteger(), 20);
    EXPECT_EQ(reader.ReadInteger(), 30);
    EXPECT_FALSE(reader.AtEnd());  // the number line stays current
    // The line comes back as typed, with its run of spaces and its tab, and the reader is then at
    // its end.
    EXPECT_EQ(reader.ReadLine(), "10   20\t30");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(messageOf([&] { reader.ReadLine(); }), "This file either invalid or incomplete.");
  }
}

TEST(WordReader, LinesAndWords) {
  // Each case lists the words of every line; a blank line keeps an empty entry, and both the empty
  // text and a lone line end still count as one empty line.
  const struct {
    const char* text;
    std::vector<std::vector<std::string>> words;
  } cases[] = {
      {"", {{}}},
      {"\n", {{}}},
      {"a\n\nb", {{"a"}, {}, {"b"}}},
      {"a\r\rb\r\n", {{"a"}, {}, {"b"}}},
      {" \t x\t\ty  \x1a", {{"x", "y"}}},
      {"1,5 2.5", {{"1,5", "2.5"}}},
  };
  for (const auto& c : cases) {
    // A reader handed on keeps its words, short texts included.
    auto first = TWordReader::FromText(c.text);
    const TWordReader reader = std::move(first);
    // A lone CR also ends a line, as "a\r\rb\r\n" shows with three lines, and a comma does not
    // split "1,5".
    ASSERT_EQ(reader.LineCount(), c.words.size()) << c.text;
    for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(reader.LineWords(i), c.words[i]) << c.text;
  }
}

TEST(WordReader, BadItemsNameLineAndItem) {
  const char* floatMessage = "Error on Line 2 Item 2\rA floating point number was expected but not found.";
  const char* integerMessage = "Error on Line 2 Item 2\rAn integer was expected but not found.";
  {
    auto reader = TWordReader::FromText("title\n1 x 3\n");
    reader.ReadLine();
    reader.ReadFloat();
    EXPECT_EQ(messageOf([&] { reader.ReadFloat(); }), floatMessage);
  }
  {
    auto reader = TWordReader::FromText("title\n1 x 3\n");
    reader.ReadLine();
    reader.ReadInteger();
    EXPECT_EQ(messageOf([&] { reader.ReadInteger(); }), integerMessage);
  }
  for (const char* word : {"2.5", "2147483648", "9999999999", "-2147483649", "1e999", "", "nan", "0x10"}) {
    auto reader = TWordReader::FromText(std::string("title\n1 ") + word + "\n");
    reader.ReadLine();
    reader.ReadInteger();
    EXPECT_EQ(messageOf([&] { reader.ReadInteger(); }),
              *word ? integerMessage : "This file either invalid or incomplete.")
        << word;
  }
}

// An integer may be written as a real with a whole value ("12.0", "1.2E1"), with a leading "+", or
// as "-0"; both 32-bit limits are taken, the lower written as -2147483647 - 1 because 2147483648
// does not fit an int.
TEST(WordReader, IntegersAcceptWholeRealsAndBounds) {
  auto reader = TWordReader::FromText("12 12.0 1.2E1 -2147483648 2147483647 +7 -0");
  for (int expected : {12, 12, 12, -2147483647 - 1, 2147483647, 7, 0}) EXPECT_EQ(reader.ReadInteger(), expected);
}

TEST(WordReader, FloatsIgnoreTheLocale) {
  // Under this locale a C library parse would take "1,5"; the reader must still accept only "."
  // and refuse it as item 4.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed, "," is then the separator
  auto reader = TWordReader::FromText("1.5E+03 -0.25 .5 1,5");
  EXPECT_EQ(reader.ReadFloat(), 1500);
  EXPECT_EQ(reader.ReadFloat(), -0.25);
  EXPECT_EQ(reader.ReadFloat(), 0.5);
  EXPECT_EQ(messageOf([&] { reader.ReadFloat(); }),
            "Error on Line 1 Item 4\rA floating point number was expected but not found.");
  // Restores the default numeric locale so later tests do not run under the German one; EXPECT
  // failures above do not stop this line.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(WordReader, BlankLineWhereAnItemIsExpectedIsAReadError) {
  auto reader = TWordReader::FromText("1\n\n2\n");
  EXPECT_EQ(reader.ReadFloat(), 1);
  EXPECT_EQ(reader.WordsInLine(), 1);
  EXPECT_EQ(messageOf([&] { reader.ReadFloat(); }),
            "Error on Line 2 Item 1\rA floating point number was expected but not found.");
  EXPECT_EQ(reader.WordsInLine(), 0);
}

TEST(WordReader, WordsAndCallerErrorsAtTheLastItem) {
  auto reader = TWordReader::FromText("3 soil\n");
  EXPECT_EQ(reader.RemainingWords(), 2u);
  EXPECT_EQ(reader.ReadInteger(), 3);
  EXPECT_EQ(reader.RemainingWords(), 1u);
  EXPECT_EQ(reader.ReadWord(), "soil");
  EXPECT_STREQ(reader.ErrorAtLastItem("Soil type must be 1 to 7.").what(),
               "Error on Line 1 Item 2\rSoil type must be 1 to 7.");
}

TEST(WordReader, ReadsFilesAndReportsMissingOnes) {
  const std::string path = ::testing::TempDir() + "word_reader_crlf.txt";
  {
    // Binary mode writes the CRLF endings to disk unchanged.
    std::ofstream out(path, std::ios::binary);
    out << "Title\r\n4 5.5\r\n";
  }
  TWordReader reader(path);
  EXPECT_EQ(reader.ReadLine(), "Title");
  EXPECT_EQ(reader.ReadInteger(), 4);
  EXPECT_EQ(reader.ReadFloat(), 5.5);
  // Only checks that the message names the missing file; the rest of the text is not compared.
  EXPECT_TRUE(messageOf([] { TWordReader missing("/nonexistent/folder/file.dv5d"); }).find("file.dv5d") !=
              std::string::npos);
}

TEST(WordReader, RefusesWhatIsNotARegularFileBeforeReading) {
  const std::string folder = ::testing::TempDir() + "word_reader_folder.dv5d";
  std::filesystem::create_directories(folder);
  const std::string fifo = ::testing::TempDir() + "word_reader_fifo.dv5d";
  // A FIFO left behind by an earlier run would make mkfifo fail, so it is removed first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO without a writer would block a plain open and read forever.
  const std::pair<std::string, std::string> cases[] = {
      {folder, "Is a directory"},
      {fifo, "it is a pipe, not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
  };
  for (const auto& [path, reason] : cases)
    EXPECT_EQ(messageOf([&] { TWordReader reader(path); }), "The file " + path + " could not be read: " + reason);
  std::filesystem::remove(fifo);
}

// Files of megabytes go to memory when the system has a memory folder.
std::string largeFileFolder() {
  std::error_code ec;
  // The error_code overload keeps a missing /dev/shm from throwing; the test temp folder is used
  // instead.
  return std::filesystem::is_directory("/dev/shm", ec) ? std::string("/dev/shm/") : ::testing::TempDir();
}

TEST(WordReader, LimitsLinesAndFilesNamingTheLine) {
  // The process id in the name keeps runs in parallel from sharing the file.
  const std::string longLine = largeFileFolder() + "word_reader_long_line_" + std::to_string(getpid()) + ".dv5d";
  {
    std::ofstream out(longLine, std::ios::binary);
    out << "Title\r\n"
        << std::string(TWordReader::kMaxLineBytes, '7') << "\r\n"
        << std::string(TWordReader::kMaxLineBytes + 1, '7');
  }
  EXPECT_EQ(messageOf([&] { TWordReader reader(longLine); }),
            "The file " + longLine + " could not be read: line 3 is longer than 1 MB");
  // For text the message starts "Cannot read the text:" and ends with a period, which file
  // messages do not.
  EXPECT_EQ(messageOf([] { TWordReader::FromText(std::string(TWordReader::kMaxLineBytes + 1, 'x')); }),
            "Cannot read the text: line 1 is longer than 1 MB.");
  // kMaxFileBytes + 1 line ends hold no long line, yet the text is refused for its total size.
  EXPECT_EQ(messageOf([] { TWordReader::FromText(std::string(TWordReader::kMaxFileBytes + 1, '\n')); }),
            "Cannot read the text: it is larger than 64 MB.");

  // Two short lines, then zeros (a sparse file) past the file limit: refused
  // before it is read.
  const std::string huge = largeFileFolder() + "word_reader_huge_" + std::to_string(getpid()) + ".dv5d";
  {
    std::ofstream out(huge, std::ios::binary);
    out << "Title\n1\n";
  }
  // resize_file pads with zero bytes, so at kMaxFileBytes + 1 the size check refuses the file.
  std::filesystem::resize_file(huge, TWordReader::kMaxFileBytes + 1);
  EXPECT_EQ(messageOf([&] { TWordReader reader(huge); }),
            "The file " + huge + " could not be read: it is larger than 64 MB");
  std::filesystem::resize_file(huge, TWordReader::kMaxFileBytes);
  EXPECT_EQ(messageOf([&] { TWordReader reader(huge); }),
            "The file " + huge + " could not be read: line 3 is longer than 1 MB");
  std::filesystem::remove(huge);
  std::filesystem::remove(longLine);
}

}  // namespace
}  // namespace dorvik
