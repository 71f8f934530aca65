#pragma once
// The result windows of the main window: the plot windows of the Graphics
// menu and its tool buttons, the wall side view, the 3D view (with the
// "Show 3DView" menu, the 3D tool buttons and the deformed-shape dialog) and
// the spreadsheet export.
//
//   TMainForm window;        // its constructor calls InstallResultWindows
//   window.Action("GrDef")->trigger();    // opens the deflection plot
//   window.ShowChildWindow("View3d");     // opens the 3D view
namespace dorvik {

class TMainForm;

// Registers the window kinds "PileSide", "View3d", "DeformedShape" and
// "Export" (the same factories for every main window) and connects the
// form's plot requests to plot windows kept in its MDI area. The plot
// windows belong to the form and are closed before its plots are cleared.
void InstallResultWindows(TMainForm& form);

}  // namespace dorvik
