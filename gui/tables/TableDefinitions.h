#pragma once
// The program's input tables, as the main window owns them: every table the
// project reads and writes, and the template tables from which link columns
// clone the sub-tables of their rows. Tables start with 0 rows;
// ResetToNewProject gives each its `MinRows` default rows.
//
//   TInputTables tables;
//   tables.ResetToNewProject();
//   TGridTable& stiffness = tables.PileSect();
//   TGridTable* same = tables.Find("PileSect");
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/tables/Table.h"
#include "gui/tables/TableChart.h"
#include "gui/tables/TableRegistry.h"

namespace dorvik {

class TInputTables {
 public:
  TInputTables();
  TInputTables(const TInputTables&) = delete;
  TInputTables& operator=(const TInputTables&) = delete;
  ~TInputTables();

  TTableRegistry& Registry() { return registry_; }
  TTableRegistry& ChartRegistry() { return chartRegistry_; }

  // A table by its component name ("PileSect", "NewSoil", "PYCurves2", ...);
  // nullptr for an unknown name.
  TGridTable* Find(std::string_view name) const;
  // Every table in creation order with its component name.
  const std::vector<std::pair<std::string, TGridTable*>>& All() const { return all_; }

  TGridTable& PileSect() const { return Get("PileSect"); }
  TGridTable& SoilLayers() const { return Get("SoilLayers"); }
  TGridTable& SoilWeight() const { return Get("SoilWeight"); }
  TGridTable& SoilStrength() const { return Get("SoilStrength"); }
  TGridTable& PYMod() const { return Get("PYMod"); }
  TGridTable& PYCurves() const { return Get("PYCurves"); }
  TGridTable& PYCurve() const { return Get("PYCurve"); }
  TGridTable& DistLoad() const { return Get("DistLoad"); }
  TGridTable& BoundCond() const { return Get("BoundCond"); }
  TGridTable& TipRes() const { return Get("TipRes"); }
  TGridTable& PYOutpt() const { return Get("PYOutpt"); }
  TGridTable& AxLoads() const { return Get("AxLoads"); }
  TGridTable& Rows() const { return Get("Rows"); }
  TGridTable& Soillayer() const { return Get("Soillayer"); }
  TGridTable& LongDist() const { return Get("LongDist"); }
  TGridTable& LongSoilOld() const { return Get("LongSoilOld"); }
  TGridTable& TblSand1() const { return Get("TblSand1"); }
  TGridTable& TblClay1() const { return Get("TblClay1"); }
  TGridTable& NewSoil() const { return Get("NewSoil"); }
  TGridTable& TblSilt1() const { return Get("TblSilt1"); }
  TGridTable& TblRock1() const { return Get("TblRock1"); }
  TGridTable& TblRock2() const { return Get("TblRock2"); }
  TGridTable& LongSoil() const { return Get("LongSoil"); }
  TGridTable& SurchargeTable() const { return Get("SurchargeTable"); }
  TGridTable& MEICurves() const { return Get("MEICurves"); }
  TGridTable& TiebackTable1() const { return Get("TiebackTable1"); }
  TGridTableChart& Rows2() const { return GetChart("Rows2"); }
  TGridTableChart& MEICurves2() const { return GetChart("MEICurves2"); }
  TGridTableChart& PYCurves2() const { return GetChart("PYCurves2"); }
  TGridTableChart& PYCurve2() const { return GetChart("PYCurve2"); }

  // Every table to 0 rows, then to its `MinRows` default rows; change
  // state cleared.
  void ResetToNewProject();
  // Every table's SetUnits.
  void SetUnits(int system);
  // Whether any table reports a change.
  bool Changed() const;
  void ResetChanged();
  void CloseForms();

 private:
  TGridTable& Get(std::string_view name) const;
  TGridTableChart& GetChart(std::string_view name) const;
  TGridTable& Create(const std::string& name, int identifier);
  TGridTableChart& CreateChart(const std::string& name, int identifier);
  void Build();

  // Registries first: they outlive the tables.
  TTableRegistry registry_;
  TTableRegistry chartRegistry_;
  std::vector<std::unique_ptr<TGridTable>> owned_;
  std::vector<std::pair<std::string, TGridTable*>> all_;
};

}  // namespace dorvik
