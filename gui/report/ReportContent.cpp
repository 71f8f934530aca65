/*
 * Builds a ReportDocument, a flat list of paragraphs, tables, figures and page breaks in reading
 * order, from a project, its input blocks, the run outcome and the plot data. BuildReportDocument
 * fills the title block and then appends sections in a fixed order: the cover (wall summary and
 * run outcome), the input data of each block, the method with its literature, the results and
 * their envelope, the diagrams, and an appendix of station values. Helpers in the anonymous
 * namespace turn grid tables into ReportTables column by column. The per-block helpers compare
 * each block's value against the main project's value, so a value that every block shares is
 * printed only once. Names from BlockNames are indexed in parallel with outcome.blocks.
 */
#include "gui/report/ReportContent.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "gui/graphics/PlotDefinitions.h"
#include "gui/project/ProgramData.h"
#include "gui/tables/CellEntry.h"
#include "gui/tables/ColumnTypes.h"
#include "gui/units/NumberFormat.h"
#include "gui/units/Units.h"

namespace dorvik::report {
namespace {

// Any unit code other than English or SI is reported as generic force and length.
std::string unitSystemName(int units) {
  switch (units) {
    case kEnglish:
      return "English (lb, in)";
    case kSI:
      return "SI (kN, m)";
    default:
      return "generic (F, L)";
  }
}

struct ResultUnits {
  std::string length, moment, force;
};

// Units for the result tables, with the same generic F and L fallback as unitSystemName.
ResultUnits resultUnits(int units) {
  if (units == kEnglish) return {"in", "lb-in", "lb"};
  if (units == kSI) return {"m", "kN-m", "kN"};
  return {"L", "F-L", "F"};
}

// Flattens a caption onto one line. CR, LF and tab become spaces, runs of spaces shrink to one,
// and trailing spaces go. One trailing comma is then dropped, and the comma before each ", (" is
// removed. Example: "Depth,\r\n(in)," becomes "Depth, (in),", then "Depth, (in)", then "Depth
// (in)".
std::string collapsed(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty() && out.back() == ',') out.pop_back();
  // After an erase, the search restarts at the same position, which now holds the space, so
  // matches that follow one another are all found.
  for (std::size_t at = out.find(", ("); at != std::string::npos; at = out.find(", (", at)) out.erase(at, 1);
  return out;
}

// A column heading as the table window shows it, on one line.
std::string headingOf(const TColumn& column) {
  std::string text;
  // Each caption line gets a leading space so that the lines join with one space; collapsed then
  // removes the first space.
  for (int i = 0; i < column.CaptionCount(); ++i) text += " " + column.CaptionLine(i);
  return collapsed(text);
}

// The long range-mode choices in a word or two.
std::string choiceText(const TColumn& column, int row) {
  // Choices are 1-based. A column that is not an enum column, or a value outside 1..number of
  // choices, falls back to the raw number.
  const auto* choice = dynamic_cast<const TEnumColumn*>(&column);
  const int value = column.GetInteger(row);
  if (!choice || value < 1 || value > static_cast<int>(choice->Choices().size())) return std::to_string(value);
  const std::string text = collapsed(choice->Choices()[static_cast<std::size_t>(value - 1)]);
  // rfind with position 0 works as a prefix test.
  if (text.rfind("Use Constant", 0) == 0) return "constant";
  if (text.rfind("Linear Interpolate", 0) == 0) return "interpolated to next row";
  return text;
}

// Float cells use formatGeneral at precision 8; kinds other than choice and float use the column's
// own text.
std::string cellText(const TColumn& column, int row) {
  switch (column.Kind()) {
    case ckChoice:
      return choiceText(column, row);
    case ckFloat:
      return formatGeneral(static_cast<double>(column.GetFloat(row)), 8);
    default:
      return column.GetText(row);
  }
}

bool isLink(const TColumn& column) { return column.Kind() == ckLink; }

// Every visible column but links, with a leading row number.
ReportTable tableOf(const TGridTable& table) {
  // The leading "No." column holds 1-based row numbers, and the headers and alignRight grow in
  // step with the columns kept.
  ReportTable out;
  out.headers.push_back("No.");
  out.alignRight.push_back(true);
  std::vector<const TColumn*> columns;
  for (int c = 0; c < table.ColumnCount(); ++c) {
    const TColumn& column = table.Column(c);
    if (!column.Visible || isLink(column)) continue;
    columns.push_back(&column);
    out.headers.push_back(headingOf(column));
    // Only choice and text columns are left-aligned; every other kind is right-aligned.
    out.alignRight.push_back(column.Kind() != ckChoice && column.Kind() != ckText);
  }
  for (int r = 0; r < table.RowCount(); ++r) {
    std::vector<std::string> row{std::to_string(r + 1)};
    for (const TColumn* column : columns) row.push_back(cellText(*column, r));
    out.rows.push_back(std::move(row));
  }
  return out;
}

Paragraph heading(std::string text) { return {TextStyle::Heading, std::move(text), true}; }
Paragraph subheading(std::string text) { return {TextStyle::Subheading, std::move(text), true}; }
Paragraph body(std::string text) { return {TextStyle::Body, std::move(text), false}; }
Paragraph strong(std::string text) { return {TextStyle::Strong, std::move(text), false}; }
Paragraph warning(std::string text) { return {TextStyle::Warning, std::move(text), false}; }

// A table of quantity, value and unit in which only the value is right-aligned.
ReportTable quantityTable(const std::vector<std::array<std::string, 3>>& rows) {
  ReportTable t;
  t.headers = {"Quantity", "Value", "Unit"};
  t.alignRight = {false, true, false};
  for (const auto& row : rows) t.rows.push_back({row[0], row[1], row[2]});
  return t;
}

std::string general(double value) { return formatGeneral(value, 8); }

// The user-specified flag takes precedence over generation. Once pressure is generated (by the
// flag, or by any choice of 2 or more), choice 3 gives the trapezoid and every other choice gives
// the triangle.
std::string earthPressureText(const TProgramData& p) {
  if (p.UserEarthPressure) return "user-specified distributed loads";
  if (p.GenerateEarthPressure || p.EarthPressureChoice >= 2)
    return p.EarthPressureChoice == 3 ? "generated, trapezoidal distribution (anchored wall)"
                                      : "generated, triangular distribution (Rankine active pressure)";
  return "none";
}

// Both sources are joined with "; ", as in "generated from the soil layers; external curves". When
// neither is set the text is "none".
std::string pyText(const TProgramData& p) {
  std::string text;
  if (p.GeneratePY) text = "generated from the soil layers";
  if (p.ApplyExternalPY) text += std::string(text.empty() ? "" : "; ") + "external curves";
  return text.empty() ? "none" : text;
}

// The value of every block, one text when the blocks agree, else "Stage 1:
// ...; Stage 2: ..." (a staged project's stages each have their own).
template <typename Value>
std::string perBlockText(const ReportSources& s, const Value& value) {
  // The project's own text is the reference. The blocks are listed by name only when at least one
  // block differs from it, and with no blocks at all the reference is returned.
  const std::string first = value(*s.project);
  bool same = true;
  for (const InputBlock& block : s.inputs) same = same && value(*block.data) == first;
  if (same) return first;
  std::string text;
  for (const InputBlock& block : s.inputs) text += (text.empty() ? "" : "; ") + block.name + ": " + value(*block.data);
  return text;
}

// A row of the wall table: one for all blocks when they agree, else one
// per block.
template <typename Value>
void addBlockRows(std::vector<std::array<std::string, 3>>& rows, const ReportSources& s, const std::string& quantity,
                  const std::string& unit, const Value& value) {
  // When the blocks differ, each row carries the block name after the quantity, so quantity "X"
  // and block "B" give "X, B".
  const std::string first = value(*s.project);
  bool same = true;
  for (const InputBlock& block : s.inputs) same = same && value(*block.data) == first;
  if (same) {
    rows.push_back({quantity, first, unit});
    return;
  }
  for (const InputBlock& block : s.inputs) rows.push_back({quantity + ", " + block.name, value(*block.data), unit});
}

// Whether a block's curves or pressure come from its soil layers.
bool usesSoilLayers(const TProgramData& p) {
  // The same test as generatesEarthPressure, widened by GeneratePY.
  return p.GenerateEarthPressure || p.GeneratePY || p.EarthPressureChoice >= 2;
}

bool generatesEarthPressure(const TProgramData& p) { return p.GenerateEarthPressure || p.EarthPressureChoice >= 2; }

// Staging is checked first, so a staged project is described by its stage count even when the
// long-term flag is set.
std::string analysisText(const TProgramData& p) {
  if (p.StageCount > 1) return std::to_string(p.StageCount) + " construction stages";
  if (p.LongTermAnalysis) return "short-term and long-term";
  return "single analysis";
}

// --- cover ---

void addWallSummary(std::vector<ReportElement>& out, const ReportSources& s) {
  const TProgramData& p = *s.project;
  const std::string L = AxisLabelText("L", p.Units);
  out.push_back(subheading("Wall"));
  // The wall length is derived as count times increment length; for example, 40 increments of 0.5
  // give 20.
  std::vector<std::array<std::string, 3>> rows = {
      {"Wall length", general(p.IncrementCount * p.IncrementLength), L},
      {"Number of increments", std::to_string(p.IncrementCount), ""},
      {"Increment length", general(p.IncrementLength), L},
  };
  // With more than one block, the free height is listed once per block even when the blocks agree,
  // unlike the rows added through addBlockRows below.
  if (s.inputs.size() > 1) {
    for (const InputBlock& block : s.inputs)
      rows.push_back({"Free height, " + block.name, general(block.data->FreeHeight), L});
  } else {
    rows.push_back({"Free height (excavation depth)", general(p.FreeHeight), L});
  }
  // Each stage of a staged project has its own values of these.
  addBlockRows(rows, s, "Width for active earth pressure", L,
               [](const TProgramData& d) { return general(d.ActiveWidth); });
  addBlockRows(rows, s, "Width for p-y soil resistance", L, [](const TProgramData& d) { return general(d.PYWidth); });
  addBlockRows(rows, s, "Water table depth, backfill side", L,
               [](const TProgramData& d) { return general(d.WaterDepthBackfill); });
  addBlockRows(rows, s, "Water table depth, excavation side", L,
               [](const TProgramData& d) { return general(d.WaterDepthExcavation); });
  addBlockRows(rows, s, "Maximum allowable deflection", L,
               [](const TProgramData& d) { return general(d.MaxDeflection); });
  addBlockRows(rows, s, "Deflection closure tolerance", L,
               [](const TProgramData& d) { return general(d.ClosureTolerance); });
  addBlockRows(rows, s, "Earth pressure", "", [](const TProgramData& d) { return earthPressureText(d); });
  // The factor is shown only for blocks that generate pressure. All other blocks show "-", so they
  // still agree with each other.
  addBlockRows(rows, s, "Modification factor for active earth pressure", "", [](const TProgramData& d) {
    return generatesEarthPressure(d) ? general(d.ActivePressureFactor) : std::string("-");
  });
  addBlockRows(rows, s, "p-y curves", "", [](const TProgramData& d) { return pyText(d); });
  // The analysis row is taken from the project alone.
  rows.push_back({"Analysis", analysisText(p), ""});
  out.push_back(quantityTable(rows));
}

// A block is in trouble when it did not close or has any warning.
bool blockHasTrouble(const BlockOutcome& b) { return !b.closed || !b.warnings.empty(); }

void addOutcomeOverview(std::vector<ReportElement>& out, const ReportSources& s,
                        const std::vector<std::string>& names) {
  // names must have at least as many entries as o.blocks; BlockNames guarantees this.
  const RunOutcome& o = s.outcome;
  out.push_back(subheading("Run outcome"));
  ReportTable t;
  t.headers = {"Block", "Solution", "Iterations", "Warnings"};
  t.alignRight = {false, false, true, true};
  for (std::size_t b = 0; b < o.blocks.size(); ++b) {
    const BlockOutcome& block = o.blocks[b];
    t.rows.push_back({names[b], block.closed ? "closed" : "NOT CLOSED", std::to_string(block.iterations),
                      std::to_string(block.warnings.size())});
  }
  // An error stop adds a pseudo-row, so the table itself shows that the run did not finish.
  if (!o.errors.empty()) t.rows.push_back({"(error stop)", "STOPPED", "-", "-"});
  out.push_back(t);
  // trouble collects every reason for a warning below; the all-clear line is added only when none
  // applies.
  bool trouble = !o.errors.empty() || !o.unsolvedBlockWarnings.empty();
  for (std::size_t b = 0; b < o.blocks.size(); ++b) {
    if (!blockHasTrouble(o.blocks[b])) continue;
    trouble = true;
    if (!o.blocks[b].closed) out.push_back(warning(names[b] + ": the solution did not close."));
    for (const std::string& w : o.blocks[b].warnings) out.push_back(warning(names[b] + ": " + w));
  }
  for (const std::string& w : o.unsolvedBlockWarnings) out.push_back(warning(w));
  for (const std::string& e : o.errors) out.push_back(warning("Error stop: " + e));
  // Because BlockNames pads to the expected block count, fewer outcome blocks than names means
  // that some blocks were never run. For example, 4 stages with 2 outcome blocks give 4 names and
  // this warning.
  if (!o.errors.empty() || o.blocks.size() < names.size()) {
    trouble = true;
    out.push_back(warning("The run stopped before every block was analysed; the results below are incomplete."));
  }
  if (!trouble) out.push_back(strong("Every block closed without warnings."));
}

// --- inputs ---

void addTableOrNone(std::vector<ReportElement>& out, const std::string& title, const TGridTable& table, bool applied) {
  out.push_back(subheading(title));
  // A table that is not applied shows "None." even if it still holds rows.
  if (!applied || table.RowCount() == 0) {
    out.push_back(body("None."));
    return;
  }
  out.push_back(tableOf(table));
}

void addSoilLayers(std::vector<ReportElement>& out, const std::string& title, const TGridTable& layers,
                   const TProgramData& p) {
  out.push_back(subheading(title));
  if (layers.RowCount() == 0) {
    out.push_back(body("None."));
    return;
  }
  const std::string L2 = ColumnUnitLabel("L2", p.Units);
  out.push_back(
      body("Depths are measured from the top of the wall. On the backfill side the layers start at the "
           "ground surface; on the excavation side the same layers act below the excavation level (free "
           "height " +
           general(p.FreeHeight) + " " + AxisLabelText("L", p.Units) + ")."));
  ReportTable profile;
  profile.headers = {"Layer", "Soil type", "Top depth (" + L2 + ")", "Bottom depth (" + L2 + ")"};
  profile.alignRight = {true, false, true, true};
  // Column 0 holds the soil type and column 1 the bottom depth. Each layer's top is the previous
  // layer's bottom, starting at 0, so bottoms 3 and 8 give the layers 0 to 3 and 3 to 8.
  double top = 0;
  for (int r = 0; r < layers.RowCount(); ++r) {
    const double bottom = static_cast<double>(layers.Data(1, r).AsFloat());
    profile.rows.push_back({std::to_string(r + 1), choiceText(layers.Column(0), r), general(top), general(bottom)});
    top = bottom;
  }
  out.push_back(profile);
  // The parameters, one table per kind of parameter table.
  std::map<std::string, ReportTable> byKind;
  std::vector<std::string> order;
  for (int r = 0; r < layers.RowCount(); ++r) {
    const TGridTable* parameters = layers.Data(2, r).SubTable();
    if (!parameters) continue;
    const std::string kind = parameters->Caption;
    auto [it, added] = byKind.try_emplace(kind);
    ReportTable& t = it->second;
    // The headers come from the first layer of each kind. Rows of later layers of that kind add
    // cells for their own visible columns, so those columns must match for the cells to line up.
    if (added) {
      order.push_back(kind);
      t.headers = {"Layer", "At"};
      t.alignRight = {true, false};
      for (int c = 0; c < parameters->ColumnCount(); ++c) {
        if (!parameters->Column(c).Visible) continue;
        t.headers.push_back(headingOf(parameters->Column(c)));
        t.alignRight.push_back(true);
      }
    }
    for (int pr = 0; pr < parameters->RowCount(); ++pr) {
      // Parameter row 0 is labelled "top", and every later row is labelled "bottom".
      std::vector<std::string> row{std::to_string(r + 1), pr == 0 ? "top" : "bottom"};
      for (int c = 0; c < parameters->ColumnCount(); ++c)
        if (parameters->Column(c).Visible) row.push_back(cellText(parameters->Column(c), pr));
      t.rows.push_back(std::move(row));
    }
  }
  for (const std::string& kind : order) {
    out.push_back(Paragraph{TextStyle::Strong, "Soil parameters: " + kind, true});
    // operator[] only finds existing entries here, because every kind in order was inserted above.
    out.push_back(byKind[kind]);
  }
}

void addSurcharges(std::vector<ReportElement>& out, const TProgramData& p) {
  const TGridTable& t = p.Table(TableRole::Surcharges);
  out.push_back(subheading("Surcharge loads"));
  // The uniform surcharge and the slope are always listed; the table of point, line and strip
  // loads is listed only when applied and not empty.
  std::vector<std::array<std::string, 3>> rows = {
      {"Uniform surcharge at the top of the backfill", general(p.TopSurcharge), AxisLabelText("F/L^2", p.Units)},
      {"Backfill slope", general(p.BackfillSlope), "deg"}};
  out.push_back(quantityTable(rows));
  if (!p.ApplySurcharge || t.RowCount() == 0) {
    out.push_back(body("No point, line or strip surcharges."));
    return;
  }
  ReportTable table = tableOf(t);
  // The magnitude's unit follows the load type.
  const std::string units[] = {ColumnUnitLabel("F", p.Units), ColumnUnitLabel("F/L", p.Units),
                               ColumnUnitLabel("F/L^2", p.Units)};
  // Any header that contains "SEE NOTES" is renamed, because its unit now goes in the added
  // column.
  for (auto& header : table.headers)
    if (header.find("SEE NOTES") != std::string::npos) header = "Load magnitude";
  table.headers.push_back("Magnitude unit");
  table.alignRight.push_back(false);
  for (int r = 0; r < t.RowCount(); ++r) {
    const int type = t.Data(0, r).AsInteger();
    // tableOf made one row per grid row in the same order, so index r matches the grid row.
    table.rows[static_cast<std::size_t>(r)].push_back(type >= 1 && type <= 3 ? units[type - 1] : "");
  }
  out.push_back(table);
}

void addExternalCurves(std::vector<ReportElement>& out, const TProgramData& p) {
  const TGridTable& sets = p.Table(TableRole::PYCurveSets);
  out.push_back(subheading("External p-y curves"));
  if (!p.ApplyExternalPY || sets.RowCount() == 0) {
    out.push_back(body("None."));
    return;
  }
  std::string depths;
  for (int r = 0; r < sets.RowCount(); ++r)
    depths += (r ? ", " : "") + general(sets.Data(0, r).AsInteger() * p.IncrementLength);
  out.push_back(body(std::to_string(sets.RowCount()) + " curve sets at the depths (" + AxisLabelText("L", p.Units) +
                     "): " + depths + "."));
}

void addMomentEI(std::vector<ReportElement>& out, const TProgramData& p) {
  const TGridTable& sets = p.Table(TableRole::MomentEICurveSets);
  out.push_back(subheading("Nonlinear moment-EI curves"));
  if (!p.ApplyMomentEI || sets.RowCount() == 0) {
    out.push_back(body("None."));
    return;
  }
  ReportTable t;
  t.headers = {"Set",
               "From node",
               "To node",
               "Points",
               "Moment range (" + ColumnUnitLabel("F-L", p.Units) + ")",
               "EI range (" + ColumnUnitLabel("F-L^2", p.Units) + ")"};
  t.alignRight = {true, true, true, true, true, true};
  for (int r = 0; r < sets.RowCount(); ++r) {
    // Column 2 holds each set's curve table. A missing or empty curve shows 0 points and "-" for
    // both ranges.
    const TGridTable* curve = sets.Data(2, r).SubTable();
    std::string moments = "-", stiffness = "-";
    const int points = curve ? curve->RowCount() : 0;
    if (points > 0) {
      // The ranges run from the first row to the last in table order, which is not necessarily
      // from the minimum to the maximum.
      moments = general(static_cast<double>(curve->Data(0, 0).AsFloat())) + " to " +
                general(static_cast<double>(curve->Data(0, points - 1).AsFloat()));
      stiffness = general(static_cast<double>(curve->Data(1, 0).AsFloat())) + " to " +
                  general(static_cast<double>(curve->Data(1, points - 1).AsFloat()));
    }
    t.rows.push_back({std::to_string(r + 1), sets.Data(0, r).AsString(), sets.Data(1, r).AsString(),
                      std::to_string(points), moments, stiffness});
  }
  out.push_back(t);
}

void addInputs(std::vector<ReportElement>& out, const TProgramData& p, bool withLongTerm) {
  // Wall stiffness is always listed; soil layers only when a block generates pressure or p-y
  // curves from them.
  addTableOrNone(out, "Wall stiffness", p.Table(TableRole::WallStiffness), true);
  const bool soil = usesSoilLayers(p);
  if (soil) addSoilLayers(out, "Soil layers", p.Table(TableRole::SoilLayers), p);
  // The long-term layers and pressures appear only when the caller asks for them.
  if (soil && withLongTerm) addSoilLayers(out, "Soil layers, long-term", p.Table(TableRole::SoilLayersLongTerm), p);
  if (p.UserEarthPressure) {
    addTableOrNone(out, "Distributed earth pressure", p.Table(TableRole::UserPressure), true);
    if (withLongTerm)
      addTableOrNone(out, "Distributed earth pressure, long-term", p.Table(TableRole::UserPressureLongTerm), true);
  }
  addSurcharges(out, p);
  addTableOrNone(out, "Concentrated loads", p.Table(TableRole::ConcentratedLoads), p.ApplyConcentratedLoads);
  addTableOrNone(out, "Tiebacks", p.Table(TableRole::Tiebacks), p.ApplyTiebacks);
  addTableOrNone(out, "Lateral and rotational springs", p.Table(TableRole::Springs), p.ApplySprings);
  addTableOrNone(out, "Restraints on deflection and slope", p.Table(TableRole::Restraints), p.ApplyRestraints);
  addTableOrNone(out, "p-y modification factors", p.Table(TableRole::PYModifiers), p.ApplyPYModification);
  addExternalCurves(out, p);
  addMomentEI(out, p);
}

// --- method ---

struct Criterion {
  int soilType;
  const char* name;
  const char* source;
};

// The entries are kept in soil-type order, so the literature follows that order whatever order the
// layers are in.
constexpr Criterion kCriteria[] = {
    {1, "Soft clay",
     "Matlock, H. (1970). Correlations for design of laterally loaded piles in soft clay. Proc. 2nd Offshore "
     "Technology Conference, Houston, paper OTC 1204."},
    {2, "Stiff clay with free water",
     "Reese, L.C., Cox, W.R. and Koop, F.D. (1975). Field testing and analysis of laterally loaded piles in stiff "
     "clay. Proc. 7th Offshore Technology Conference, Houston, paper OTC 2312."},
    {3, "Stiff clay without free water",
     "Welch, R.C. and Reese, L.C. (1972). Laterally loaded behavior of drilled shafts. Research Report 3-5-65-89, "
     "Center for Highway Research, The University of Texas at Austin."},
    {4, "Sand",
     "Reese, L.C., Cox, W.R. and Koop, F.D. (1974). Analysis of laterally loaded piles in sand. Proc. 6th Offshore "
     "Technology Conference, Houston, paper OTC 2080."},
    {5, "Silt (c-phi soil)",
     "Sand criterion extended by a cohesion term; see Reese, L.C. and Van Impe, W.F. (2001). Single Piles and Pile "
     "Groups Under Lateral Loading. Balkema, Rotterdam."},
    {6, "Strong rock",
     "Reese, L.C. and Van Impe, W.F. (2001). Single Piles and Pile Groups Under Lateral Loading. Balkema, "
     "Rotterdam."},
    {7, "Weak rock",
     "Reese, L.C. (1997). Analysis of laterally loaded piles in weak rock. Journal of Geotechnical and "
     "Geoenvironmental Engineering, ASCE, 123(11), 1010-1017."},
};

std::set<int> soilTypesUsed(const ReportSources& s) {
  std::set<int> types;
  for (const InputBlock& block : s.inputs) {
    // The table keeps a row even when nothing is generated from it.
    if (!block.data->GeneratePY) continue;
    for (TableRole role : {TableRole::SoilLayers, TableRole::SoilLayersLongTerm}) {
      const TGridTable& t = block.data->Table(role);
      // Long-term layers count only for blocks that have long-term analysis.
      if (role == TableRole::SoilLayersLongTerm && !block.data->LongTermAnalysis) continue;
      for (int r = 0; r < t.RowCount(); ++r) {
        const int type = t.Data(0, r).AsInteger();
        // Codes outside 1..7 are counted as type 1, so they bring in the soft clay entry.
        types.insert(type >= 1 && type <= 7 ? type : 1);
      }
    }
  }
  return types;
}

void addMethod(std::vector<ReportElement>& out, const ReportSources& s) {
  const TProgramData& p = *s.project;
  out.push_back(heading("2  Method"));
  out.push_back(body(
      "The wall is analysed as a beam-column on nonlinear soil springs (p-y curves). The fourth-order differential "
      "equation of the beam-column is solved by finite differences: the wall of length " +
      general(p.IncrementCount * p.IncrementLength) + " " + AxisLabelText("L", p.Units) + " is divided into " +
      std::to_string(p.IncrementCount) + " increments of " + general(p.IncrementLength) + " " +
      AxisLabelText("L", p.Units) +
      ", with fictitious stations beyond each end for the boundary conditions. The soil springs, tieback and spring "
      "stiffnesses and, where given, the nonlinear bending stiffness are iterated on until the deflections of two "
      "successive iterations differ by less than the closure tolerance of " +
      general(p.ClosureTolerance) + " " + AxisLabelText("L", p.Units) + " at every station."));
  // perBlockText is given the plain functions as its value callable, so staged blocks that differ
  // are spelled out stage by stage.
  out.push_back(body("Earth pressure: " + perBlockText(s, earthPressureText) +
                     ". Generated active earth pressure uses Rankine coefficients, multiplied by the modification "
                     "factor for active earth pressure, with the water pressure and the lateral pressure of the "
                     "surcharges added; for anchored walls it may be redistributed into a trapezoid. p-y curves: " +
                     perBlockText(s, pyText) + "."));
  out.push_back(Paragraph{TextStyle::Strong, "Literature", true});
  const std::set<int> used = soilTypesUsed(s);
  bool rankine = false;
  // The earth pressure literature line appears when any block generates pressure.
  for (const InputBlock& block : s.inputs) rankine = rankine || generatesEarthPressure(*block.data);
  if (rankine)
    out.push_back(
        body("Active earth pressure: Rankine, W.J.M. (1857). On the stability of loose earth. Philosophical "
             "Transactions of the Royal Society of London, 147, 9-27."));
  for (const Criterion& c : kCriteria)
    if (used.count(c.soilType)) out.push_back(body(std::string("p-y criterion, ") + c.name + ": " + c.source));
  // used is empty when no block generates p-y curves or when their layer tables have no rows.
  if (used.empty()) out.push_back(body("No p-y curves were generated from soil layers."));
}

// --- results ---

struct Envelope {
  std::optional<ValueAtDepth> value;
  std::size_t block = 0;
};

// Keeps the value of largest magnitude across the blocks, together with the block that gave it. A
// tie keeps the earlier block, and an absent value never replaces a present one.
void widen(Envelope& e, const std::optional<ValueAtDepth>& v, std::size_t block) {
  if (v && (!e.value || std::fabs(v->value) > std::fabs(e.value->value))) {
    e.value = v;
    e.block = block;
  }
}

void addResults(std::vector<ReportElement>& out, const ReportSources& s, const std::vector<std::string>& names) {
  const RunOutcome& o = s.outcome;
  const ResultUnits u = resultUnits(s.project->Units);
  out.push_back(heading("3  Results Summary"));
  Envelope deflection, moment, shear;
  for (std::size_t b = 0; b < o.blocks.size(); ++b) {
    const BlockOutcome& block = o.blocks[b];
    out.push_back(subheading(names[b]));
    // The singular "iteration" is used only for exactly 1.
    const std::string closure = block.closed ? "Solution closed after " + std::to_string(block.iterations) +
                                                   " iteration" + (block.iterations == 1 ? "" : "s") + "."
                                             : "Solution NOT closed after " + std::to_string(block.iterations) +
                                                   " iteration" + (block.iterations == 1 ? "" : "s") + ".";
    out.push_back(block.closed ? strong(closure) : warning(closure));
    for (const std::string& w : block.warnings) out.push_back(warning("Warning: " + w));
    ReportTable t;
    t.headers = {"Largest", "Value", "Unit", "At depth (" + u.length + ")"};
    t.alignRight = {false, true, false, true};
    auto row = [&](const char* what, const std::optional<ValueAtDepth>& v, const std::string& unit) {
      // A missing value prints "-" in both the value and depth cells.
      t.rows.push_back({what, v ? Engineering(v->value) : "-", unit, v ? Engineering(v->depth) : "-"});
    };
    row("deflection", block.deflection, u.length);
    row("moment", block.moment, u.moment);
    row("shear", block.shear, u.force);
    out.push_back(t);
    widen(deflection, block.deflection, b);
    widen(moment, block.moment, b);
    widen(shear, block.shear, b);
    // A tieback table is added only for blocks that report tieback forces.
    if (!block.tiebacks.empty()) {
      out.push_back(Paragraph{TextStyle::Strong, "Tieback forces", true});
      ReportTable f;
      f.headers = {"Row",
                   "Station",
                   "Depth (" + u.length + ")",
                   "Horizontal force per station (" + u.force + ")",
                   "Force per station (" + u.force + ")",
                   "Force per tieback (" + u.force + ")"};
      f.alignRight = {true, true, true, true, true, true};
      for (const TiebackForce& force : block.tiebacks)
        f.rows.push_back({std::to_string(force.row), std::to_string(force.station), Engineering(force.depth),
                          Engineering(force.horizontalForcePerStation), Engineering(force.forcePerStation),
                          Engineering(force.forcePerTieback)});
      out.push_back(f);
    }
  }
  for (const std::string& w : o.unsolvedBlockWarnings) out.push_back(warning("Warning: " + w));
  for (const std::string& e : o.errors) out.push_back(warning(e));
  // The envelope is added only when more than one block has an outcome.
  if (o.blocks.size() > 1) {
    out.push_back(subheading("Envelope of all blocks"));
    ReportTable t;
    t.headers = {"Largest", "Value", "Unit", "At depth (" + u.length + ")", "Block"};
    t.alignRight = {false, true, false, true, false};
    auto row = [&](const char* what, const Envelope& e, const std::string& unit) {
      t.rows.push_back({what, e.value ? Engineering(e.value->value) : "-", unit,
                        e.value ? Engineering(e.value->depth) : "-", e.value ? names[e.block] : "-"});
    };
    row("deflection", deflection, u.length);
    row("moment", moment, u.moment);
    row("shear", shear, u.force);
    out.push_back(t);
  }
}

// A plot counts as having data only if some line of group 1 has at least two points.
bool hasPoints(const TGraphPlot& plot) {
  for (const TLine& line : plot.Group(1))
    if (line.Points.size() >= 2) return true;
  return false;
}

void addDiagrams(std::vector<ReportElement>& out, const ReportSources& s) {
  out.push_back(PageBreak{});
  out.push_back(heading("4  Diagrams"));
  int number = 0;
  // Figures are numbered from 1 in the order they are appended.
  auto figure = [&](FigureKind kind, const std::string& caption, double share) {
    out.push_back(Figure{kind, "Figure " + std::to_string(++number) + ": " + caption, share});
  };
  // With several input blocks, the side view caption names the last block.
  if (s.sideView)
    figure(FigureKind::SideView,
           "Wall and soil profile (side view)" +
               (s.inputs.size() > 1 ? ", " + s.inputs.back().name + " (final excavation)" : std::string()),
           0.42);
  if (s.plots) {
    const TResultPlots& plots = *s.plots;
    // The combined figure needs all three plots to have data.
    if (hasPoints(plots[PlotId::Def]) && hasPoints(plots[PlotId::Mom]) && hasPoints(plots[PlotId::Shear]))
      figure(FigureKind::DeflectionMomentShear, "Deflection, bending moment and shear versus depth", 0.46);
    if (hasPoints(plots[PlotId::Soil])) figure(FigureKind::Reaction, "Net soil reaction versus depth", 0.42);
    if (hasPoints(plots[PlotId::LD])) figure(FigureKind::EarthPressure, "Earth pressure distribution", 0.42);
    if (hasPoints(plots[PlotId::PY])) figure(FigureKind::PYCurves, "p-y curves (last block)", 0.42);
  }
  // This line also appears when neither a side view nor plots are given.
  if (number == 0) out.push_back(body("No diagrams: the plot data file holds no curves."));
}

void addStationTables(std::vector<ReportElement>& out, const ReportSources& s, const std::vector<std::string>& names) {
  const ResultUnits u = resultUnits(s.project->Units);
  out.push_back(PageBreak{});
  out.push_back(heading("Appendix A  Station values of the last iteration"));
  for (std::size_t b = 0; b < s.outcome.blocks.size(); ++b) {
    const BlockOutcome& block = s.outcome.blocks[b];
    out.push_back(subheading(names[b] + " (iteration " + std::to_string(block.iterations) + ")"));
    ReportTable t;
    t.headers = {"Station",
                 "Depth (" + u.length + ")",
                 "Deflection (" + u.length + ")",
                 "Slope (rad)",
                 "Moment (" + u.moment + ")",
                 "Shear (" + u.force + ")",
                 "Net reaction per station (" + u.force + ")"};
    t.alignRight.assign(t.headers.size(), true);
    for (std::size_t i = 0; i < block.stations.size(); ++i) {
      const StationRow& r = block.stations[i];
      // Station numbers are 0-based positions in the block's station list.
      t.rows.push_back({std::to_string(i), Engineering(r.depth), Engineering(r.deflection), Engineering(r.slope),
                        Engineering(r.moment), Engineering(r.shear), Engineering(r.reaction)});
    }
    if (t.rows.empty())
      out.push_back(body("No station values."));
    else
      out.push_back(t);
  }
}

}  // namespace

