// Reading: the special rules of single records, and failures that keep what
// was read, name line and item, and mark the project as read incompletely.
#include "gui/project/ProgramData.h"
#include "gui/tables/Column.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace dorvik {
namespace {

// A small English project with one tieback and one clay layer; `tieback`
// and `soilBlockFirst` replace the tieback line and the first line of R11a.
std::string smallProject(const std::string& tieback = "5\t1\t29000000\t15\t15\t8\t100",
                         const std::string& soilBlockFirst = "60\t12\t12\t0\t0\t1\t1\t0",
                         const std::string& layerLine = "1 120 ", bool withMarker = true) {
  std::string text =
      test::crlf({"Small Wall", "1 0\t1\t0\t2\t2 0 1 0 1", "10 12\t10\t1E-5\t60\t12", "0\t10\t1\t1E10", "0", "0"});
  text += tieback + "\r\n" + soilBlockFirst + "\r\n";
  text += test::crlf({"0\t0\t0\t0\t0\t0", "0", "1"});
  text += layerLine + "\r\n";
  text += test::crlf({"0.069444444 6.9444444 0.0  0.01 500 0 ", "0.069444444 6.9444444 0.0  0.01 500 0 "});
  // Leaving out the closing 0 line ends the file early, and the first failure case reads that as
  // invalid or incomplete.
  if (withMarker) text += "0\r\n";
  return text;
}

// Members are destroyed in reverse order. The project therefore goes before the tables it was
// built on, and both go before the folder holding the file is removed.
struct Opened {
  test::ScratchFolder folder;
  TInputTables tables;
  std::unique_ptr<TProgramData> project;
};

// kind picks the file generation as LoadFromFile does. name lets the version-3 tests give the file
// a .dvd name.
std::unique_ptr<Opened> open(const std::string& text, int kind = 1, const std::string& name = "p.dv5d") {
  auto opened = std::make_unique<Opened>();
  const std::string file = opened->folder.file(name);
  test::writeBytes(file, text);
  opened->project = TProgramData::LoadFromFile(opened->tables, file, kind);
  return opened;
}

// ProjectText must give back the exact input, CRLF endings and spacing included.
TEST(ProjectRead, SmallProjectRoundTripsByteForByte) {
  const std::string text = smallProject();
  auto opened = open(text);
  ASSERT_FALSE(opened->project->IncompletelyRead) << opened->project->ReadFailure;
  EXPECT_EQ(text, opened->project->ProjectText());
}

// A tieback line with six values reads with 0 in the seventh column, column 6. It is written back
// with seven values, the last one 0.
TEST(ProjectRead, TiebackLineWithSixValuesHasNoPrestress) {
  auto opened = open(smallProject("5\t1\t29000000\t15\t15\t8"));
  ASSERT_FALSE(opened->project->IncompletelyRead) << opened->project->ReadFailure;
  TGridTable& tiebacks = opened->project->Table(TableRole::Tiebacks);
  EXPECT_EQ(0, tiebacks.Data(6, 0).AsFloat());
  EXPECT_EQ(8, tiebacks.Data(5, 0).AsFloat());
  EXPECT_EQ(smallProject("5\t1\t29000000\t15\t15\t8\t0"), opened->project->ProjectText());
}

// Only a written 0.036 turns into 1. A nearby value such as 0.0361, or any other value, is kept as
// read.
TEST(ProjectRead, ActivePressureFactorOfExactly0036ReadsAsOne) {
  const struct {
    const char* written;
    double read;
  } cases[] = {{"0.036", 1}, {"0.0361", 0.0361}, {"0.5", 0.5}};
  // Only the sixth item of the R11a line differs between cases.
  for (const auto& c : cases) {
    auto opened =
        open(smallProject("5\t1\t29000000\t15\t15\t8\t100", std::string("60\t12\t12\t0\t0\t") + c.written + "\t1\t0"));
    ASSERT_FALSE(opened->project->IncompletelyRead) << opened->project->ReadFailure;
    EXPECT_EQ(c.read, opened->project->ActivePressureFactor) << c.written;
  }
}

TEST(ProjectRead, FailuresKeepWhatWasReadAndNameTheFault) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {smallProject("5\t1\t29000000\t15\t15\t8\t100", "60\t12\t12\t0\t0\t1\t1\t0", "1 120 ", false),
       "This file either invalid or incomplete."},
      {smallProject("5\tx\t29000000\t15\t15\t8\t100"),
       "Error on Line 7 Item 2\rA floating point number was expected but not found."},
      {smallProject("5\t1\t29000000\t15\t15\t8\t100", "60\t12\t12\t0\t0\t1\t1.5\t0"),
       "Error on Line 8 Item 7\rAn integer was expected but not found."},
      {smallProject("5\t1\t29000000\t15\t15\t8\t100", "60\t12\t12\t0\t0\t1\t1\t0", "9 120 "),
       "Error on Line 12 Item 1\rA soil type from 1 to 7 was expected but not found."},
      {smallProject("5\t1\t29000000\t15\t15\t8\t100", "60\t12\t12\t0\t0\t1\t1\t0", "0 120 "),
       "Error on Line 12 Item 1\rA soil type from 1 to 7 was expected but not found."},
  };
  for (const auto& c : cases) {
    auto opened = open(c.text);
    const TProgramData& p = *opened->project;
    EXPECT_TRUE(p.IncompletelyRead);
    EXPECT_EQ(c.message, p.ReadFailure);
    EXPECT_EQ("Small Wall", p.Title);
    EXPECT_EQ(10, p.IncrementCount);
    EXPECT_FALSE(p.IsModified());
    EXPECT_NE(std::string::npos, p.OverwriteQuestion().find(c.message));
    EXPECT_NE(std::string::npos, p.OverwriteQuestion().find(p.FileName));
  }
}

