// `dorvik sweep` and `dorvik embed` as a user meets them: rows that equal
// single runs of the written cases, case order whatever the job count,
// refused studies, error rows, and the shortest wall that passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "DorvikProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Compares the rows of a sweep (sweep.json) with `dorvik run --json` of the
// written cases (run.json): status, iterations, envelope and the largest
// force per tieback row, value for value.
const char* const kCompareRows = R"(
import json, sys
sweep = json.load(open(sys.argv[1]))["cases"]
runs = {p["file"].split("/")[-1]: p for p in json.load(open(sys.argv[2]))["projects"]}
def envelope(p):
    if "envelope" in p:
        return p["envelope"]
    out = {}
    for name in ("deflection", "moment", "shear"):
        best = None
        for i, b in enumerate(p["blocks"]):
            e = b.get(name)
            if e and (best is None or abs(e["value"]) > abs(best["value"])):
                best = {"value": e["value"], "depth": e["depth"], "block": i + 1}
        out[name] = best
    return out
def tiebacks(p):
    best = {}
    size = lambda t: -1 if t is None or t["forcePerTieback"] is None else abs(t["forcePerTieback"])
    for b in p["blocks"]:
        for t in b.get("tiebacks", []):
            old = best.get(t["row"])
            if old is None or size(t) > size(old):
                best[t["row"]] = dict(t, block=b["block"], blockName=b["name"])
    keys = ("row", "station", "depth", "horizontalForcePerStation", "forcePerStation", "forcePerTieback", "block",
            "blockName")
    return [{k: v[k] for k in keys} for _, v in sorted(best.items())]
bad = 0
for row in sweep:
    if "file" not in row:
        if row["status"] != "error" or not row["message"]:
            bad += 1
            print("case", row["case"], "has no file but is no error row")
        continue
    p = runs[row["file"]]
    closed = p["status"] == "analysed" and all(b["closed"] for b in p["blocks"])
    status = "closed" if closed else ("not closed" if p["status"] == "analysed" else "error")
    got = (row["status"], row["iterations"], row["envelope"], row["tiebacks"])
    want = (status, [b["iterations"] for b in p["blocks"]], envelope(p), tiebacks(p))
    if got != want:
        bad += 1
        print("case", row["case"], "sweep", got, "run", want)
if bad or not sweep:
    sys.exit(1)
)";

// Runs every written case in one `dorvik run --json` and hands both documents to the Python
// comparison, which must exit 0; python3 must be on the path. The run document is keyed by file
// name there, so the unspecified order of directory_iterator does not matter. Only the first 2000
// characters of the sweep output are shown on failure.
void expectRowsEqualRuns(const fs::path& folder, const std::string& sweepJson, const fs::path& casesFolder) {
  std::vector<std::string> args{"run", "--json"};
  for (const auto& entry : fs::directory_iterator(casesFolder))
    if (entry.path().extension() == ".dv5d") args.push_back(entry.path().string());
  const CommandResult run = runDorvik(args, folder);
  writeFile(folder / "sweep.json", sweepJson);
  writeFile(folder / "run.json", run.out);
  writeFile(folder / "compare.py", kCompareRows);
  const std::string command = "python3 '" + (folder / "compare.py").string() + "' '" +
                              (folder / "sweep.json").string() + "' '" + (folder / "run.json").string() + "'";
  EXPECT_EQ(0, std::system(command.c_str())) << sweepJson.substr(0, 2000);
}

// Counts occurrences that may overlap, as the search resumes one character after each match:
// count("aaa", "aa") is 2.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One parameterised case: the project path relative to the source tree, its --vary specs, the
// number of rows the sweep must print, and whether any row must carry a forcePerTieback field.
struct SweepCase {
  const char* project;
  std::vector<std::string> vary;
  std::size_t cases;
  bool tiebacks;  // the rows hold tieback forces
};

class SweepRows : public ::testing::TestWithParam<SweepCase> {};

