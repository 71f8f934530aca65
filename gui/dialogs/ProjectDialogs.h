#pragma once
// The data-entry dialogs of the main window, by kind: title, wall
// properties, wall configuration, text editor option, surcharge,
// concentrated loads, tieback and springs. Each is a non-modal child
// window; nullptr for the kinds of the result windows.
#include "gui/main/DialogKind.h"

class QWidget;

namespace dorvik {

class TMainForm;

QWidget* CreateProjectDialog(DialogKind kind, TMainForm& main);

// The staged-construction dialog: modal from the Options menu, a child
// window from its tool button.
void RunStagedDialog(TMainForm& main, bool modal);

}  // namespace dorvik
