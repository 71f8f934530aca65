#pragma once
// The pictures of the tool buttons, drawn by the program.
#include <QIcon>

namespace dorvik {

enum class ToolPicture {
  New,
  Open,
  Save,
  Title,
  Wall,
  Configuration,
  Soil,
  Run,
  Stages,
  Output,
  Profile,
  View3d,
  PY,
  Deflection,
  Moment,
  Shear,
  Reaction,
  Pressure,
  Three,
  Pan,
  ZoomWindow,
  Zooming,
  Rotating,
  ZoomIn,
  ZoomOut,
  Restart,
  Deformed,
};

QIcon ToolIcon(ToolPicture picture);
// "Stage Const. k": the stage number on a plate.
QIcon StageIcon(int stage);

}  // namespace dorvik
