// The run unit shared by the program and `dorvik run`: reading the engine's
// fixed-column numbers, reading a run's outcome from its report and plot
// data, loading the engine library, and whole runs of the built engine.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "gui/run/EngineRun.h"
#include "gui/run/FieldNumber.h"
#include "gui/run/OutcomeText.h"
#include "gui/run/ProjectFiles.h"
#include "gui/run/ResultsOwner.h"
#include "gui/run/RunOutcome.h"
#include "gui/run/dynlib.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// A temporary folder removed with its contents when the object goes. Owner permissions are
// restored first so the removal is not refused for lack of them, and both steps report through
// error_code so the destructor never throws.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "run-unit-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps every byte, CR LF included, so texts compare exactly.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Copies a file of the source tree into the folder under its own file name, replacing an earlier
// copy.
fs::path copyExample(const std::string& relative, const fs::path& folder) {
  const fs::path target = folder / fs::path(relative).filename();
  fs::copy_file(fs::path(DORVIK_SOURCE_DIR) / relative, target, fs::copy_options::overwrite_existing);
  return target;
}

// A request that runs the built engine from DORVIK_BIN_DIR with the heading text "test".
TRunRequest requestFor(const fs::path& project) {
  TRunRequest request;
  request.projectFile = project.string();
  request.engineFolder = DORVIK_BIN_DIR;
  request.headingText1 = "test";
  return request;
}

// The reader takes an E or D exponent, a signed exponent with no letter ("0.534-320" is
// 0.534e-320, the subnormal 5.34e-321) and plain decimals. It gives no value for asterisks, an
// empty field, a value beyond double range such as 0.5+400, a missing mantissa, a letter without
// exponent, a comma, a dangling sign, nan or inf.
TEST(FieldNumber, EveryFormTheEngineWrites) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0.1414E+03", 141.4},
      {" -0.5000E-01 ", -0.05},
      {"1.000E-05", 1e-5},
      {"0.123D+04", 1230},
      {"0.534-320", 5.34e-321},
      {"-0.572+306", -5.72e305},
      {"0.100+100", 1e99},
      {"12", 12},
      {"-0.5", -0.5},
      {"************", {}},
      {"", {}},
      {"0.5+400", {}},
      {"E+03", {}},
      {"0.5E", {}},
      {"1,5", {}},
      {"0.1-", {}},
      {"nan", {}},
      {"-inf", {}},
  };
  for (const auto& c : cases) {
    const auto value = ParseFieldNumber(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (value) {
      // The tolerance scales with the expected value; the test below checks the exact bits.
      EXPECT_NEAR(*value, *c.value, std::fabs(*c.value) * 1e-12) << c.text;
    }
  }
}

// Every field reads as the correctly rounded double of its decimal text,
// bit for bit, whichever way the reader takes it (short decimals by exact
// arithmetic, the rest by the general conversion).
TEST(FieldNumber, ReadsTheCorrectlyRoundedValue) {
  // A fixed seed makes every run draw the same texts, so a failure repeats.
  std::mt19937_64 random(20151510);
  const char* const exponentForms[] = {"E", "D", ""};
  for (int n = 0; n < 20000; ++n) {
    // Mantissas have 1 to 18 digits with the point anywhere, from before the first digit to after
    // the last, and are negative half the time. Exponents run from -30 to 30, written after E,
    // after D or as the sign alone.
    const int digitCount = 1 + static_cast<int>(random() % 18);
    std::string digits;
    for (int d = 0; d < digitCount; ++d) digits += static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (digits.size() + 1);
    std::string mantissa = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    const long exponent = static_cast<long>(random() % 61) - 30;
    const char* form = exponentForms[random() % 3];
    std::string text = mantissa;
    // Only the bare form with a zero exponent leaves the exponent off, which adds plain decimals
    // such as "-12.5" to the draw.
    if (exponent != 0 || *form != '\0')
      text += std::string(form) + (exponent < 0 ? "-" : "+") + std::to_string(std::labs(exponent));
    // The reference is strtod on the same digits with a C exponent.
    const double expected = std::strtod((mantissa + "e" + std::to_string(exponent)).c_str(), nullptr);
    const auto value = ParseFieldNumber(text);
    ASSERT_TRUE(value.has_value()) << text;
    // Comparing bytes makes a miss of one unit in the last place fail. It also tells -0.0, drawn
    // when every digit is zero and the sign is minus, from 0.0.
    ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0)
        << text << " read as " << std::hexfloat << *value << ", not " << expected;
  }
}

