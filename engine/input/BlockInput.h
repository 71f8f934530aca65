#pragma once
// Reading and echoing one problem block of the project data file, after its
// title and header records: control values, restraints, stiffness, loads,
// springs, tiebacks, p-y modification rows, earth pressure, soil block,
// curve sets and moment-EI sets. Stops are thrown as ErrorStop.
#include <array>
#include <istream>
#include <string>
#include <string_view>

#include "engine/run/RunState.h"

namespace dorvik {

// Checks the header counts and reads the rest of the block up to the
// moment-EI sets, writing the input echo and the block's earth-pressure and
// curve parts of the plot data file.
void readBlockInput(RunState& state);

// Earth pressure: the records R10 and R11, the earth-pressure step and its
// read-back, the plotted points and the loads on Q.
void readEarthPressure(RunState& state);
// Reads the scratch file of the earth-pressure step from `in`, or from the
// text it holds: widths, echo, lastNetPressure, net loads per station.
void readBackEarthPressure(RunState& state, std::istream& in);
void readBackEarthPressure(RunState& state, std::string_view fileText);
// Net loads of the earth-pressure table onto Q.
void applyEarthPressureLoads(RunState& state);

// p-y curve sets by pyCurveMode and externalCurveCount.
void readCurves(RunState& state);
// Reads the scratch file of the curve step from `in`, or from the text it
// holds (after the external sets have been read from R12 when there are any).
void readBackCurves(RunState& state, std::istream& in);
void readBackCurves(RunState& state, std::string_view fileText);

// Echo helpers.
std::string rowEcho(int kind, int firstStation, int lastStation, int flag, const std::array<double, 6>& values);
void writePressureHeading(RunState& state);

}  // namespace dorvik
