// libFuzzer target over the command line of `dorvik`: the input's lines are
// the arguments after the program name. Every call runs in a private folder
// holding a project, a legacy project, a write-protected project, a pipe and
// a folder with project names; a "/" in an argument is turned into "_" so
// that no call reaches beyond that folder.
//
// After every call: the exit status is 0, 1 or 2; the pipe is still a pipe
// and never blocked a call (the fuzzer's timeout would catch it); the
// write-protected and the legacy project are unchanged; no temporary file
// is left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "gui/project/ProgramData.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxArguments = 8;
constexpr std::size_t kMaxArgumentLength = 64;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

struct Sandbox {
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "dorvik-fuzz-arguments-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    dorvik::TInputTables tables;
    dorvik::TProgramData project(tables);
    projectText = project.ProjectText();
    legacyText = "Old wall\r\n1 0 1 0 0 2 0 1\r\n0 0 100 1E-5 0\r\n0 10 1 1E9\r\n0\r\n0\r\n0\r\n";
  }
  ~Sandbox() {
    std::error_code ec;
    fs::permissions(path / "ro.dv5d", fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  // The same files before every call.
  void reset() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
      fs::remove_all(entry.path(), ec);
    }
    writeAll(path / "p.dv5d", projectText);
    writeAll(path / "old.dvd", legacyText);
    writeAll(path / "ro.dv5d", projectText);
    ::chmod((path / "ro.dv5d").c_str(), 0444);
    if (::mkfifo((path / "pipe.dv5d").c_str(), 0644) != 0) std::abort();
    fs::create_directory(path / "dir.dv5d");
  }
  void check() const {
    if (!fs::is_fifo(path / "pipe.dv5d") || !fs::is_directory(path / "dir.dv5d")) std::abort();
    if (readAll(path / "ro.dv5d") != projectText) std::abort();  // write-protected, never replaced
    if (readAll(path / "old.dvd") != legacyText) std::abort();   // never the current format
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
      const std::string name = entry.path().filename().string();
      if (!name.empty() && name.back() == '~') std::abort();  // a temporary file left behind
    }
  }
  fs::path path;
  std::string projectText, legacyText;
};

Sandbox& sandbox() {
  static Sandbox instance;  // the harness's own folder
  return instance;
}

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= size && words.size() < kMaxArguments; ++i) {
    if (i == size || data[i] == '\n') {
      words.push_back(word);
      word.clear();
      continue;
    }
    if (word.size() < kMaxArgumentLength) word += data[i] == '/' ? '_' : static_cast<char>(data[i]);
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sandbox& box = sandbox();
  box.reset();
  const std::vector<std::string> words = argumentsOf(data, size);
  const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous < 0 || chdir(box.path.c_str()) != 0) std::abort();
  std::ostringstream printed;
  std::streambuf* out = std::cout.rdbuf(printed.rdbuf());
  std::streambuf* err = std::cerr.rdbuf(printed.rdbuf());
  const int status = dorvik::cli::runCommandLine(words, {});
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  if (fchdir(previous) != 0) std::abort();
  close(previous);
  if (status < 0 || status > 2) std::abort();
  box.check();
  return 0;
}
