/*
 * Gives the hover tip of a table column from its header text. The captions are folded into one key
 * and looked up in a fixed table of tips, and link columns are kept apart by a "link:" prefix on
 * their key. Keys are lower case and single-spaced, so the layout of the header lines does not
 * split entries. A header without an entry gets an empty tip. The tip does not depend on the unit
 * system: texts that carry units name the English and the SI units side by side. Several spellings
 * of one input, such as "unit weight" and "total unit wt", carry the same text.
 */
#include "gui/tables/ColumnTips.h"

#include <cctype>
#include <map>

#include "gui/tables/Column.h"

namespace dorvik {
namespace {

// The header lines as one lower-case line, blanks collapsed, without the
// trailing comma that announces the unit.
std::string headerKey(const TColumn& column) {
  // Blanks at the start and runs of blanks collapse to one space; e.g. captions {"Total  Unit",
  // "Weight,"} build "total unit weight, " and, once the trailing blank and comma are stripped,
  // give "total unit weight".
  std::string key;
  for (const std::string& line : column.Captions) {
    for (char c : line) {
      const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
      if (blank && (key.empty() || key.back() == ' ')) continue;
      // Characters go through unsigned char, so bytes above 127 reach isspace and tolower as the C
      // library requires.
      key += blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A blank joins the lines, so the last word of one line does not run into the first word of
    // the next.
    if (!key.empty() && key.back() != ' ') key += ' ';
  }
  while (!key.empty() && (key.back() == ' ' || key.back() == ',')) key.pop_back();
  // A link column with the same caption as a value column finds its own "link:" entry instead; one
  // whose caption folds to nothing matches the bare "link:" entry.
  return column.Kind() == ckLink ? "link:" + key : key;
}

// Built once, on the first call, as a function-local static, and shared by every lookup after
// that; the map matches only whole keys, never prefixes.
const std::map<std::string, std::string>& tips() {
  // Keys must be written in the form headerKey produces (lower case, single blanks, no trailing
  // blank or comma), or they never match. Other punctuation stays part of the key, as the inner
  // comma in "distance, x" or the symbols in "krm *" and "rqd %".
  static const std::map<std::string, std::string> table = {
      // Nodes and lines of values along the wall.
      {"from node no. (start)", "First node of the line (0 at the top of the wall, n at the tip)."},
      {"to node no. (end)", "Last node of the line, not above the start node (n at the tip)."},
      {"nodal no.", "Node where the value is specified (0 at the top of the wall, n at the tip)."},
      {"nodal #", "Node of the curve set (0 at the top of the wall, n at the tip)."},
      {"node #", "Node of the curve set (0 at the top of the wall, n at the tip)."},
      {"constant or interpolate?",
       "Constant: the value holds for every node from start to end.\n"
       "Interpolate: linear from this line's start node to the end node of the next line."},
      {"case", "Whether the deflection or the slope of the wall is fixed at the node."},
      // The wall.
      {"flexural stiffness (ei)",
       "EI: bending stiffness of one wall unit (lbs-in\u00B2 or kN-m\u00B2).\n"
       "Sheet piles about 1E9 to 2E10 lbs-in\u00B2 per foot of wall (1E4 to 2E5 kN-m\u00B2 per metre)."},
      {"deflection", "y: lateral deflection fixed at the node (in or m); 0 for a held node."},
      {"slope", "S: slope of the wall fixed at the node (radians, no unit); 0 for a clamped node."},
      {"bending moment", "M: bending moment of a point of the moment-EI curve (lbs-in or kN-m), rising."},
      {"flexural rigidity",
       "EI: bending stiffness at that moment (lbs-in\u00B2 or kN-m\u00B2), falling as the section cracks."},
      {"link:", "Opens the moment-EI curve of the section."},
      // Loads and springs.
      {"lateral load", "P: lateral load at the node (lbs or kN), positive towards the excavation."},
      {"moment", "M: moment at the node (lbs-in or kN-m), positive clockwise."},
      {"axial load", "Q: axial load at the node (lbs or kN), positive in compression."},
      {"lateral spring stiffness",
       "Ks: lateral spring stiffness at the node (lbs/in or kN/m).\nTypical 1E3 to 1E6 lbs/in (2E2 to 2E5 kN/m)."},
      {"rotational spr. stiff.", "Kr: rotational spring stiffness at the node (lbs-in/rad or kN-m/rad); 0 for none."},
      {"tip load", "Tip resistance: load of the tip-load curve at this depth (lbs/in or kN/m)."},
      {"load types",
       "Point load (lbs or kN), line load along the wall (lbs/in or kN/m)\nor strip load (lbs/in\u00B2 or "
       "kN/m\u00B2)."},
      {"load magnitude",
       "Q: magnitude in the unit of the load type (see the notes above the table).\nTraffic about 1.7 lbs/in\u00B2 "
       "(250 psf, 12 kN/m\u00B2) as a strip load."},
      {"distance, x", "X: distance from the wall to the load (in or mm); for a strip load to the middle of the strip."},
      {"width of strip load, w", "W: width of a strip load (in or mm); not used for point and line loads."},
      {"depth measured from the top of the wall",
       "z: depth of the pressure point below the top of the wall (ft or m), increasing down the table."},
      {"lateral distributed line load", "p: earth pressure times the width Wa at that depth (lbs/ft or kN/m)."},
      // Tiebacks.
      {"depth from top of wall",
       "Depth of the tieback row below the top of the wall (ft or m); above the excavation level."},
      {"cross sectional area of steel rod",
       "As: steel area of one tieback (in\u00B2 or mm\u00B2).\nTypical 1 to 5 in\u00B2 (650 to 3200 mm\u00B2)."},
      {"elastic modulus of steel",
       "E: elastic modulus of the tendon (lbs/in\u00B2 or kN/m\u00B2).\nTypical 2.9E7 psi (2E8 kPa)."},
      {"unbonded anchor length",
       "Lu: free (unbonded) length of the tendon (ft or m).\nTypical 15 to 30 ft (5 to 9 m)."},
      {"angle from horizontal", "\u03B1: inclination of the tieback below horizontal (degrees).\nTypical 10 to 30."},
      {"anchor spacing in each row",
       "s: horizontal spacing of the tiebacks in the row (ft or m).\nTypical 6 to 10 ft (2 to 3 m)."},
      {"prestressing force", "T: lock-off force of one tieback (lbs or kN); 0 for none."},
      // Soil layers.
      {"soil type", "Soil model of the layer, which sets its parameters and p-y criterion."},
      {"depth at bottom of the layer",
       "Depth of the layer's bottom below the top of the wall (ft or m), increasing down the table."},
      {"link:edit soil parameters", "Opens the parameters of the layer's soil type."},
      {"depth", "z: depth below the top of the wall (ft or m), increasing down the table."},
      {"layer thick.", "Thickness of the layer (ft or m)."},
      {"unit weight",
       "\u03B3: total unit weight of the soil (lbs/ft\u00B3 or kN/m\u00B3).\nTypical 100 to 135 pcf (16 to 21 "
       "kN/m\u00B3)."},
      {"total unit wt",
       "\u03B3: total unit weight of the soil (lbs/ft\u00B3 or kN/m\u00B3).\nTypical 100 to 135 pcf (16 to 21 "
       "kN/m\u00B3)."},
      {"total unit weight",
       "\u03B3: total unit weight of the soil (lbs/ft\u00B3 or kN/m\u00B3).\nTypical 100 to 135 pcf (16 to 21 "
       "kN/m\u00B3)."},
      {"cohesion",
       "c: undrained shear strength (lbs/ft\u00B2 or kN/m\u00B2).\nSoft clay 200 to 500 psf (10 to 25 kPa), stiff "
       "clay 1000 to 4000 psf (50 to 200 kPa)."},
      {"cohesive strength",
       "c: undrained shear strength (lbs/ft\u00B2 or kN/m\u00B2).\nSoft clay 200 to 500 psf (10 to 25 kPa), stiff "
       "clay 1000 to 4000 psf (50 to 200 kPa)."},
      {"friction angle (deg.)",
       "\u03C6: angle of internal friction (degrees).\nTypical 28 to 40 for sand, 0 for clay."},
      {"friction angle, deg.", "\u03C6: angle of internal friction (degrees).\nTypical 28 to 40 for sand."},
      {"e50",
       "\u03B550: strain at half the peak deviator stress (no unit).\nTypical 0.02 soft clay, 0.005 to 0.01 stiff "
       "clay."},
      {"k",
       "k: rate of increase of the soil modulus with depth (lbs/in\u00B3 or kN/m\u00B3).\nSand 20 to 225 pci, stiff "
       "clay 100 to 2000 pci."},
      {"k(py)",
       "k: rate of increase of the p-y modulus with depth (lbs/in\u00B3 or kN/m\u00B3).\nSand 20 to 225 pci (5E3 to "
       "6E4 kN/m\u00B3); clay 30 to 2000 pci."},
      {"optional earth pressure coefficient",
       "K: lateral earth pressure coefficient of your own (no unit), e.g. 0.3 to 0.5;\n0 lets the program use the "
       "active coefficient."},
      {"uniaxial compressive strength",
       "qu: uniaxial compressive strength of the rock (lbs/in\u00B2 or kN/m\u00B2).\nWeak rock 100 to 3000 psi (0.7 to "
       "20 MPa)."},
      {"krm *", "krm: strain factor of weak rock (no unit).\nTypical 0.0005 to 0.00005."},
      {"elastic modulus",
       "Eir: initial modulus of the rock (lbs/in\u00B2 or kN/m\u00B2).\nTypical 1E4 to 1E6 psi (70 MPa to 7 GPa)."},
      {"rqd %", "RQD: rock quality designation (percent), 0 to 100."},
      // p-y curves.
      {"p-multiplier", "pm: factor on the soil resistance p at this depth (no unit); 1 leaves it, below 1 softens."},
      {"y-multiplier", "ym: factor on the deflection y at this depth (no unit); 1 leaves it."},
      {"multiplier for p-value", "Factor on the soil resistance p of the curve set (no unit); typical 0.3 to 1."},
      {"multiplier for y-value", "Factor on the deflection y of the curve set (no unit); typical 1."},
      {"link:curve sets", "Opens the p-y curve of the node."},
      {"link:multiplier for p-value", "Opens the p-y curve of the node."},
      {"lateral deflection, y (*)",
       "y: deflection of the curve point (in or m), from negative (towards the backfill)\nto positive (towards the "
       "excavation)."},
      {"soil resistance, p", "p: soil resistance at that deflection (lbs/in or kN/m), opposite in sign to y."},
  };
  // Callers get a reference to the one table, never a copy.
  return table;
}

}  // namespace

// The key is built on each call from the current captions, so a caption changed at run time finds
// the tip for its new text.
std::string ColumnTip(const TColumn& column) {
  // Both calls to tips() return the same static map, so comparing the result with its end() is
  // valid.
  const auto found = tips().find(headerKey(column));
  // A header without an entry gives an empty string; e.g. "Depth," becomes "depth" and finds the
  // depth tip, while "Depth (m)" becomes "depth (m)" and finds nothing.
  return found == tips().end() ? std::string() : found->second;
}

}  // namespace dorvik
