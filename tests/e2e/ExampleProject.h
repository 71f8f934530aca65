#pragma once
// A test-side reader of the project data files used by the end-to-end
// checks: the records of walls with restraints, stiffness rows, concentrated
// loads, springs, tiebacks, user-specified pressure and external p-y curves,
// for single, long-term and staged projects. It shares no code with the engine.
#include <string>
#include <vector>

namespace e2e {

struct Restraint {
  int caseCode;
  int node;
  double deflection, slope;
};
struct StiffnessRow {
  int from, to, mode;
  double ei;
};
struct LoadRow {
  int mode, from, to;
  double lateral, moment, axial;
};
struct SpringRow {
  int from, to, mode;
  double lateral, rotational;
};
struct Tieback {
  double depth, area, modulus, unbondedLength, angle, spacing, prestress;
};
struct PressurePoint {
  double depth, load;
};
struct CurveSet {
  int node;
  double pMultiplier, yMultiplier;
  std::vector<double> y, p;
};

struct ProjectBlock {
  std::string title;
  int units = 0, earthPressureCode = 0, pyCode = 0, stageCount = 1;
  int incrementCount = 0;
  double incrementLength = 0, maxDeflection = 0, closureTolerance = 0, freeHeight = 0, activeWidth = 0;
  std::vector<Restraint> restraints;
  std::vector<StiffnessRow> stiffness;
  std::vector<LoadRow> loads;
  std::vector<SpringRow> springs;
  std::vector<Tieback> tiebacks;
  std::vector<PressurePoint> pressure;
  std::vector<CurveSet> curves;
};

// Reads the blocks of a project data file; throws std::runtime_error for a
// record this reader does not handle.
std::vector<ProjectBlock> readExampleProject(const std::string& path);

}  // namespace e2e
