#pragma once
// The engine library, loaded from the folder of the running program for one
// run and unloaded afterwards.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace dorvik::cli {

class EngineLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EngineLibrary {
 public:
  // Loads `path` and binds the entry "_IDORVIK"; throws EngineLoadError with
  // the reason when either fails.
  explicit EngineLibrary(const std::string& path);
  ~EngineLibrary();
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // Calls the entry with the interface number and returns its result.
  std::int32_t run(std::int32_t interfaceNumber) const;

 private:
  using Entry = std::int32_t (*)(std::int32_t);
  void* handle_ = nullptr;
  Entry entry_ = nullptr;
};

// The folder that holds the running program (from /proc/self/exe), ending
// without a separator; empty when it cannot be found.
std::string programFolder();

// The engine library's file name beside the program.
inline constexpr const char* kEngineFileName = "Dorvik2015_DLL.so";

}  // namespace dorvik::cli
