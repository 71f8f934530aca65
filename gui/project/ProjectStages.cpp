// Construction stages: one stage file per stage beside the project file.
#include "gui/project/ProgramData.h"
#include "gui/project/SafeFile.h"

namespace dorvik {

namespace {

constexpr int kMaxStages = 5;
constexpr const char* kStageMarker = " Stage No :";

}  // namespace

std::string TProgramData::StageFileFor(int stage) const {
  return replaceExtension(FileName, ".st" + std::to_string(stage));
}

void TProgramData::SaveCurrentStage() {
  StageFileName = StageFileFor(CurrentStage);
  SaveStageFile();
}

void TProgramData::LoadCurrentStage() {
  StageFileName = StageFileFor(CurrentStage);
  if (fileExists(StageFileName)) LoadStageFile(StageFileName);
}

void TProgramData::SwitchStage(int stage) {
  if (stage == CurrentStage || stage < 1 || stage > StageCount) return;
  const bool modified = IsModified();
  SaveCurrentStage();
  CurrentStage = stage;
  LoadCurrentStage();
  SetModified(modified);
}

void TProgramData::SetUnitsOfEveryStage(int system) {
  if (StageCount <= 1) {
    SetUnits(system);
    return;
  }
  // Each stage file is in the units it was saved in; loading one takes
  // them back, so every stage is loaded, converted and saved in turn.
  const int current = CurrentStage;
  for (int k = 1; k <= StageCount; ++k) {
    SwitchStage(k);
    SetUnits(system);
  }
  SaveCurrentStage();
  SwitchStage(current);
}

void TProgramData::CopyPreviousStage() {
  if (CurrentStage < 2) return;
  const int stage = CurrentStage;
  const std::string previous = StageFileFor(stage - 1);
  if (fileExists(previous)) LoadStageFile(previous);
  CurrentStage = stage;
  SaveCurrentStage();
  // The copy is in the stage file only: the project file still has to take it.
  Modified = true;
}

void TProgramData::ApplyStageCount(int newCount) {
  newCount = newCount < 1 ? 1 : (newCount > kMaxStages ? kMaxStages : newCount);
  const int oldCount = StageCount;
  const int editedStage = CurrentStage;
  StageCount = newCount;
  if (newCount == 1 || oldCount == 1 || newCount < oldCount) CurrentStage = 1;
  if (StageCount == 1) {
    for (int k = 1; k <= kMaxStages; ++k) removeFileIfExists(StageFileFor(k));
    if (oldCount > 1) Modified = true;  // the project file still holds the stages
    return;
  }
  if (newCount != oldCount) {
    // The current stage's edits are in memory only until they are written
    // to its file; the loop below loads the stage files over memory.
    if (oldCount > 1) {
      const int newCurrent = CurrentStage;
      CurrentStage = editedStage;
      SaveCurrentStage();
      CurrentStage = newCurrent;
    }
    const int current = CurrentStage;
    for (int k = 1; k <= newCount; ++k) {
      CurrentStage = k;
      // Only this project's own stages are loaded: files of stages it did
      // not have (left by another project of the same name) are replaced.
      if (k <= oldCount && oldCount > 1) LoadCurrentStage();
      StageCount = newCount;
      SaveCurrentStage();
    }
    CurrentStage = current;
    LoadCurrentStage();
    StageCount = newCount;
    Modified = true;
  }
  for (int k = StageCount + 1; k <= kMaxStages; ++k) removeFileIfExists(StageFileFor(k));
}

namespace {

// The texts of the first `count` stage blocks of a staged project file: the
// first line starts stage 1, every later line holding the stage marker the
// next stage. A file of more than five stages or fewer than `count` is
// refused.
std::vector<std::string> stageBlocksOf(const std::string& projectFile, int count) {
  const std::vector<std::string> lines = readFileLines(projectFile);
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].find(kStageMarker) != std::string::npos) starts.push_back(i);
  if (starts.size() > static_cast<std::size_t>(kMaxStages))
    throw ProjectWriteError("The file \"" + projectFile + "\" holds " + std::to_string(starts.size()) +
                            " stages; a staged project has at most 5.");
  if (starts.size() < static_cast<std::size_t>(count))
    throw ProjectWriteError("The file \"" + projectFile + "\" holds " + std::to_string(starts.size()) +
                            " stage(s) but its header asks for " + std::to_string(count) + ".");
  std::vector<std::string> blocks;
  for (int k = 1; k <= count; ++k) {
    const std::size_t from = starts[k - 1];
    const std::size_t to = k < count ? starts[k] : lines.size();
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += lines[i] + "\r\n";
    blocks.push_back(std::move(text));
  }
  return blocks;
}

std::string wholeText(const std::string& file) {
  std::string text;
  for (const std::string& line : readFileLines(file)) text += line + "\r\n";
  return text;
}

}  // namespace