// Exit status 1 is accepted, since a sweep with an error row exits with 1; 2 would mean the study
// was refused. The cases are written to the folder "cases", whose file names begin "case-000".
TEST_P(SweepRows, EqualRunsOfTheWrittenCases) {
  TestFolder folder;
  const fs::path project = copyFromSource(GetParam().project, folder.path());
  std::vector<std::string> args{"sweep", project.string(), "--json", "--jobs", "2", "--write-cases", "cases"};
  // Each spec becomes its own "--vary" argument pair.
  for (const std::string& v : GetParam().vary) args.insert(args.end(), {"--vary", v});
  const CommandResult r = runDorvik(args, folder.path());
  ASSERT_LE(r.exitStatus, 1) << r.err;
  EXPECT_EQ(GetParam().cases, count(r.out, "\"case\": "));
  EXPECT_NE(std::string::npos, r.out.find("\"file\": \"case-000"));
  EXPECT_EQ(GetParam().tiebacks, r.out.find("\"forcePerTieback\": ") != std::string::npos);
  expectRowsEqualRuns(folder.path(), r.out, folder / "cases");
}

// The row count is the product of the value counts, ends included: length 240, 270, 300 times phi
// -2, 0, 2 gives 9; phi 0, 2 times cohesion 0.8, 1 gives 4; length 7, 8, 9 times ei 0.8, 1.2 gives
// 6; surcharge 0, 10, 20 times k 0.5, 1 gives 6.
INSTANTIATE_TEST_SUITE_P(
    Projects, SweepRows,
    ::testing::Values(
        SweepCase{"examples/cantilever-sand-english.dv5d", {"length=240:300:30", "phi=-2:2:2"}, 9, false},
        SweepCase{"tests/fixtures/project/current_long_term.dv5d", {"phi=0:2:2", "cohesion=0.8:1:0.2"}, 4, true},
        SweepCase{"examples/staged-excavation-tieback.dv5d", {"length=7:9:1", "ei=0.8:1.2:0.4"}, 6, true},
        SweepCase{
            "examples/anchored-wall-two-tiebacks-trapezoid.dv5d", {"surcharge=0:20:10", "k=0.5:1:0.5"}, 6, true}));

// One and three jobs must print byte-identical CSV, so rows follow case order and not finishing
// order.
TEST(Sweep, RowsInCaseOrderWhateverTheJobCount) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-soft-clay-si.dv5d", folder.path());
  std::string first;
  for (const char* jobs : {"1", "3"}) {
    const CommandResult r = runDorvik(
        {"sweep", project.string(), "--vary", "ei=0.6:1.4:0.2", "--vary", "free-height=2.5:3:0.5", "--jobs", jobs},
        folder.path());
    EXPECT_EQ(0, r.exitStatus) << r.err;
    if (first.empty())
      first = r.out;
    else
      EXPECT_EQ(first, r.out);
  }
  // The columns follow the order of the --vary arguments after "case", and the last varied input
  // changes fastest: case 1 is ei 0.6 with free height 2.5, case 2 is 0.6 with 3, case 10 is 1.4
  // with 3.
  EXPECT_EQ(0u, first.find("case,ei,free-height,status,message,iterations,deflection,deflection_depth"));
  EXPECT_NE(std::string::npos, first.find("\n1,0.6,2.5,closed,"));
  EXPECT_NE(std::string::npos, first.find("\n2,0.6,3,closed,"));
  EXPECT_NE(std::string::npos, first.find("\n10,1.4,3,closed,"));
  // Eleven newlines are the header plus ei 0.6 to 1.4 in five steps times two free heights, each
  // row ending in a newline.
  EXPECT_EQ(11u, count(first, "\n"));
}

TEST(Sweep, CsvFileIsWrittenWhole) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  const CommandResult r =
      runDorvik({"sweep", project.string(), "--vary", "surcharge=0:2:1", "--csv", "out.csv"}, folder.path());
  EXPECT_EQ(0, r.exitStatus) << r.err;
  const std::string csv = readFile(folder / "out.csv");
  // Surcharge 0, 1, 2 gives three rows after the header; case 3 carries surcharge 2.
  EXPECT_EQ(4u, count(csv, "\n"));
  EXPECT_NE(std::string::npos, csv.find("\n3,2,closed,"));
}

