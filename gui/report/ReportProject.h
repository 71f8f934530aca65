#pragma once
// The project as the calculation report reads it: the whole project (stage 1
// of a staged project), and the data of every stage read from the project
// file's stage blocks, without touching the project's stage files.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/project/ProgramData.h"
#include "gui/report/ReportContent.h"

namespace dorvik::report {

// The project file cannot be read completely; the message names it.
class EProjectUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReportProject {
 public:
  // Raises EProjectUnreadable.
  explicit ReportProject(const std::string& projectFile);

  const TProgramData& Project() const { return *loaded_.front().data; }
  // One entry per stage of a staged project, else the project alone.
  std::vector<InputBlock> Inputs() const;

 private:
  struct Loaded {
    std::unique_ptr<TInputTables> tables;
    std::unique_ptr<TProgramData> data;
  };
  std::vector<Loaded> loaded_;
};

}  // namespace dorvik::report
