#include "engine/run/Run.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <iostream>
#include <istream>
#include <locale>
#include <new>
#include <memory>
#include <sstream>

#include "engine/input/FreeFormatReader.h"
#include "engine/run/ErrorStop.h"
#include "engine/run/ProblemLoop.h"
#include "engine/run/RunState.h"

namespace dorvik {

namespace {

constexpr std::size_t kOutputBufferSize = 64 * 1024;

bool readNamesLine(FreeFormatReader& in, std::string& line) {
  try {
    line = in.readLine("NAMES.dat");
    return true;
  } catch (const ErrorStop&) {
    return false;
  }
}

// Why `name` cannot be read as a file of the run, or empty. Only a regular
// file is opened: a folder, a pipe or a device could block the run or feed
// it without end.
std::string unreadableReason(const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  if (error || !std::filesystem::exists(status)) return "does not exist";
  if (std::filesystem::is_directory(status)) return "is a folder";
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  const auto size = std::filesystem::file_size(name, error);
  if (!error && size > FreeFormatReader::kMaxFileLength)
    return "is larger than " + std::to_string(FreeFormatReader::kMaxFileLength / (1024 * 1024)) + " MB";
  return {};
}

std::int32_t notPerformed(const std::string& reason) {
  std::cerr << "DORVIK: run not performed: " << reason << '\n';
  return kRunNotPerformed;
}

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// An existing file of the name is replaced by a new one. Removing it first
// rather than truncating it spares the file system the flush it makes when a
// truncated file is rewritten.
// Only a file is removed: a folder of that name is never touched, and the
// open below then fails.
// Returns why the file cannot be created, or empty.
// `probeCreated`: the file is the empty one the probe below made, to be
// written as it is.
std::string openOutput(std::filebuf& buffer, std::unique_ptr<char[]>& space, std::ostream& stream,
                       const std::string& name, bool probeCreated) {
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  // A pipe or device would block the run or swallow its output.
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return std::filesystem::is_directory(status) ? "is a folder" : "is not a regular file";
  if (!probeCreated && std::filesystem::is_regular_file(std::filesystem::symlink_status(name, error)))
    std::remove(name.c_str());
  // A large run writes megabytes: a few large writes rather than many small ones.
  space.reset(new char[kOutputBufferSize]);
  buffer.pubsetbuf(space.get(), static_cast<std::streamsize>(kOutputBufferSize));
  if (!buffer.open(name, std::ios::out | std::ios::trunc | std::ios::binary)) return "cannot be created";
  stream.rdbuf(&buffer);
  stream.imbue(std::locale::classic());
  return {};
}

// Every output must be writable before any is replaced: a run that could
// not write one of them leaves the earlier ones as they were. Opening for
// appending touches no content; a file created only by this probe is
// removed again when another output fails. `created` tells which ones the
// probe made.
std::string unwritableOutput(const std::string* const outputs[3], bool created[3]) {
  for (int i = 0; i < 3; ++i) {
    std::error_code error;
    created[i] = std::filesystem::symlink_status(*outputs[i], error).type() == std::filesystem::file_type::not_found;
    const auto status = std::filesystem::status(*outputs[i], error);
    std::string why;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      // Never opened: a pipe or device would block the run.
      why = std::filesystem::is_directory(status) ? "is a folder" : "is not a regular file";
    } else {
      std::ofstream probe(*outputs[i], std::ios::out | std::ios::app | std::ios::binary);
      if (!probe.is_open()) why = "cannot be written";
    }
    if (!why.empty()) {
      for (int j = 0; j < i; ++j)
        if (created[j]) std::remove(outputs[j]->c_str());
      return "the output file " + *outputs[i] + " " + why;
    }
  }
  return {};
}

std::int32_t performRun(RunState& s) {
  const std::string namesProblem = unreadableReason("NAMES.dat");
  if (!namesProblem.empty()) return notPerformed("NAMES.dat in the current directory " + namesProblem);
  std::ifstream namesFile("NAMES.dat", std::ios::binary);
  if (!namesFile) return notPerformed("NAMES.dat cannot be opened in the current directory");
  FreeFormatReader names(namesFile, "NAMES.dat");
  std::string line;
  if (!readNamesLine(names, line)) return notPerformed("NAMES.dat: line 1 (version) cannot be read");
  s.versionText = line.substr(0, 12);
  if (!readNamesLine(names, line)) return notPerformed("NAMES.dat: line 2 (heading text 1) cannot be read");
  s.headingText1 = withoutTrailingBlanks(line.substr(0, 256));
  if (!readNamesLine(names, line)) return notPerformed("NAMES.dat: line 3 (heading text 2) cannot be read");
  s.headingText2 = withoutTrailingBlanks(line.substr(0, 256));
  if (!readNamesLine(names, line)) return notPerformed("NAMES.dat: line 4 (heading number) cannot be read");
  try {
    std::istringstream numberLine(line);
    FreeFormatReader reader(numberLine, "NAMES.dat");
    reader.beginRead("LINE 4 HEADING NUMBER");
    s.headingNumber = reader.readInt();
  } catch (const ErrorStop& failure) {
    return notPerformed(failure.what());
  }
  std::string* files[] = {&s.dataFileName, &s.reportFileName, &s.plotFileName, &s.notesFileName};
  for (std::string* file : files) {
    if (!readNamesLine(names, line)) {
      std::cerr << " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n";
      return kRunNotPerformed;
    }
    // Whole lines: a path of any length the file system allows is used as
    // written, never cut to a name that could be another file.
    *file = withoutTrailingBlanks(line);
  }
  namesFile.close();

  // An output file that is the project data file, or another output file,
  // would destroy what the run reads or writes.
  const std::string* outputs[] = {&s.reportFileName, &s.plotFileName, &s.notesFileName};
  for (int i = 0; i < 3; ++i) {
    if (sameFile(*outputs[i], s.dataFileName))
      return notPerformed("the output file " + *outputs[i] + " is the project data file");
    for (int j = i + 1; j < 3; ++j)
      if (sameFile(*outputs[i], *outputs[j])) return notPerformed("the output file " + *outputs[i] + " is named twice");
  }
  const std::string dataProblem = unreadableReason(s.dataFileName);
  if (!dataProblem.empty()) return notPerformed("the project data file " + s.dataFileName + " " + dataProblem);
  s.dataFile.open(s.dataFileName, std::ios::binary);
  if (!s.dataFile) return notPerformed("the project data file " + s.dataFileName + " cannot be opened");
  bool created[3] = {false, false, false};
  if (const std::string why = unwritableOutput(outputs, created); !why.empty()) return notPerformed(why);
  if (const std::string why = openOutput(s.reportBuffer, s.reportSpace, s.report, s.reportFileName, created[0]);
      !why.empty())
    return notPerformed("the report file " + s.reportFileName + " " + why);
  if (const std::string why = openOutput(s.plotBuffer, s.plotSpace, s.plot, s.plotFileName, created[1]); !why.empty())
    return notPerformed("the plot data file " + s.plotFileName + " " + why);
  if (const std::string why = openOutput(s.notesBuffer, s.notesSpace, s.notes, s.notesFileName, created[2]);
      !why.empty())
    return notPerformed("the run-notes file " + s.notesFileName + " " + why);
  s.input = std::make_unique<FreeFormatReader>(s.dataFile, "INPUT DATA");

  s.plotCaseCode = 1;
  s.problemNumber = 0;
  runProblemLoop(s);

  s.report.flush();
  const bool reportWritten = s.reportBuffer.close() != nullptr;
  s.dataFile.close();
  s.plot.flush();
  const bool plotWritten = s.plotBuffer.close() != nullptr;
  s.notes.flush();
  const bool notesWritten = s.notesBuffer.close() != nullptr;
  if (!reportWritten || !plotWritten || !notesWritten || !s.report || !s.plot || !s.notes)
    return notPerformed("an output file could not be written completely");
  return kRunPerformed;
}

}  // namespace

std::int32_t runEngine(std::int32_t interfaceNumber) {
  if (interfaceNumber != 10) return kWrongInterface;
  try {
    RunState state;
    return performRun(state);
  } catch (const std::bad_alloc&) {
    return notPerformed("out of memory");
  } catch (const std::exception& failure) {
    return notPerformed(failure.what());
  } catch (...) {
    return notPerformed("unexpected failure");
  }
}

}  // namespace dorvik
