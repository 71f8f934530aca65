#pragma once
// The tooltips of the dialog fields: what the field holds with its symbol,
// its unit in both unit systems and the range values usually take, so that
// a user can check an entry without the manual.
#include <QString>

class QWidget;

namespace dorvik {

// The tip of a field by its object name ("FreeHeight", ...); "" when the
// field has none.
QString FieldTip(const QString& objectName);

// Gives every named child of `dialog` that has a tip its tooltip (and the
// label that names it the same tooltip).
void ApplyFieldTips(QWidget& dialog);

}  // namespace dorvik