// A two-stage report with the heading of each block, tieback results in
// both fixed-column forms, warnings before and in the results.
const char* const kStagedReport =
    "                         Heading Number :          0\n"
    "      Stage one\n"
    "\n"
    "     RESULTS -- ITERATION  4\n"
    "     --------------------\n"
    "\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT\n"
    "\n"
    "     TIE BACK RESULTS\n"
    "     ----------------\n"
    "\n"
    "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK\n"
    "                        M             KN               KN               KN\n"
    "   -----  -----    --------     --------------   --------------   --------------\n"
    "     1     10   0.200E+01       0.1234E+03       0.1250E+03       0.3750E+03\n"
    "                         Heading Number :          0\n"
    "     WARNING -- CURVE SET 3 IS NEVER APPLIED\n"
    "      Stage two\n"
    "\n"
    "     RESULTS -- ITERATION100\n"
    "     --------------------\n"
    "\n"
    "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   4  *** STATIONS *****\n"
    "\n"
    "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE *****\n"
    "\n"
    "   STA I      X         DEFL.       SLOPE      MOMENT\n"
    "\n"
    "     TIE BACK RESULTS\n"
    "     1     10   0.200E+01      -0.572+306  ***************       0.534-320\n"
    "\n\n     END OF ANALYSIS\n";

// Plot data for the same two blocks. Each block opens with a header line whose first number is the
// case code that gives the blocks due, then rows of five fixed-column numbers ending in CR LF. The
// last row of each block, at depth 1.0, lies below the tip and is read as no station, so its 90
// and 90000 never reach the extremes.
const char* const kStagedPlot =
    "2 3 2\r\n"
    "    0.0000E+00    0.1000E-01    0.0000E+00    0.5000E+01    0.0000E+00\r\n"
    "    0.5000E+00   -0.3000E-01   -0.1414E+03    0.2000E+01    0.0000E+00\r\n"
    "    0.1000E+01    0.9000E+02    0.9000E+05    0.9000E+05    0.0000E+00\r\n"
    "2 3 2\r\n"
    "    0.0000E+00    0.2000E-01    0.0000E+00    0.0000E+00    0.0000E+00\r\n"
    "    0.5000E+00    0.1000E-01   -0.572+306 *************    0.0000E+00\r\n"
    "    0.1000E+01    0.0000E+00    0.0000E+00    0.0000E+00    0.0000E+00\r\n";

