/*
 * Copies a project file into a fresh private temporary folder, reads it once to record its stage
 * count, wall length and increment length, and removes the folder on destruction. Each check and
 * each variant reloads the copy from disk for each stage, so every block is worked on as a fresh
 * object and no change carries over from one variant to the next. VariantText applies the varied
 * values in a fixed input order and joins the text of every block.
 */
#include "cli/ProjectVariants.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "gui/project/ProjectOpen.h"
#include "gui/project/SafeFile.h"

namespace dorvik::cli {
namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the XXXXXX in place and creates the folder for the owner only; /tmp is used
// when the temp directory cannot be found.
fs::path makePrivateFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "dorvik-study-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw VariationRefused("cannot create a working folder in " + base.string() + ": " + std::strerror(errno));
  return pattern;
}

// The order in which the inputs of a variant are applied: the free height
// before the length, so the new tip is checked against the new free height.
int applyOrder(VariedInput input) {
  return input == VariedInput::FreeHeight ? 0 : input == VariedInput::Length ? 1 : 2;
}

}  // namespace

// folder_ is created in the initializer, so every failure below must remove it itself, because a
// constructor that throws runs no destructor.
ProjectVariants::ProjectVariants(const std::string& projectFile) : folder_(makePrivateFolder()) {
  try {
    if (!fileExists(projectFile)) throw VariationRefused("no such file");
    kind_ = kindForExtension(projectFile);
    copy_ = (folder_ / ("project" + lowerExtension(projectFile))).string();
    copyFileReplacing(projectFile, copy_);
    TInputTables tables;
    const auto project = openProject(tables, copy_, kind_);
    if (project->IncompletelyRead) throw VariationRefused("cannot be read whole: " + project->ReadFailure);
    stageCount_ = project->StageCount;
    wallLength_ = wallLength(*project);
    incrementLength_ = project->IncrementLength;
  } catch (const ProjectWriteError& e) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    throw VariationRefused(e.what());
  } catch (...) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    throw;
  }
}

ProjectVariants::~ProjectVariants() {
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

template <typename Use>
void ProjectVariants::forEachBlock(Use use) const {
  // Stages are numbered from 1; a single-stage project is loaded once and used as read.
  for (int stage = 1; stage <= stageCount_; ++stage) {
    TInputTables tables;
    auto project = TProgramData::LoadFromFile(tables, copy_, kind_);
    // For a staged project, the stage's own block file is loaded over the project in the current
    // layout, and StageCount is set again after that load.
    if (stageCount_ > 1) {
      project->CurrentStage = stage;
      project->StageFileName = project->StageFileFor(stage);
      project->StageLayout = BlockLayout::Current;
      project->LoadStageFile(project->StageFileName);
      project->StageCount = stageCount_;
    }
    if (project->IncompletelyRead) throw VariationRefused("the project cannot be read whole: " + project->ReadFailure);
    use(*project);
  }
}

void ProjectVariants::Check(VariedInput input) const {
  std::string refusal;
  // Check passes when at least one block accepts the input; only when every block refuses is the
  // first refusal raised.
  bool anyBlock = false;
  forEachBlock([&](TProgramData& block) {
    try {
      checkVariable(block, input);
      anyBlock = true;
    } catch (const VariationRefused& e) {
      if (refusal.empty()) refusal = e.what();
    }
  });
  if (!anyBlock) throw VariationRefused(refusal);
}

void ProjectVariants::CheckValue(VariedInput input, double value) const {
  // Unlike Check, an exception from checkValue for any single block ends the check.
  forEachBlock([&](TProgramData& block) { checkValue(block, input, value); });
}

std::string ProjectVariants::VariantText(const std::vector<VariedValue>& values) const {
  std::vector<VariedValue> ordered = values;
  // The stable sort keeps the caller's order among inputs of the same rank: FreeHeight first, then
  // Length, then the rest.
  std::stable_sort(ordered.begin(), ordered.end(), [](const VariedValue& a, const VariedValue& b) {
    return applyOrder(a.input) < applyOrder(b.input);
  });
  std::string text;
  forEachBlock([&](TProgramData& block) {
    for (const VariedValue& v : ordered) {
      // A block without anything for the input to act on (a stage without
      // sand, say) stays as it is.
      try {
        // The check runs per block, so an input is skipped only in the blocks that lack it.
        checkVariable(block, v.input);
      } catch (const VariationRefused&) {
        continue;
      }
      applyVariation(block, v.input, v.value);
    }
    // A staged project gives one stage text per block, joined in stage order; a single-stage
    // project gives the whole project text.
    text += stageCount_ > 1 ? block.StageText() : block.ProjectText();
  });
  return text;
}

}  // namespace dorvik::cli
