// Reading the plot data file's results parts back, and the JSON strings
// that `dorvik run --json` prints.
#include <gtest/gtest.h>

#include "cli/SummaryPrinter.h"
#include "gui/run/RunOutcome.h"

namespace {

TEST(RunSummary, MalformedPlotDataGivesNoResultsPart) {
  struct Case {
    const char* text;
    std::size_t parts;
  } cases[] = {
      {"", 0},
      {"1 3 1\n 0.1 0.2 0.3 0.4 0.5\n", 0},    // fewer rows than announced
      {"1 -1 1\n", 0},                         // negative count
      {"1 2000000000 1\n", 0},                 // absurd count
      {"1 1 1\n 0.1 0.2 0.3 0.4\n", 0},        // four fields
      {"1 1.5 1\n 0.1 0.2 0.3 0.4 0.5\n", 0},  // count is no integer
      {"1 1 1\n 0.1 0.2 0.3 0.4 0.5\n1 0 1\n", 2},
      {"1 1 1\n nan inf 0.3 0.4 0.5\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(dorvik::ReadResultsParts(c.text).size(), c.parts) << c.text;
  const auto parts = dorvik::ReadResultsParts("1 1 1\n nan inf 0.3 0.4 0.5\n");
  EXPECT_FALSE(parts[0].rows[0][0].has_value());
  EXPECT_FALSE(parts[0].rows[0][1].has_value());
}

TEST(RunSummary, JsonStringsEscapeQuotesControlsAndEightBitText) {
  EXPECT_EQ(dorvik::cli::jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(dorvik::cli::jsonString("t\tn\n"), "\"t\\u0009n\\u000a\"");
  EXPECT_EQ(dorvik::cli::jsonString("\xe9"), "\"\\u00e9\"");
  // UTF-8 names by their code points; bytes of no UTF-8 sequence each as before.
  const struct {
    const char* text;
    const char* json;
  } cases[] = {{"M\xc3\xbcller w\xc3\xa4nd", "\"M\\u00fcller w\\u00e4nd\""},
               {"\xe2\x82\xac 5", "\"\\u20ac 5\""},
               {"\xf0\x9f\x99\x82", "\"\\ud83d\\ude42\""},
               {"\xc3", "\"\\u00c3\""},
               {"\xc0\xaf", "\"\\u00c0\\u00af\""},
               {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
               {"\x7f", "\"\\u007f\""}};
  for (const auto& c : cases) EXPECT_EQ(dorvik::cli::jsonString(c.text), c.json) << c.text;
}

}  // namespace