TEST(RunOutcome, StagesTiebacksWarningsAndTheEnvelope) {
  // The report splits into blocks at each Heading Number line. A warning printed between that line
  // and the title belongs to the new block, banner stars are trimmed, and a tieback table may
  // start right after its title with no column headings.
  const TRunOutcome o = ReadRunOutcome(kStagedReport, kStagedPlot);
  ASSERT_EQ(o.blocks.size(), 2u);
  EXPECT_EQ(o.expectedBlocks, 2);
  EXPECT_TRUE(o.endOfAnalysis);
  const TBlockOutcome& first = o.blocks[0];
  EXPECT_EQ(first.Name(), "Stage 1");
  EXPECT_EQ(first.title, "Stage one");
  EXPECT_TRUE(first.Clean());
  EXPECT_EQ(first.iterations, 4);
  ASSERT_EQ(first.tiebacks.size(), 1u);
  EXPECT_EQ(first.tiebacks[0].row, 1);
  EXPECT_EQ(first.tiebacks[0].station, 10);
  EXPECT_DOUBLE_EQ(first.tiebacks[0].depth->value, 2);
  EXPECT_DOUBLE_EQ(first.tiebacks[0].horizontalForcePerStation->value, 123.4);
  EXPECT_DOUBLE_EQ(first.tiebacks[0].forcePerTieback->value, 375);
  ASSERT_TRUE(first.moment);
  EXPECT_EQ(first.moment->value.text, "-0.1414E+03");
  EXPECT_DOUBLE_EQ(first.moment->depth.value, 0.5) << "the row below the tip is no station of the wall";

  const TBlockOutcome& second = o.blocks[1];
  EXPECT_EQ(second.Name(), "Stage 2");
  EXPECT_FALSE(second.closed);
  EXPECT_TRUE(second.deflectionLimitExceeded);
  // The count is read even when it runs into the word, as in ITERATION100.
  EXPECT_EQ(second.iterations, 100);
  EXPECT_EQ(second.warnings, (std::vector<std::string>{"WARNING -- CURVE SET 3 IS NEVER APPLIED",
                                                       "MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   4  *** STATIONS",
                                                       "SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE"}));
  ASSERT_EQ(second.tiebacks.size(), 1u);
  // Tieback fields use the field reader, so an exponent without its letter reads, and the asterisk
  // field is left empty while its neighbours still read.
  EXPECT_DOUBLE_EQ(second.tiebacks[0].horizontalForcePerStation->value, -5.72e305);
  EXPECT_FALSE(second.tiebacks[0].forcePerStation) << "asterisks are no number";
  EXPECT_NEAR(second.tiebacks[0].forcePerTieback->value, 5.34e-321, 1e-323);
  EXPECT_DOUBLE_EQ(second.moment->value.value, -5.72e305);

  EXPECT_FALSE(o.Clean());
  EXPECT_FALSE(o.Stopped());
  EXPECT_FALSE(o.AllClosed()) << "stage 2 did not close";
  // Each envelope value is the one of largest size over all blocks: the moment is Stage 2's
  // -5.72e305, and the deflection is block 1's -0.03 over Stage 2's 0.02.
  ASSERT_TRUE(o.moment && o.deflection && o.shear);
  EXPECT_EQ(o.moment->block, 2);
  EXPECT_EQ(o.moment->blockName, "Stage 2");
  EXPECT_EQ(o.deflection->block, 1);
  EXPECT_DOUBLE_EQ(o.deflection->extreme.value.value, -0.03);
  EXPECT_EQ(o.shear->block, 1);

  // OutcomeText prints four significant digits with the unit of the block's system, and names the
  // block an envelope value came from.
  const std::string text = OutcomeText(o);
  EXPECT_NE(text.find("Stage 1: closed after 4 iterations\n  title: Stage one\n"), std::string::npos) << text;
  EXPECT_NE(text.find("largest moment      -141.4 kN-m at depth 0.5 m"), std::string::npos) << text;
  EXPECT_NE(text.find("horizontal force per station  123.4 kN"), std::string::npos) << text;
  EXPECT_NE(text.find("Envelope over all blocks:"), std::string::npos) << text;
  EXPECT_NE(text.find("largest moment      -5.72e+305 kN-m at depth 0.5 m (Stage 2)"), std::string::npos) << text;
}

