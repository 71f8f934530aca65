// `dorvik run` as a user meets it: arguments, exit status, where files go,
// the text and JSON summaries.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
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
  EXPECT_NE(r.out.find("block 1 (Cantilever sheet-pile wall"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", closed"), std::string::npos) << r.out;
  for (const char* line : {"largest deflection", "largest moment", "largest shear"})
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" m      at depth"), std::string::npos) << r.out;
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

// An output that cannot be created (a folder with a file in it holds its
// name) leaves the run not performed, which must not read as success.
TEST(RunCommand, RunThatCannotWriteItsReportExitsWithTwo) {
  TestFolder folder;
  const fs::path project = copyFromSource(kCantilever, folder.path());
  const fs::path blocking = fs::path(project).replace_extension(".dv5o");
  fs::create_directory(blocking);
  writeFile(blocking / "kept.txt", "kept\n");
  for (const auto& args : {std::vector<std::string>{"run", project.string()}, {"run", "--json", project.string()}}) {
    const CommandResult r = runDorvik(args, folder.path());
    EXPECT_EQ(r.exitStatus, 2) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("not performed"), std::string::npos) << r.out << r.err;
    // The engine's reason reaches the user once, with the project's outcome.
    EXPECT_NE((r.out + r.err).find("(result 2): "), std::string::npos) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(blocking.string()), std::string::npos) << r.out << r.err;
  }
  EXPECT_EQ(readFile(blocking / "kept.txt"), "kept\n");
}

// dorvik looks for the engine library in its own folder only.
TEST(RunCommand, MissingEngineLibraryExitsWithTwo) {
  TestFolder folder;
  fs::copy_file(fs::path(DORVIK_BIN_DIR) / "dorvik", folder / "dorvik");
  const fs::path project = copyFromSource(kCantilever, folder.path());
  const std::string command =
      "cd '" + folder.path().string() + "' && ./dorvik run " + project.filename().string() + " 2>err.txt";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(
      readFile(folder / "err.txt").find("cannot load the engine library " + (folder / "Dorvik2015_DLL.so").string()),
      std::string::npos)
      << readFile(folder / "err.txt");
  EXPECT_FALSE(fs::exists(fs::path(project).replace_extension(".dv5o")));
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
