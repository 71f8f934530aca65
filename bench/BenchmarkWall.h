#pragma once
// The wall the benchmarks analyse: 300 increments, a user-specified earth
// pressure that pushes it far into the soft range of its soil, and 60
// external p-y curve sets of 17 points below the excavation, so that the
// iteration on the curves needs many passes.
#include <string>

namespace dorvik {
struct WallModel;
}

namespace dorvik::bench {

inline constexpr int kIncrementCount = 300;
inline constexpr int kCurveSetCount = 60;
inline constexpr int kCurvePointCount = 17;

// The project data file of the wall (generic units, CR LF).
std::string benchmarkProjectText();

// A 15 m wall of 300 increments in 10 layers of all soil kinds but rock,
// with a uniform surcharge and a point, a line and a strip surcharge,
// excavated in kStageCount stages; earth pressure and p-y curves generated
// from the soil layers (SI units, CR LF).
inline constexpr int kStageCount = 5;
std::string stagedProjectText();

// The same wall as station data for the solver alone, with `incrementCount`
// increments (the curve sets spread over the part below the excavation).
void buildBenchmarkWall(WallModel& wall, int incrementCount);

}  // namespace dorvik::bench
