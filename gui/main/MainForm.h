#pragma once
// TMainForm: the program's one top-level window. It owns the input tables,
// the current project and the result plots, carries the menus and the tool
// bar, keeps the recent files and the text editor in the settings, and runs
// the file commands, the option switches and the run command.
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gui/graphics/PlotDefinitions.h"
#include "gui/main/DialogKind.h"
#include "gui/main/MainCommands.h"
#include "gui/main/RecentFiles.h"
#include "gui/project/ProgramData.h"
#include "gui/project/ProjectHold.h"
#include "gui/run/EngineRun.h"
#include "gui/run/RunVersion.h"
#include "gui/tables/TableDefinitions.h"

class QAction;
class QFileInfo;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStyle;
class QToolBar;

namespace dorvik {

struct TCommandRow;
struct TCommandState;
class TTableWindowFactoryQt;
class TLiveAnalysis;
class TResultsAge;
class TResultsSummary;
class TReportViewer;

inline constexpr const char* kProgramVersion = DORVIK_VERSION_TEXT;  // the CMake project version
inline constexpr const char* kReleaseDate = "12/01/16";
inline constexpr const char* kSettingsOrganisation = "Veltra";
inline constexpr const char* kSettingsApplication = "DORVIK";

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  TProgramData& Project() const { return *project_; }
  TInputTables& Tables() { return tables_; }
  TResultPlots& Plots() { return plots_; }
  bool PlotsAvailable() const { return plotsAvailable_; }
  const TRecentFiles& RecentFiles() const { return recent_; }
  QMdiArea* MdiArea() const { return mdi_; }
  // The user manual's window (opened by Help > Contents), or nullptr.
  QWidget* HelpWindow() const { return help_; }
  // Where the manual is looked for (default: beside the program).
  void SetManualFolder(const QString& folder) { manualFolder_ = folder; }
  QToolBar* ToolBar() const { return toolBar_; }
  QLabel* StatusText() const { return status_; }
  // A command's menu item or tool button (one action for both where the
  // command has both), and a menu.
  QAction& Command(MainCommand command) const;
  QMenu& Menu(MainMenu menu) const;
  // The "Show 3DView" item of the scene switch kSceneSwitchItems[index].
  QAction& SceneSwitchItem(std::size_t index) const;

  // The folder the engine library is loaded from (the program's own folder).
  QString EngineFolder() const { return engineFolder_; }
  void SetEngineFolder(const QString& folder) { engineFolder_ = folder; }

  // Settings (recent files and the text editor); a failure gives empty values.
  void ReadSettings();
  void WriteSettings() const;

  // Commands. Each first commits the active child window and does nothing
  // when that is refused.
  void FileNewClick();
  void FileOpenClick();
  bool FileSaveClick();
  bool FileSaveAsClick();
  void FileExitClick();
  void OpenRecentFile(int index);
  void OpenDroppedFile(const QString& fileName);
  // The program's argument: ".dv5d" is added to a name without extension.
  void OpenFromCommandLine(const QString& argument);
  void CompRunClick();
  // The summary of the last run of this session (Computation menu).
  void ShowResultsSummary();
  TResultsSummary* ResultsSummaryWindow() const { return summary_; }
  // Computation > Live Analysis: analyses a private copy after every edit.
  TLiveAnalysis* LiveAnalysis() const { return live_; }
  // Whether the results shown are of the project before later edits.
  TResultsAge* ResultsAge() const { return resultsAge_; }
  // The results of an analysis of a private copy of the project: the plots
  // are read from its plot data file and the Results Summary shows it; the
  // open windows stay (the live analysis refreshes them).
  // `analysedText` is the project text the analysis was of.
  void TakeLiveResults(const TRunResult& result, const std::string& analysedText = {});
  // Opens a read-only viewer of a text file; nullptr (with a message) when
  // the file cannot be read.
  TReportViewer* ShowReportViewer(const QString& file);
  void SwitchStage(int stage);
  void CopyPreviousStage();
  void SetUnitsClick(int system);
  void SetEarthPressureClick(int choice);
  void ToggleLongTerm();
  void ShowStagedDialog(bool modal);

