// The tests check through GoogleTest only. Qt Test's check and wait macros
// report to a Qt Test run, and there is none here: a failed check of theirs
// only returns from the test, which then passes. A wait is written as
// ASSERT_TRUE(QTest::qWaitFor(...)).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace dorvik {
namespace {

namespace fs = std::filesystem;

TEST(TestChecks, NoTestUsesTheCheckMacrosOfQtTest) {
  const fs::path root = DORVIK_SOURCE_DIR;
  const std::regex qtCheck(R"(\bQ(TRY_)?(VERIFY|COMPARE|FAIL|SKIP|EXPECT_FAIL|THROWS_EXCEPTION)\w*\s*\()");
  int files = 0;
  for (const char* folder : {"tests", "bench", "tools"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        EXPECT_FALSE(std::regex_search(line, qtCheck))
            << fs::relative(entry.path(), root).generic_string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 0) << "the test folders were not found";
}

}  // namespace
}  // namespace dorvik
