// `dorvik plot`: a result plot of an earlier run painted to PNG or SVG, and
// clear refusals for bad command lines, missing runs and empty plots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <string>
#include <vector>

#include "PlotTestSupport.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/graphics/widgets/PlotCommand.h"
#include "gui/project/SafeFile.h"

namespace dorvik {
namespace {

// The fixture project (a propped wall, short and long term, SI) with the
// report and plot data file of its run, copied into a scratch folder.
class PlotCommandTest : public ::testing::Test {
 protected:
  // Each test gets fresh copies of the three files of the fixture run, because some tests delete
  // or overwrite the plot data file.
  void SetUp() override {
    const QString fixtures = QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/plots/");
    for (const char* extension : {".dv5d", ".dv5o", ".dv5p"})
      ASSERT_TRUE(QFile::copy(fixtures + "propped-wall-long-term" + extension,
                              path(std::string("propped-wall-long-term") + extension)));
  }
  // Every file a test writes lives in the temporary folder, which is removed with the fixture.
  QString path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)); }
  std::string project() const { return path("propped-wall-long-term.dv5d").toStdString(); }
  // The project path always comes first, and the test's own options follow it.
  int plot(const std::vector<std::string>& extra) const {
    std::vector<std::string> args{project()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runPlotCommand(args);
  }

  QTemporaryDir dir;
};

TEST_F(PlotCommandTest, PaintsAPlotToPngOfTheGivenSize) {
  const std::string out = path("deflection.png").toStdString();
  ASSERT_EQ(plot({"--plot", "pltDef", "--out", out, "--size", "640x480"}), 0);
  const QImage image(QString::fromStdString(out));
  ASSERT_EQ(image.size(), QSize(640, 480));
  // A plot that painted only background and axes would have few coloured pixels.
  EXPECT_GT(test::ColouredPixels(image, image.rect()), 100);  // the long-term curve is blue
}

TEST_F(PlotCommandTest, AcceptsNamesWithoutPrefixAndWritesSvg) {
  const std::string png = path("py.png").toStdString();
  // Names are matched without regard to case, and with no --size the picture is 800 by 600.
  EXPECT_EQ(plot({"--plot", "PY", "--out", png}), 0);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(800, 600));
  const std::string svg = path("three.svg").toStdString();
  const int status = plot({"--plot", "dms", "--out", svg});
#ifdef DORVIK_PLOT_SVG
  ASSERT_EQ(status, 0);
  QFile file(QString::fromStdString(svg));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("Bending Moment (m-kN)"));
  EXPECT_TRUE(text.contains("Short-Term *"));
  EXPECT_TRUE(text.contains("Long-Term *"));
#else
  EXPECT_EQ(status, 1);
#endif
}

// Write fault hook: it reports ENOSPC once 1000 bytes have gone out, so the moment plot is cut
// short partway through.
int noSpaceAfter1000Bytes(std::size_t written) { return written >= 1000 ? ENOSPC : 0; }

// A picture cut short by a full disk, or a write-protected picture, fails
// with the reason and leaves the earlier picture whole.
TEST_F(PlotCommandTest, FailedWriteExitsWithOneAndKeepsTheEarlierPicture) {
  // Each format is first written once, so that there is an earlier picture to protect.
  for (const char* name : {"deflection.png", "deflection.svg"}) {
    const std::string out = path(name).toStdString();
    ASSERT_EQ(plot({"--plot", "pltDef", "--out", out}), 0);
    QFile earlier(QString::fromStdString(out));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    SetWriteFaultForTesting(noSpaceAfter1000Bytes);
    const int status = plot({"--plot", "pltMom", "--out", out});
    // The hook is cleared before any assertion can fail, so that later plots write normally.
    SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(status, 1) << name;
    // A read-only target makes the second failure come from permissions rather than from the disk.
    QFile::setPermissions(QString::fromStdString(out), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(plot({"--plot", "pltMom", "--out", out}), 1) << name;
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before) << name;
    // No backup files ending in a tilde, hidden ones included, are left behind after the failures.
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*~")}, QDir::Files | QDir::Hidden), QStringList());
  }
}

