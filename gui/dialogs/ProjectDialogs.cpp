/*
 * Builds the data-entry dialog for one DialogKind of the main window. It returns a new widget
 * created without a parent, so the caller takes over its lifetime, or nullptr for any kind not
 * handled below. The four table-led kinds share TTableLeadDialog and differ only in their
 * captions, an optional apply action on TProgramData and the input table they are handed.
 */
#include "gui/dialogs/ProjectDialogs.h"

#include <QString>

#include "gui/dialogs/LoadDialogs.h"
#include "gui/dialogs/WallDialogs.h"
#include "gui/main/MainForm.h"

namespace dorvik {

QWidget* CreateProjectDialog(DialogKind kind, TMainForm& main) {
  // Fetched once before the switch so each table-led case can pass its own table from the same
  // TInputTables.
  TInputTables& tables = main.Tables();
  switch (kind) {
    case DialogKind::Title:
      return new TdlgTitle(main);
    case DialogKind::WallProperties:
      return new TDlgProp(main);
    case DialogKind::WallConfiguration:
      return new TdlgCSD(main);
    case DialogKind::TextEditorOption:
      return new TDlgOptions(main);
    case DialogKind::Surcharge:
      // An empty apply caption together with a null TProgramData member gives this dialog no apply
      // action; only Concentrated Loads and Springs pass one.
      return new TTableLeadDialog(main, QStringLiteral("Additional Surcharge"), QStringLiteral("Surcharge"), QString(),
                                  nullptr, QStringLiteral("&Edit Surcharge Loads"), tables.SurchargeTable());
    case DialogKind::ConcentratedLoads:
      return new TTableLeadDialog(main, QStringLiteral("Concentrated Loads"), QStringLiteral("ConcentratedLoads"),
                                  QStringLiteral("&Apply Concentrated Loads"), &TProgramData::ApplyConcentratedLoads,
                                  QStringLiteral("&Edit Concentrated Loads"), tables.BoundCond());
    case DialogKind::Tieback:
      return new TTableLeadDialog(main, QStringLiteral("Tieback (Ground Anchor)"), QStringLiteral("Tieback"), QString(),
                                  nullptr, QStringLiteral("&Enter Tieback data"), tables.TiebackTable1());
    case DialogKind::Springs:
      return new TTableLeadDialog(main, QStringLiteral("Lateral & Rotational Springs"), QStringLiteral("Springs"),
                                  QStringLiteral("&Lateral and Rotational Springs"), &TProgramData::ApplySprings,
                                  QStringLiteral("&Edit Spring Stiffness"), tables.SoilStrength());
    // Every other kind, including the result windows, gets no dialog here, so callers must check
    // for nullptr.
    default:
      return nullptr;
  }
}

}  // namespace dorvik
