#pragma once
// The variants of one project for a design study, as project file text: the
// project is read once (a staged project into its stage blocks, in a private
// folder), and every variant is made from a fresh copy of what was read.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gui/project/ProjectVariation.h"

namespace dorvik::cli {

// One varied input and its value in a variant.
struct VariedValue {
  VariedInput input;
  double value = 0;
};

class ProjectVariants {
 public:
  // Reads `projectFile` (any generation); raises VariationRefused naming the
  // file when it cannot be read whole.
  explicit ProjectVariants(const std::string& projectFile);
  ~ProjectVariants();  // removes the private folder
  ProjectVariants(const ProjectVariants&) = delete;
  ProjectVariants& operator=(const ProjectVariants&) = delete;

  int StageCount() const { return stageCount_; }
  // The wall length and increment length of the project as read.
  double WallLength() const { return wallLength_; }
  double IncrementLength() const { return incrementLength_; }

  // Raises VariationRefused when no problem block has anything for `input`
  // to act on, or when `value` cannot stand for it.
  void Check(VariedInput input) const;
  void CheckValue(VariedInput input, double value) const;

  // The current-format text of the variant; raises VariantError when the
  // variant cannot be analysed as it stands.
  std::string VariantText(const std::vector<VariedValue>& values) const;

 private:
  // Calls `use(block)` with a fresh copy of each problem block.
  template <typename Use>
  void forEachBlock(Use use) const;

  std::filesystem::path folder_;
  std::string copy_;  // the project file inside folder_
  int kind_ = 1;
  int stageCount_ = 1;
  double wallLength_ = 0;
  double incrementLength_ = 0;
};

}  // namespace dorvik::cli