TEST(ProjectRead, DamagedCountsAndCodesAreRefusedWithoutHugeTables) {
  const struct {
    const char* header;
    const char* message;
  } cases[] = {
      {"1 0\t2000000000\t0\t2\t2 0 1 0 1",
       "Error on Line 2 Item 3\rA count of the lines that follow was expected but not found."},
      {"1 -1\t1\t0\t2\t2 0 1 0 1",
       "Error on Line 2 Item 2\rA count of the lines that follow was expected but not found."},
      {"1 0\t1\t0\t7\t2 0 1 0 1",
       "Error on Line 2 Item 5\rAn earth pressure code from 0 to 3 was expected but not found."},
      {"1 0\t1\t0\t2\t3 0 1 0 1", "Error on Line 2 Item 6\rA p-y code from 0 to 2 was expected but not found."},
      {"1 0\t1\t0\t2\t2 0 6 0 1", "Error on Line 2 Item 8\rA number of stages from 1 to 5 was expected but not found."},
  };
  for (const auto& c : cases) {
    std::string text = smallProject();
    const auto first = text.find("\r\n") + 2;
    text.replace(first, text.find("\r\n", first) - first, c.header);
    auto opened = open(text);
    EXPECT_TRUE(opened->project->IncompletelyRead) << c.header;
    EXPECT_EQ(c.message, opened->project->ReadFailure);
    EXPECT_LE(opened->project->Table(TableRole::WallStiffness).RowCount(), 10);
  }
}

// Every cell of a table and of the curve tables within it, as text.
std::string tableText(const TGridTable& table) {
  // Link columns add their sub-table in brackets, recursively. Two texts are therefore equal only
  // when the nested curve points are equal too.
  std::string text = std::to_string(table.RowCount()) + " rows:";
  for (int r = 0; r < table.RowCount(); ++r)
    for (int c = 0; c < table.ColumnCount(); ++c) {
      const TColumn& column = table.Column(c);
      text += " " + column.GetText(r);
      if (column.Kind() == ckLink)
        if (const TGridTable* inner = column.GetTable(r)) text += " [" + tableText(*inner) + "]";
    }
  return text;
}

// The tables both blocks of a long-term project share.
std::string sharedTablesText(const TProgramData& project) {
  // These six tables are the ones held once for both blocks. Their text is compared to show the
  // short-term rows survive a refused long-term block.
  std::string text;
  for (const TableRole role : {TableRole::Restraints, TableRole::WallStiffness, TableRole::Tiebacks,
                               TableRole::PYModifiers, TableRole::PYCurveSets, TableRole::MomentEICurveSets})
    text += tableText(project.Table(role)) + "\n";
  return text;
}