// The engine died after the first of three stages, leaving a report that
// ends cleanly: the plot data file's case code says three were due.
TEST(RunOutcome, ARunCutShortAfterItsFirstStageIsNoSuccess) {
  // The report is cut at the Heading Number after the first tieback table, leaving Stage one
  // alone. The plot's first character becomes 3, so the first header reads "3 3 2" and find stops
  // at the second block's header, keeping one plot block.
  const std::string staged = kStagedReport;
  const std::string firstStage = staged.substr(0, staged.find("Heading Number", staged.find("TIE BACK RESULTS")));
  const std::string plot = std::string("3") + (kStagedPlot + 1);
  const TRunOutcome o = ReadRunOutcome(firstStage, plot.substr(0, plot.find("2 3 2")));
  ASSERT_EQ(o.blocks.size(), 1u);
  ASSERT_TRUE(o.blocks[0].Clean());
  EXPECT_EQ(o.expectedBlocks, 3);
  EXPECT_FALSE(o.Clean());
  EXPECT_FALSE(o.Stopped());
  // Fewer blocks than expectedBlocks marks the run as ended early without its being stopped.
  EXPECT_TRUE(o.EndedEarly());
  EXPECT_FALSE(o.AllClosed()) << "two stages have no answer";
  EXPECT_NE(OutcomeText(o).find("Only 1 of 3 blocks were analysed."), std::string::npos) << OutcomeText(o);
  EXPECT_NE(OutcomeProblemsText(o).find("Only 1 of 3 blocks were analysed."), std::string::npos)
      << OutcomeProblemsText(o);
}

// Closed, but past the allowable deflection: the engineer is told, not
// congratulated.
TEST(RunOutcome, AClosedBlockWithAWarningIsNoCleanRun) {
  // A warning in the results of a closed block makes it unclean. OutcomeProblemsText names a
  // single block Analysis, gives its status and indents each warning below it.
  const char* report =
      "    Heading Number :          0\n"
      "      Soft clay\n"
      "     RESULTS -- ITERATION  6\n"
      "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   2  *** STATIONS *****\n"
      "   STA I\n"
      "\n\n     END OF ANALYSIS\n";
  const TRunOutcome o = ReadRunOutcome(report, "");
  ASSERT_EQ(o.blocks.size(), 1u);
  EXPECT_TRUE(o.blocks[0].closed);
  EXPECT_FALSE(o.blocks[0].Clean());
  EXPECT_FALSE(o.Clean());
  EXPECT_FALSE(o.Stopped());
  EXPECT_TRUE(o.AllClosed()) << "a warning leaves the solution closed";
  EXPECT_EQ(OutcomeProblemsText(o),
            "Analysis: closed after 6 iterations\n  MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   2  *** STATIONS\n");
}

TEST(RunOutcome, ErrorStopBlockAndLongTermNames) {
  const char* report =
      "    Heading Number :          0\n"
      "      Short\n"
      "     RESULTS -- ITERATION  3\n"
      "   STA I\n"
      "    Heading Number :          0\n"
      "      Long Term :  Short\n"
      "     RESULTS -- ITERATION  5\n"
      "   STA I\n";
  // A title starting "Long Term :" marks its block as the long-term one, and the block before it
  // is then named Short-Term. Both close, so the run is clean.
  const TRunOutcome longTerm = ReadRunOutcome(report, "");
  ASSERT_EQ(longTerm.blocks.size(), 2u);
  EXPECT_EQ(longTerm.blocks[0].Name(), "Short-Term");
  EXPECT_EQ(longTerm.blocks[1].Name(), "Long-Term");
  EXPECT_TRUE(longTerm.Clean());

  const char* stopped =
      "    Heading Number :          0\n"
      "      One tieback\n"
      "     **** WARNING ******\n"
      "     THE BACKFILL SLOPE ANGLE SHOULD BE LESS.\n"
      " ERROR STOP -- R8 TIEBACK ROW 1: THE SPACING IS ZERO\n";
  // A banner line "**** WARNING ******" takes the next line as its text, joined as "WARNING --
  // ...". The ERROR STOP line leaves the block unsolved and is listed by Errors apart from the
  // warnings, so the run is stopped and not closed.
  const TRunOutcome o = ReadRunOutcome(stopped, "1 2 2\n 0 0 0 0 0\n 0 0 0 0 0\n");
  ASSERT_EQ(o.blocks.size(), 1u);
  EXPECT_FALSE(o.blocks[0].solved);
  EXPECT_TRUE(o.Stopped());
  EXPECT_EQ(o.blocks[0].warnings, std::vector<std::string>{"WARNING -- THE BACKFILL SLOPE ANGLE SHOULD BE LESS."});
  EXPECT_EQ(o.Errors(), std::vector<std::string>{"ERROR STOP -- R8 TIEBACK ROW 1: THE SPACING IS ZERO"});
  EXPECT_NE(OutcomeProblemsText(o).find("ERROR STOP -- R8 TIEBACK ROW 1: THE SPACING IS ZERO"), std::string::npos);

  EXPECT_FALSE(o.AllClosed());
  // With no block at all the run reads as stopped, neither clean nor closed.
  EXPECT_TRUE(ReadRunOutcome("", "").Stopped()) << "a report without results is no success";
  EXPECT_FALSE(ReadRunOutcome("", "").AllClosed());
  EXPECT_FALSE(ReadRunOutcome("", "").Clean());
}