// Non-finite values print "-" and an exact zero prints "0"; every other value uses formatGeneral
// at precision 4.
std::string Engineering(double value) {
  if (!std::isfinite(value)) return "-";
  if (value == 0) return "0";
  return formatGeneral(value, 4);
}

std::string ValueAtDepthText(const ValueAtDepth& value, const std::string& unit, const std::string& depthUnit) {
  return Engineering(value.value) + " " + unit + " at depth " + Engineering(value.depth) + " " + depthUnit;
}

std::vector<std::string> BlockNames(const TProgramData& project, std::size_t blockCount) {
  std::vector<std::string> names;
  // The count is the larger of the blocks actually run and the blocks the project expects: the
  // stage count when staged, 2 with long-term analysis, and otherwise 1. Every outcome block
  // therefore gets a name. Names past the expected ones read "Block n", so a long-term project
  // with 3 outcome blocks gives "Short-term", "Long-term" and "Block 3".
  const std::size_t count =
      std::max<std::size_t>(blockCount, project.StageCount > 1 ? static_cast<std::size_t>(project.StageCount)
                                                               : (project.LongTermAnalysis ? 2 : 1));
  for (std::size_t b = 0; b < count; ++b) {
    if (project.StageCount > 1)
      names.push_back("Stage " + std::to_string(b + 1));
    else if (project.LongTermAnalysis)
      names.push_back(b == 0 ? "Short-term" : b == 1 ? "Long-term" : "Block " + std::to_string(b + 1));
    else
      names.push_back(b == 0 ? "Analysis" : "Block " + std::to_string(b + 1));
  }
  return names;
}

