/*
 * Tests pair a ScratchFolder, which owns one emptied folder for its lifetime, with readBytes and
 * writeBytes, which move whole files in binary mode so CR LF ends pass unchanged, and compare them
 * with text built by crlf or fixtures found under the source tree.
 */
#pragma once
// Helpers of the project tests: a scratch folder per test, files as bytes,
// and project text assembled from lines with CR LF ends.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>

namespace dorvik::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    // The process id and a counter shared by every instance keep folder names apart within one run
    // and between test processes running at once.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("dorvik_project_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A leftover folder of the same name is removed first, so each test starts with an empty
    // folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // The non-throwing overload keeps a failed removal from escaping the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  // A missing file gives an empty string, since the stream fails and both iterators meet at once.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& fileName, const std::string& bytes) {
  std::ofstream(fileName, std::ios::binary) << bytes;
}

inline std::string crlf(std::initializer_list<const char*> lines) {
  std::string text;
  // Every line, the last one too, ends in CR LF: crlf({"a"}) is "a\r\n".
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

inline std::string fixture(const std::string& name) {
  return std::string(DORVIK_SOURCE_DIR) + "/tests/fixtures/project/" + name;
}

}  // namespace dorvik::test
