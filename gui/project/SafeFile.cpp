#include "gui/project/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace dorvik {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string reason(int error) { return std::strerror(error); }

}  // namespace

void writeFileReplacing(const std::string& fileName, const std::string& bytes) {
  const std::string temporary = fileName + ".saving~";
  {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) throw ProjectWriteError("Cannot write file \"" + fileName + "\": " + reason(errno));
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file.release()) == 0;
    const int closeError = errno;
    if (!written || !closed) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw ProjectWriteError("Cannot write file \"" + fileName + "\": " + reason(!written ? writeError : closeError));
    }
  }
  std::error_code error;
  fs::rename(temporary, fileName, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw ProjectWriteError("Cannot write file \"" + fileName + "\": " + error.message());
  }
}

std::vector<std::string> readFileLines(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw ProjectWriteError("Cannot read file \"" + fileName + "\".");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    if (stop > pos && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(pos, stop - pos));
    pos = next;
  }
  return lines;
}

bool fileExists(const std::string& fileName) {
  std::error_code error;
  return fs::is_regular_file(fileName, error);
}

void removeFileIfExists(const std::string& fileName) {
  std::error_code error;
  fs::remove(fileName, error);
}

void copyFileReplacing(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw ProjectWriteError("Cannot read file \"" + from + "\".");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  writeFileReplacing(to, bytes);
}

std::string replaceExtension(const std::string& fileName, const std::string& extension) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName + extension;
  return fileName.substr(0, dot) + extension;
}

std::string lowerExtension(const std::string& fileName) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = fileName.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace dorvik
