#pragma once
// The commands of the main window, one for each menu item and tool button; a
// menu item and the tool button that do the same thing are one command (one
// QAction). The enumerators keep the component names the items have always
// had; a command that is only a tool button names its button ("tb...") in a
// comment, and so does a command that is also a tool button.
//
//   window.Command(MainCommand::CompRun).trigger();    // Computation > Run Analysis
//   window.Menu(MainMenu::Stage).menuAction()->isVisible();
#include <cstddef>

namespace dorvik {

enum class MainCommand {
  // File
  FileNew,   // also tbNew
  FileOpen,  // also tbOpen
  FileSave,  // also tbSave
  FileSaveAs,
  FileReport,
  FileExit,
  // Data
  DataTitle,  // also tbTitle
  DataProp,   // also tbProp
  DataCSD,
  DataSoil,
  DataSoilSub,  // the "Soil Layer Data" submenu of a long-term project
  DataSoilShort,
  DataSoilLong,
  DataDist,
  DataDistSub,  // the "Distributed Active Earth Pressure" submenu of a long-term project
  DataDistShort,
  DataDistLong,
  DataSurcharge,
  DataConLoads,
  DataTieback,
  DataRestraints,
  DataPYMod,
  DataExtPY,
  DataSprings,
  DataMEI,
  // Options
  UnitsEnglish,
  UnitsSI,
  UnitsOther,
  EPUser,
  EPTriangular,
  EPTrapezoidal,
  OptGeneratePY,
  OptConLoads,
  OptTiebacks,
  OptRestraints,
  OptExtPY,
  OptSprings,
  OptPYMod,
  OptSurcharge,
  OptMEI,
  OptLongTerm,
  OptStaged,
  OptEditor,
  // Stage Construction
  Stage1,  // also tbStage1, and so on
  Stage2,
  Stage3,
  Stage4,
  Stage5,
  StageCopy,
  // Computation
  CompRun,  // also tbRun
  CompSummary,
  CompLive,
  CompEmbed,
  CompInput,
  CompNotes,
  CompOutput,  // also tbViewOutput
  CompGeometry,
  Comp3D,  // also tb3D
  // Graphics
  GrPY,        // also tbPY
  GrDef,       // also tbDef
  GrMom,       // also tbMom
  GrShear,     // also tbShear
  GrReaction,  // also tbReaction
  GrDMS,       // also tbDMS
  GrPressure,  // also tbPressure
  GrCombined,
  GrExport,
  // Window
  WinCascade,
  WinArrange,
  // Show 3DView (its scene switches are built from the scene's list)
  View3dDeformed,  // also tbDeformed
  // Help
  HelpContents,
  HelpManual,
  HelpTechnical,
  HelpAbout,
  HelpUpdates,
  // Tool buttons only: their menu items differ in rule or handler (the menu's
  // Wall Configuration and Soil Layer Data follow the earth-pressure choice,
  // View Wall Geometry needs results, the menu's staged option is modal).
  ToolCSD,          // tbCSD
  ToolSoil,         // tbSoil
  ToolStaged,       // tbStaged
  ToolSoilProfile,  // tbSoilProfile
  // the 3D view's tool buttons, shown while a 3D view is open
  ToolPan,         // tbPan
  ToolZoomWindow,  // tbZoomWindow
  ToolZooming,     // tbZooming
  ToolRotating,    // tbRotating
  ToolZoomIn,      // tbZoomIn
  ToolZoomOut,     // tbZoomOut
  ToolRestart,     // tbRestart
};

inline constexpr std::size_t kMainCommandCount = static_cast<std::size_t>(MainCommand::ToolRestart) + 1;

// The menus of the main window and their submenus.
enum class MainMenu {
  File,
  Data,
  DataSoil,  // Data > Soil Layer Data of a long-term project
  DataDist,  // Data > Distributed Active Earth Pressure of a long-term project
  Options,
  Units,
  Pressure,  // Options > Earth-Pressure Options
  Stage,
  Computation,
  Graphics,
  Window,
  View3d,  // "Show 3DView", while a 3D view is open
  Help,
};

inline constexpr std::size_t kMainMenuCount = static_cast<std::size_t>(MainMenu::Help) + 1;

}  // namespace dorvik
