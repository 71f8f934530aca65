/*
 * Computes a reference finite-difference solution of a laterally loaded beam-column wall from a
 * ProjectBlock. Stiffness, loads and springs are spread over stations, and tiebacks and a
 * depth–pressure table are added. The p-y curve sets are then linearised at the current
 * deflections, the banded equations are solved densely, and this repeats until the deflections
 * stop changing. Moment and shear follow from finite differences of the settled deflections.
 * Tieback forces are then recovered from the deflection at each tieback station.
 */
#include "ReferenceWallSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace e2e {
namespace {

constexpr double kPi = 3.1415998935699463;  // the single-precision 3.1416 the program uses

// Values per station from -3 to n + 3.
struct Stations {
  // Holds n + 7 entries for stations -3..n+3; indexing goes through at(), so a station outside
  // that range throws std::out_of_range rather than reading past the vector.
  explicit Stations(int n) : n(n), values(static_cast<std::size_t>(n) + 7, 0.0) {}
  double& operator[](int s) { return values.at(static_cast<std::size_t>(s + 3)); }
  double operator[](int s) const { return values.at(static_cast<std::size_t>(s + 3)); }
  int n;
  std::vector<double> values;
};

// std::lround rounds halves away from zero, e.g. 2.5 gives 3 and -2.5 gives -3.
long roundHalfAway(double v) { return std::lround(v); }

// Adds a value varying linearly from u at station a to z at station b; the
// end stations keep half of their share so that adjacent ranges add up.
void addRange(Stations& array, int a, int b, double u, double z) {
  if (b < a) throw std::runtime_error("range out of order");
  // A single-station range takes the whole value u, with no halving.
  if (a == b) {
    array[a] += u;
    return;
  }
  // Example: a=0, b=2, u=z=4 adds 4 to stations 0..2, and the two subtractions leave 2, 4, 2. A
  // following range 2..4 adds its own 2 at station 2, giving 4 there.
  for (int j = a; j <= b; ++j) array[j] += u + (z - u) * (j - a) / double(b - a);
  array[a] -= u / 2;
  array[b] -= z / 2;
}

// Applies rows of mode 1 (constant) or 2 (interpolate to the next row's end).
struct RangeRow {
  int from, to, mode;
  double value;
};
// A mode-2 row opens an interpolation at its `from` station and value, and the next row of any
// mode closes it at that row's `to` station and value. If that closing row is itself mode 2, a new
// interpolation opens at its `to` station.
void distribute(Stations& array, const std::vector<RangeRow>& rows) {
  bool pending = false;
  int pendingStation = 0;
  double pendingValue = 0;
  for (const RangeRow& row : rows) {
    const bool interpolate = row.mode == 2;
    if (!pending) {
      if (interpolate) {
        pending = true;
        pendingStation = row.from;
        pendingValue = row.value;
      } else {
        addRange(array, row.from, row.to, row.value, row.value);
      }
    } else {
      addRange(array, pendingStation, row.to, pendingValue, row.value);
      pending = interpolate;
      pendingStation = row.to;
      pendingValue = row.value;
    }
  }
}

struct Curve {
  int station;
  bool continued;
  std::vector<double> y, p;  // p as force per station
};

// The straight line through the curve segment that holds w (the end segments
// extended): p(w) = intercept - stiffness w.
void lineariseAt(const Curve& c, double w, double& stiffness, double& intercept) {
  // Requires at least two points with ascending y. hi ends at the first point at or beyond w, or
  // at the last point, so deflections outside the curve extend its end segments.
  std::size_t hi = 1;
  while (hi + 1 < c.y.size() && w > c.y[hi]) ++hi;
  const double dy = c.y[hi] - c.y[hi - 1];
  if (dy == 0) {
    stiffness = intercept = 0;
    return;
  }
  // Stiffness is the negated slope, and the intercept makes the line pass through (y[hi-1],
  // p[hi-1]).
  stiffness = -(c.p[hi] - c.p[hi - 1]) / dy;
  intercept = c.p[hi - 1] + stiffness * c.y[hi - 1];
}

void addCurveShare(const Curve& s, const Curve& k, int j, double phi, const Stations& w, double weight, Stations& q,
                   Stations& spring) {
  double ss, is, sk, ik;
  lineariseAt(s, w[j], ss, is);
  lineariseAt(k, w[j], sk, ik);
  // The two sets' intercepts go into the load and their stiffnesses into the spring, each
  // interpolated by phi (0 at set s, 1 at set k) and scaled by weight.
  q[j] += weight * ((ik - is) * phi + is);
  spring[j] += weight * ((sk - ss) * phi + ss);
}

// Soil springs at the current deflections: continued sets are joined to the
// next set by linear interpolation; each range's end stations take half.
void applyCurves(const std::vector<Curve>& curves, int n, const Stations& w, Stations& q, Stations& spring) {
  // s marks the set that opens the current range. A non-continued set that follows no continued
  // set acts alone at its own station.
  bool previousContinued = false;
  std::size_t s = 0;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    if (!previousContinued) {
      s = k;
      if (curves[k].continued) {
        previousContinued = true;
        continue;
      }
    }
    const int first = curves[s].station, last = curves[k].station;
    const int den = last - first;
    if (den < 0) throw std::runtime_error("curve stations out of order");
    // Two continued sets at the same station contribute nothing. A lone set adds its share only
    // when its station is within 0..n.
    if (den == 0) {
      if (k != s) continue;
      if (first <= n) addCurveShare(curves[s], curves[k], first, 0.0, w, 1.0, q, spring);
    } else if (first < n) {
      const int end = std::min(last, n);
      for (int j = first; j <= end; ++j)
        addCurveShare(curves[s], curves[k], j, double(j - first) / den, w, 1.0, q, spring);
      addCurveShare(curves[s], curves[k], first, 0.0, w, -0.5, q, spring);
      addCurveShare(curves[s], curves[k], end, double(end - first) / den, w, -0.5, q, spring);
    }
    if (curves[k].continued) s = k;
    previousContinued = curves[k].continued;
  }
}

}  // namespace