// Both blocks of a long-term project carry the same tables, and the program
// keeps one of each: a long-term block with other rows (edited by hand)
// would replace the short-term block's rows without a word. The refused
// file leaves the short-term block's rows whole.
TEST(ProjectRead, ALongTermBlockWithOtherSharedRowsIsRefused) {
  // Reading in binary keeps the CRLF endings exactly as the example has them.
  std::ifstream in(std::string(DORVIK_SOURCE_DIR) + "/examples/propped-wall-long-term.dv5d", std::ios::binary);
  const std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching again from one past the first match finds the next occurrence of the same header.
  // The test takes that occurrence as the long-term block's header.
  const std::string shortHeader = "2 1\t1\t0\t1\t1 5 1 0 0\r\n";
  const std::size_t longHeader = example.find(shortHeader, example.find(shortHeader) + 1);
  ASSERT_NE(longHeader, std::string::npos);
  const struct {
    const char* header;
    const char* message;
  } cases[] = {
      {"2 1\t1\t0\t1\t1 0 1 0 0",
       "Error on Line 64 Item 7\rThe long-term block has 0 sets of external p-y curves, the short-term block 5: both "
       "blocks must have the same."},
      {"2 1\t2\t0\t1\t1 5 1 0 0",
       "Error on Line 64 Item 3\rThe long-term block has 2 wall stiffness rows, the short-term block 1: both blocks "
       "must have the same."},
  };
  // The unedited example must read completely. It supplies the short-term rows to compare against,
  // and its 5 p-y curve sets are the count the first case contradicts.
  const auto whole = open(example);
  EXPECT_FALSE(whole->project->IncompletelyRead);
  const std::string shortTermRows = sharedTablesText(*whole->project);
  EXPECT_EQ(whole->project->Table(TableRole::PYCurveSets).RowCount(), 5);
  for (const auto& c : cases) {
    std::string text = example;
    // The header is replaced without its CRLF, so line numbering is unchanged.
    text.replace(longHeader, shortHeader.size() - 2, c.header);
    auto opened = open(text);
    EXPECT_TRUE(opened->project->IncompletelyRead) << c.header;
    EXPECT_EQ(opened->project->ReadFailure, c.message);
    EXPECT_EQ(sharedTablesText(*opened->project), shortTermRows) << c.header;
  }

  // The same counts with other values: refused at the first that differs;
  // a value written another way is the same value.
  const struct {
    const char* from;
    const char* to;
    const char* message;
  } edits[] = {
      {"0\t35\t1\t45000", "0\t35\t1\t40000",
       "Error on Line 67 Item 4\rThe long-term block's wall stiffness rows differ from the short-term block's: both "
       "blocks must have the same."},
      {"18\t9\t1\t1\r\n-0.04\t45", "18\t9\t1\t1\r\n-0.04\t46",
       "Error on Line 75 Item 2\rThe long-term block's sets of external p-y curves differ from the short-term "
       "block's: both blocks must have the same."},
      {"0\t35\t1\t45000", "0\t35\t1.0\t4.5E4", ""},
  };
  // Every search starts at the long-term header, so only the long-term block changes. The third
  // edit writes 1 as 1.0 and 45000 as 4.5E4, which must compare equal and read with an empty
  // message.
  for (const auto& e : edits) {
    std::string text = example;
    const std::size_t at = text.find(e.from, longHeader);
    ASSERT_NE(at, std::string::npos) << e.from;
    text.replace(at, std::string(e.from).size(), e.to);
    auto opened = open(text);
    EXPECT_EQ(opened->project->ReadFailure, e.message) << e.to;
    // An empty expected message means the read must be complete; any other message means it must
    // be marked incomplete.
    EXPECT_EQ(opened->project->IncompletelyRead, *e.message != '\0') << e.to;
    EXPECT_EQ(sharedTablesText(*opened->project), shortTermRows) << e.to;
  }
}

// The control values, concentrated loads, springs, the wall, water and
// surcharge values and the unit system are kept once as well: a long-term
// block with others is refused, and the short-term values stay.
TEST(ProjectRead, ALongTermBlockWithOtherSharedValuesIsRefused) {
  // Each edit changes one shared value inside the long-term block of an example or fixture file.
  // The expected message names the first line and item that differ.
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  } edits[] = {
      {"/examples/propped-wall-long-term.dv5d", "2 1\t1\t0\t1\t1 5 1 0 0", "1 1\t1\t0\t1\t1 5 1 0 0",
       "Error on Line 64 Item 1\rThe long-term block's unit system differs from the short-term block's: both blocks "
       "must have the same."},
      {"/examples/propped-wall-long-term.dv5d", "35 0.2\t0.3\t1E-6\t3.5\t1", "35 0.2\t0.3\t1E-6\t3.6\t1",
       "Error on Line 65 Item 5\rThe long-term block's control values (increments, tolerances, free height) differ "
       "from the short-term block's: both blocks must have the same."},
      {"/examples/propped-wall-long-term.dv5d", "45000\r\n0\r\n0\r\n", "45000\r\n1\r\n1\t5\t5\t10\t0\t0\r\n0\r\n",
       "Error on Line 68 Item 1\rThe long-term block's concentrated loads differ from the short-term block's: both "
       "blocks must have the same."},
      {"/tests/fixtures/project/current_long_term.dv5d", "10\t10\t1\t500\t0", "10\t10\t1\t600\t0",
       "Error on Line 41 Item 4\rThe long-term block's springs differ from the short-term block's: both blocks must "
       "have the same."},
      {"/tests/fixtures/project/current_long_term.dv5d", "120\t12\t24\t100\t200", "120\t12\t24\t150\t200",
       "Error on Line 45 Item 4\rThe long-term block's wall, water and surcharge values differ from the short-term "
       "block's: both blocks must have the same."},
  };
  for (const auto& e : edits) {
    std::ifstream in(std::string(DORVIK_SOURCE_DIR) + e.file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The unedited file is read first, and the text it writes back serves as the reference for the
    // short-term block.
    const auto whole = open(text);
    ASSERT_FALSE(whole->project->IncompletelyRead) << e.file;
    const std::string before = whole->project->ProjectText();
    // In these files the long-term block follows a line holding only 9. Starting the search there
    // keeps each edit inside the long-term block.
    const std::size_t longTerm = text.find("\r\n9\r\n");
    const std::size_t at = text.find(e.from, longTerm);
    ASSERT_NE(at, std::string::npos) << e.from;
    text.replace(at, std::string(e.from).size(), e.to);
    auto opened = open(text);
    EXPECT_TRUE(opened->project->IncompletelyRead) << e.to;
    EXPECT_EQ(opened->project->ReadFailure, e.message) << e.to;
    // Written again, the short-term block is the one of the whole file.
    const std::size_t shortTermEnd = before.find("\r\n9\r\n");
    // Only the text up to that separator is compared, since the long-term block itself is refused.
    EXPECT_EQ(opened->project->ProjectText().substr(0, shortTermEnd), before.substr(0, shortTermEnd)) << e.to;
  }
}