TEST(Sweep, CaseThatCannotBeMadeIsAnErrorRowAndTheOthersRun) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  // A wall of 114 in is shorter than the 120 in free height.
  const CommandResult r =
      runDorvik({"sweep", project.string(), "--vary", "length=114:294:180", "--json"}, folder.path());
  EXPECT_EQ(1, r.exitStatus) << r.err;
  EXPECT_NE(
      std::string::npos,
      r.out.find("\"status\": \"error\", \"message\": \"the free height 120 is below the tip of the wall at 114\""));
  EXPECT_NE(std::string::npos, r.out.find("{\"case\": 2, \"values\": {\"length\": 294}, \"status\": \"closed\""));
}

TEST(Sweep, RefusedStudiesRunNothing) {
  TestFolder folder;
  const fs::path clay = copyFromSource("examples/cantilever-user-pressure.dv5d", folder.path());
  const fs::path sand = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  const fs::path staged = copyFromSource("examples/staged-excavation-tieback.dv5d", folder.path());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"sweep", clay.string(), "--vary", "phi=0:2:1"}, "neither earth pressure nor p-y curves"},
      {{"sweep", clay.string(), "--vary", "surcharge=0:2:1"}, "surcharge has nothing to act on"},
      {{"sweep", staged.string(), "--vary", "free-height=3:4:1"}, "each stage has its own"},
      {{"sweep", sand.string(), "--vary", "length=240:250:5"}, "length 245 is not a whole number of increments of 6"},
      {{"sweep", sand.string(), "--vary", "ei=0:1:0.5"}, "factor and must be greater than 0"},
      {{"sweep", sand.string(), "--vary", "ei=1:100:1", "--vary", "phi=0:101:1"}, "more than 10000 cases"},
      {{"sweep", sand.string(), "--vary", "ei=1:2:1", "--vary", "ei=1:2:1"}, "given twice"},
      {{"sweep", sand.string(), "--vary", "width=1:2:1"}, "unknown input \"width\""},
      {{"sweep", sand.string(), "--vary", "ei=2:1:1"}, "the step does not lead"},
      {{"sweep", sand.string()}, "give at least one --vary"},
      {{"sweep", "missing.dv5d", "--vary", "ei=1"}, "missing.dv5d: no such file"},
      {{"sweep", sand.string(), "--vary", "ei=1:2:1", "--csv", sand.string()}, "is the project data file"},
      {{"sweep", sand.string(), "--vary", "ei=1:2:1", "--csv", fs::path(sand).replace_extension(".dv5o").string()},
       "is the project's report"},
  };
  // Every refusal must exit with 2, explain itself on standard error and print nothing on standard
  // output. For example, ei 1 to 100 gives 100 values and phi 0 to 101 gives 102, so 10200 cases
  // exceed the limit, and 245 from 240:250:5 is no multiple of 6.
  for (const auto& c : cases) {
    const CommandResult r = runDorvik(c.args, folder.path());
    EXPECT_EQ(2, r.exitStatus) << c.message;
    EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  std::size_t files = 0;
  // Only the three copied projects may remain as regular files; a report, a CSV or a case file
  // from any refused study would raise the count.
  for (const auto& entry : fs::directory_iterator(folder.path())) files += entry.is_regular_file();
  EXPECT_EQ(3u, files) << "no report or case written";
}

