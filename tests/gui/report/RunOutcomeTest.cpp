// The calculation report's reading of a run: the tieback table of a report
// that was edited or cut short.
#include <gtest/gtest.h>

#include <string>

#include "gui/report/RunOutcome.h"

namespace dorvik::report {
namespace {

std::string reportWithTiebackRows(const std::string& rows) {
  return "                         Heading Number :          0\n"
         "      Anchored wall\n"
         "     RESULTS -- ITERATION  4\n"
         "   STA I      X         DEFL.       SLOPE      MOMENT       SHEAR       SOIL R.     EI\n"
         "               M           M\n"
         "  -----\n"
         "     0   0.000E+00  0.100E-01  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.100E+06\n"
         "\n"
         "     TIE BACK RESULTS\n"
         "     ----------------\n"
         "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK\n"
         "   -----  -----    --------     --------------   --------------   --------------\n" +
         rows + "\n     END OF ANALYSIS\n";
}

// Row and station are whole numbers; a line whose first columns are not
// (text, a fraction, a number beyond any row) ends the table.
TEST(ReportRunOutcome, TiebackRowsEndAtALineThatIsNoRow) {
  const std::string good = "     1     10   0.200E+01       0.1234E+03       0.1250E+03       0.3750E+03\n";
  for (const char* bad : {"     x     11   0.2E+01   1   1   1\n", "     1.5   11   0.2E+01   1   1   1\n",
                          "     1E300 11   0.2E+01   1   1   1\n", "     1     nan  0.2E+01   1   1   1\n"}) {
    const RunOutcome outcome = ReadRunOutcome(reportWithTiebackRows(good + bad + good), "");
    ASSERT_EQ(outcome.blocks.size(), 1u) << bad;
    ASSERT_EQ(outcome.blocks[0].tiebacks.size(), 1u) << bad;
    EXPECT_EQ(outcome.blocks[0].tiebacks[0].row, 1);
    EXPECT_EQ(outcome.blocks[0].tiebacks[0].station, 10);
    EXPECT_DOUBLE_EQ(outcome.blocks[0].tiebacks[0].forcePerTieback, 375);
  }
}

}  // namespace
}  // namespace dorvik::report
