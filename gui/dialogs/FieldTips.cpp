/*
 * Maps dialog field object names to tooltip texts and hands them to a dialog's widgets. FieldTip
 * looks a name up in a fixed table built on its first call. ApplyFieldTips walks every child of
 * the dialog and asks FieldTip for each object name. It gives a found tip to the child and to
 * every label whose buddy that child is. The keys must match object names set by the dialogs, such
 * as "ApplySprings" and "SpringsButton" composed by TTableLeadDialog from its picture name.
 */
#include "gui/dialogs/FieldTips.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

namespace dorvik {

QString FieldTip(const QString& objectName) {
  static const QHash<QString, QString> tips = {
      {QStringLiteral("TitleEdit"),
       QStringLiteral("Project title, printed at the head of the report (up to 70 characters are printed)")},
      {QStringLiteral("Increments"), QStringLiteral("n: number of increments the wall is divided into (n + 1 nodes).\n"
                                                    "Typical 40 to 100; 1 to 300 allowed.")},
      {QStringLiteral("SectionButton"),
       QStringLiteral("Opens the table of wall sections: bending stiffness EI (lbs-in\u00B2 or kN-m\u00B2) by depth")},
      {QStringLiteral("IncrementLength"),
       QStringLiteral("h: length of one increment (in or m); wall length L = n \u00D7 h.\n"
                      "Typical 3 to 12 in (0.1 to 0.3 m); must be greater than 0.")},
      {QStringLiteral("FreeHeight"),
       QStringLiteral("H: free height of the wall, from its top to the excavation level (ft or m).\n"
                      "Typical 5 to 30 ft (1.5 to 10 m).")},
      {QStringLiteral("MaxDeflection"),
       QStringLiteral("Largest deflection allowed during the iteration (in or m); the run stops beyond it.\n"
                      "About 10 % of the wall height, e.g. 24 in (0.6 m).")},
      {QStringLiteral("ClosureTolerance"),
       QStringLiteral("Deflection closure tolerance between two iterations (in or m).\n"
                      "Typical 1E-5 in (1E-6 m).")},
      {QStringLiteral("ActiveWidth"),
       QStringLiteral("Wa: width for the active earth-pressure calculation (in or m), usually the\n"
                      "centre-to-centre spacing of the wall units. Typical 12 to 120 in (0.3 to 3 m).")},
      {QStringLiteral("PYWidth"),
       QStringLiteral("Wp: width (diameter) of one wall unit for the p-y soil resistance (in or m).\n"
                      "Typical 12 to 36 in (0.3 to 1 m); group factors apply when Wa \u2264 3 Wp.")},
      {QStringLiteral("WaterDepthBackfill"),
       QStringLiteral("DWb: depth of the water table on the backfill side, from the top of the wall (ft or m).\n"
                      "0 or a depth below the wall tip: no water.")},
      {QStringLiteral("WaterDepthExcavation"),
       QStringLiteral("DWe: depth of the water table on the excavation side, from the top of the wall (ft or m).\n"
                      "Usually at or below the excavation level.")},
      {QStringLiteral("TopSurcharge"),
       QStringLiteral("q: uniform load on the backfill surface (lbs/ft\u00B2 or kN/m\u00B2).\n"
                      "Typical 0 to 500 psf (0 to 25 kPa); traffic about 250 psf (12 kPa).")},
      {QStringLiteral("BackfillSlope"),
       QStringLiteral("\u03B2: slope of the backfill surface (degrees), upward away from the wall.\n"
                      "-45 to 45; 0 for level ground.")},
      {QStringLiteral("ActivePressureFactor"),
       QStringLiteral("Multiplier on the generated active earth pressure (no unit).\n"
                      "Typical 1 to 1.5; 1 leaves the pressure as generated.")},
      {QStringLiteral("EditorPath"),
       QStringLiteral("Program that opens the input, report and run-notes texts (e.g. gedit or kate)")},
      {QStringLiteral("SurchargeButton"),
       QStringLiteral("Opens the table of point, line and strip surcharges on the backfill:\n"
                      "load Q (lbs or kN; line load lbs/in or kN/m; strip load lbs/in\u00B2 or kN/m\u00B2),\n"
                      "distance X from the wall and strip width W (in or mm).")},
      {QStringLiteral("ApplyConcentratedLoads"),
       QStringLiteral("Includes the concentrated loads, moments and axial loads at the wall's nodes in the analysis")},
      {QStringLiteral("ConcentratedLoadsButton"),
       QStringLiteral("Opens the table of loads at nodes: lateral load P (lbs or kN), moment M (lbs-in or kN-m)\n"
                      "and axial load Q (lbs or kN), constant or interpolated from a start to an end node.")},
      {QStringLiteral("TiebackButton"),
       QStringLiteral("Opens the table of tieback rows: depth (ft or m), rod area As (in\u00B2 or mm\u00B2),\n"
                      "steel modulus E (typical 29000 ksi, 200 GPa), unbonded length (typical 15 to 30 ft, 5 to 9 m),\n"
                      "angle from horizontal (typical 10 to 30 deg.), spacing (ft or m) and prestress (lbs or kN).")},
      {QStringLiteral("ApplySprings"),
       QStringLiteral("Includes the lateral and rotational springs at the wall's nodes in the analysis")},
      {QStringLiteral("SpringsButton"),
       QStringLiteral("Opens the table of springs at nodes: lateral stiffness Ks (lbs/in or kN/m)\n"
                      "and rotational stiffness Kr (lbs-in/rad or kN-m/rad), constant or interpolated.")},
      {QStringLiteral("StagedCheck"),
       QStringLiteral("Analyses the wall stage by stage: each stage has its own data\n"
                      "(excavation level, supports, loads), entered under the Stage Construction menu.")},
      {QStringLiteral("StageCount"), QStringLiteral("Number of construction stages, 2 to 5 (one stage file each).")},
  };
  // For a name not in the table, QHash::value returns an empty QString, which callers read as "no
  // tip".
  return tips.value(objectName);
}

void ApplyFieldTips(QWidget& dialog) {
  // findChildren searches recursively by default, so edits nested in group boxes or sub-widgets
  // are reached too. Children with an empty or unknown object name get an empty tip and are
  // skipped.
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    const QString tip = FieldTip(child->objectName());
    if (tip.isEmpty()) continue;
    child->setToolTip(tip);
    // All labels are searched again for each tipped child. A label bound as the child's buddy
    // repeats the tip, so hovering over the caption shows it too.
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == child) label->setToolTip(tip);
  }
}

}  // namespace dorvik
