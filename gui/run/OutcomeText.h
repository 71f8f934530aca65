#pragma once
// The outcome of a run as plain text for a reader: values in engineering
// form with four significant digits and their units. Used by `dorvik run`
// and by the program's results summary.
#include <string>

#include "gui/run/RunOutcome.h"

namespace dorvik {

// "141.4", "6.25", "-0.01234", "1.5e-05": at most four significant digits.
std::string EngineeringText(double value);

// Per block its state, warnings, errors, largest values and tieback forces,
// then the envelope when the run has more than one block. Lines end with
// "\n"; every line begins with `indent`.
std::string OutcomeText(const TRunOutcome& outcome, const std::string& indent = "");

// One line per block that did not close, has warnings or stopped, with its
// messages; empty for a clean run.
std::string OutcomeProblemsText(const TRunOutcome& outcome);

}  // namespace dorvik
