#pragma once
// Analyses the variants of a project side by side: each case is made, run
// through the engine in a private folder of its own process, and condensed
// to a study row.
#include <string>
#include <vector>

#include "cli/ProjectVariants.h"
#include "cli/StudyRows.h"

namespace dorvik::cli {

struct StudyOptions {
  int jobs = 1;
  std::string casesFolder;  // when not empty, every case is also written there as case-0001.dv5d, ...
};

// The file name of case `number` (from 1): "case-0001.dv5d".
std::string caseFileName(std::size_t number);

// One row per case, in the order of `cases`, numbered from `firstNumber`.
// A case that cannot be made (VariantError) or whose file cannot be written
// is an "error" row with the reason.
std::vector<StudyRow> runStudy(const ProjectVariants& variants, const std::vector<std::vector<VariedValue>>& cases,
                               const StudyOptions& options, std::size_t firstNumber = 1);

}  // namespace dorvik::cli
