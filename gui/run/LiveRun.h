#pragma once
// Live analysis without windows: which edit is analysed when, and the one
// line that tells the user how the latest analysis went.
//
// One analysis runs at a time. An edit made while one runs waits; a newer
// edit replaces the waiting one, so after a burst of edits only the last is
// analysed. An edit that leaves the project text as it was last submitted
// starts nothing.
//
//   TLiveRunQueue queue;
//   if (auto job = queue.Edited(text)) Start(*job);        // nothing running: start now
//   ...the run ends...
//   const bool current = queue.IsLatest(finishedJob);      // show it only if no newer edit waits
//   if (auto next = queue.Finished()) Start(*next);
#include <cstdint>
#include <optional>
#include <string>

#include "gui/run/EngineRun.h"

namespace dorvik {

struct TLiveJob {
  std::uint64_t number = 0;  // counts the submitted edits from 1
  std::string text;          // the project text to analyse
};

class TLiveRunQueue {
 public:
  // A committed edit with the project's text. Returns the job to start now
  // (no run going on), or nothing (the text is the one last submitted, or
  // the job waits for the running one).
  std::optional<TLiveJob> Edited(std::string text);
  // The running job ended; returns the waiting job, which is now running.
  std::optional<TLiveJob> Finished();
  // Whether `job` is the newest edit submitted (no edit waits behind it).
  bool IsLatest(const TLiveJob& job) const { return job.number == submitted_; }
  bool Running() const { return running_; }
  bool Waiting() const { return waiting_.has_value(); }
  // Live analysis switched off or the project replaced: the waiting job is
  // dropped and the next edit is submitted whatever its text.
  void Reset();
  // The next edit is submitted even when its text is unchanged (a refused
  // edit shown in the status line, say).
  void Forget() { last_.reset(); }

 private:
  bool running_ = false;
  std::optional<TLiveJob> waiting_;
  std::optional<std::string> last_;
  std::uint64_t submitted_ = 0;
};

// The status line of a live run:
//   "Live: closed in 5 iterations; moment 141.4 kN-m at 6.25 m; deflection 53.4 mm at top"
// (several blocks: "all 3 blocks closed, at most 9 iterations; ..." with the
// envelope); a run that did not close or had warnings or errors gives the
// first of them ("Live: Stage 2: SOLUTION NOT CLOSED ..."), a run that was
// not performed its reason.
std::string LiveStatusLine(const TRunResult& result);

// The status line of an edit that a pre-run check refuses: the check's
// message on one line.
std::string LiveRefusedLine(const std::string& message);

// How soon live analysis looks at the project again (milliseconds), from
// how long making the project's text took the last time: after a keyboard
// or mouse action at once, and every 250 ms, while that is quick; for a
// project so large that its text takes longer, ten times as long (at most
// 5 s), so that looking never takes more than a tenth of the program's time
// and typing stays smooth.
struct TLiveLookPace {
  int afterAction = 0;
  int poll = 250;
};
TLiveLookPace LiveLookPace(double textMilliseconds);

}  // namespace dorvik