void TProgramData::SplitIntoStageFiles(const std::string& projectFile) {
  const std::vector<std::string> blocks = stageBlocksOf(projectFile, StageCount);
  for (int k = 1; k <= kMaxStages; ++k) removeFileIfExists(StageFileFor(k));
  for (int k = 1; k <= StageCount; ++k) writeFileReplacing(StageFileFor(k), blocks[static_cast<std::size_t>(k - 1)]);
  StageFirstLines.assign(1, 1);
  for (const std::string& block : blocks) {
    int lines = 0;
    for (std::size_t at = block.find('\n'); at != std::string::npos; at = block.find('\n', at + 1)) ++lines;
    StageFirstLines.push_back(StageFirstLines.back() + lines);
  }
}

namespace {

// The reader's "Error on Line N" counts from the stage's first line; the
// message gives the line of the project file.
std::string stageFailure(int stage, const std::string& file, const std::vector<int>& firstLines, std::string failure) {
  const std::string lead = "Error on Line ";
  const auto index = static_cast<std::size_t>(stage - 1);
  if (failure.compare(0, lead.size(), lead) == 0 && index < firstLines.size()) {
    std::size_t end = lead.size();
    long long line = 0;
    while (end < failure.size() && end < lead.size() + 9 && failure[end] >= '0' && failure[end] <= '9')
      line = line * 10 + (failure[end++] - '0');
    if (end > lead.size())
      failure.replace(lead.size(), end - lead.size(), std::to_string(line + firstLines[index] - 1));
  }
  return "Stage " + std::to_string(stage) + " of the file " + file + " was not read completely:\r" + failure;
}

}  // namespace

void TProgramData::CheckStageFiles() {
  for (int k = 2; k <= StageCount; ++k) {
    TInputTables tables;
    TProgramData stage(tables);
    stage.FileName = FileName;
    stage.StageCount = StageCount;
    stage.CurrentStage = k;
    if (stage.LoadStageFile(StageFileFor(k))) continue;
    IncompletelyRead = true;
    ReadFailure = stageFailure(k, FileName, StageFirstLines, stage.ReadFailure);
    return;
  }
}

void TProgramData::WriteStagesUnder(const std::string& target, const std::string& sourceName) {
  std::vector<std::string> fromProject;
  std::string text;
  std::vector<std::string> stages;
  for (int k = 1; k <= StageCount; ++k) {
    const std::string stageFile = replaceExtension(sourceName, ".st" + std::to_string(k));
    if (k == CurrentStage) {
      stages.push_back(StageText());
    } else if (fileExists(stageFile)) {
      stages.push_back(wholeText(stageFile));
    } else {
      // Only a project file of the current format holds blocks in the
      // layout the stage files need.
      if (fromProject.empty() && fileExists(sourceName) && lowerExtension(sourceName) == ".dv5d")
        fromProject = stageBlocksOf(sourceName, StageCount);
      if (fromProject.empty())
        throw ProjectWriteError("Stage " + std::to_string(k) + " is neither in the stage file \"" + stageFile +
                                "\" nor in a project file of the current format; the project was not saved.");
      stages.push_back(fromProject[static_cast<std::size_t>(k - 1)]);
    }
    text += stages.back();
  }
  for (int k = 1; k <= StageCount; ++k)
    writeFileReplacing(replaceExtension(target, ".st" + std::to_string(k)), stages[static_cast<std::size_t>(k - 1)]);
  writeFileReplacing(target, text);
}

void TProgramData::JoinStageFiles(const std::string& target, const std::string& sourceName) {
  std::string text;
  std::vector<std::string> sources;
  for (int k = 1; k <= StageCount; ++k) {
    const std::string stageFile = replaceExtension(sourceName, ".st" + std::to_string(k));
    if (!fileExists(stageFile)) throw ProjectWriteError("The stage file \"" + stageFile + "\" does not exist.");
    text += wholeText(stageFile);
    sources.push_back(stageFile);
  }
  if (!fileHolds(target, text)) writeFileReplacing(target, text);
  if (replaceExtension(target, "") == replaceExtension(sourceName, "")) return;
  for (int k = 1; k <= StageCount; ++k)
    copyFileReplacing(sources[k - 1], replaceExtension(target, ".st" + std::to_string(k)));
}

void TProgramData::ConvertStageFiles(BlockLayout from) {
  const int count = StageCount;
  std::string firstFailure;
  // Every stage is converted, one that cannot be read completely with what
  // was read, so that no stage file stays in the older layout under a
  // project that is saved in the current one.
  for (int k = 1; k <= count; ++k) {
    CurrentStage = k;
    StageFileName = StageFileFor(k);
    StageLayout = from;
    IncompletelyRead = false;
    const bool whole = LoadStageFile(StageFileName);
    StageCount = count;
    StageLayout = BlockLayout::Current;
    if (!whole && firstFailure.empty()) firstFailure = stageFailure(k, FileName, StageFirstLines, ReadFailure);
    SaveStageFile();
  }
  StageLayout = BlockLayout::Current;
  CurrentStage = 1;
  LoadCurrentStage();
  SetModified(false);
  IncompletelyRead = !firstFailure.empty();
  ReadFailure = firstFailure;
}

}  // namespace dorvik
