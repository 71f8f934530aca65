/*
 * Writes a table's column definitions as a flat sequence of typed values and reads them back in
 * the same order. The sequence is the column count; then, for each column, its kind, captions,
 * Visible, GroupShared and the values of its kind; then six chart values for chart tables. Reading
 * goes through TDefinitionStream::Next, which takes one value and raises an error when the stream
 * is exhausted or the value has another type. Marker strings separate the current layout of float
 * and link columns from an older one.
 */
#include "gui/tables/DefinitionStream.h"

#include <climits>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableChart.h"
#include "gui/tables/TableErrors.h"

namespace dorvik {
namespace {

// The unit label follows this marker. In the older layout the string in this place is itself the
// unit label, and there is no default.
constexpr const char* kFloatColumnForm = "FLOATCOLUMN2";
constexpr const char* kLinkColumnForm = "FLEXCOLUMN2";

int ReadInt(TDefinitionStream& stream) {
  const long long value = stream.ReadInteger();
  // Values outside the int range are rejected rather than truncated.
  if (value < INT_MIN || value > INT_MAX) throw ETableError("Invalid property value");
  return static_cast<int>(value);
}

void WriteKindValues(const TColumn& column, const TTableRegistry& registry, TDefinitionStream& stream) {
  // Columns of none of these classes write no kind values.
  if (const auto* choice = dynamic_cast<const TEnumColumn*>(&column)) {
    stream.WriteStrings(choice->Choices());
  } else if (const auto* integer = dynamic_cast<const TIntColumn*>(&column)) {
    stream.WriteInteger(integer->Default);
    stream.WriteInteger(integer->Minimum);
    stream.WriteInteger(integer->Maximum);
  } else if (const auto* number = dynamic_cast<const TFloatColumn*>(&column)) {
    stream.WriteBoolean(number->TopDepth);
    stream.WriteString(kFloatColumnForm);
    stream.WriteString(number->UnitLabel);
    stream.WriteExtended(number->Default);
  } else if (const auto* link = dynamic_cast<const TTableColumn*>(&column)) {
    stream.WriteString(kLinkColumnForm);
    std::vector<long long> identifiers;
    for (int i = 0; i < link->Templates.Count(); ++i) {
      const TGridTable* templ = link->Templates.Resolve(registry, i);
      // Entries are stored as identifiers even when they hold a registry position. An entry that
      // resolves to no table is written as -1.
      identifiers.push_back(templ ? templ->Identifier() : -1);
    }
    stream.WriteIntegers(identifiers);
  } else if (const auto* text = dynamic_cast<const TStringColumn*>(&column)) {
    stream.WriteString(text->DefaultText);
    stream.WriteExtended(text->WidthInches);
  }
}

void ReadLinkTemplates(TTableColumn& link, const TGridTable& table, TDefinitionStream& stream) {
  link.Templates.Clear();
  if (stream.ReadString() == kLinkColumnForm) {
    for (long long identifier : stream.ReadIntegers())
      link.Templates.Add(
          {TIntWrapper::Identifier, identifier < 0 || identifier > INT_MAX ? -1 : static_cast<int>(identifier)});
    return;
  }
  // Older form: one registry position.
  const int position = ReadInt(stream);
  // Column 0 is already in the table here, because each column is added before the next is read. A
  // link that is itself column 0 therefore gets one entry.
  const auto* choice = table.ColumnCount() > 0 ? dynamic_cast<const TEnumColumn*>(&table.Column(0)) : nullptr;
  if (!choice) {
    link.Templates.Add({TIntWrapper::Position, position});
    return;
  }
  const int choices = static_cast<int>(choice->Choices().size());
  for (int i = 0; i < choices; ++i)
    link.Templates.Add(table.HardwiredButton ? TIntWrapper{TIntWrapper::Position, position}
                                             : TIntWrapper{TIntWrapper::Identifier, i + 1});
}

std::unique_ptr<TColumn> ReadColumn(const TGridTable& table, TDefinitionStream& stream) {
  // The reads below must follow the order in which WriteColumnDefinitions and WriteKindValues
  // write.
  std::unique_ptr<TColumn> column = CreateColumnOfKind(ReadInt(stream));
  column->Captions = stream.ReadStrings();
  column->Visible = stream.ReadBoolean();
  column->GroupShared = stream.ReadBoolean();
  if (auto* choice = dynamic_cast<TEnumColumn*>(column.get())) {
    choice->SetChoices(stream.ReadStrings());
  } else if (auto* integer = dynamic_cast<TIntColumn*>(column.get())) {
    integer->Default = ReadInt(stream);
    integer->Minimum = ReadInt(stream);
    integer->Maximum = ReadInt(stream);
  } else if (auto* number = dynamic_cast<TFloatColumn*>(column.get())) {
    number->TopDepth = stream.ReadBoolean();
    const std::string form = stream.ReadString();
    if (form == kFloatColumnForm) {
      number->UnitLabel = stream.ReadString();
      number->Default = stream.ReadExtended();
    } else {
      number->UnitLabel = form;
      number->Default = 0;
    }
  } else if (auto* link = dynamic_cast<TTableColumn*>(column.get())) {
    ReadLinkTemplates(*link, table, stream);
  } else if (auto* text = dynamic_cast<TStringColumn*>(column.get())) {
    text->DefaultText = stream.ReadString();
    text->WidthInches = stream.ReadExtended();
  }
  return column;
}

}  // namespace

template <class T>
T TDefinitionStream::Next() {
  // The position advances only after a value of the right type is found.
  if (position_ >= values_.size()) throw ETableError("Invalid property value");
  const T* value = std::get_if<T>(&values_[position_]);
  if (!value) throw ETableError("Invalid property value");
  ++position_;
  return *value;
}

long long TDefinitionStream::ReadInteger() { return Next<long long>(); }
bool TDefinitionStream::ReadBoolean() { return Next<bool>(); }
std::string TDefinitionStream::ReadString() { return Next<std::string>(); }
long double TDefinitionStream::ReadExtended() { return Next<long double>(); }
std::vector<std::string> TDefinitionStream::ReadStrings() { return Next<std::vector<std::string>>(); }
std::vector<long long> TDefinitionStream::ReadIntegers() { return Next<std::vector<long long>>(); }

void WriteColumnDefinitions(const TGridTable& table, TDefinitionStream& stream) {
  stream.WriteInteger(table.ColumnCount());
  for (int c = 0; c < table.ColumnCount(); ++c) {
    const TColumn& column = table.Column(c);
    stream.WriteInteger(column.Kind());
    stream.WriteStrings(column.Captions);
    stream.WriteBoolean(column.Visible);
    stream.WriteBoolean(column.GroupShared);
    WriteKindValues(column, table.Registry(), stream);
  }
  if (const auto* chart = dynamic_cast<const TGridTableChart*>(&table)) {
    stream.WriteBoolean(chart->Chart.chartShown);
    stream.WriteBoolean(chart->Chart.paintedChart);
    stream.WriteInteger(chart->Chart.xColumn);
    stream.WriteInteger(chart->Chart.yColumn);
    stream.WriteInteger(chart->Chart.reserved1);
    stream.WriteInteger(chart->Chart.reserved2);
  }
}

void ReadColumnDefinitions(TGridTable& table, TDefinitionStream& stream) {
  int count = 0;
  try {
    count = ReadInt(stream);
  } catch (const ETableError&) {
    throw ETableError("Error reading column count");
  }
  for (int i = 0; i < count; ++i) {
    try {
      table.AddColumn(ReadColumn(table, stream));
    } catch (const std::exception& error) {
      // Columns read before the failing one remain in the table, and the index in the message is
      // 0-based.
      throw ETableError("Error occured when creating column " + std::to_string(i) + ": " + error.what());
    }
  }
  if (auto* chart = dynamic_cast<TGridTableChart*>(&table)) {
    chart->Chart.chartShown = stream.ReadBoolean();
    chart->Chart.paintedChart = stream.ReadBoolean();
    chart->Chart.xColumn = ReadInt(stream);
    chart->Chart.yColumn = ReadInt(stream);
    chart->Chart.reserved1 = ReadInt(stream);
    chart->Chart.reserved2 = ReadInt(stream);
  }
  // The table is notified only once everything has been read, so a failed read never sends this
  // notice.
  table.NotifyTableChanged();
}

}  // namespace dorvik
