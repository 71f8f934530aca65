#pragma once
// Apparent-pressure trapezoid of an anchored wall: the pressure rises
// linearly from the surface to the peak p at depth a, stays at p down to
// depth c and falls linearly over the depth b below c. Its area over the
// free height H is 1.3 times the active force FSUM above the excavation
// level (for one support exactly; for several supports the peak divides by
// H - (a + b)/3).
namespace dorvik {

struct TrapezoidShape {
  double a = 0, b = 0, c = 0;  // depths of the rise, fall length, end of the plateau
  double peak = 0;             // p
  double pressureAt(double depth) const;
};

// `supportCount` supports, the first at `topDepth` and the last at
// `bottomDepth`. Stops the block (ErrorStop) when the free height is zero,
// when there is no support, or when a single support lies at or below the
// excavation level.
TrapezoidShape anchoredWallTrapezoid(double freeHeight, double activeForce, int supportCount, double topDepth,
                                     double bottomDepth);

}  // namespace dorvik
