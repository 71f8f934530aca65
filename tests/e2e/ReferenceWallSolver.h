#pragma once
// An independent solution of a wall block for the end-to-end checks: the
// station values are built from the project records, the difference
// equations of every station are assembled into one full matrix (restraints
// replace or combine rows) and solved by Gaussian elimination with partial
// pivoting; the piecewise-linear p-y curves are linearised at the current
// deflections and the solve is repeated until the deflections no longer
// change. Nothing here is shared with the engine.
#include <vector>

#include "ExampleProject.h"

namespace e2e {

struct ReferenceSolution {
  int incrementCount = 0;
  double incrementLength = 0;
  std::vector<double> deflection;              // stations 0 to n + 1
  std::vector<double> moment;                  // stations 0 to n + 1
  std::vector<double> shear;                   // stations 0 to n + 1
  std::vector<double> tiebackHorizontalForce;  // per tieback row, per station
  std::vector<double> tiebackForce;            // per tieback
  int iterations = 0;
};

ReferenceSolution solveReference(const ProjectBlock& block);

// Solves the dense system a x = b in place by Gaussian elimination with
// partial pivoting; throws std::runtime_error for a singular matrix.
std::vector<double> solveDense(std::vector<std::vector<double>> a, std::vector<double> b);

}  // namespace e2e
