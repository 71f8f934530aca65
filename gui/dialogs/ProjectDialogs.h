#pragma once
// The data-entry dialogs of the main window, by kind: "Title", "Prop",
// "CSD", "Options", "Rebar", "ConLoads", "Inc", "Spring". Each is a
// non-modal child window; nullptr for a kind this program part does not
// provide.
class QString;
class QWidget;

namespace dorvik {

class TMainForm;

QWidget* CreateProjectDialog(const QString& kind, TMainForm& main);

// The staged-construction dialog: modal from the Options menu, a child
// window from its tool button.
void RunStagedDialog(TMainForm& main, bool modal);

}  // namespace dorvik
