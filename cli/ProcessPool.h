#pragma once
// Work spread over child processes. The engine keeps no state between calls
// but works in the current folder, so analyses run side by side only in
// separate processes, each in a folder of its own.
#include <cstddef>
#include <functional>
#include <string>

namespace dorvik::cli {

// Calls `work(i)` for every i from 0 to count - 1 in `jobs` child processes
// (each takes the next undone item when it is free) and hands each result to
// `deliver(i, result)` in the calling process, in the order the results
// arrive. `startWorker()` runs once in every child before its first item.
// An item whose child ended before delivering gets `lost(i, reason)`.
void runInProcesses(std::size_t count, int jobs, const std::function<void()>& startWorker,
                    const std::function<std::string(std::size_t)>& work,
                    const std::function<void(std::size_t, std::string)>& deliver,
                    const std::function<void(std::size_t, const std::string&)>& lost);

// The number of processors this process may use (at least 1).
int availableProcessors();

}  // namespace dorvik::cli
