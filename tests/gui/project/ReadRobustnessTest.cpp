// Damaged project files of every generation: reading never crashes or
// throws, and whatever was read is written without NaN or infinity.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"
#include "gui/tables/WordRead.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace dorvik {
namespace {

void readAndWrite(TInputTables& tables, const std::string& file, const std::string& text, int kind) {
  test::writeBytes(file, text);
  std::unique_ptr<TProgramData> project;
  ASSERT_NO_THROW(project = TProgramData::LoadFromFile(tables, file, kind));
  if (project->IncompletelyRead) {
    EXPECT_FALSE(project->ReadFailure.empty());
  }
  std::string written;
  try {
    written = project->ProjectText();
  } catch (const ProjectWriteError&) {
    return;  // a value that is not finite is refused, never written
  }
  for (const char* bad : {"nan", "NAN", "inf", "INF"}) EXPECT_EQ(std::string::npos, written.find(bad)) << text;
}

TEST(ReadRobustness, TruncatedAndMutatedFilesOfEveryGeneration) {
  test::ScratchFolder folder;
  const std::string file = folder.file("damaged.dv5d");
  TInputTables tables;
  std::mt19937 random(20151210);
  const char replacements[] = {'0', '9', '-', 'E', '.', ' ', '\t', '\n', 'x'};
  for (const char* name : {"current_long_term.dv5d", "previous.dv4d", "version3.dvd", "version2.dvd"}) {
    const std::string original = test::readBytes(test::fixture(name));
    for (int kind = 1; kind <= 4; ++kind) {
      for (std::size_t cut = 0; cut < original.size(); cut += 19)
        readAndWrite(tables, file, original.substr(0, cut), kind);
      for (int i = 0; i < 30; ++i) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) text[random() % text.size()] = replacements[random() % sizeof(replacements)];
        readAndWrite(tables, file, text, kind);
      }
    }
  }
}

// Counts that promise more rows than the file holds: the file ends first,
// and only the rows that were read exist (none were made for the promise).
TEST(ReadRobustness, CountsBeyondTheFileEndAtTheFileEnd) {
  test::ScratchFolder folder;
  const std::string file = folder.file("promising.dv5d");
  const std::string example =
      test::readBytes(std::string(DORVIK_SOURCE_DIR) + "/examples/cantilever-sand-english.dv5d");
  // Line 5 holds the concentrated-load count; two rows follow, then the file ends.
  std::size_t lineStart = 0;
  for (int line = 1; line < 5; ++line) lineStart = example.find('\n', lineStart) + 1;
  const std::string head = example.substr(0, lineStart);
  struct Case {
    const char* what;
    std::string text;
    const char* failure;
  };
  const Case cases[] = {
      {"more rows than words left", head + "99999\r\n1 2 3 4 5 6\r\n", "Error on Line 5 Item 1"},
      {"as many rows as words left", head + "14\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n1 2", TWordReader::kIncompleteMessage},
  };
  for (const Case& c : cases) {
    test::writeBytes(file, c.text);
    TInputTables tables;
    const auto project = TProgramData::LoadFromFile(tables, file, 1);
    EXPECT_TRUE(project->IncompletelyRead) << c.what;
    EXPECT_EQ(project->ReadFailure.rfind(c.failure, 0), 0u) << c.what << ": " << project->ReadFailure;
    EXPECT_LE(project->Table(TableRole::ConcentratedLoads).RowCount(), 3) << c.what;
  }
}

}  // namespace
}  // namespace dorvik
