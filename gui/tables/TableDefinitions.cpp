/*
 * Builds the program's set of input tables and answers lookups over it. The constructor runs
 * Build, which creates each table through Create or CreateChart and then fills it with a Define
 * function. Each Define function sets the caption, row limits, help text and columns through the
 * small factories below. owned_ owns the tables, and all_ pairs each one with its component name
 * in creation order; every lookup and whole-set operation walks all_. Plain tables enter registry_
 * and chart tables chartRegistry_, and link columns name the template tables they clone sub-tables
 * from by the identifiers given here.
 */
#include "gui/tables/TableDefinitions.h"

#include <climits>
#include <stdexcept>

#include "gui/tables/ColumnTypes.h"

namespace dorvik {
namespace {

using Lines = std::vector<std::string>;

// Callers append the result to caption lines, so the caption text grows by `count` spaces; counts
// here are small and non-negative, as the value is cast to an unsigned size.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The arguments go straight to the TIntColumn constructor as captions, default value, minimum and
// maximum.
std::unique_ptr<TIntColumn> Int(Lines captions, int defaultValue, int minimum, int maximum) {
  return std::make_unique<TIntColumn>(std::move(captions), defaultValue, minimum, maximum);
}

// The default is 0 unless given; the multiplier columns pass 1. An empty unit string is used for
// values without a unit, such as slopes and angles.
std::unique_ptr<TFloatColumn> Float(Lines captions, std::string unit, long double defaultValue = 0) {
  return std::make_unique<TFloatColumn>(std::move(captions), std::move(unit), defaultValue);
}

std::unique_ptr<TEnumColumn> Choice(Lines captions, Lines choices) {
  return std::make_unique<TEnumColumn>(std::move(captions), std::move(choices));
}

// `templates` holds identifiers of template tables, taken from the k...Template constants below.
std::unique_ptr<TTableColumn> Link(Lines captions, const std::vector<int>& templates) {
  return std::make_unique<TTableColumn>(std::move(captions), templates);
}

// Both row limits and the top-left cell text in one call; `topLeft` defaults to empty, so tables
// that pass none leave that cell blank.
void Limit(TGridTable& table, int minRows, int maxRows, std::string topLeft = {}) {
  table.SetMinRows(minRows);
  table.SetMaxRows(maxRows);
  table.TopLeft = std::move(topLeft);
}

// Full int range, for Int columns whose values have no narrower bound.
constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;
constexpr int kNodeMax = 2147483600;

// The identifiers of the template tables, by which link columns name the
// tables they clone their rows' sub-tables from.
constexpr int kSandTemplate = 17;         // TblSand1
constexpr int kClayTemplate = 18;         // TblClay1
constexpr int kSiltTemplate = 29;         // TblSilt1
constexpr int kStrongRockTemplate = 30;   // TblRock1
constexpr int kWeakRockTemplate = 31;     // TblRock2
constexpr int kOldPYCurveTemplate = 21;   // PYCurve
constexpr int kOldMomentEITemplate = 27;  // Rows
// Soillayer also has identifier 0, but in the plain-table registry, so the two do not clash.
constexpr int kMomentEITemplate = 0;      // Rows2, among the chart tables
constexpr int kPYCurveTemplate = 38;      // PYCurve2, among the chart tables

// Chart shown and drawn by the chart component, with column 0 on the X axis and column 1 on the Y
// axis; Rows2 and PYCurve2 share it.
const TChartSettings kCurveChart{true, false, 0, 1, 0, 0};

// The order must match kSoilParameterTemplates entry for entry: "Sand", the fourth choice, picks
// kSandTemplate (17), and the three clay choices all pick kClayTemplate.
const Lines kSoilTypeChoices = {"Soft Clay", "Stiff Clay with Free Water", "Stiff Clay w/o Free Water",
                                "Sand",      "Silt (c-phi soil)",          "Strong Rock",
                                "Weak Rock"};
// The parameter table of a soil layer, by soil type 1 to 7.
const std::vector<int> kSoilParameterTemplates = {kClayTemplate, kClayTemplate,       kClayTemplate,    kSandTemplate,
                                                  kSiltTemplate, kStrongRockTemplate, kWeakRockTemplate};

// Appended after table-specific text in the Comments of PileSect, SoilStrength and BoundCond.
const char* const kInterpolationHelp =
    "Linear interpolation (when selected) is performed from START node of previous line to END node of the "
    "following line.";
// '\r' breaks lines in Comments text. The sand, clay and silt templates share this text.
const char* const kOptionalEarthPressureHelp =
    "The user may optionally enter an earth pressure coefficient for generating \rlateral earth pressure that is "
    "equal to the vertical soil pressure multiplied \rby this user-specified coefficient. If the user does not "
    "intend to use this option, \rplease leave the optional earth pressure coefficient as zero and the program "
    "will \ruse the active earth pressure coefficient calculated internally.";

// The tables, one definition each.

void DefinePileSect(TGridTable& t) {
  t.Caption = "Wall Stiffness";
  Limit(t, 1, 10, "Section");
  // Wrapping the literal in std::string makes `+` with the const char* help text a string
  // concatenation instead of an invalid addition of two pointers.
  t.Comments = std::string(
                   "The nodal number at the top of the wall is set to be 0.\rValues of Flexural Stiffness (EI) "
                   "must be specified for all nodes of the wall.\r") +
               kInterpolationHelp;
  // From node starts at 0 with range 0..kNodeMax; the To node below defaults to 1, so a new row
  // covers nodes 0 to 1.
  t.AddColumn(Int({"From Node No. (Start)"}, 0, 0, kNodeMax));
  t.AddColumn(Int({"To Node No. (End)"}, 1, 0, kMax));
  t.AddColumn(Choice({"Constant or Interpolate?" + Blanks(34)},
                     {"Use Constant Value for all Nodes on this Line", "Linear Interpolate to End Node of Next Line"}));
  t.AddColumn(Float({"Flexural Stiffness (EI)"}, "F-L^2"));
}

void DefineSoilLayers(TGridTable& t) {
  t.Caption = "Specify Deflection & Slope Restrains";
  Limit(t, 1, 10, "Layer");
  t.AddColumn(Choice({"Case" + Blanks(41)}, {"Specify Deflection", "Specify Slope", ""}));
  t.AddColumn(Int({"Nodal No."}, 0, 0, kNodeMax));
  t.AddColumn(Float({"Deflection"}, "L"));
  t.AddColumn(Float({"Slope"}, ""));
}

void DefineSoilWeight(TGridTable& t) {
  t.Caption = "Soil Weight";
  // At least two rows, up to twenty.
  Limit(t, 2, 20, "Point");
  t.AddColumn(Float({"Depth"}, "L2"));
  t.AddColumn(Float({"Unit Weight"}, "F/L2^3"));
}

void DefineSoilStrength(TGridTable& t) {
  t.Caption = "Lateral Spring and Rotation Spring";
  Limit(t, 1, 20, "Point");
  t.Comments = std::string(
                   "The spring stiffnesses are applied at nodal points only (including the specified START and "
                   "END nodes).\r") +
               kInterpolationHelp;
  t.HelpPicture = "TiebackArrangement";
  t.AddColumn(Choice(
      {"Constant or Interpolate?" + Blanks(38)},
      {"Use Constant Values for all Nodes on this Line" + Blanks(2), "Linear Interpolate to End Node of Next Line"}));
  t.AddColumn(Int({"From Node No.", "     (Start)"}, 0, 0, kMax));
  // The To node accepts negative values (kMin), unlike the From node, whose minimum is 0.
  t.AddColumn(Int({"To Node No.", "   (End)"}, 0, kMin, kMax));
  t.AddColumn(Float({"Lateral Spring", "Stiffness"}, "F/L"));
  t.AddColumn(Float({"Rotational Spr.", "Stiff."}, "F-L/RAD."));
}

void DefinePYMod(TGridTable& t) {
  t.Caption = "p-y Modification Factors";
  Limit(t, 2, 30);
  t.AddColumn(Float({"Depth"}, "L2"));
  // Both multipliers default to 1 rather than 0.
  t.AddColumn(Float({"p-Multiplier"}, "", 1));
  t.AddColumn(Float({"y-Multiplier"}, "", 1));
}

void DefinePYCurves(TGridTable& t) {
  t.Caption = "Sets of Ext. p-y Curves";
  Limit(t, 2, 30);
  t.AddColumn(Int({"Nodal #" + Blanks(1)}, 0, kMin, kMax));
  // Each row's sub-table is cloned from the plain PYCurve template (identifier 21).
  t.AddColumn(Link({"Curve Sets"}, {kOldPYCurveTemplate}));
  t.AddColumn(Float({"Multiplier for", "p-value"}, "", 1));
  t.AddColumn(Float({"Multiplier for", "y-value"}, "", 1));
}

void DefinePYCurve(TGridTable& t) {
  t.Caption = "External p-y Curve";
  Limit(t, 2, 17, "Point");
  t.AddColumn(Float({"Lateral Deflection, y (*)"}, "L"));
  t.AddColumn(Float({"Soil Resistance, p"}, "F/L"));
}

void DefineDistLoad(TGridTable& t) {
  t.Caption = "Distributed Loads";
  Limit(t, 2, 100);
  t.HelpPicture = "PressureDiagram";
  t.AddColumn(Float({"Depth measured from the top of the wall,"}, "L2"));
  t.AddColumn(Float({"Lateral distributed line load," + Blanks(1)}, "F/L2"));
}

void DefineBoundCond(TGridTable& t) {
  t.Caption = "Concentrated Loads on Wall";
  Limit(t, 1, 20);
  t.Comments = std::string(
                   "The concentrated loads are applied at nodal points only (including the specified START and "
                   "END nodes).\r") +
               kInterpolationHelp;
  t.AddColumn(Choice({"Constant or Interpolate?" + Blanks(34)}, {"Use Constant Values for all Nodes on this Line",
                                                                 "Linear Interpolate to End Node of Next Line"}));
  t.AddColumn(Int({"From Node No.", "(Start)"}, 0, 0, kNodeMax));
  t.AddColumn(Int({"To Node No.", "(End)"}, 1, 0, kMax));
  t.AddColumn(Float({"Lateral Load"}, "F"));
  t.AddColumn(Float({"Moment"}, "F-L"));
  t.AddColumn(Float({"Axial Load"}, "F"));
}

void DefineTipRes(TGridTable& t) {
  t.Caption = "User-Specified Earth Pressure";
  Limit(t, 2, 15, "Point");
  t.AddColumn(Float({"Depth"}, "L2"));
  t.AddColumn(Float({"tip load"}, "F/L"));
}

void DefinePYOutpt(TGridTable& t) {
  t.Caption = "Printing Depths";
  Limit(t, 1, 10, "Curve No");
  t.AddColumn(Float({"Depth"}, "L2"));
}

void DefineAxLoads(TGridTable& t) {
  t.Caption = "Soil Layer Data";
  Limit(t, 1, 10, "Number");
  // Six choices here, against the seven of kSoilTypeChoices used by NewSoil, and this table has no
  // link column.
  t.AddColumn(Choice({"Soil Type"},
                     {"Soft clay", "Stiff clay w/ free water", "Stiff clay w/o free water", "Sand", "Silt", "Rock"}));
  t.AddColumn(Float({"Layer", "Thick.,"}, "L2"));
  t.AddColumn(Float({"Total Unit", "Wt,"}, "F/L2^3"));
  t.AddColumn(Float({"Cohesion,", " "}, "F/L2^2"));
  t.AddColumn(Float({"Friction", "Angle (deg.)"}, ""));
  t.AddColumn(Float({"E50"}, ""));
  t.AddColumn(Float({"K,", ""}, "F/L^3"));
}

void DefineRows(TGridTable& t) {
  t.Caption = "Moment and EI data";
  Limit(t, 1, 100, "Point");
  t.AddColumn(Float({"Bending moment", ""}, "F-L"));
  t.AddColumn(Float({"Flexural rigidity", ""}, "F-L^2"));
}

void DefineSoillayer(TGridTable& t) {
  t.Caption = "Specify Deflection and Slope on Wall";
  Limit(t, 1, 10, "No");
  t.AddColumn(Choice({"Case" + Blanks(43)}, {"Specify Deflection", "Specify Slope"}));
  t.AddColumn(Int({"Nodal No."}, 0, 0, kNodeMax));
  t.AddColumn(Float({"Deflection"}, "L"));
  t.AddColumn(Float({"Slope"}, ""));
}

void DefineLongDist(TGridTable& t) {
  t.Caption = "Distributed Load (Long-Term)";
  Limit(t, 1, 0);
  t.HelpPicture = "PressureDiagram";
  t.AddColumn(Float({"Depth measured from the top of the wall,"}, "L2"));
  t.AddColumn(Float({"Lateral distributed line load,"}, "F/L2"));
}

void DefineLongSoilOld(TGridTable& t) {
  t.Caption = "Soil Layers (Long-Term)";
  Limit(t, 1, 10);
  t.AddColumn(Int({"Soil type"}, 0, 0, kMax));
  t.AddColumn(Float({"Layer", "thick.,"}, "L2"));
  t.AddColumn(Float({"Total Unit", "Wt,"}, "F/L2^3"));
  t.AddColumn(Float({"Cohesion,", ""}, "F/L2^2"));
  t.AddColumn(Float({"Friction", "Angle (deg.)"}, ""));
  t.AddColumn(Float({"E50"}, ""));
  t.AddColumn(Float({"K,", ""}, "F/L^3"));
}

void DefineTblSand1(TGridTable& t) {
  t.Caption = "Sand";
  // Minimum and maximum are both 2, so this template is fixed at two rows; the clay, silt and rock
  // templates follow the same pattern.
  Limit(t, 2, 2);
  t.Comments = kOptionalEarthPressureHelp;
  t.AddColumn(Float({"Total Unit", "Weight,"}, "F/L2^3"));
  t.AddColumn(Float({"Friction", "Angle, deg."}, ""));
  t.AddColumn(Float({"k(py)"}, "F/L^3"));
  t.AddColumn(Float({"Optional Earth", "Pressure Coefficient"}, ""));
}

void DefineTblClay1(TGridTable& t) {
  t.Caption = "Clay";
  Limit(t, 2, 2);
  t.Comments = kOptionalEarthPressureHelp;
  t.AddColumn(Float({"Total Unit", "Weight,"}, "F/L2^3"));
  t.AddColumn(Float({"Cohesive", "Strength,"}, "F/L2^2"));
  t.AddColumn(Float({"E50", ""}, ""));
  t.AddColumn(Float({"k(py)"}, "F/L^3"));
  t.AddColumn(Float({"Optional Earth", "Pressure Coefficient"}, ""));
}

void DefineNewSoil(TGridTable& t) {
  t.Caption = "Soil Layers";
  Limit(t, 1, 10);
  t.AddColumn(Choice({"Soil" + Blanks(1), "Type"}, kSoilTypeChoices));
  t.AddColumn(Float({"Depth at Bottom", "of the Layer,"}, "L2"));
  // Seven template identifiers for the seven soil-type choices of the first column.
  t.AddColumn(Link({"Edit Soil", "Parameters"}, kSoilParameterTemplates));
}

void DefineTblSilt1(TGridTable& t) {
  t.Caption = "Silt";
  Limit(t, 2, 2);
  t.Comments = kOptionalEarthPressureHelp;
  t.AddColumn(Float({"Total Unit" + Blanks(1), "Weight,"}, "F/L2^3"));
  t.AddColumn(Float({"Friction", "Angle, deg."}, ""));
  t.AddColumn(Float({"Cohesive", "Strength,"}, "F/L2^2"));
  t.AddColumn(Float({"E50", ""}, ""));
  t.AddColumn(Float({"K(py)"}, "F/L^3"));
  t.AddColumn(Float({"Optional Earth", "Pressure Coefficient"}, ""));
}

void DefineTblRock1(TGridTable& t) {
  t.Caption = "Strong Rock";
  Limit(t, 2, 2);
  t.AddColumn(Float({"Total Unit", "Weight,"}, "F/L2^3"));
  t.AddColumn(Float({"Uniaxial Compressive", "Strength,"}, "F/L^2"));
}

void DefineTblRock2(TGridTable& t) {
  t.Caption = "Weak Rock";
  Limit(t, 2, 2);
  t.Comments = "* krm is a strain constant that seve to establish the overall stiffness of the curves";
  t.AddColumn(Float({"Total Unit", "Weight,"}, "F/L2^3"));
  t.AddColumn(Float({"Uniaxial Compressive", "Strength,"}, "F/L^2"));
  t.AddColumn(Float({"krm *"}, ""));
  t.AddColumn(Float({"Elastic", "Modulus,"}, "F/L^2"));
  t.AddColumn(Float({"RQD", "%"}, ""));
}

void DefineLongSoil(TGridTable& t) {
  t.Caption = "Soil Layers (Long-Term)";
  Limit(t, 1, 10);
  // This list is its own literal, differing from kSoilTypeChoices only in the casing of "water",
  // and it uses the same templates.
  t.AddColumn(Choice({"Soil", "Type"}, {"Soft Clay", "Stiff Clay with Free water", "Stiff Clay w/o Free Water", "Sand",
                                        "Silt (c-phi soil)", "Strong Rock", "Weak Rock"}));
  t.AddColumn(Float({"Depth at Bottom", "of the Layer,"}, "L2"));
  t.AddColumn(Link({"Edit Soil", "Parameters"}, kSoilParameterTemplates));
}

void DefineSurchargeTable(TGridTable& t) {
  t.Caption = "Surcharge Loads";
  Limit(t, 1, 20);
  t.Comments =
      "The unit for point load is lbs or kN \rThe unit for line load is lbs/in. or kN/m \rThe unit for strip load "
      "is lbs/in^2 or kN/m^2 \rFor strip load, Distance X goes from the wall to the middle of the strip width";
  t.AddColumn(Choice({"Load Types"}, {"Point Load", "Line Load", "Strip Load"}));
  t.AddColumn(Float({"Load Magnitude"}, "SEE NOTES"));
  t.AddColumn(Float({"Distance, X"}, "L1"));
  t.AddColumn(Float({"Width of Strip Load, W"}, "L1"));
}

void DefineMEICurves(TGridTable& t) {
  t.Caption = "Nonlinear Moment vs EI Curves";
  Limit(t, 1, 20, "Section");
  t.AddColumn(Int({"From Node No.", "(Start)"}, 0, 0, kMax));
  t.AddColumn(Int({"To Node No.", "(End)"}, 0, 0, kMax));
  // The link column has no caption line, and its template is the plain Rows table (identifier 27).
  t.AddColumn(Link({}, {kOldMomentEITemplate}));
}

// GetDataFromFile allows rows to come from text through ReadValuesFromText. With two columns, each
// accepted line needs exactly two numbers, and at most 100 rows are taken.
void DefineRows2(TGridTableChart& t) {
  t.Caption = "Moment and EI data";
  Limit(t, 1, 100, "Point");
  t.GetDataFromFile = true;
  t.Chart = kCurveChart;
  t.AddColumn(Float({"Bending moment"}, "F-L"));
  t.AddColumn(Float({"Flexural rigidity"}, "F-L^2"));
}

void DefineMEICurves2(TGridTableChart& t) {
  t.Caption = "Nonlinear Moment vs EI Curves";
  Limit(t, 1, 20, "Section");
  // Node numbers here are capped at 1000, whereas MEICurves allows up to kMax.
  t.AddColumn(Int({"From Node No. (Start)"}, 0, 0, 1000));
  t.AddColumn(Int({"To Node No. (End)"}, 0, 0, 1000));
  // Template is Rows2, identifier 0 in the chart registry.
  t.AddColumn(Link({}, {kMomentEITemplate}));
}

void DefinePYCurves2(TGridTableChart& t) {
  t.Caption = "Sets of Ext. p-y Curves";
  Limit(t, 2, 30);
  t.AddColumn(Int({"Node #" + Blanks(1)}, 0, kMin, kMax));
  // Template is PYCurve2 (identifier 38) in the chart registry.
  t.AddColumn(Link({"Multiplier for p-value"}, {kPYCurveTemplate}));
  t.AddColumn(Float({"Multiplier for p-value"}, "", 1));
  t.AddColumn(Float({"Multiplier for y-value"}, "", 1));
}

void DefinePYCurve2(TGridTableChart& t) {
  t.Caption = "External p-y Curve";
  // For text import this means at most 17 rows are taken, and a text giving fewer than 2 rows is
  // refused with the table left unchanged.
  Limit(t, 2, 17, "Point");
  t.GetDataFromFile = true;
  t.Chart = kCurveChart;
  t.Comments =
      "* Use negative (-) values for deflections to the left (to backfill)\r     and positive (+) to the right (to "
      "excavation).\rLateral movement (y) should start from negative deflection\r     (towards backfill) and "
      "gradually increase to positive\r     deflection (towards excavation) for the range of the "
      "response.\rPositive soil resistance (p) should correspond to the negative\r     soil movement (-y) and "
      "negative soil resistance (-p) should\r     correspond to the positive soil movement (y).";
  t.AddColumn(Float({"Lateral Deflection, y (*)"}, "L"));
  t.AddColumn(Float({"Soil Resistance, p"}, "F/L"));
}

void DefineTiebackTable1(TGridTable& t) {
  t.Caption = "Tieback (ground anchor) Table";
  Limit(t, 1, 20);
  t.AddColumn(Float({"Depth from top", "of wall,"}, "L2"));
  t.AddColumn(Float({"Cross sectional area", "of steel rod,"}, "L1^2"));
  t.AddColumn(Float({"Elastic modulus", "of steel,"}, "F/L^2"));
  t.AddColumn(Float({"Unbonded anchor", "length,"}, "L2"));
  t.AddColumn(Float({"Angle from", "horizontal,"}, "DEG."));
  t.AddColumn(Float({"Anchor spacing", "in each row,"}, "L2"));
  t.AddColumn(Float({"Prestressing Force"}, "F"));
}

}  // namespace

// After construction every table exists but holds 0 rows until ResetToNewProject is called.
TInputTables::TInputTables() { Build(); }

// Popping one at a time destroys the tables in reverse creation order. The registries are declared
// before owned_, so they are still alive while each table is destroyed.
TInputTables::~TInputTables() {
  // Tables holding sub-tables go before their templates.
  while (!owned_.empty()) owned_.pop_back();
}

// The table lives on the heap, so the reference stays valid when owned_ reallocates later.
// SetIdentifier replaces the identifier that the registry counter gave at construction.
TGridTable& TInputTables::Create(const std::string& name, int identifier) {
  owned_.push_back(std::make_unique<TGridTable>(registry_));
  TGridTable& table = *owned_.back();
  table.SetIdentifier(identifier);
  all_.emplace_back(name, &table);
  return table;
}

// The typed reference is taken before the move into owned_, where the unique_ptr converts to the
// base type, so no downcast is needed.
TGridTableChart& TInputTables::CreateChart(const std::string& name, int identifier) {
  auto chart = std::make_unique<TGridTableChart>(chartRegistry_);
  TGridTableChart& table = *chart;
  owned_.push_back(std::move(chart));
  table.SetIdentifier(identifier);
  all_.emplace_back(name, &table);
  return table;
}

// Linear scan in creation order that returns the first match; Build gives every table a distinct
// name.
TGridTable* TInputTables::Find(std::string_view name) const {
  for (const auto& [tableName, table] : all_)
    if (tableName == name) return table;
  return nullptr;
}

// Throws std::logic_error for an unknown name; every named accessor in the header uses a name that
// Build creates.
TGridTable& TInputTables::Get(std::string_view name) const {
  TGridTable* table = Find(name);
  if (!table) throw std::logic_error("No input table " + std::string(name));
  return *table;
}

// A dynamic_cast on a reference throws std::bad_cast when the named table is not a
// TGridTableChart.
TGridTableChart& TInputTables::GetChart(std::string_view name) const {
  return dynamic_cast<TGridTableChart&>(Get(name));
}

// Going through 0 first drops every existing row, so a table with 5 rows and MinRows 2 ends with
// two fresh rows instead of keeping its first two.
void TInputTables::ResetToNewProject() {
  for (const auto& entry : all_) {
    entry.second->SetRowCount(0);
    entry.second->SetRowCount(entry.second->MinRows());
  }
  // This runs after the resizing above, so any change state that the row counts set is cleared as
  // well.
  ResetChanged();
}

void TInputTables::SetUnits(int system) {
  for (const auto& entry : all_) entry.second->SetUnits(system);
}

// Stops at the first table that reports a change.
bool TInputTables::Changed() const {
  for (const auto& entry : all_)
    if (entry.second->Changed()) return true;
  return false;
}

void TInputTables::ResetChanged() {
  for (const auto& entry : all_) entry.second->ResetChanged();
}

void TInputTables::CloseForms() {
  for (const auto& entry : all_) entry.second->CloseForms();
}

// The call order fixes the order of all_ and owned_, which every whole-set operation and the
// destructor follow.
void TInputTables::Build() {
  // One table after the other, in the order of All().
  DefinePileSect(Create("PileSect", 15));
  DefineSoilLayers(Create("SoilLayers", 2));
  DefineSoilWeight(Create("SoilWeight", 3));
  DefineSoilStrength(Create("SoilStrength", 4));
  DefinePYMod(Create("PYMod", 16));
  DefinePYCurves(Create("PYCurves", 20));
  DefinePYCurve(Create("PYCurve", kOldPYCurveTemplate));
  DefineDistLoad(Create("DistLoad", 22));
  DefineBoundCond(Create("BoundCond", 123));
  DefineTipRes(Create("TipRes", 124));
  DefinePYOutpt(Create("PYOutpt", 25));
  DefineAxLoads(Create("AxLoads", 26));
  DefineRows(Create("Rows", kOldMomentEITemplate));
  DefineSoillayer(Create("Soillayer", 0));
  DefineLongDist(Create("LongDist", 104));
  DefineLongSoilOld(Create("LongSoilOld", 105));
  DefineTblSand1(Create("TblSand1", kSandTemplate));
  DefineTblClay1(Create("TblClay1", kClayTemplate));
  DefineNewSoil(Create("NewSoil", 19));
  DefineTblSilt1(Create("TblSilt1", kSiltTemplate));
  DefineTblRock1(Create("TblRock1", kStrongRockTemplate));
  DefineTblRock2(Create("TblRock2", kWeakRockTemplate));
  DefineLongSoil(Create("LongSoil", 44));
  DefineSurchargeTable(Create("SurchargeTable", 23));
  DefineMEICurves(Create("MEICurves", 24));
  DefineRows2(CreateChart("Rows2", kMomentEITemplate));
  DefineMEICurves2(CreateChart("MEICurves2", 36));
  DefinePYCurves2(CreateChart("PYCurves2", 37));
  DefinePYCurve2(CreateChart("PYCurve2", kPYCurveTemplate));
  DefineTiebackTable1(Create("TiebackTable1", 77));
}

}  // namespace dorvik
