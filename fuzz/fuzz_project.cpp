// libFuzzer target over the project file reader: the first input byte
// chooses the format kind (1 + byte % 4: the current project file and the
// three older generations), the other bytes become the project data file,
// which is opened (stage files split and converted as the program does) and,
// when it was read completely, written again; reading the written file must
// succeed and give the same bytes once more. One kind per input keeps every
// input to one reading, so the fuzzer tries four times as many files; it
// reaches every kind by changing that byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gui/project/ProgramData.h"
#include "gui/project/ProjectOpen.h"
#include "gui/tables/TableDefinitions.h"

#include "FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void clearFolder(const fs::path& path) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& dir = fuzzing::ScratchFolder("dorvik-fuzz-project");
  static const char* const kExtensions[] = {".dv5d", ".dv4d", ".dvd", ".dvd"};
  const int kind = 1 + data[0] % 4;
  clearFolder(dir);
  const fs::path input = dir / (std::string("input") + kExtensions[kind - 1]);
  {
    std::ofstream out(input, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  // One set of tables for every project opened, as the program keeps it.
  static dorvik::TInputTables tables;
  std::unique_ptr<dorvik::TProgramData> project;
  try {
    project = dorvik::openProject(tables, input.string(), kind);
  } catch (const std::exception&) {
    return 0;  // refused with a message: what the program shows the user
  }
  if (!project || project->IncompletelyRead) return 0;
  try {
    project->SaveAs((dir / "saved.dv5d").string());
  } catch (const std::exception&) {
    return 0;  // a save refused with a message leaves nothing behind
  }
  const std::string first = readAll(dir / "saved.dv5d");
  static dorvik::TInputTables again;
  auto reread = dorvik::openProject(again, (dir / "saved.dv5d").string(), 1);
  if (!reread || reread->IncompletelyRead) std::abort();  // our own file must read back
  reread->SaveAs((dir / "resaved.dv5d").string());
  if (readAll(dir / "resaved.dv5d") != first) std::abort();  // and write the same bytes
  return 0;
}