ReportDocument BuildReportDocument(const ReportSources& s) {
  const TProgramData& p = *s.project;
  ReportDocument doc;
  doc.titleBlock.projectTitle = p.Title;
  // Only the file name goes into the title block; the full path is printed in the body below.
  doc.titleBlock.fileName = std::filesystem::path(s.projectFile).filename().string();
  doc.titleBlock.runDateTime = s.outcome.runDateTime.empty() ? "unknown" : s.outcome.runDateTime;
  doc.titleBlock.programVersion = "DORVIK " + s.programVersion;
  doc.titleBlock.unitSystem = unitSystemName(p.Units);
  // Built once and shared by the outcome, results and appendix sections, so the three name blocks
  // the same way.
  const std::vector<std::string> names = BlockNames(p, s.outcome.blocks.size());

  auto& out = doc.elements;
  out.push_back(Paragraph{TextStyle::Title, "Calculation Report", false});
  out.push_back(Paragraph{TextStyle::Subheading, p.Title, false});
  out.push_back(body("Project file: " + s.projectFile));
  out.push_back(body("Run of " + doc.titleBlock.runDateTime + "; " + doc.titleBlock.programVersion + "; units " +
                     doc.titleBlock.unitSystem + "."));
  addWallSummary(out, s);
  addOutcomeOverview(out, s, names);
  out.push_back(PageBreak{});

  out.push_back(heading("1  Input data"));
  out.push_back(body("Values as entered, in the units shown in each heading."));
  for (const InputBlock& block : s.inputs) {
    // Blocks without a name get no heading of their own.
    if (!block.name.empty()) out.push_back(Paragraph{TextStyle::Heading, block.name, true});
    // Long-term tables are listed only when there is a single input block with long-term analysis.
    addInputs(out, *block.data, s.inputs.size() == 1 && block.data->LongTermAnalysis);
  }
  addMethod(out, s);
  addResults(out, s, names);
  addDiagrams(out, s);
  addStationTables(out, s, names);
  return doc;
}

}  // namespace dorvik::report
