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
#include <sstream>

#include "engine/input/FreeFormatReader.h"
#include "engine/run/ErrorStop.h"
#include "engine/run/ProblemLoop.h"
#include "engine/run/RunState.h"

namespace dorvik {

namespace {

bool readNamesLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  line = withoutLineEnd(line);
  return true;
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
bool openOutput(std::filebuf& buffer, std::ostream& stream, const std::string& name) {
  std::error_code error;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(name, error))) std::remove(name.c_str());
  if (!buffer.open(name, std::ios::out | std::ios::trunc | std::ios::binary)) return false;
  stream.rdbuf(&buffer);
  stream.imbue(std::locale::classic());
  return true;
}

// Every output must be writable before any is replaced: a run that could
// not write one of them leaves the earlier ones as they were. Opening for
// appending touches no content; a file created only by this probe is
// removed again when another output fails.
std::string unwritableOutput(const std::string* const outputs[3]) {
  bool created[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(*outputs[i], error);
    created[i] = status.type() == std::filesystem::file_type::not_found;
    std::ofstream probe;
    if (!std::filesystem::is_directory(*outputs[i], error))
      probe.open(*outputs[i], std::ios::out | std::ios::app | std::ios::binary);
    if (!probe.is_open()) {
      for (int j = 0; j < i; ++j)
        if (created[j]) std::remove(outputs[j]->c_str());
      return *outputs[i];
    }
  }
  return {};
}

std::int32_t performRun(RunState& s) {
  std::ifstream names("NAMES.dat", std::ios::binary);
  if (!names) return notPerformed("NAMES.dat cannot be opened in the current directory");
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
  names.close();

  // An output file that is the project data file, or another output file,
  // would destroy what the run reads or writes.
  const std::string* outputs[] = {&s.reportFileName, &s.plotFileName, &s.notesFileName};
  for (int i = 0; i < 3; ++i) {
    if (sameFile(*outputs[i], s.dataFileName))
      return notPerformed("the output file " + *outputs[i] + " is the project data file");
    for (int j = i + 1; j < 3; ++j)
      if (sameFile(*outputs[i], *outputs[j])) return notPerformed("the output file " + *outputs[i] + " is named twice");
  }
  s.dataFile.open(s.dataFileName, std::ios::binary);
  if (!s.dataFile) return notPerformed("the project data file " + s.dataFileName + " cannot be opened");
  const std::string unwritable = unwritableOutput(outputs);
  if (!unwritable.empty()) return notPerformed("the output file " + unwritable + " cannot be written");
  if (!openOutput(s.reportBuffer, s.report, s.reportFileName))
    return notPerformed("the report file " + s.reportFileName + " cannot be created");
  if (!openOutput(s.plotBuffer, s.plot, s.plotFileName))
    return notPerformed("the plot data file " + s.plotFileName + " cannot be created");
  if (!openOutput(s.notesBuffer, s.notes, s.notesFileName))
    return notPerformed("the run-notes file " + s.notesFileName + " cannot be created");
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