// A plot is named as in the Graphics menu, by a short name or by its
// identifier; --list prints the names.
TEST_F(PlotCommandTest, TakesMenuCaptionsAndShortNamesAndListsThem) {
  const struct {
    const char* name;
    PlotId plot;
  } names[] = {{"deflection", PlotId::Def},
               {"moment", PlotId::Mom},
               {"shear", PlotId::Shear},
               {"dms", PlotId::DMS},
               {"reaction", PlotId::Soil},
               {"pressure", PlotId::LD},
               {"py", PlotId::PY},
               {"Moment vs Depth", PlotId::Mom},
               {"p-&y Curves", PlotId::PY},
               {"net reaction vs depth", PlotId::Soil},
               {"Deflection, Moment and Shear", PlotId::DMS},
               {"pltShear", PlotId::Shear},
               {"PltCombine", PlotId::Combine}};
  for (const auto& each : names) {
    // The names test covers short names, menu captions with an '&' accelerator, identifiers with
    // or without the "plt" prefix, and any letter case.
    const auto id = PlotIdByName(each.name);
    ASSERT_TRUE(id.has_value()) << each.name;
    EXPECT_EQ(*id, each.plot) << each.name;
  }
  // A longer word than a known name, and an empty name, are both refused, so matching is not by
  // prefix.
  EXPECT_FALSE(PlotIdByName("deflections").has_value());
  EXPECT_FALSE(PlotIdByName("").has_value());

  const std::string out = path("moment.png").toStdString();
  EXPECT_EQ(plot({"--plot", "Moment vs Depth", "--out", out}), 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(out)));

  ::testing::internal::CaptureStdout();
  // --list needs no project. Each line shows the short name, the identifier and the caption in
  // aligned columns.
  EXPECT_EQ(runPlotCommand({"--list"}), 0);
  const std::string list = ::testing::internal::GetCapturedStdout();
  for (const char* line : {"deflection  pltDef      Deflection vs Depth\n", "py          pltPY       p-y Curves\n",
                           "reaction    pltSoil     Net Reaction vs Depth\n"})
    EXPECT_NE(list.find(line), std::string::npos) << line << "\n" << list;
}

TEST_F(PlotCommandTest, RefusesBadRequestsWithoutWritingAnything) {
  const std::string out = path("out.png").toStdString();
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Command-line mistakes exit with 2. A plot that has no curves in this run exits with 1.
  const std::vector<Case> cases = {
      {{"--plot", "pltDef"}, 2},                                  // no --out
      {{"--out", out}, 2},                                        // no --plot
      {{"--plot", "pltDef", "--out", out, "--size", "0x10"}, 2},  // bad size
      {{"--plot", "pltDef", "--out", out, "--size", "640"}, 2},
      {{"--plot", "pltDef", "--out", path("out.gif").toStdString()}, 2},
      {{"--plot", "nosuchplot", "--out", out}, 2},
      {{"--plot", "pltMomEi", "--out", out}, 1},  // no curves in this project
      {{"--plot", "pltDef", "--out", out, "--colour"}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(plot(c.args), c.status) << line;
  }
  // None of the refused requests created the output file.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
}

TEST_F(PlotCommandTest, NeedsTheRunsPlotDataFile) {
  const std::string out = path("out.png").toStdString();
  // Without the run's plot data file the project has no results to plot.
  ASSERT_TRUE(QFile::remove(path("propped-wall-long-term.dv5p")));
  EXPECT_EQ(plot({"--plot", "pltDef", "--out", out}), 1);

  // A plot data file cut short is no run result either.
  QFile cut(path("propped-wall-long-term.dv5p"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  // Only a header and one row remain, so the file is incomplete and is refused the same way as a
  // missing one.
  cut.write("3\n 0.000E+00 0.000E+00 0.100E-06 0.000E+00\n");
  cut.close();
  EXPECT_EQ(plot({"--plot", "pltDef", "--out", out}), 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));

  // A project file that does not exist also gives status 1.
  EXPECT_EQ(runPlotCommand({path("missing.dv5d").toStdString(), "--plot", "pltDef", "--out", out}), 1);
}

}  // namespace
}  // namespace dorvik
