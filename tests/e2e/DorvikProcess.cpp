/*
 * Runs the built program through the shell in a chosen folder and gives small file helpers for the
 * tests. Standard output and standard error go to files in a throwaway folder, and both are read
 * back after the shell returns. TestFolder creates a unique folder with mkdtemp and removes it,
 * with everything inside, when it goes out of scope. Because of this, runDorvik's capture files
 * are gone once it returns.
 */
#include "DorvikProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace fs = std::filesystem;

TestFolder::TestFolder() {
  // mkdtemp overwrites the trailing XXXXXX in place, so after the call the pattern string holds
  // the name of the folder it created.
  std::string pattern = (fs::temp_directory_path() / "dorvik-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a test folder");
  path_ = pattern;
}

TestFolder::~TestFolder() {
  std::error_code ec;
  // Errors are caught through ec, so a failed removal never throws from the destructor.
  fs::remove_all(path_, ec);
}

namespace {
std::string quoted(const std::string& word) {
  std::string out = "'";
  // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so the shell
  // passes the word as one argument. Example: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

CommandResult runDorvik(const std::vector<std::string>& args, const fs::path& workFolder, const fs::path& tempFolder) {
  TestFolder capture;
  std::string command = "cd " + quoted(workFolder.string()) + " && ";
  if (!tempFolder.empty()) command += "TMPDIR=" + quoted(tempFolder.string()) + " ";
  command += quoted(std::string(DORVIK_BIN_DIR) + "/dorvik");
  for (const auto& a : args) command += " " + quoted(a);
  command += " >" + quoted((capture / "out").string()) + " 2>" + quoted((capture / "err").string());
  const int status = std::system(command.c_str());
  CommandResult result;
  // A process that ended without a normal exit, such as one killed by a signal, reports -1 instead
  // of an exit code.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readFile(capture / "out");
  result.err = readFile(capture / "err");
  return result;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

fs::path copyFromSource(const std::string& relativePath, const fs::path& folder) {
  const fs::path source = fs::path(DORVIK_SOURCE_DIR) / relativePath;
  const fs::path target = folder / source.filename();
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return target;
}

}  // namespace e2e