// Gaussian elimination with partial pivoting on copies of a and b. It throws std::runtime_error
// when the best pivot of a column is exactly zero.
std::vector<double> solveDense(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (a[pivot][col] == 0) throw std::runtime_error("singular matrix");
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const double factor = a[r][col] / a[col][col];
      if (factor == 0) continue;
      for (std::size_t c = col; c < n; ++c) a[r][c] -= factor * a[col][c];
      b[r] -= factor * b[col];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double sum = b[i];
    for (std::size_t c = i + 1; c < n; ++c) sum -= a[i][c] * x[c];
    x[i] = sum / a[i][i];
  }
  return x;
}

ReferenceSolution solveReference(const ProjectBlock& block) {
  const int n = block.incrementCount;
  const double h = block.incrementLength;
  const bool english = block.units == 1;
  Stations ei(n), q(n), s(n), r(n);

  std::vector<RangeRow> rows;
  for (const auto& row : block.stiffness) rows.push_back({row.from, row.to, row.mode, row.ei});
  distribute(ei, rows);
  rows.clear();
  for (const auto& row : block.loads) {
    if (row.moment != 0 || row.axial != 0)
      throw std::runtime_error("concentrated moments and axial loads are not handled here");
    rows.push_back({row.from, row.to, row.mode, row.lateral});
  }
  distribute(q, rows);
  rows.clear();
  std::vector<RangeRow> rotational;
  for (const auto& row : block.springs) {
    rows.push_back({row.from, row.to, row.mode, row.lateral});
    rotational.push_back({row.from, row.to, row.mode, row.rotational});
  }
  distribute(s, rows);
  distribute(r, rotational);

  struct TiebackSpring {
    int station;
    double load, stiffness, cosine, spacing;
  };
  std::vector<TiebackSpring> tiebacks;
  for (const Tieback& t : block.tiebacks) {
    // Each tieback adds a prestress load and an axial spring, reduced to the horizontal through
    // cosine and to the active width over the tieback spacing.
    const double cosine = std::cos(t.angle * kPi / 180);
    const double b = block.activeWidth;
    TiebackSpring spring;
    spring.cosine = cosine;
    spring.spacing = t.spacing;
    if (english) {
      // In English units the depth and unbonded length are multiplied by 12 before use with h and
      // the modulus, and the spacing ratio carries the same factor.
      spring.station = static_cast<int>(roundHalfAway(t.depth * 12 / h));
      spring.stiffness = t.area * t.modulus * cosine / ((12 * t.spacing / b) * (12 * t.unbondedLength));
      spring.load = -(b / (12 * t.spacing)) * cosine * t.prestress;
    } else {
      spring.station = static_cast<int>(roundHalfAway(t.depth / h));
      spring.stiffness = t.area * t.modulus * cosine / ((t.spacing / b) * t.unbondedLength);
      spring.load = -(b / t.spacing) * cosine * t.prestress;
    }
    q[spring.station] += spring.load;
    s[spring.station] += spring.stiffness;
    tiebacks.push_back(spring);
  }

  if (!block.pressure.empty()) {
    const auto& points = block.pressure;
    // Loads go to stations 1..m-1, where m-1 is the station nearest the last point's depth.
    // Station 0 never receives pressure.
    const long m = roundHalfAway(points.back().depth / h) + 1;
    double load = 0;
    for (int j = 1; j <= m - 1; ++j) {
      const double d = j * h;
      std::size_t k = 0;
      while (k < points.size() && points[k].depth < d) ++k;
      // Past the last point the previous station's load is added again.
      if (k == points.size()) {
        // deeper than the last point: the previous station's load again
      } else if (k == 0) {
        // Above the first point a station is loaded only if its depth equals that point's depth
        // exactly.
        load = points[0].depth == d ? points[0].load * h : 0.0;
      } else {
        const auto& a = points[k - 1];
        const auto& b = points[k];
        // Example: points (0,0) and (2,12) with h=0.2 give station 5 (d=1) a load of
        // 0.2*(0+12*0.5)=1.2.
        load = h * (a.load + (b.load - a.load) * (d - a.depth) / (b.depth - a.depth));
      }
      q[j] += load;
    }
  }

  std::vector<Curve> curves;
  for (const CurveSet& set : block.curves) {
    // A set at or below the free height is marked continued, so applyCurves interpolates it
    // towards the next set.
    Curve c{set.node, set.node * h >= block.freeHeight, {}, {}};
    for (std::size_t i = 0; i < set.y.size(); ++i) {
      c.y.push_back(set.y[i] * set.yMultiplier);
      c.p.push_back(set.p[i] * set.pMultiplier * h);
    }
    curves.push_back(c);
  }

  // Unknowns W(-1) to W(n+1); W(-3), W(-2), W(n+2), W(n+3) are zero.
  const int unknowns = n + 3;
  // Maps stations -1..n+1 onto matrix rows and columns 0..n+2.
  auto index = [](int station) { return static_cast<std::size_t>(station + 1); };
  Stations w(n);
  ReferenceSolution solution;
  for (int iteration = 1;; ++iteration) {
    if (iteration > 500) throw std::runtime_error("the reference iteration does not settle");
    // Each iteration starts from the fixed loads and springs and adds the curves linearised at the
    // latest deflections.
    Stations qSoil = q, sSoil = s;
    applyCurves(curves, n, w, qSoil, sSoil);

    std::vector<std::vector<double>> a(static_cast<std::size_t>(unknowns),
                                       std::vector<double>(static_cast<std::size_t>(unknowns), 0.0));
    std::vector<double> rhs(static_cast<std::size_t>(unknowns), 0.0);
    // Each row holds the five-point difference equation of station j. Terms that fall on stations
    // -3, -2, n+2 or n+3 are dropped because those deflections are taken as zero.
    for (int j = -1; j <= n + 1; ++j) {
      auto side = [&](int i) { return r[i] * h / 4; };  // no axial load here
      const double coefficients[5] = {
          ei[j - 1] - side(j - 1), -2 * (ei[j - 1] + ei[j]),
          4 * ei[j] + ei[j - 1] + ei[j + 1] + h * h * h * sSoil[j] + side(j - 1) + side(j + 1),
          -2 * (ei[j] + ei[j + 1]), ei[j + 1] - side(j + 1)};
      for (int c = 0; c < 5; ++c) {
        const int station = j - 2 + c;
        if (station >= -1 && station <= n + 1) a[index(j)][index(station)] += coefficients[c];
      }
      rhs[index(j)] = h * h * h * qSoil[j];
    }
    for (const Restraint& row : block.restraints) {
      const int at = row.node;
      // caseCode 1 fixes only the deflection, 2 only the slope, and 3 or more both. The slope is
      // stated as the central difference W(at+1)-W(at-1)=2h·slope.
      if (row.caseCode >= 2) {
        // The unknown restraining couple is eliminated by adding the
        // equations on either side; the row before states the slope.
        for (int c = 0; c < unknowns; ++c) a[index(at + 1)][c] += a[index(at - 1)][c];
        rhs[index(at + 1)] += rhs[index(at - 1)];
        std::fill(a[index(at - 1)].begin(), a[index(at - 1)].end(), 0.0);
        a[index(at - 1)][index(at + 1)] = 1;
        a[index(at - 1)][index(at - 1)] = -1;
        rhs[index(at - 1)] = 2 * h * row.slope;
      }
      if (row.caseCode != 2) {
        std::fill(a[index(at)].begin(), a[index(at)].end(), 0.0);
        a[index(at)][index(at)] = 1;
        rhs[index(at)] = row.deflection;
      }
    }
    const std::vector<double> x = solveDense(a, rhs);
    double change = 0, size = 0;
    for (int j = -1; j <= n + 1; ++j) {
      change = std::max(change, std::fabs(x[index(j)] - w[j]));
      size = std::max(size, std::fabs(x[index(j)]));
      w[j] = x[index(j)];
    }
    // The relative test settles when no station moved by more than 1e-14 times one plus the
    // largest deflection. The iteration count is recorded at that point.
    if (change <= 1e-14 * (1 + size)) {
      solution.iterations = iteration;
      break;
    }
  }

  // Linear extrapolation past both ends feeds the moment at stations -1 and n+1, which would
  // otherwise see zero deflections.
  w[-2] = 2 * w[-1] - w[0];
  w[n + 2] = 2 * w[n + 1] - w[n];
  Stations moment(n);
  // Moment is EI times the second difference of deflection over h². Shear below is the central
  // difference of moment.
  for (int j = 0; j <= n + 2; ++j) moment[j] = ei[j] * (w[j - 1] - 2 * w[j] + w[j + 1]) / (h * h);
  solution.incrementCount = n;
  solution.incrementLength = h;
  for (int j = 0; j <= n + 1; ++j) {
    solution.deflection.push_back(w[j]);
    solution.moment.push_back(moment[j]);
    solution.shear.push_back((moment[j + 1] - moment[j - 1]) / (2 * h));
  }
  for (const TiebackSpring& t : tiebacks) {
    // The spring's load less its stiffness times the deflection gives the horizontal force per
    // active width. The line after it returns that force to the tieback's axis and spacing.
    const double horizontal = t.load - w[t.station] * t.stiffness;
    solution.tiebackHorizontalForce.push_back(horizontal);
    solution.tiebackForce.push_back(horizontal / t.cosine * t.spacing / block.activeWidth * (english ? 12 : 1));
  }
  return solution;
}

}  // namespace e2e
