#pragma once
// The explanatory pictures of the data dialogs and table windows, drawn by
// the program.
#include <QPixmap>
#include <QString>

namespace dorvik {

// "Wall", "Configuration", "Surcharge", "ConcentratedLoads", "Tieback",
// "Springs", "PressureDiagram", "TiebackArrangement"; a null pixmap for
// other names.
QPixmap DialogPicture(const QString& name);

}  // namespace dorvik
