#include "gui/dialogs/ProjectDialogs.h"

#include <QString>

#include "gui/dialogs/LoadDialogs.h"
#include "gui/dialogs/WallDialogs.h"
#include "gui/main/MainForm.h"

namespace dorvik {

QWidget* CreateProjectDialog(const QString& kind, TMainForm& main) {
  TInputTables& tables = main.Tables();
  if (kind == QLatin1String("Title")) return new TdlgTitle(main);
  if (kind == QLatin1String("Prop")) return new TDlgProp(main);
  if (kind == QLatin1String("CSD")) return new TdlgCSD(main);
  if (kind == QLatin1String("Options")) return new TDlgOptions(main);
  if (kind == QLatin1String("Rebar"))
    return new TTableLeadDialog(main, QStringLiteral("Additional Surcharge"), QStringLiteral("Surcharge"), QString(),
                                nullptr, QStringLiteral("&Edit Surcharge Loads"), tables.SurchargeTable());
  if (kind == QLatin1String("ConLoads"))
    return new TTableLeadDialog(main, QStringLiteral("Concentrated Loads"), QStringLiteral("ConcentratedLoads"),
                                QStringLiteral("&Apply Concentrated Loads"), &TProgramData::ApplyConcentratedLoads,
                                QStringLiteral("&Edit Concentrated Loads"), tables.BoundCond());
  if (kind == QLatin1String("Inc"))
    return new TTableLeadDialog(main, QStringLiteral("Tieback (Ground Anchor)"), QStringLiteral("Tieback"), QString(),
                                nullptr, QStringLiteral("&Enter Tieback data"), tables.TiebackTable1());
  if (kind == QLatin1String("Spring"))
    return new TTableLeadDialog(main, QStringLiteral("Lateral & Rotational Springs"), QStringLiteral("Springs"),
                                QStringLiteral("&Lateral and Rotational Springs"), &TProgramData::ApplySprings,
                                QStringLiteral("&Edit Spring Stiffness"), tables.SoilStrength());
  return nullptr;
}

}  // namespace dorvik
