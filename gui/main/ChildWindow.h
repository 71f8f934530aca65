#pragma once
// What the main window asks of its child windows (dialogs and table windows)
// before any command runs: commit the pending entry into the project.
namespace dorvik {

class TChildWindow {
 public:
  virtual ~TChildWindow() = default;
  // Stores the window's pending entries; false when an entry was refused
  // (the window has told the user and keeps the entry for correction).
  virtual bool CommitChild() = 0;
  // Activation: the window shows the project's current values again.
  virtual void RefreshChild() {}
  // Closes without committing; pending entries are discarded.
  virtual void DiscardChild() = 0;
};

}  // namespace dorvik