  // Every child window: commit / close discarding pending entries.
  bool CommitActiveChild();
  void CloseAllChildren();
  // Closes the windows that show results (plots, views, export), which are
  // not input windows and hold nothing to commit.
  void CloseResultWindows();
  // Refreshes caption, status bar, menus and tool buttons from the project.
  void RefreshState();
  // Whether the user agreed to go on (saving when asked to).
  bool AskToSave();
  // Opens a project file of the given format kind (Open, steps 1 to 7).
  bool OpenFile(const QString& fileName, int kind);
  // Reads the project of a readable file in place of the current one (which
  // is already let go); on any failure a new project takes its place and the
  // reason is shown. True when the file was read completely.
  bool ReplaceProjectFromFile(const QString& absoluteName, int kind);
  // The steps Open and a file named on the command line share, for a file
  // already found readable: the windows close, the project is read in place
  // of the current one, with the plot data of its last run where there is
  // one. True when the file was read completely.
  bool LoadReadableProject(const QFileInfo& info, int kind);

  // The window caption for a project file name.
  static QString CaptionFor(const QString& fileName);
  // The name the command-line argument stands for.
  static QString CommandLineFileName(const QString& argument);

  // Adds a child window to the multiple-document area.
  QMdiSubWindow* AddChild(QWidget* child);

  // Opens (or brings to the front) the window of a kind: the data-entry
  // dialogs and the result windows; one window per kind is kept.
  void ShowChildWindow(DialogKind kind);
  // The 3D view opened or closed: shows or hides the "Show 3DView" menu and
  // the 3D tool buttons.
  void Set3DViewOpen(bool open);

 signals:
  // A result plot was asked for (Graphics menu or its tool buttons).
  void plotRequested(dorvik::PlotId plot, bool threePanels);
  void projectReplaced();
  // The project's values were converted to another unit system.
  void unitsChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The commands: texts, hints, icons, shortcuts, handlers and the rules
  // RefreshState applies (MainForm.cpp).
  std::vector<TCommandRow> CommandTable();
  void CreateCommands();
  void BuildMenus();
  void BuildToolBar();
  // A menu of the menu bar (no parent) or a submenu.
  QMenu* AddMenu(QMenu* parent, MainMenu id, const QString& title);
  // Places commands in a menu in order; a submenu command makes its submenu.
  void Place(QMenu* menu, std::initializer_list<MainCommand> commands);
  TCommandState CommandState() const;
  std::function<void()> Guarded(std::function<void()> command);
  void NewProject();
  void AfterProjectReplaced();
  // Every child window shows the project as it now is.
  void RefreshChildren();
  // No result plots are shown or offered (they are not of the project as it is).
  void WithdrawResults();
  // Holds the project's file (nothing for a new project never saved), so
  // that another window opening it is told.
  void HoldProjectFile();
  void AddRecentFile(const QString& fileName);
  void RebuildRecentItems();
  void RebuildWindowMenu();
  void OpenTable(TGridTable& table);
  void ToggleSwitch(bool TProgramData::*field, TableRole closes);
  void ShowText(const QString& extension);
  void ShowHelp(const QString& page);
  void SubWindowActivated(QMdiSubWindow* window);
  bool ReadPlotData(bool reportErrors);
  bool view3dOpen_ = false;

  TInputTables tables_;
  std::unique_ptr<TProgramData> project_;
  TProjectHold projectHold_;
  TResultPlots plots_;
  bool plotsAvailable_ = false;
  TRecentFiles recent_;
  QString engineFolder_;
  std::unique_ptr<TTableWindowFactoryQt> tableWindows_;

  QMdiArea* mdi_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* status_ = nullptr;
  TResultsSummary* summary_ = nullptr;
  TLiveAnalysis* live_ = nullptr;
  TResultsAge* resultsAge_ = nullptr;
  bool livePlots_ = false;  // the plots come from a live analysis, not from the project's plot data file
  std::unique_ptr<TRunResult> lastRun_;
  std::vector<TCommandRow> commandTable_;
  std::array<QAction*, kMainCommandCount> commands_{};
  std::array<QMenu*, kMainMenuCount> menus_{};
  std::vector<QAction*> sceneSwitchItems_;
  QStyle* menuStyle_ = nullptr;  // the menus': no icons
  QList<QAction*> recentItems_;
  QAction* recentEnd_ = nullptr;
  QPointer<QMdiSubWindow> activeChild_;
  QMap<DialogKind, QPointer<QMdiSubWindow>> dialogs_;
  QPointer<QWidget> help_;
  QString manualFolder_;
  bool closing_ = false;
};

}  // namespace dorvik
