// `dorvik run` as a user meets it: arguments, exit status, where files go,
// the text and JSON summaries.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <filesystem>

#include "DorvikProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const kCantilever = "examples/cantilever-user-pressure.dv5d";

TEST(RunCommand, BadArgumentsAndMissingFilesExitWithTwo) {
  TestFolder folder;
  writeFile(folder / "report.dv5o", "not a project\n");
  fs::create_directory(folder / "folder.dv5d");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "Usage"},
      {{"frobnicate"}, "unknown command"},
      {{"run"}, "name at least one project"},
      {{"run", "--fast", "x.dv5d"}, "unknown option --fast"},
      {{"run", "missing.dv5d"}, "missing.dv5d: run not performed: no such file"},
      {{"run", "report.dv5o"}, "is an output file of a run"},
      {{"run", "folder.dv5d"}, "is a folder"},
  };
  for (const auto& c : cases) {
    const CommandResult r = runDorvik(c.args, folder.path());
    EXPECT_EQ(r.exitStatus, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(readFile(folder / "report.dv5o"), "not a project\n");
}

TEST(RunCommand, HelpExitsWithZero) {
  TestFolder folder;
  for (const auto& args : {std::vector<std::string>{"--help"}, {"run", "--help"}}) {
    const CommandResult r = runDorvik(args, folder.path());
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_NE(r.out.find("Usage: dorvik run FILE.dv5d [FILE...] [--json]"), std::string::npos);
  }
}

// The outputs land beside the project, whatever the current folder; the
// run-control and scratch files go to a private folder that is removed.
TEST(RunCommand, OutputsBesideTheProjectAndNothingElseLeftBehind) {
  TestFolder folder, work, temp;
  fs::create_directory(folder / "my project");
  const fs::path project = copyFromSource(kCantilever, folder / "my project");
  const CommandResult r = runDorvik({"run", project.string()}, work.path(), temp.path());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "my project"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"cantilever-user-pressure.dv5d", "cantilever-user-pressure.dv5o",
                                             "cantilever-user-pressure.dv5p", "cantilever-user-pressure.dv5r"}));
  EXPECT_TRUE(fs::is_empty(work.path()));
  EXPECT_TRUE(fs::is_empty(temp.path()));
  EXPECT_NE(r.out.find("analysed, 1 block analysed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Analysis: closed after "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    title: Cantilever sheet-pile wall"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": closed after "), std::string::npos) << r.out;
  for (const char* line : {"largest deflection", "largest moment", "largest shear"})
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" kN-m at depth "), std::string::npos) << r.out;
}

// Several projects: every one is tried, the worst outcome decides the exit
// status, and --json prints one document that a JSON reader accepts.
TEST(RunCommand, SeveralProjectsAndJson) {
  TestFolder folder;
  const fs::path project = copyFromSource(kCantilever, folder.path());
  const CommandResult r = runDorvik({"run", "--json", "missing.dv5d", project.filename().string()}, folder.path());
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_TRUE(fs::exists(fs::path(project).replace_extension(".dv5o")));
  EXPECT_EQ(r.out.rfind("{\"status\": 2, \"projects\": [", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"status\": \"not performed\", \"reason\": \"no such file\""), std::string::npos);
  EXPECT_NE(r.out.find("\"status\": \"analysed\""), std::string::npos);
  EXPECT_NE(r.out.find("\"deflection\": {\"value\": "), std::string::npos);

  if (std::system("python3 -c pass >/dev/null 2>&1") == 0) {
    writeFile(folder / "out.json", r.out);
    const std::string check =
        "python3 -c 'import json,sys; json.load(open(sys.argv[1]))' '" + (folder / "out.json").string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << r.out;
  }
}

// A run that cannot write every output is not performed and leaves the
// earlier outputs as they were, whichever output is the obstacle.
TEST(RunCommand, RunThatCannotWriteAnOutputKeepsTheEarlierOnes) {
  for (const char* extension : {".dv5o", ".dv5r"}) {
    TestFolder folder;
    const fs::path project = copyFromSource(kCantilever, folder.path());
    for (const char* earlier : {".dv5o", ".dv5p", ".dv5r"})
      if (std::string(earlier) != extension) writeFile(fs::path(project).replace_extension(earlier), "earlier\n");
    const fs::path blocking = fs::path(project).replace_extension(extension);
    fs::create_directory(blocking);
    writeFile(blocking / "kept.txt", "kept\n");
    for (const auto& args : {std::vector<std::string>{"run", project.string()}, {"run", "--json", project.string()}}) {
      const CommandResult r = runDorvik(args, folder.path());
      EXPECT_EQ(r.exitStatus, 2) << r.out << r.err;
      EXPECT_NE((r.out + r.err).find("not performed"), std::string::npos) << r.out << r.err;
      EXPECT_NE((r.out + r.err).find(blocking.string() + " is a folder"), std::string::npos) << r.out << r.err;
    }
    EXPECT_EQ(readFile(blocking / "kept.txt"), "kept\n");
    for (const char* earlier : {".dv5o", ".dv5p", ".dv5r"}) {
      if (std::string(earlier) == extension) continue;
      EXPECT_EQ(readFile(fs::path(project).replace_extension(earlier)), "earlier\n") << earlier;
    }
  }
}

