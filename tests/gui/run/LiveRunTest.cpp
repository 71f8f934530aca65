// Live analysis without windows: which edit is analysed when, and the status
// line of its outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/run/LiveRun.h"

namespace dorvik {
namespace {

// Edited returns the edit to start only when nothing runs. While one runs, it keeps just the
// newest text as the waiting edit, so after A starts, B is replaced by C. Finished then hands back
// the waiting edit as the next running one, or nothing when none waits, and Running turns false.
TEST(LiveRunQueue, OneRunAtATimeAndTheLatestWaitingEditWins) {
  TLiveRunQueue queue;
  const auto first = queue.Edited("A");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "A");
  EXPECT_TRUE(queue.Running());

  // Edits while A runs: only the newest waits, and A is no longer the latest.
  EXPECT_FALSE(queue.Edited("B"));
  EXPECT_FALSE(queue.Edited("C"));
  EXPECT_TRUE(queue.Waiting());
  // IsLatest holds only for the edit of the newest submitted text, so A's result, arriving after B
  // and C were typed, is known to be stale.
  EXPECT_FALSE(queue.IsLatest(*first));

  const auto next = queue.Finished();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "C");
  EXPECT_TRUE(queue.IsLatest(*next));
  EXPECT_FALSE(queue.Finished());
  EXPECT_FALSE(queue.Running());
}

TEST(LiveRunQueue, UnchangedTextStartsNothingUntilReset) {
  TLiveRunQueue queue;
  ASSERT_TRUE(queue.Edited("A"));
  queue.Finished();
  // The comparison is with the last submitted text even after its run finished, and a text equal
  // to it starts nothing.
  EXPECT_FALSE(queue.Edited("A"));  // the same project again

  // Going back to a text submitted before B is a new edit.
  ASSERT_TRUE(queue.Edited("B"));
  queue.Finished();
  EXPECT_TRUE(queue.Edited("A"));
  queue.Finished();

  // A refused edit or live switched off: the running job is stale, the
  // waiting one dropped, and the same text is analysed again.
  const auto running = queue.Edited("D");
  ASSERT_TRUE(running);
  EXPECT_FALSE(queue.Edited("E"));
  // Reset marks the running edit as not the latest, drops the waiting E and forgets the last text,
  // which is why D, the very text still running, starts again.
  queue.Reset();
  EXPECT_FALSE(queue.IsLatest(*running));
  EXPECT_FALSE(queue.Finished());  // E was dropped
  EXPECT_TRUE(queue.Edited("D"));
}

// std::to_string gives 141.4 the text "141.400000", yet the expected lines show 141.4, so the
// status line formats the number itself rather than echoing this text.
TPrintedValue value(double v) { return {std::to_string(v), v}; }

TBlockOutcome closedBlock(int number, int iterations, double moment, double momentDepth, double deflection,
                          double deflectionDepth) {
  TBlockOutcome block;
  block.number = number;
  block.solved = block.closed = true;
  block.iterations = iterations;
  block.unitSystem = 2;
  block.moment = TExtreme{value(moment), value(momentDepth)};
  block.deflection = TExtreme{value(deflection), value(deflectionDepth)};
  return block;
}

// Every block gets the run's unit system, and expectedBlocks is the block count so the run never
// reads as cut short. The envelope is the first block's alone, named block 1, so blocks must not
// be empty since front is read.
TRunResult performed(std::vector<TBlockOutcome> blocks, int unitSystem = 2) {
  TRunResult result;
  result.status = TRunStatus::Performed;
  for (TBlockOutcome& block : blocks) block.unitSystem = unitSystem;
  result.outcome.blocks = std::move(blocks);
  result.outcome.expectedBlocks = static_cast<int>(result.outcome.blocks.size());
  const TBlockOutcome& first = result.outcome.blocks.front();
  if (first.moment) result.outcome.moment = TEnvelopeEntry{*first.moment, 1, first.Name(), unitSystem};
  if (first.deflection) result.outcome.deflection = TEnvelopeEntry{*first.deflection, 1, first.Name(), unitSystem};
  return result;
}

