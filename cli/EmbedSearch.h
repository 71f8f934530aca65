#pragma once
// The search for the shortest passing wall: over whole increment counts of a
// bracket, with an evaluator that analyses a batch of counts side by side.
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dorvik::cli {

// Whether each of the counts passes, in the order given.
using EmbedEvaluator = std::function<std::vector<bool>(const std::vector<int>& increments)>;

struct EmbedSearchResult {
  std::optional<int> shortest;  // the shortest passing count of the bracket, if any
  bool scanned = false;         // every count of the bracket was analysed
  bool monotonic = true;        // no passing count lies below a failing one among those analysed
  std::map<int, bool> analysed;
};

// Samples the bracket [from, to] at `batch` + 2 counts (both ends included).
// When the samples pass from some count on, it narrows the step from the
// last failing to the first passing sample, `batch` counts at a time
// (bisection for a batch of 1), down to one increment. When a pass lies
// below a fail, or no sample passes, every count of the bracket is analysed
// and the first passing one is the answer. The answer's shorter neighbour
// is always among the counts analysed.
EmbedSearchResult findShortestPassing(int from, int to, int batch, const EmbedEvaluator& evaluate);

}  // namespace dorvik::cli