// A missing file is not thrown as an exception. It marks the project incompletely read, with a
// message naming the file, and leaves the default one-row wall stiffness table.
TEST(ProjectRead, MissingFileIsReportedNotThrown) {
  test::ScratchFolder folder;
  TInputTables tables;
  auto project = TProgramData::LoadFromFile(tables, folder.file("none.dv5d"), 1);
  EXPECT_TRUE(project->IncompletelyRead);
  EXPECT_NE(std::string::npos, project->ReadFailure.find("none.dv5d"));
  EXPECT_EQ(1, project->Table(TableRole::WallStiffness).RowCount());
}

// A version-3 file with the given legacy surcharge values (R11b).
std::string version3(const char* units, const char* legacySurcharge) {
  // The header line comes first, then fixed lines. The given legacy surcharge line stands in place
  // of R11b, followed by two closing 0 lines.
  return std::string(units) + "\r\n" +
         test::crlf({"20 12\t10\t1E-5\t60", "0\t20\t1\t1E10", "0", "0", "60\t12\t12\t0\t0\t1\t1\t0"}) +
         legacySurcharge + "\r\n" + test::crlf({"0", "0"});
}

// In the first case the distance, the second value, is 0: no surcharge is applied and the legacy
// line is written back unchanged. In the second case a distance of 3 gives three rows numbered 1
// to 3 with loads 5, 2 and 1, and 3 m and 0.5 m become 3000 and 500 mm.
TEST(ProjectRead, LegacySurchargeBecomesThreeRowsOnlyWithAPositiveDistance) {
  {
    auto opened = open("T\r\n" + version3("1 0\t1\t0\t2\t2 0 1", "0\t0\t1000\t100\t10\t24"), 3, "a.dvd");
    EXPECT_FALSE(opened->project->ApplySurcharge);
    EXPECT_NE(std::string::npos, opened->project->ProjectText().find("0\t0\t1000\t100\t10\t24\r\n0\r\n0\r\n"));
  }
  {
    // SI: distance and width are metres in the file, millimetres in the table.
    auto opened = open("T\r\n" + version3("2 0\t1\t0\t2\t2 0 1", "0\t3\t5\t2\t1\t0.5"), 3, "b.dvd");
    ASSERT_FALSE(opened->project->IncompletelyRead) << opened->project->ReadFailure;
    EXPECT_TRUE(opened->project->ApplySurcharge);
    TGridTable& surcharges = opened->project->Table(TableRole::Surcharges);
    ASSERT_EQ(3, surcharges.RowCount());
    const double loads[] = {5, 2, 1};
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(row + 1, surcharges.Data(0, row).AsInteger());
      EXPECT_EQ(loads[row], surcharges.Data(1, row).AsFloat());
      EXPECT_EQ(3000, surcharges.Data(2, row).AsFloat());
      EXPECT_EQ(500, surcharges.Data(3, row).AsFloat());
    }
  }
}

TEST(ProjectRead, IntegersMayBeWrittenAsWholeReals) {
  std::string text = smallProject();
  text.replace(text.find("10 12\t10"), 2, "1.0E1");
  auto opened = open(text);
  ASSERT_FALSE(opened->project->IncompletelyRead) << opened->project->ReadFailure;
  EXPECT_EQ(10, opened->project->IncrementCount);
}

}  // namespace
}  // namespace dorvik
