#pragma once
// The column definitions of a table as a sequence of typed values (integers,
// booleans, strings, extended floats and lists), in the order the program's
// component definitions keep them:
//
//   column count, then per column: kind code, caption lines, Visible,
//   GroupShared and the kind's own values; chart tables add six chart values.
//
// The writer always writes the current forms ("FLOATCOLUMN2",
// "FLEXCOLUMN2"); the reader also takes the older forms.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace dorvik {

class TGridTable;

using TStreamValue =
    std::variant<long long, bool, std::string, long double, std::vector<std::string>, std::vector<long long>>;

class TDefinitionStream {
 public:
  void WriteInteger(long long value) { values_.emplace_back(value); }
  void WriteBoolean(bool value) { values_.emplace_back(value); }
  void WriteString(std::string value) { values_.emplace_back(std::move(value)); }
  void WriteExtended(long double value) { values_.emplace_back(value); }
  void WriteStrings(std::vector<std::string> value) { values_.emplace_back(std::move(value)); }
  void WriteIntegers(std::vector<long long> value) { values_.emplace_back(std::move(value)); }

  // Each raises ETableError "Invalid property value" when the next value is
  // missing or of another type.
  long long ReadInteger();
  bool ReadBoolean();
  std::string ReadString();
  long double ReadExtended();
  std::vector<std::string> ReadStrings();
  std::vector<long long> ReadIntegers();

  bool AtEnd() const { return position_ >= values_.size(); }
  void Rewind() { position_ = 0; }
  const std::vector<TStreamValue>& Values() const { return values_; }

 private:
  template <class T>
  T Next();
  std::vector<TStreamValue> values_;
  std::size_t position_ = 0;
};

// Writes the table's columns (and a chart table's chart values).
void WriteColumnDefinitions(const TGridTable& table, TDefinitionStream& stream);

// Reads columns and appends them to the table (and a chart table's chart
// values). Failures: "Error reading column count"; "Error occured when
// creating column %d: %s" with the column index from 0 and the inner
// message (the partly read column is dropped).
void ReadColumnDefinitions(TGridTable& table, TDefinitionStream& stream);

}  // namespace dorvik