// Four significant digits, as %.4g gives: a six-digit value goes to exponent form, and zero prints
// as 0.
TEST(EngineeringText, FourSignificantDigits) {
  EXPECT_EQ(EngineeringText(141.4), "141.4");
  EXPECT_EQ(EngineeringText(6.25), "6.25");
  EXPECT_EQ(EngineeringText(-0.012345), "-0.01235");
  EXPECT_EQ(EngineeringText(123456), "1.235e+05");
  EXPECT_EQ(EngineeringText(0), "0");
}

// Each failure has its own exception type. Asking for an entry before loading throws
// EDLLNotOpenError, a missing file throws EFileNotFoundError, and a file that is no library throws
// EInitError and leaves the library unloaded. Once loaded, an unknown entry name gives nullptr
// instead of an exception.
TEST(DynamicLibrary, FailuresAreTheirOwnExceptions) {
  TDynamicLibrary library;
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_THROW(library.GetEntry("_IDORVIK"), EDLLNotOpenError);
  library.SetLibraryName("/nonexistent/folder/Dorvik2015_DLL.so");
  EXPECT_THROW(library.Load(), EFileNotFoundError);
  Folder folder;
  write(folder / "Dorvik2015_DLL.so", "not a library");
  library.SetLibraryName((folder / "Dorvik2015_DLL.so").string());
  EXPECT_THROW(library.Load(), EInitError);
  EXPECT_FALSE(library.IsLoaded());

  library.SetLibraryName(std::string(DORVIK_BIN_DIR) + "/Dorvik2015_DLL.so");
  library.Load();
  ASSERT_TRUE(library.IsLoaded());
  EXPECT_NE(library.GetEntry("_IDORVIK"), nullptr);
  EXPECT_EQ(library.GetEntry("NoSuchExport"), nullptr);
  library.Unload();
  EXPECT_FALSE(library.IsLoaded());
}

// The control text is eight lines, each ending in a newline: the version, both heading texts, a 0,
// then the project path and the report, plot data and run-notes paths in that order.
TEST(RunProject, RunControlFileHasEightLines) {
  TRunRequest request;
  request.headingText1 = "Cut 1";
  request.headingText2 = "me, host";
  EXPECT_EQ(RunControlText(request, "/w/a.dv5d", "/t/a.dv5o", "/t/a.dv5p", "/t/a.dv5r"),
            VersionText() + "\nCut 1\nme, host\n0\n/w/a.dv5d\n/t/a.dv5o\n/t/a.dv5p\n/t/a.dv5r\n");
  EXPECT_EQ(VersionText(), "2015.5.10");
}

