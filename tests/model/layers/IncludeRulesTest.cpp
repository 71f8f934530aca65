// The layers keep to their includes: the engine includes only the engine and
// the standard library; the Qt-free model includes neither Qt nor a window
// header. Every offending line is reported with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// Every path searched and every name reported is relative to this root.
const fs::path kRoot = DORVIK_SOURCE_DIR;

// The folders of the model (their widgets and pdf folders are windows) and
// the model files kept beside the windows that use them.
const char* const kModelFolders[] = {"gui/units", "gui/tables", "gui/project", "gui/graphics", "gui/run", "gui/report"};
// A file in one of these subfolders of a model folder counts as a window file, for example
// gui/tables/widgets/TableForm.h.
const char* const kWindowSubfolders[] = {"widgets", "pdf"};
// These are listed without extensions; IsModel strips .cpp, .h or .h.in before comparing, so a
// header and its source both match.
const char* const kModelFiles[] = {
    "gui/views/Scene3d",           "gui/views/SideViewModel",    "gui/views/View3dState",
    "gui/export/ExportLayout",     "gui/export/ExportSelection", "gui/export/WorkbookWriter",
    "gui/export/ChartLegendFrame", "gui/export/ExportCommand",   "gui/main/PreRunChecks",
    "gui/main/RecentFiles",
};

// Angled includes in the engine are checked against these names whole, so <cmath> passes while
// <math.h> or <gtest/gtest.h> fails.
const std::set<std::string> kStandardHeaders = {"algorithm",
                                                "any",
                                                "array",
                                                "atomic",
                                                "bitset",
                                                "cassert",
                                                "cctype",
                                                "cerrno",
                                                "cfenv",
                                                "cfloat",
                                                "charconv",
                                                "chrono",
                                                "cinttypes",
                                                "climits",
                                                "clocale",
                                                "cmath",
                                                "codecvt",
                                                "complex",
                                                "condition_variable",
                                                "csetjmp",
                                                "csignal",
                                                "cstdarg",
                                                "cstddef",
                                                "cstdint",
                                                "cstdio",
                                                "cstdlib",
                                                "cstring",
                                                "ctime",
                                                "cuchar",
                                                "cwchar",
                                                "cwctype",
                                                "deque",
                                                "exception",
                                                "execution",
                                                "filesystem",
                                                "forward_list",
                                                "fstream",
                                                "functional",
                                                "future",
                                                "initializer_list",
                                                "iomanip",
                                                "ios",
                                                "iosfwd",
                                                "iostream",
                                                "istream",
                                                "iterator",
                                                "limits",
                                                "list",
                                                "locale",
                                                "map",
                                                "memory",
                                                "memory_resource",
                                                "mutex",
                                                "new",
                                                "numeric",
                                                "optional",
                                                "ostream",
                                                "queue",
                                                "random",
                                                "ratio",
                                                "regex",
                                                "scoped_allocator",
                                                "set",
                                                "shared_mutex",
                                                "sstream",
                                                "stack",
                                                "stdexcept",
                                                "streambuf",
                                                "string",
                                                "string_view",
                                                "system_error",
                                                "thread",
                                                "tuple",
                                                "type_traits",
                                                "typeindex",
                                                "typeinfo",
                                                "unordered_map",
                                                "unordered_set",
                                                "utility",
                                                "valarray",
                                                "variant",
                                                "vector"};

// One include directive: the name between its delimiters, whether angle brackets opened it, and
// its 1-based line number.
struct Include {
  std::string header;
  bool angled;
  int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  // Matches only a directive at the start of a line, with optional spaces around the #, so a
  // commented-out include is not found. Group 1 is the opening delimiter and group 2 the name.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // The count is raised before matching, so line numbers start at 1 as in an editor.
    ++line;
    std::smatch match;
    // match[1] == "<" compares the sub-match with the string and is true for an angled include.
    if (std::regex_search(text, match, include)) found.push_back({match[2], match[1] == "<", line});
  }
  return found;
}

std::vector<fs::path> SourcesUnder(const std::string& folder) {
  std::vector<fs::path> files;
  // The walk is recursive, so nested folders count too; a missing folder makes the iterator throw
  // filesystem_error out of the test.
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const std::string ext = entry.path().extension().string();
    // Files ending in .in are scanned too; IsModel strips their .h.in ending.
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".in")) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified, so the files are sorted to keep failure reports in a
  // stable order.
  std::sort(files.begin(), files.end());
  return files;
}

// generic_string gives forward slashes, so the names compare with the slash prefixes below on
// every platform.
std::string Relative(const fs::path& file) { return fs::relative(file, kRoot).generic_string(); }

