#pragma once
// The windows the main window keeps one of each, by kind. The comment gives
// each kind's inherited form name, as the glossary lists them.
namespace dorvik {

enum class DialogKind {
  Title,              // "Title": TdlgTitle, the project title
  WallProperties,     // "Prop": TDlgProp
  WallConfiguration,  // "CSD": TdlgCSD
  TextEditorOption,   // "Options": TDlgOptions, the text editor
  Surcharge,          // "Rebar": TDlgRebar, additional surcharge loads
  ConcentratedLoads,  // "ConLoads": concentrated loads on the wall
  Tieback,            // "Inc": tieback (ground anchor) data
  Springs,            // "Spring": lateral and rotational springs
  SideView,           // "PileSide": the wall geometry, TDlgSideView
  View3d,             // "View3d": the 3D view, TDlgBlock
  DeformedShape,      // TDlgDeformedShape, over the 3D view
  Export,             // TDlgExport, plots to a workbook
  CalculationReport,  // the calculation report (PDF); no window of its own
};

}  // namespace dorvik