TEST(RunProject, AStagedRunWithTiebacksMatchesItsReport) {
  Folder folder;
  const fs::path project = copyExample("examples/staged-excavation-tieback.dv5d", folder.path());
  const TRunResult result = RunProject(requestFor(project));
  ASSERT_EQ(result.status, TRunStatus::Performed) << result.reason;
  // The report is written beside the project, under its name with .dv5o.
  EXPECT_EQ(result.reportFile, fs::path(project).replace_extension(".dv5o").string());
  const TRunOutcome& o = result.outcome;
  ASSERT_GT(o.blocks.size(), 1u);
  EXPECT_EQ(static_cast<int>(o.blocks.size()), o.expectedBlocks);
  const std::string report = read(result.reportFile);
  std::size_t rows = 0;
  for (const TBlockOutcome& block : o.blocks) {
    EXPECT_EQ(block.kind, TBlockKind::Stage);
    for (const TTiebackResult& t : block.tiebacks) {
      ++rows;
      ASSERT_TRUE(t.depth && t.horizontalForcePerStation && t.forcePerStation && t.forcePerTieback);
      // The row as the report prints it.
      const std::string printed = t.depth->text;
      EXPECT_NE(report.find(printed + "  " + std::string(15 - t.horizontalForcePerStation->text.size(), ' ') +
                            t.horizontalForcePerStation->text),
                std::string::npos)
          << block.Name() << " row " << t.row;
    }
  }
  EXPECT_GT(rows, 0u);
  ASSERT_TRUE(o.moment);
  // The envelope moment is at least as large in size as every block's own.
  for (const TBlockOutcome& block : o.blocks)
    EXPECT_LE(std::fabs(block.moment->value.value), std::fabs(o.moment->extreme.value.value));
  // Nothing but the project and its three outputs is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"staged-excavation-tieback.dv5d", "staged-excavation-tieback.dv5o",
                                             "staged-excavation-tieback.dv5p", "staged-excavation-tieback.dv5r"}));
}

TEST(RunProject, AnErrorStopIsReadAsTheBlocksError) {
  Folder folder;
  const fs::path project = copyExample("tests/fixtures/run/tieback-spacing-zero.dv5d", folder.path());
  const TRunResult result = RunProject(requestFor(project));
  ASSERT_EQ(result.status, TRunStatus::Performed) << result.reason;
  EXPECT_TRUE(result.outcome.Stopped());
  ASSERT_EQ(result.outcome.blocks.size(), 1u);
  EXPECT_FALSE(result.outcome.blocks[0].solved);
  EXPECT_EQ(result.outcome.Errors(), std::vector<std::string>{"ERROR STOP -- R8 TIEBACK ROW 1: THE SPACING IS ZERO"});
}

// The report echoes the user's heading texts, folder, file name and title;
// words of the engine's own in them are no error, warning or new block.
TEST(RunProject, TheUsersOwnTextIsNeverReadAsTheEnginesVerdict) {
  // Engine phrases go into the folder name, the file name, the project's first line, which carries
  // the title, and both heading texts. Each run must still come back as one clean Single block
  // whose title is the text as written.
  Folder folder;
  const fs::path inner = folder / "WARNING ERROR STOP -- dir";
  fs::create_directory(inner);
  const fs::path project = copyExample("examples/cantilever-sand-english.dv5d", inner);
  const fs::path named = inner / "ERROR Heading Number.dv5d";
  fs::rename(project, named);
  std::string text = read(named);
  const struct {
    const char* title;
  } titles[] = {{"ERROR-FREE redesign of the WARNING wall"},
                {"Long Term :  END OF ANALYSIS"},
                {"TOO MUCH DATA? RESULTS -- ITERATION 9"},
                {"Heading Text"}};
  for (const auto& c : titles) {
    // substr from the first newline keeps that newline and everything after it, so only the first
    // line is replaced by the title.
    write(named, c.title + text.substr(text.find('\n')));
    TRunRequest request = requestFor(named);
    request.headingText1 = "ERROR STOP -- not really";
    request.headingText2 = "**** WARNING **** Heading Number : 3";
    const TRunResult result = RunProject(request);
    ASSERT_EQ(result.status, TRunStatus::Performed) << result.reason;
    const TRunOutcome& o = result.outcome;
    ASSERT_EQ(o.blocks.size(), 1u) << c.title;
    EXPECT_TRUE(o.Clean()) << c.title << ": " << OutcomeProblemsText(o);
    EXPECT_FALSE(o.Stopped()) << c.title;
    EXPECT_EQ(o.blocks[0].kind, TBlockKind::Single) << c.title;
    EXPECT_EQ(o.blocks[0].title, c.title);
  }
}

