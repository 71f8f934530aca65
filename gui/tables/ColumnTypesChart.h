#pragma once
// The column kinds of chart tables are those of plain tables.
#include "gui/tables/ColumnTypes.h"

namespace dorvik {

using TDataChart = TData;
using TColumnChart = TColumn;
using TEnumColumnChart = TEnumColumn;
using TIntColumnChart = TIntColumn;
using TFloatColumnChart = TFloatColumn;
using TTableColumnChart = TTableColumn;
using TStringColumnChart = TStringColumn;
using TGridTableListChart = TGridTableList;

}  // namespace dorvik
