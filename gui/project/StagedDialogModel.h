#pragma once
// The state and logic of the "Staged Construction Options" dialog without
// its window: the check box "Conduct &Staged-Construction Analysis", the
// stage count edit with its up-down control, and OK.
#include "gui/project/ProgramData.h"

namespace dorvik {

class TDlgStagedModel {
 public:
  // Activation: the edit shows StageCount; checked (and the edit enabled)
  // when it is greater than 1.
  explicit TDlgStagedModel(const TProgramData& project) : Count(project.StageCount), Checked(project.StageCount > 1) {}

  void SetChecked(bool checked) {
    Checked = checked;
    if (checked && Count == 1) Count = 2;
    if (!checked) Count = 1;
  }
  bool EditEnabled() const { return Checked; }
  void Up() {
    if (Count < 5) ++Count;
  }
  void Down() {
    if (Count > 2) --Count;
  }
  // OK: applies the count to the project (stage files are written or
  // deleted); the caller closes the dialog.
  void Ok(TProgramData& project) const { project.ApplyStageCount(Count); }

  int Count;
  bool Checked;
};

}  // namespace dorvik
