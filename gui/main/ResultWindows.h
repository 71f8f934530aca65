#pragma once
// The result windows of the main window: the plot windows of the Graphics
// menu and its tool buttons, the wall side view, the 3D view (with the
// "Show 3DView" menu, the 3D tool buttons and the deformed-shape dialog) and
// the spreadsheet export.
//
//   TMainForm window;        // its constructor calls InstallResultWindows
//   window.Command(MainCommand::GrDef).trigger();    // opens the deflection plot
//   window.ShowChildWindow(DialogKind::View3d);    // opens the 3D view
#include <QString>

#include "gui/main/DialogKind.h"
#include "gui/views/Scene3d.h"

class QWidget;

namespace dorvik {

class TMainForm;

// Connects the form's plot requests to plot windows kept in its MDI area.
// The plot windows belong to the form and are closed before its plots are
// cleared.
void InstallResultWindows(TMainForm& form);

// The result window of a kind: the wall side view, the 3D view and the
// export dialog. The deformed-shape dialog (over the 3D view) and the
// calculation report are shown at once and give nullptr, as does a kind of
// the data-entry dialogs.
QWidget* CreateResultWindow(DialogKind kind, TMainForm& form);

// The object name of a scene switch's item in the "Show 3DView" menu:
// "View3d" and its caption without blanks ("View3dSoilLayers").
QString View3dItemName(const TSceneSwitchItem& item);

}  // namespace dorvik
