#include "gui/main/PreRunChecks.h"

#include "gui/project/ProgramData.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {

std::string CheckNumberText(double value) { return formatGeneral(value, 15); }

std::optional<std::string> CheckStiffnessNodes(const TProgramData& project) {
  const TGridTable& stiffness = project.Table(TableRole::PileSect);
  for (int row = 0; row < stiffness.RowCount(); ++row) {
    const int start = stiffness.Data(0, row).AsInteger();
    const int end = stiffness.Data(1, row).AsInteger();
    for (const auto& [which, node] : {std::pair{"Initial Node, ", start}, std::pair{"End Node, ", end}}) {
      if (node > project.IncrementCount)
        return std::string(which) + std::to_string(node) + " in row " + std::to_string(row + 1) +
               " of Wall Stiffness definition\ris greater than number of nodes defined, " +
               std::to_string(project.IncrementCount) +
               ".\rPlease check on Wall Properties Windows and Wall Stiffness Table";
    }
  }
  if (!(project.IncrementLength > 0))
    return "Increment length, " + CheckNumberText(project.IncrementLength) +
           ", must be greater than 0.\rPlease check on Wall Properties Windows";
  return std::nullopt;
}

std::optional<std::string> CheckBackfillSlope(const TProgramData& project) {
  if (!(project.BackfillSlope > 0)) return std::nullopt;
  const TGridTable& layers = project.Table(TableRole::NewSoil);
  const std::string slope = CheckNumberText(project.BackfillSlope);
  for (int row = 0; row < layers.RowCount(); ++row) {
    const int type = layers.Data(0, row).AsInteger();
    if (type != 4 && type != 5) continue;
    const TGridTable* parameters = layers.Data(2, row).SubTable();
    if (!parameters || parameters->RowCount() == 0 || parameters->ColumnCount() < 2) continue;
    const double angle = static_cast<double>(parameters->Data(1, 0).AsFloat());
    if (!(angle < project.BackfillSlope)) continue;
    const std::string layer = std::to_string(row + 1);
    if (type == 4)
      return "Slope of the Backfill: " + slope + " deg.\ris greater than friction angle, " + CheckNumberText(angle) +
             " deg.,\rin layer " + layer + "\rPlease check on Wall Configuration and Soil Layers Windows";
    return "Slope of the Backfill: " + slope + "\ris greater than friction angle, " + CheckNumberText(angle) +
           ",\rin layer " + layer + "\rPlease check Soil Layers";
  }
  return std::nullopt;
}

std::optional<std::string> PreRunCheck(const TProgramData& project) {
  if (auto message = CheckStiffnessNodes(project)) return message;
  return CheckBackfillSlope(project);
}

}  // namespace dorvik
