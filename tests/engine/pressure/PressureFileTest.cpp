// The scratch files of the earth-pressure step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/run/ErrorStop.h"
#include "tests/engine/pressure/PressureTestSoil.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so line endings are compared byte for byte.
std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Creates a unique directory under /tmp and makes it the current directory, because the step
// writes its scratch files to the current directory.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/dorvik-pressure-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~ScratchDirectory() {
    // The old working directory is restored before the tree is removed, so the process never stays
    // inside a deleted directory.
    fs::current_path(previous_);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_, previous_;
};

// The count line comes from pointCount (2), yet all three samples are written. Each row holds the
// sample's four values as fields 14 characters wide with three mantissa digits, so 1234.5 prints
// as 0.123E+04.
TEST(PressureFile, CountLineThenOneFixedRowPerPoint) {
  EarthPressureResult result;
  result.pointCount = 2;
  result.points = {{0.0, 0.25, 0.0, 0.25}, {1.0, 2.0E-12, -0.0123456, 1234.5}, {2.0, 1.0, 1.0, 0.0}};
  ScratchDirectory dir;
  writePressureFile(result, "ZELTAR.001");
  EXPECT_EQ(readFile(dir.path() / "ZELTAR.001"),
            "2\n"
            "      0.000E+00     0.250E+00     0.000E+00     0.250E+00\n"
            "      0.100E+01     0.200E-11    -0.123E-01     0.123E+04\n"
            "      0.200E+01     0.100E+01     0.100E+01     0.000E+00\n");
  // A path whose parent directory does not exist makes the write throw ErrorStop.
  EXPECT_THROW(writePressureFile(result, (dir.path() / "missing" / "ZELTAR.001").string()), ErrorStop);
}

// The step writes an empty "debug.dat" and "ZELTAR.001" in the current
// directory, replacing older files, and returns SIGV(LP).
TEST(PressureFile, StepWritesBothScratchFilesInTheCurrentDirectory) {
  // H 5, sand to 10 in and a 10 in wall give 11 points, one per inch including the surface. The
  // file therefore holds the count line plus 11 rows, 12 newlines in all, and the older "999" file
  // is replaced.
  ScratchDirectory dir;
  {
    std::ofstream old("ZELTAR.001");
    old << "999\nold rows\n";
  }
  SoilBlock soil = testing::soilBlock(5.0);
  soil.layers = {testing::sand(10.0, 0.07, 30.0)};
  std::ostringstream report, notes, console;
  const double stress = runEarthPressureStep(testing::inputFor(soil, 10.0), report, notes, console);
  // The returned stress is SIGV at H: 5 x 0.07 = 0.35.
  EXPECT_NEAR(stress, 0.35, 1e-12);
  EXPECT_TRUE(fs::exists(dir.path() / "debug.dat"));
  EXPECT_EQ(fs::file_size(dir.path() / "debug.dat"), 0u);
  const std::string text = readFile(dir.path() / "ZELTAR.001");
  EXPECT_EQ(text.substr(0, 3), "11\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
  // point 2 at 1 in: 0.07/3; point 7 below H = 5: 0.35/3
  EXPECT_NE(text.find("\n      0.100E+01     0.233E-01     0.233E-01     0.000E+00\n"), std::string::npos) << text;
  // Below H the pressure stays at SIGV(LP) KA = 0.35/3, so the point at 6 in shows 0.117.
  EXPECT_NE(text.find("\n      0.600E+01     0.117E+00     0.117E+00     0.000E+00\n"), std::string::npos) << text;
}

// An older, longer file is written over: it holds the new rows only and
// keeps its mode.
TEST(PressureFile, OlderLongerFileIsCutToTheNewRows) {
  // The 1000 old rows must be dropped, and the file's owner/group permission bits must survive the
  // rewrite.
  EarthPressureResult result;
  result.pointCount = 1;
  result.points = {{0.0, 0.25, 0.0, 0.25}};
  ScratchDirectory dir;
  {
    std::ofstream old("ZELTAR.001");
    for (int i = 0; i < 1000; ++i) old << "      0.999E+00     0.999E+00     0.999E+00     0.999E+00\n";
  }
  fs::permissions("ZELTAR.001", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // writePressureFile also returns the text it wrote, which must equal the file's new contents
  // exactly.
  EXPECT_EQ(writePressureFile(result, "ZELTAR.001"), "1\n      0.000E+00     0.250E+00     0.000E+00     0.250E+00\n");
  EXPECT_EQ(readFile(dir.path() / "ZELTAR.001"), "1\n      0.000E+00     0.250E+00     0.000E+00     0.250E+00\n");
  EXPECT_EQ(fs::status("ZELTAR.001").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace dorvik
