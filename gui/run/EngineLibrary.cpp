// The program's engine: the library beside it, loaded for one run and
// unloaded after it. Kept apart from the run itself so that a program with
// the engine linked in (dorvik) links no library loading at all.
#include <memory>

#include "gui/run/EngineRun.h"
#include "gui/run/dynlib.h"

namespace dorvik {

TRunResult RunProject(const TRunRequest& request) {
  return RunProjectWith(request, [&request] {
    const std::string path =
        (request.engineFolder.empty() ? ProgramFolder() : request.engineFolder) + "/" + kEngineLibraryFileName;
    auto library = std::make_shared<TDynamicLibrary>();
    library->SetLibraryName(path);
    try {
      library->Load();
      const auto entry = reinterpret_cast<EngineEntry>(library->GetEntry("_IDORVIK"));
      if (!entry) throw TEngineUnavailable("the engine library " + path + " has no entry _IDORVIK");
      return TBoundEngine{entry, library, "the engine library " + path};
    } catch (const EDLLError& error) {
      throw TEngineUnavailable("cannot load the engine library " + path + ": " + error.what() +
                               (library->LastError().empty() ? "" : " (" + library->LastError() + ")"));
    }
  });
}

}  // namespace dorvik