// The JSON of a staged project with a tieback row holds every tieback row of
// the report and the envelope over the stages.
TEST(RunCommand, JsonTiebacksAndEnvelopeMatchTheReport) {
  TestFolder folder;
  const fs::path project = copyFromSource("examples/staged-excavation-tieback.dv5d", folder.path());
  const CommandResult r = runDorvik({"run", "--json", project.string()}, folder.path());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const std::string report = readFile(fs::path(project).replace_extension(".dv5o"));
  // Every printed tieback row: "  N  STA  X  H  F  T".
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while ((at = report.find("FORCE/TIE BACK", at)) != std::string::npos) {
    std::size_t line = report.find('\n', report.find("-----", at));
    for (;;) {
      const std::size_t end = report.find('\n', line + 1);
      std::istringstream words(report.substr(line + 1, end - line - 1));
      std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
      if (fields.size() != 6) break;
      rows.push_back(fields);
      line = end;
    }
    at = line;
  }
  ASSERT_FALSE(rows.empty());
  auto number = [](const std::string& field) {
    return std::to_string(std::stod(field.substr(0, field.size() - 4)) *
                          std::pow(10.0, std::stoi(field.substr(field.size() - 3))));
  };
  std::size_t searchFrom = 0;
  for (const auto& row : rows) {
    const std::string expected = "{\"row\": " + row[0] + ", \"station\": " + row[1] + ", \"depth\": ";
    const std::size_t found = r.out.find(expected, searchFrom);
    ASSERT_NE(found, std::string::npos) << expected << "\n" << r.out;
    const std::size_t close = r.out.find('}', found);
    std::string json = r.out.substr(found, close - found);
    for (const char* key :
         {"\"depth\": ", "\"horizontalForcePerStation\": ", "\"forcePerStation\": ", "\"forcePerTieback\": "}) {
      const std::size_t k = json.find(key);
      ASSERT_NE(k, std::string::npos) << key;
      const double value = std::stod(json.substr(k + std::strlen(key)));
      const int column = key[1] == 'd' ? 2 : key[1] == 'h' ? 3 : key[9] == 'S' ? 4 : 5;
      EXPECT_NEAR(value, std::stod(number(row[column])), 1e-9 + std::fabs(value) * 1e-9) << key << json;
    }
    searchFrom = close;
  }
  EXPECT_NE(r.out.find("\"envelope\": {\"deflection\": {\"value\": "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"blockName\": \"Stage 3\""), std::string::npos) << r.out;

  // A single-block project has its envelope too.
  const fs::path single = copyFromSource(kCantilever, folder.path());
  const CommandResult one = runDorvik({"run", "--json", single.string()}, folder.path());
  EXPECT_NE(one.out.find("\"envelope\": {\"deflection\": {\"value\": "), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("\"block\": 1, \"blockName\": \"Analysis\""), std::string::npos) << one.out;
}

// While another run holds the project, --no-wait gives up at once.
TEST(RunCommand, NoWaitRefusesAProjectUnderAnalysis) {
  TestFolder folder;
  const fs::path project = copyFromSource(kCantilever, folder.path());
  const std::string lock = project.string() + ".lock";
  const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const CommandResult r = runDorvik({"run", "--no-wait", project.string()}, folder.path());
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.err.find(fs::absolute(project).lexically_normal().string() + " is being analysed by another run"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(fs::path(project).replace_extension(".dv5o")));
  close(fd);
  const CommandResult after = runDorvik({"run", "--no-wait", project.string()}, folder.path());
  EXPECT_EQ(after.exitStatus, 0) << after.err;
  EXPECT_FALSE(fs::exists(lock));
}

