#pragma once
// Variants of a project for design studies: a longer or shorter wall, a
// stiffer section, a deeper excavation, a heavier surcharge, a stronger or
// weaker soil. Each variation changes the data of one problem block (the
// project, or one stage of a staged project) in place.
//
//   checkVariable(project, VariedInput::Phi);          // VariationRefused if no sand or silt layer
//   applyVariation(project, VariedInput::Phi, 2.0);    // every friction angle + 2 degrees
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/project/ProgramData.h"

namespace dorvik {

enum class VariedInput {
  Length,      // wall length in the project's length unit (in or m)
  EI,          // factor on every EI value
  FreeHeight,  // free height (excavation depth), project length unit
  Surcharge,   // uniform surface pressure, F/L^2 of the project
  Phi,         // degrees added to every sand and silt friction angle
  Cohesion,    // factor on every cohesive strength
  K,           // factor on every layer's k
};

// The name used on the command line ("length", "ei", "free-height",
// "surcharge", "phi", "cohesion", "k"), and back.
std::string_view variedInputName(VariedInput input);
std::optional<VariedInput> variedInputNamed(std::string_view name);
// The names, comma separated, for messages.
std::string variedInputNames();

// The project cannot be varied as asked (nothing the input applies to, or a
// value that cannot stand for it); raised before any analysis.
class VariationRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// This variant cannot be analysed as it stands (a load below the new tip,
// say); the study reports it as an error case and goes on.
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The wall length, IncrementCount x IncrementLength.
double wallLength(const TProgramData& project);

// Raises VariationRefused when `input` has nothing to act on in the block.
void checkVariable(const TProgramData& project, VariedInput input);

// Raises VariationRefused when `value` cannot stand for `input` in this
// project whatever the other inputs (a factor that is not positive, a length
// that is no whole number of increments, ...).
void checkValue(const TProgramData& project, VariedInput input, double value);

// Changes the block. A length keeps the increment length: the increment
// count follows, the last wall-stiffness row ends at the new tip, and the
// deepest soil layer of each soil table is extended or cut by the change in
// length (when cut inside the layer, its bottom values are interpolated so
// the soil above the tip is unchanged). Raises VariantError when the other
// inputs do not fit the varied block.
void applyVariation(TProgramData& project, VariedInput input, double value);

// The variation as the user's own edit of the open project: applied to every
// problem block that has something for it to act on (each stage of a staged
// project in turn, through its stage file as switching stages does), the
// current stage loaded again and the project marked modified. Raises
// VariationRefused when no block has anything for it, and VariationRefused
// or VariantError, before any block is changed, when a block cannot take it.
void applyVariationToProject(TProgramData& project, VariedInput input, double value);

}  // namespace dorvik
