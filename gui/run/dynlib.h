#pragma once
// TDynamicLibrary: a shared library loaded by file name for the length of one
// run, and the export lookup the run command binds the engine entry with.
#include <stdexcept>
#include <string>

namespace dorvik {

class EDLLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EInitError : public EDLLError {
 public:
  EInitError() : EDLLError("Library failed to properly initialize") {}
};
class EFileNotFoundError : public EDLLError {
 public:
  EFileNotFoundError() : EDLLError("Library could not be located") {}
};
class EDLLNotOpenError : public EDLLError {
 public:
  EDLLNotOpenError() : EDLLError("Library is not open") {}
};

class TDynamicLibrary {
 public:
  TDynamicLibrary() = default;
  ~TDynamicLibrary();
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  // Unloads the library when loaded, then stores the name.
  void SetLibraryName(const std::string& name);
  const std::string& LibraryName() const { return name_; }

  // Nothing when loaded. A missing file raises EFileNotFoundError; a file
  // that exists but cannot be loaded (wrong format, missing dependency,
  // failing initialisation) raises EInitError. LastError() keeps the
  // system's text.
  void Load();
  // The address of the named export, or nullptr when the library has none;
  // EDLLNotOpenError when not loaded.
  void* GetEntry(const std::string& name) const;
  bool IsLoaded() const { return handle_ != nullptr; }
  void Unload();
  const std::string& LastError() const { return lastError_; }

 private:
  std::string name_;
  std::string lastError_;
  void* handle_ = nullptr;
};

}  // namespace dorvik
