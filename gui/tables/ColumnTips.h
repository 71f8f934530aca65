#pragma once
// The tooltips of the table columns: what a column holds with its symbol,
// its unit in both unit systems and the range values usually take, shown on
// the column header of the editing windows.
#include <string>

namespace dorvik {

class TColumn;

// The tip of a column, found by its header text (case and blanks ignored)
// and kind; "" for a column without one.
std::string ColumnTip(const TColumn& column);

}  // namespace dorvik