// OwnFileOfProject names what a path is to the project, or gives an empty text. Paths through ..
// or a symbolic link are the project itself, .dv5o, .dv5p and .dv5r are its outputs and .ST12 is a
// stage file. A bare .st, a PDF, the same name in a subfolder or another name are not its own.
TEST(ProjectFiles, AProjectsOwnFilesAreKnownUnderAnyName) {
  Folder folder;
  const fs::path project = copyExample("examples/cantilever-sand-english.dv5d", folder.path());
  fs::create_directory(folder / "sub");
  fs::create_symlink(project, folder / "link.dv5d");
  const struct {
    fs::path file;
    const char* own;
  } cases[] = {{project, "the project data file"},
               {folder / "sub/../cantilever-sand-english.dv5d", "the project data file"},
               {folder / "link.dv5d", "the project data file"},
               {folder / "cantilever-sand-english.dv5o", "the project's report"},
               {folder / "cantilever-sand-english.dv5p", "the project's plot data file"},
               {folder / "cantilever-sand-english.dv5r", "the project's run-notes file"},
               {folder / "cantilever-sand-english.ST12", "a stage file of the project"},
               {folder / "cantilever-sand-english.st", ""},
               {folder / "cantilever-sand-english.pdf", ""},
               {folder / "sub/cantilever-sand-english.dv5o", ""},
               {folder / "other.dv5d", ""}};
  for (const auto& c : cases) EXPECT_EQ(OwnFileOfProject(project.string(), c.file.string()), c.own) << c.file;
  // Through the link, the outputs are those of the file it names.
  EXPECT_EQ(OwnFileOfProject((folder / "link.dv5d").string(), project.string()), "the project data file");
}

// The report names its input data file at a fixed place below the
// heading texts, which are the user's and may look like that line.
TEST(ResultsOwner, TheInputNameIsReadAtItsPlaceNotFromTheHeadingTexts) {
  Folder folder;
  const fs::path project = copyExample("examples/cantilever-sand-english.dv5d", folder.path());
  TRunRequest request = requestFor(project);
  // Both heading texts imitate the line that names the input file, and ReportedInputName still
  // reads the name at its fixed place, so these results belong to this project.
  request.headingText1 = "Name of input data file     : rev A of the north wall";
  request.headingText2 = "Name of input data file - other.dv5d";
  ASSERT_EQ(RunProject(request).status, TRunStatus::Performed);
  const std::string report = fs::path(project).replace_extension(".dv5o").string();
  EXPECT_EQ(ReportedInputName(report), "cantilever-sand-english.dv5d");
  EXPECT_EQ(ResultsOfAnotherProject(project.string()), "");
  // The same outputs under a sibling's name are another project's.
  const fs::path sibling = folder / "cantilever-sand-english.dv4d";
  fs::copy_file(project, sibling);
  // The sibling .dv4d shares the stem and so the output names, but the report under them names the
  // .dv5d, so for the sibling they are another project's results.
  EXPECT_NE(ResultsOfAnotherProject(sibling.string()).find("names cantilever-sand-english.dv5d"), std::string::npos);
  // The name is given as the report would print it, here with the extension "backup" cut to
  // "back".
  EXPECT_EQ(InputNameAsReported("/w/wall.backup"), "wall.back");
}

