// Damaged project files of every generation: reading never crashes or
// throws, and whatever was read is written without NaN or infinity.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace dorvik {
namespace {

// Writes the damaged text to disk and loads it as the given kind, where the load must not throw.
// An incomplete read must carry a failure message. If the text writes back, it must contain none
// of the four spellings "nan", "NAN", "inf" and "INF". A ProjectWriteError ends the check without
// failing it.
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

// Reads each of the four fixtures as kinds 1 to 4, first cut to 0, 19, 38, ... bytes, then as 30
// copies with one to three single characters replaced.
TEST(ReadRobustness, TruncatedAndMutatedFilesOfEveryGeneration) {
  test::ScratchFolder folder;
  const std::string file = folder.file("damaged.dv5d");
  TInputTables tables;
  // A fixed seed gives the same mutations on every run, so a failing case can be reproduced.
  std::mt19937 random(20151210);
  const char replacements[] = {'0', '9', '-', 'E', '.', ' ', '\t', '\n', 'x'};
  for (const char* name : {"current_long_term.dv5d", "previous.dv4d", "version3.dvd", "version2.dvd"}) {
    const std::string original = test::readBytes(test::fixture(name));
    for (int kind = 1; kind <= 4; ++kind) {
      for (std::size_t cut = 0; cut < original.size(); cut += 19)
        readAndWrite(tables, file, original.substr(0, cut), kind);
      for (int i = 0; i < 30; ++i) {
        std::string text = original;
        // random() % 3 is 0 to 2, so each copy gets 1, 2 or 3 edits; one position may be hit
        // twice.
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) text[random() % text.size()] = replacements[random() % sizeof(replacements)];
        readAndWrite(tables, file, text, kind);
      }
    }
  }
}

}  // namespace
}  // namespace dorvik