// A source file (without extension) or header name of the model.
bool IsModel(std::string name) {
  // Only one extension is removed, and only when the name is longer than it. Header names from
  // includes keep their extension, so the same function serves both files and includes, for
  // example gui/views/Scene3d.cpp becomes gui/views/Scene3d.
  for (const char* ext : {".h.in", ".cpp", ".h"})
    if (name.size() > std::string(ext).size() &&
        name.compare(name.size() - std::string(ext).size(), std::string::npos, ext) == 0) {
      name.erase(name.size() - std::string(ext).size());
      break;
    }
  for (const char* file : kModelFiles)
    if (name == file) return true;
  for (const char* folder : kModelFolders) {
    // The prefix ends with a slash, so gui/run does not take in a sibling folder whose name merely
    // starts with run.
    const std::string prefix = std::string(folder) + "/";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const bool inWindowFolder =
        std::any_of(std::begin(kWindowSubfolders), std::end(kWindowSubfolders),
                    [&rest](const char* sub) { return rest.rfind(std::string(sub) + "/", 0) == 0; });
    // The first model folder that prefixes the name decides. The window subfolders count only at
    // the start of the rest, so gui/report/pdf/ReportPdf.h is a window file, but a pdf folder
    // deeper down is not.
    return !inWindowFolder;
  }
  // Any other name under gui, such as gui/main/MainForm.h, is a window file.
  return false;
}

// rfind from position 0 is a starts-with test, so every header beginning with a capital Q, QString
// and QtGlobal alike, counts as Qt.
bool IsQt(const std::string& header) { return header.rfind("Q", 0) == 0; }

TEST(IncludeRules, TheEngineIncludesOnlyTheEngineAndTheStandardLibrary) {
  for (const fs::path& file : SourcesUnder("engine"))
    for (const Include& each : IncludesOf(file)) {
      // Angled includes must be standard headers, and quoted ones must start with engine/.
      const bool allowed = each.angled ? kStandardHeaders.count(each.header) > 0 : each.header.rfind("engine/", 0) == 0;
      EXPECT_TRUE(allowed) << Relative(file) << ":" << each.line << ": the engine includes " << each.header;
    }
}

TEST(IncludeRules, TheModelIncludesNeitherQtNorAWindowHeader) {
  int modelFiles = 0;
  for (const fs::path& file : SourcesUnder("gui")) {
    // The relative name is what IsModel compares with its rooted lists.
    const std::string name = Relative(file);
    if (!IsModel(name)) continue;
    ++modelFiles;
    for (const Include& each : IncludesOf(file)) {
      if (each.angled) {
        EXPECT_FALSE(IsQt(each.header)) << name << ":" << each.line << ": the model includes Qt: " << each.header;
      } else {
        // A quoted include outside gui/ passes this check; one inside gui/ must itself be a model
        // name.
        EXPECT_TRUE(each.header.rfind("gui/", 0) != 0 || IsModel(each.header))
            << name << ":" << each.line << ": the model includes the window header " << each.header;
        // rfind with position 0 returns 0 only when the header starts with cli/.
        EXPECT_NE(each.header.rfind("cli/", 0), 0u)
            << name << ":" << each.line << ": the model includes the command line's " << each.header;
      }
    }
  }
  // The lists above still name the model.
  EXPECT_GT(modelFiles, 50);
}

// A quoted include names its path from the repository root. The compiler
// looks beside the including file first, and some folders hold model and
// window files side by side: a name without its path would reach a header of
// another layer that the layer's include folders leave out.
TEST(IncludeRules, QuotedIncludesNameTheirPathFromTheRepositoryRoot) {
  // The command line folder is checked here as well as engine and gui.
  for (const char* folder : {"engine", "gui", "cli"})
    for (const fs::path& file : SourcesUnder(folder))
      for (const Include& each : IncludesOf(file)) {
        if (each.angled) continue;
        const std::string& header = each.header;
        // Rooted means one of the three layer prefixes and no ./ anywhere, which also rules out
        // ../ steps.
        const bool rooted =
            (header.rfind("engine/", 0) == 0 || header.rfind("gui/", 0) == 0 || header.rfind("cli/", 0) == 0) &&
            header.find("./") == std::string::npos;
        EXPECT_TRUE(rooted) << Relative(file) << ":" << each.line << ": " << header
                            << " is not named by its path from the repository root";
      }
}

// The rules above see what they are meant to see.
TEST(IncludeRules, TheRulesKnowTheLayers) {
  EXPECT_TRUE(IsModel("gui/tables/Table.h"));
  EXPECT_TRUE(IsModel("gui/views/Scene3d.cpp"));
  EXPECT_TRUE(IsModel("gui/run/RunVersion.h"));
  // widgets is a window subfolder of gui/tables.
  EXPECT_FALSE(IsModel("gui/tables/widgets/TableForm.h"));
  EXPECT_FALSE(IsModel("gui/report/pdf/ReportPdf.h"));
  // View3dUnit1 sits in gui/views beside model files but is not in kModelFiles.
  EXPECT_FALSE(IsModel("gui/views/View3dUnit1.h"));
  EXPECT_FALSE(IsModel("gui/main/MainForm.h"));
  EXPECT_TRUE(IsQt("QString"));
  EXPECT_TRUE(IsQt("QtGlobal"));
  // The test parses its own source, whose first include is known to be the angled gtest/gtest.h.
  const std::vector<Include> includes = IncludesOf(kRoot / "tests/model/layers/IncludeRulesTest.cpp");
  ASSERT_FALSE(includes.empty());
  EXPECT_EQ(includes.front().header, "gtest/gtest.h");
  EXPECT_TRUE(includes.front().angled);
}

}  // namespace
}  // namespace dorvik
