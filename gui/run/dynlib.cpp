#include "gui/run/dynlib.h"

#include <dlfcn.h>

#include <filesystem>

namespace dorvik {

TDynamicLibrary::~TDynamicLibrary() { Unload(); }

void TDynamicLibrary::SetLibraryName(const std::string& name) {
  Unload();
  name_ = name;
}

void TDynamicLibrary::Load() {
  if (handle_) return;
  std::error_code ignored;
  // dlopen searches the library path for a bare name; the engine is always
  // named with its folder, so a missing file is known before loading.
  if (name_.empty() || (name_.find('/') != std::string::npos && !std::filesystem::exists(name_, ignored)))
    throw EFileNotFoundError();
  handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    lastError_ = reason ? reason : "";
    throw EInitError();
  }
}

void* TDynamicLibrary::GetEntry(const std::string& name) const {
  if (!handle_) throw EDLLNotOpenError();
  dlerror();
  return dlsym(handle_, name.c_str());
}

void TDynamicLibrary::Unload() {
  if (!handle_) return;
  dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace dorvik