// Stopped by SIGTERM or SIGINT at any moment, a run leaves no working
// folder or lock file, and every output is either the earlier one or a
// complete new one.
TEST(RunCommand, InterruptedRunsLeaveNothingBehind) {
  TestFolder folder, temp;
  const fs::path project = copyFromSource("examples/staged-excavation-tieback.dv5d", folder.path());
  const fs::path report = fs::path(project).replace_extension(".dv5o");
  const std::string dorvik = std::string(DORVIK_BIN_DIR) + "/dorvik";
  int interrupted = 0;
  for (int attempt = 0; attempt < 24; ++attempt) {
    writeFile(report, "earlier\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv("TMPDIR", temp.path().c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(dorvik.c_str(), dorvik.c_str(), "run", project.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(static_cast<useconds_t>(1000 * (attempt % 12) + 500));
    kill(child, attempt % 2 ? SIGINT : SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++interrupted;
    EXPECT_TRUE(fs::is_empty(temp.path())) << "attempt " << attempt;
    EXPECT_FALSE(fs::exists(project.string() + ".lock")) << "attempt " << attempt;
    const std::string text = readFile(report);
    EXPECT_TRUE(text == "earlier\n" || text.find("END OF ANALYSIS") != std::string::npos) << "attempt " << attempt;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
  EXPECT_GT(interrupted, 0) << "no run was stopped in the middle";
}

// A run whose last output cannot be put in place puts the earlier outputs
// back, where the folder allows a second name for them and where it does
// not (they are then copied), and leaves no hidden file behind. The
// failures are made by strace: the sixth rename is the third output's. The
// leak check of a sanitizer build cannot run under strace and is left out.
TEST(RunCommand, AFailedInstallPutsTheEarlierOutputsBack) {
  ASSERT_TRUE(fs::exists("/usr/bin/strace")) << "scripts/install-deps.sh installs strace";
  for (const char* links : {"", "-e inject=link:error=EPERM "}) {
    TestFolder folder, temp;
    const fs::path project = copyFromSource("examples/cantilever-sand-english.dv5d", folder.path());
    ASSERT_EQ(runDorvik({"run", project.string()}, folder.path()).exitStatus, 0);
    std::vector<std::string> before;
    for (const char* extension : {".dv5o", ".dv5p", ".dv5r"})
      before.push_back(readFile(fs::path(project).replace_extension(extension)));
    const std::string command = "cd '" + folder.path().string() + "' && TMPDIR='" + temp.path().string() +
                                "' ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null -f " + links +
                                "-e inject=rename:error=EIO:when=6 '" + DORVIK_BIN_DIR + "/dorvik' run '" +
                                project.string() + "' >/dev/null 2>'" + (temp / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << links;
    EXPECT_NE(readFile(temp / "err")
                  .find("cannot be replaced: Input/output error; the earlier outputs were left as "
                        "they were"),
              std::string::npos)
        << readFile(temp / "err");
    std::vector<std::string> after;
    for (const char* extension : {".dv5o", ".dv5p", ".dv5r"})
      after.push_back(readFile(fs::path(project).replace_extension(extension)));
    EXPECT_EQ(after, before) << links;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// dorvik carries the engine: a copy with no engine library beside it
// analyses the example all the same.
TEST(RunCommand, RunsWithoutTheEngineLibraryBesideIt) {
  TestFolder folder;
  fs::copy_file(fs::path(DORVIK_BIN_DIR) / "dorvik", folder / "dorvik");
  const fs::path project = copyFromSource(kCantilever, folder.path());
  const std::string command =
      "cd '" + folder.path().string() + "' && ./dorvik run " + project.filename().string() + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(folder / "err.txt");
  EXPECT_NE(readFile(folder / "out.txt").find(": analysed"), std::string::npos) << readFile(folder / "out.txt");
  EXPECT_TRUE(fs::exists(fs::path(project).replace_extension(".dv5o")));
}

// A wall with nothing to hold it is no run to report as analysed: the
// block stops with an error, the message is printed and the status is 1.
TEST(RunCommand, ErrorStopExitsWithOneAndPrintsTheMessage) {
  TestFolder folder;
  writeFile(folder / "free.dv5d",
            "Free wall\r\n3 0\t1\t0\t0\t0 0 1 0 0\r\n20 1\t100\t1E-6\t0\t1\r\n0\t20\t1\t1000\r\n"
            "1\r\n1\t0\t0\t10\t0\t0\r\n0\r\n0\r\n");
  const CommandResult r = runDorvik({"run", "free.dv5d"}, folder.path());
  EXPECT_EQ(r.exitStatus, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("free.dv5d: stopped"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  ERROR STOP -- "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("NOT SUPPORTED"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace e2e