TEST(RunProject, ARunThatCannotWriteEveryOutputKeepsTheEarlierOnes) {
  Folder folder;
  const fs::path project = copyExample("examples/cantilever-user-pressure.dv5d", folder.path());
  write(fs::path(project).replace_extension(".dv5o"), "earlier report\n");
  write(fs::path(project).replace_extension(".dv5p"), "earlier plot\n");
  // A folder in place of the run-notes file makes one output impossible to write. The run is
  // refused with that reason, and the earlier report and plot data stay as they were.
  fs::create_directory(fs::path(project).replace_extension(".dv5r"));
  const TRunResult result = RunProject(requestFor(project));
  EXPECT_EQ(result.status, TRunStatus::NotPerformed);
  EXPECT_NE(result.reason.find(".dv5r is a folder"), std::string::npos) << result.reason;
  EXPECT_EQ(read(fs::path(project).replace_extension(".dv5o")), "earlier report\n");
  EXPECT_EQ(read(fs::path(project).replace_extension(".dv5p")), "earlier plot\n");
}

TEST(RunProject, RefusalsNameTheirReason) {
  Folder folder;
  const fs::path project = copyExample("examples/cantilever-user-pressure.dv5d", folder.path());
  fs::create_directory(folder / "folder.dv5d");
  ASSERT_EQ(mkfifo((folder / "pipe.dv5d").c_str(), 0600), 0);
  const struct {
    fs::path file;
    const char* reason;
  } cases[] = {{folder / "missing.dv5d", "no such file"},
               {folder / "folder.dv5d", "is a folder"},
               {folder / "pipe.dv5d", "is not a regular file"},
               {fs::path(project).replace_extension(".dv5o"), "no such file"},
               // The system would take the name as the project's own, and its
               // lock file as the project.
               {fs::path(project.string() + std::string("\0x", 2)), "contains a NUL character"}};
  const std::string projectText = read(project);
  // Each refusal names its reason and leaves the project file unchanged. The project's own report
  // path is refused as missing because no run has written it in this folder.
  for (const auto& c : cases) {
    const TRunResult result = RunProject(requestFor(c.file));
    EXPECT_EQ(result.status, TRunStatus::NotPerformed) << c.file;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  }
  EXPECT_EQ(read(project), projectText);
  TRunRequest nulOutput = requestFor(project);
  // The length 6 keeps the NUL inside the string, so the report name carries it to the run.
  nulOutput.reportFile = project.string() + std::string("\0.dv5o", 6);
  EXPECT_NE(RunProject(nulOutput).reason.find("contains a NUL character"), std::string::npos);
  EXPECT_EQ(read(project), projectText);
  TRunRequest noEngine = requestFor(project);
  noEngine.engineFolder = folder.path().string();
  // A folder without the engine library gives LoadFailed, and no report is written.
  EXPECT_EQ(RunProject(noEngine).status, TRunStatus::LoadFailed);
  EXPECT_FALSE(fs::exists(fs::path(project).replace_extension(".dv5o")));
}

TEST(RunProject, ALockedProjectWaitsOrIsRefused) {
  Folder folder;
  const fs::path project = copyExample("examples/cantilever-user-pressure.dv5d", folder.path());
  const std::string lockName = project.string() + ".lock";
  // An exclusive flock on the project's .lock file stands for another run. With waitForLock false
  // the run returns Busy at once with that exact reason and writes nothing. Once close releases
  // the lock, the same request runs and removes the lock file.
  const int fd = open(lockName.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  TRunRequest request = requestFor(project);
  request.waitForLock = false;
  const TRunResult busy = RunProject(request);
  EXPECT_EQ(busy.status, TRunStatus::Busy);
  EXPECT_EQ(busy.reason, project.string() + " is being analysed by another run");
  EXPECT_FALSE(fs::exists(fs::path(project).replace_extension(".dv5o")));
  close(fd);
  const TRunResult done = RunProject(request);
  EXPECT_EQ(done.status, TRunStatus::Performed) << done.reason;
  EXPECT_FALSE(fs::exists(lockName)) << "the lock file goes with the run";
}

}  // namespace
}  // namespace dorvik
