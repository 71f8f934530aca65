#pragma once
// While a window has a project open it holds the project, so that a second
// window, in this program or another, that opens the same file is told: two
// windows on one project overwrite each other's saves and stage files (a
// staged project's stages live in the files beside it while it is open).
//
// A hold is an flock on a file named after the project's full path without
// its extension (the stage files are named after it as well), in a
// folder of this user's alone (the runtime folder, else one in the temporary
// folder); the system drops the lock when the program ends in any way. Where
// no such folder can be had, nothing is held and nothing is reported.
//
//   if (TProjectHold::HeldElsewhere(file) && !userAgrees) return;
//   hold_ = TProjectHold(file);
#include <string>

namespace dorvik {

class TProjectHold {
 public:
  TProjectHold() = default;  // holds nothing
  // Holds `projectFile` unless another hold has it (Held() then says no).
  explicit TProjectHold(const std::string& projectFile);
  ~TProjectHold();
  TProjectHold(TProjectHold&& other) noexcept;
  TProjectHold& operator=(TProjectHold&& other) noexcept;
  TProjectHold(const TProjectHold&) = delete;
  TProjectHold& operator=(const TProjectHold&) = delete;

  bool Held() const { return lock_ >= 0; }
  // Whether this hold is on `projectFile` (by its full path).
  bool Holds(const std::string& projectFile) const;
  // Whether some other hold has `projectFile` now. Never throws.
  static bool HeldElsewhere(const std::string& projectFile);
  // Whether a hold other than this one has `projectFile` now.
  bool HeldByAnother(const std::string& projectFile) const { return !Holds(projectFile) && HeldElsewhere(projectFile); }

 private:
  void release();
  std::string key_;  // the full path the hold is named after
  int lock_ = -1;
};

}  // namespace dorvik
