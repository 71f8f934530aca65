// Column definitions as a typed value sequence: round trip of every program
// table, the older forms of float and link columns, and read failures.
#include <gtest/gtest.h>

#include "gui/tables/ColumnTypes.h"
#include "gui/tables/DefinitionStream.h"
#include "gui/tables/TableDefinitions.h"
#include "gui/tables/TableErrors.h"
#include "tests/gui/tables/RecordingHooks.h"

namespace dorvik {
namespace {

using Lines = std::vector<std::string>;

// Runs the read and returns the text of any ETableError it throws, or the marker "read" when the
// read succeeds, so each failure case can compare its message directly; other exception types are
// not caught and pass through to the test.
std::string ReadError(TGridTable& table, TDefinitionStream& stream) {
  try {
    ReadColumnDefinitions(table, stream);
  } catch (const ETableError& error) {
    return error.what();
  }
  return "read";
}

// Writes the fields that every column in these hand-built streams starts with: the kind as an
// integer, the caption lines, then true and false. The fields that follow depend on the kind and
// are written by each caller.
void WriteColumnHead(TDefinitionStream& stream, TColumnKind kind, Lines captions) {
  stream.WriteInteger(kind);
  stream.WriteStrings(std::move(captions));
  stream.WriteBoolean(true);
  stream.WriteBoolean(false);
}

// For each table in TInputTables: write its definitions, read them into a fresh table of the same
// class on the same registry, then check four things. The stream is fully consumed, the window
// hears one change, rewriting the copy gives identical values, and captions and default cells
// match.
TEST(DefinitionStream, EveryProgramTableReadsBackAsWritten) {
  TInputTables tables;
  for (const auto& [name, table] : tables.All()) {
    SCOPED_TRACE(name);
    TDefinitionStream written;
    WriteColumnDefinitions(*table, written);
    // The copy must have the same class as the original, chart or plain, so writing it again can
    // produce the same value sequence.
    const bool chart = dynamic_cast<TGridTableChart*>(table) != nullptr;
    std::unique_ptr<TGridTable> copy =
        chart ? std::make_unique<TGridTableChart>(table->Registry()) : std::make_unique<TGridTable>(table->Registry());
    testing::RecordingHooks window;
    copy->InstallHooks(window);
    ReadColumnDefinitions(*copy, written);
    EXPECT_TRUE(written.AtEnd());
    // Reading the whole definition list reports one TableChanged to the window, not one per
    // column.
    EXPECT_EQ(window.tableChanges, 1);
    copy->RemoveHooks();
    TDefinitionStream rewritten;
    WriteColumnDefinitions(*copy, rewritten);
    EXPECT_EQ(rewritten.Values(), written.Values());
    ASSERT_EQ(copy->ColumnCount(), table->ColumnCount());
    // Both tables get one row so that each column's default value can be compared as text.
    copy->SetRowCount(1);
    table->SetRowCount(1);
    for (int c = 0; c < table->ColumnCount(); ++c) {
      for (int line = 0; line < table->Column(c).CaptionCount(); ++line)
        EXPECT_EQ(copy->Column(c).CaptionLine(line), table->Column(c).CaptionLine(line));
      EXPECT_EQ(copy->Data(c, 0).AsString(), table->Data(c, 0).AsString());
    }
  }
}

// An older float column has one boolean and a unit label after the head, and no default value.
// Reading it must still keep the label "L2" and set the default to 0.
TEST(DefinitionStream, OlderFloatFormHasTheUnitAndDefaultZero) {
  TTableRegistry registry;
  TGridTable table(registry);
  TDefinitionStream stream;
  stream.WriteInteger(1);
  WriteColumnHead(stream, ckFloat, {"Depth"});
  stream.WriteBoolean(false);
  stream.WriteString("L2");
  ReadColumnDefinitions(table, stream);
  auto& depth = dynamic_cast<TFloatColumn&>(table.Column(0));
  EXPECT_EQ(depth.UnitLabel, "L2");
  EXPECT_EQ(depth.Default, 0);
}

TEST(DefinitionStream, OlderLinkFormNamesOneRegistryPosition) {
  struct Case {
    bool choiceFirst;
    bool hardwired;
    std::vector<std::pair<TIntWrapper::TKind, int>> entries;
  };
  // Case one is a lone link column, which keeps position 5. In case two, the link follows a
  // three-choice column and gets identifiers 1, 2, 3 instead of the stored 5. With HardwiredButton
  // set, position 5 is repeated once per choice.
  const Case cases[] = {
      {false, false, {{TIntWrapper::Position, 5}}},
      {true, false, {{TIntWrapper::Identifier, 1}, {TIntWrapper::Identifier, 2}, {TIntWrapper::Identifier, 3}}},
      {true, true, {{TIntWrapper::Position, 5}, {TIntWrapper::Position, 5}, {TIntWrapper::Position, 5}}},
  };
  for (const Case& c : cases) {
    TTableRegistry registry;
    TGridTable table(registry);
    table.HardwiredButton = c.hardwired;
    TDefinitionStream stream;
    // The column count covers the choice column when there is one, so the link is always the last
    // column read.
    stream.WriteInteger(c.choiceFirst ? 2 : 1);
    if (c.choiceFirst) {
      WriteColumnHead(stream, ckChoice, {"Type"});
      stream.WriteStrings({"A", "B", "C"});
    }
    WriteColumnHead(stream, ckLink, {"Set"});
    // The older link form ends with a table name and a single integer; both cases read that same
    // tail.
    stream.WriteString("Set");
    stream.WriteInteger(5);
    ReadColumnDefinitions(table, stream);
    const auto& link = dynamic_cast<TTableColumn&>(table.Column(table.ColumnCount() - 1));
    ASSERT_EQ(link.Templates.Count(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < link.Templates.Count(); ++i) {
      EXPECT_EQ(link.Templates.Entry(i).kind, c.entries[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(link.Templates.Entry(i).value, c.entries[static_cast<std::size_t>(i)].second);
    }
  }
}

// Each failure message names the zero-based column being created. Columns read before the failure
// stay in the table.
TEST(DefinitionStream, ReadFailuresNameTheColumnAndKeepTheColumnsBefore) {
  TTableRegistry registry;
  {
    TGridTable table(registry);
    TDefinitionStream empty;
    // An empty stream and a string where the count should be both give the same count error.
    EXPECT_EQ(ReadError(table, empty), "Error reading column count");
    TDefinitionStream wrongType;
    wrongType.WriteString("3");
    EXPECT_EQ(ReadError(table, wrongType), "Error reading column count");
  }
  {
    TGridTable table(registry);
    TDefinitionStream stream;
    stream.WriteInteger(1);
    // A kind value that no column class handles fails while creating column 0, and no column is
    // added.
    WriteColumnHead(stream, static_cast<TColumnKind>(9), {"X"});
    EXPECT_EQ(ReadError(table, stream), "Error occured when creating column 0: Error Column Class not defined");
    EXPECT_EQ(table.ColumnCount(), 0);
  }
  {
    TGridTable table(registry);
    TDefinitionStream stream;
    // The first integer column is complete with its three integers. The second is cut off after
    // one, so the error names column 1 and column 0 is kept.
    stream.WriteInteger(2);
    WriteColumnHead(stream, ckInteger, {"Node"});
    stream.WriteInteger(0);
    stream.WriteInteger(0);
    stream.WriteInteger(10);
    WriteColumnHead(stream, ckInteger, {"Cut short"});
    stream.WriteInteger(0);
    EXPECT_EQ(ReadError(table, stream), "Error occured when creating column 1: Invalid property value");
    EXPECT_EQ(table.ColumnCount(), 1);
  }
}

}  // namespace
}  // namespace dorvik
