/*
 * Loads a shared library with every symbol resolved at once and kept local, binds its single entry
 * function, and unloads it on destruction; programFolder finds the running executable's folder
 * through /proc.
 */
#include "cli/EngineLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace dorvik::cli {

EngineLibrary::EngineLibrary(const std::string& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    throw EngineLoadError("cannot load the engine library " + path + ": " + (reason ? reason : "unknown reason"));
  }
  // Clears any earlier error message before the symbol lookup.
  dlerror();
  void* symbol = dlsym(handle_, "_IDORVIK");
  if (!symbol) {
    // A constructor that throws gets no destructor call, so the handle is closed here.
    dlclose(handle_);
    handle_ = nullptr;
    throw EngineLoadError("the engine library " + path + " has no entry _IDORVIK");
  }
  entry_ = reinterpret_cast<Entry>(symbol);
}

EngineLibrary::~EngineLibrary() {
  if (handle_) dlclose(handle_);
}

std::int32_t EngineLibrary::run(std::int32_t interfaceNumber) const { return entry_(interfaceNumber); }

std::string programFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().string();
}

}  // namespace dorvik::cli
