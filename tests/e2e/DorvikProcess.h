#pragma once
// Helpers of the end-to-end tests: a private folder per test and a way to
// run the built `dorvik` program and collect what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// An empty folder under the system's temporary folder, removed with its
// content at the end of the test.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct CommandResult {
  int exitStatus = -1;
  std::string out, err;
};

// Runs build/bin/dorvik with `args` in `workFolder`, with TMPDIR set to
// `tempFolder` (empty: unchanged).
CommandResult runDorvik(const std::vector<std::string>& args, const std::filesystem::path& workFolder,
                        const std::filesystem::path& tempFolder = {});

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// Copies a file of the source tree (e.g. "examples/x.dv5d") into `folder`
// and returns the copy's path.
std::filesystem::path copyFromSource(const std::string& relativePath, const std::filesystem::path& folder);

}  // namespace e2e