TEST(LiveStatusLine, SaysInOneLineHowTheLatestAnalysisWent) {
  TRunResult notClosed = performed({closedBlock(1, 100, 1, 1, 1, 1)});
  notClosed.outcome.blocks[0].closed = false;
  TRunResult warned = performed({closedBlock(1, 7, 1, 1, 1, 1)});
  warned.outcome.blocks[0].warnings = {"MAXIMUM ALLOWABLE DEFLECTION\n EXCEEDED"};
  TRunResult stopped = performed({closedBlock(1, 0, 1, 1, 1, 1)});
  stopped.outcome.blocks[0].solved = false;
  stopped.outcome.blocks[0].errors = {"ERROR STOP -- STATIONS NOT IN ORDER"};
  // Block 2 is larger, but performed builds the envelope from block 1, so the line shows 20 kN-m
  // at 3 m and 10 mm at top. "At most 9 iterations" is the larger count of the two blocks.
  TRunResult staged = performed({closedBlock(1, 4, 20, 3, 0.01, 0), closedBlock(2, 9, 141.4, 6.25, 0.0534, 0)});
  staged.outcome.blocks[1].kind = TBlockKind::Stage;
  TRunResult stagedWarning = staged;
  stagedWarning.outcome.blocks[1].warnings = {"SOLUTION NOT CLOSED"};
  stagedWarning.outcome.blocks[1].closed = false;
  TRunResult cutShort = performed({closedBlock(1, 4, 20, 3, 0.01, 0)});
  cutShort.outcome.blocks[0].kind = TBlockKind::Stage;
  cutShort.outcome.expectedBlocks = 3;
  TRunResult refused;
  refused.status = TRunStatus::NotPerformed;
  refused.reason = "cannot load the engine library\n/x/Dorvik2015_DLL.so";

  // Unit system 2 prints kN-m and m, with deflection in mm (0.0534 m as 53.4 mm); system 1 prints
  // lb-in and in. A deflection at depth 0 reads "at top", and one iteration is singular.
  const struct {
    const char* name;
    TRunResult result;
    std::string line;
  } cases[] = {
      {"si", performed({closedBlock(1, 5, 141.4, 6.25, 0.0534, 0)}),
       "Live: closed in 5 iterations; moment 141.4 kN-m at 6.25 m; deflection 53.4 mm at top"},
      {"english", performed({closedBlock(1, 1, -2.5e6, 180, 1.234, 96)}, 1),
       "Live: closed in 1 iteration; moment -2.5e+06 lb-in at 180 in; deflection 1.234 in at 96 in"},
      {"blocks", staged,
       "Live: all 2 blocks closed, at most 9 iterations; moment 20 kN-m at 3 m; deflection 10 mm at top"},
      {"not closed", notClosed, "Live: not closed after 100 iterations"},
      {"warning", warned, "Live: MAXIMUM ALLOWABLE DEFLECTION EXCEEDED"},
      {"error", stopped, "Live: ERROR STOP -- STATIONS NOT IN ORDER"},
      {"block warning", stagedWarning, "Live: Stage 2: SOLUTION NOT CLOSED"},
      {"cut short", cutShort, "Live: only 1 of 3 blocks were analysed"},
      {"refused", refused, "Live: not analysed: cannot load the engine library /x/Dorvik2015_DLL.so"},
  };
  for (const auto& c : cases) EXPECT_EQ(LiveStatusLine(c.result), c.line) << c.name;
  // Line breaks, a newline in a warning or reason as much as a carriage return here, become single
  // spaces so the status stays on one line.
  EXPECT_EQ(LiveRefusedLine("End Node, 81 in row 1\ris greater than number of nodes defined, 80."),
            "Live: End Node, 81 in row 1 is greater than number of nodes defined, 80.");
}

// Looking at a huge project must not take the program's time away from the
// user: the looks space out with the cost of one, up to a limit.
TEST(LiveLookPace, LooksSpaceOutWhenTheProjectTextIsSlowToMake) {
  // The cases read as one rule. Text made in 5 ms or less gives no delay after an action and a 250
  // ms poll; above that both are ten times the cost, e.g. 40 ms gives 400. The poll never goes
  // below 250 (6 ms gives 60 and 250), 900 ms is held at 5000, and a NaN cost counts as a fast
  // one.
  const struct {
    double textMilliseconds;
    int afterAction, poll;
  } cases[] = {
      {0.05, 0, 250},    {5, 0, 250},       {6, 60, 250},           {40, 400, 400},
      {147, 1470, 1470}, {900, 5000, 5000}, {std::nan(""), 0, 250},
  };
  for (const auto& c : cases) {
    const TLiveLookPace pace = LiveLookPace(c.textMilliseconds);
    EXPECT_EQ(pace.afterAction, c.afterAction) << c.textMilliseconds;
    EXPECT_EQ(pace.poll, c.poll) << c.textMilliseconds;
  }
}

}  // namespace
}  // namespace dorvik
