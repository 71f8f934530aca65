/*
 * Searches a bracket of increment counts for the shortest passing wall. It first samples the
 * bracket, then narrows the gap between the last failing and first passing count one batch at a
 * time. It falls back to analysing every count when no sample passes or a pass lies below a fail.
 * CachedEvaluator records every answer in result.analysed and asks the evaluator about each count
 * only once.
 */
#include "cli/EmbedSearch.h"

#include <algorithm>
#include <stdexcept>

namespace dorvik::cli {
namespace {

class CachedEvaluator {
 public:
  CachedEvaluator(const EmbedEvaluator& evaluate, EmbedSearchResult& result) : evaluate_(evaluate), result_(result) {}

  // The counts are sorted and duplicates are removed. Counts already analysed are dropped, and the
  // evaluator must answer once for each count that remains.
  void analyse(std::vector<int> counts) {
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    std::vector<int> fresh;
    for (int n : counts)
      if (!result_.analysed.count(n)) fresh.push_back(n);
    if (fresh.empty()) return;
    const std::vector<bool> passes = evaluate_(fresh);
    if (passes.size() != fresh.size()) throw std::logic_error("the evaluator answered for a different number of walls");
    for (std::size_t i = 0; i < fresh.size(); ++i) result_.analysed[fresh[i]] = passes[i];
  }

 private:
  const EmbedEvaluator& evaluate_;
  EmbedSearchResult& result_;
};

// Up to `count` counts spread evenly strictly between a and b.
std::vector<int> between(int a, int b, int count) {
  std::vector<int> points;
  const int gap = b - a - 1;
  if (gap <= 0) return points;
  const int n = std::min(count, gap);
  for (int i = 1; i <= n; ++i) points.push_back(a + static_cast<int>((static_cast<long long>(i) * (b - a)) / (n + 1)));
  return points;
}

// Walks the counts upward. Once a pass has been seen, any later fail makes the result
// non-monotonic.
bool isMonotonic(const std::map<int, bool>& analysed) {
  bool passed = false;
  for (const auto& [n, passes] : analysed) {
    if (passed && !passes) return false;
    passed = passed || passes;
  }
  return true;
}

}  // namespace

EmbedSearchResult findShortestPassing(int from, int to, int batch, const EmbedEvaluator& evaluate) {
  EmbedSearchResult result;
  if (from > to) return result;
  batch = std::max(1, batch);
  CachedEvaluator cache(evaluate, result);

  std::vector<int> samples = between(from, to, batch);
  samples.push_back(from);
  samples.push_back(to);
  cache.analyse(samples);

  const auto scan = [&] {
    std::vector<int> all;
    for (int n = from; n <= to; ++n) all.push_back(n);
    cache.analyse(all);
    result.scanned = true;
    for (const auto& [n, passes] : result.analysed)
      if (passes) {
        result.shortest = n;
        break;
      }
  };

  const auto firstPass =
      std::find_if(result.analysed.begin(), result.analysed.end(), [](const auto& entry) { return entry.second; });
  if (firstPass == result.analysed.end() || !isMonotonic(result.analysed)) {
    scan();
    result.monotonic = isMonotonic(result.analysed);
    return result;
  }
  int passing = firstPass->first;
  // The shortest count of the bracket passes, so no narrowing is needed.
  if (passing == from) {
    result.shortest = from;
    return result;
  }
  // firstPass cannot be the first entry, because `from` is the smallest count analysed and it did
  // not pass, so a failing count lies just below.
  int failing = std::prev(firstPass)->first;
  while (passing - failing > 1) {
    cache.analyse(between(failing, passing, batch));
    if (!isMonotonic(result.analysed)) {
      scan();
      result.monotonic = false;
      return result;
    }
    // Moves upward through the newly analysed counts between the bounds. Each fail raises
    // `failing` and the first pass lowers `passing`, until the two are one apart.
    for (auto it = result.analysed.find(failing); it != result.analysed.end() && it->first <= passing; ++it) {
      if (it->second) {
        passing = it->first;
        break;
      }
      failing = it->first;
    }
  }
  result.shortest = passing;
  return result;
}

}  // namespace dorvik::cli