// The shortest wall that passes, and the wall one increment shorter fails:
// both checked through the sweep, which varies the length the same way.
TEST(Embed, FoundWallPassesAndOneIncrementShorterFails) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  const CommandResult r =
      runDorvik({"embed", project.string(), "--max-deflection", "1.2", "--json", "--write", "found"}, folder.path());
  ASSERT_EQ(0, r.exitStatus) << r.out << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(^\{"length": ([0-9.]+), "increments": ([0-9]+))"))) << r.out;
  const double length = std::stod(m[1]);
  const int increments = std::stoi(m[2]);
  // This example's increment is 6, so the length must be exactly six times the increment count.
  EXPECT_DOUBLE_EQ(6.0 * increments, length);
  EXPECT_NE(std::string::npos, r.out.find("\"governing\": {\"limit\": \"max-deflection\""));
  EXPECT_NE(std::string::npos, r.out.find("\"project\": {\"file\": "));
  EXPECT_TRUE(fs::exists(folder / "found" / "cantilever-sand-english-embedment.dv5d"));
  // The walls analysed include the one found and the one an increment shorter.
  EXPECT_NE(std::string::npos, r.out.find("{\"increments\": " + std::to_string(increments) +
                                          ", \"length\": " + m[1].str() + ", \"status\": \"closed\", \"passes\": true"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find("{\"increments\": " + std::to_string(increments - 1) + ", "));

  // For a found length of 270 this gives "264:270:6", two cases; the cast cannot cut off a
  // fraction, since the length is a multiple of 6.
  const std::string around =
      std::to_string(static_cast<int>(length - 6)) + ":" + std::to_string(static_cast<int>(length)) + ":6";
  const CommandResult sweep =
      runDorvik({"sweep", project.string(), "--vary", "length=" + around, "--json"}, folder.path());
  const std::regex deflectionValue(R"("deflection": \{"value": (-?[0-9.e+-]+))");
  std::vector<double> values;
  // Each match is one case's deflection in case order, so values[0] belongs to the shorter wall.
  for (auto it = std::sregex_iterator(sweep.out.begin(), sweep.out.end(), deflectionValue);
       it != std::sregex_iterator(); ++it)
    values.push_back(std::fabs(std::stod((*it)[1])));
  ASSERT_EQ(2u, values.size()) << sweep.out;
  EXPECT_GT(values[0], 1.2) << "one increment shorter fails the deflection limit";
  EXPECT_LE(values[1], 1.2);
  EXPECT_EQ(2u, count(sweep.out, "\"status\": \"closed\""));
}

TEST(Embed, NoPassingLengthSaysSoAndRefusalsExitWithTwo) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
  // A limit of 0.001 is met by no wall from 180 to 360, which is exit status 1 with the reason on
  // standard error.
  const CommandResult none = runDorvik(
      {"embed", project.string(), "--max-deflection", "0.001", "--from", "180", "--to", "360"}, folder.path());
  EXPECT_EQ(1, none.exitStatus);
  EXPECT_NE(std::string::npos, none.err.find("no wall from 180 to 360 passes")) << none.err;
  const CommandResult noneJson =
      runDorvik({"embed", project.string(), "--max-deflection", "0.001", "--from", "180", "--to", "360", "--json"},
                folder.path());
  EXPECT_EQ(1, noneJson.exitStatus);
  // The JSON still starts at position 0, with null length and increments, and names the governing
  // limit of the longest wall tried.
  EXPECT_EQ(0u,
            noneJson.out.find("{\"length\": null, \"increments\": null, \"longest\": {\"limit\": \"max-deflection\""))
      << noneJson.out;
  EXPECT_NE(std::string::npos, noneJson.out.find("\"passes\": false, \"deflection\": "));

  // 181 is no multiple of 6, so the range is refused with 2 before any wall is analysed.
  const CommandResult bad = runDorvik({"embed", project.string(), "--from", "181"}, folder.path());
  EXPECT_EQ(2, bad.exitStatus);
  EXPECT_NE(std::string::npos, bad.err.find("not a whole number of increments")) << bad.err;
}

TEST(Embed, TextNamesTheLengthAndTheGoverningLimit) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/cantilever-soft-clay-si.dv5d", folder.path());
  // Text output of the SI example, whose increment the summary prints as 0.1.
  const CommandResult r = runDorvik({"embed", project.string(), "--max-deflection", "0.1"}, folder.path());
  ASSERT_EQ(0, r.exitStatus) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("shortest passing wall ")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("increments of 0.1)"));
  EXPECT_NE(std::string::npos, r.out.find("governing: "));
  EXPECT_NE(std::string::npos, r.out.find("largest moment"));
}

}  // namespace
}  // namespace e2e
