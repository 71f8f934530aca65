#pragma once
// Equivalent depth of the top of a layer in a layered profile: the depth at
// which the ultimate resistance of the layer's own soil, integrated from the
// surface down, equals `resistanceAbove`, the resistance of all layers above
// it. Every function returns a finite, non-negative depth; where the soil has
// no resistance to match (no cohesion, no friction, no weight) the depth is
// the crossover depth xr of its formula, or 0.
namespace dorvik {

// Soft clay and stiff clay without free water: `crossover` is xr of the
// criterion (6 c B / (0.5 c + B g) for both).
double clayEquivalentDepth(double cohesion, double unitWeight, double width, double resistanceAbove, double crossover);
double clayCrossoverDepth(double cohesion, double unitWeight, double width);

// Stiff clay with free water, with the average cohesion `averageCohesion`.
double wetStiffClayEquivalentDepth(double cohesion, double averageCohesion, double unitWeight, double width,
                                   double resistanceAbove);

// Sand (`pi` is the value the sand criterion uses) and silt. `curveDepth` is
// the side's depth of the layer's first curve.
double sandEquivalentDepth(double frictionAngle, double unitWeight, double width, double resistanceAbove,
                           double curveDepth, double pi);
double siltEquivalentDepth(double cohesion, double frictionAngle, double unitWeight, double width,
                           double resistanceAbove, double curveDepth, double pi);

// Residual factor of the stiff clay with free water: 1.225 sqrt(As) - 0.75 As - 0.411.
double wetStiffClayResidualFactor(double as);

}  // namespace dorvik
