// Saving a graph as a picture: the Save Attributes size, the file formats,
// and the messages for a picture that cannot be made or written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "PlotTestSupport.h"
#include "gui/graphics/widgets/PlotImage.h"
#include "gui/graphics/widgets/SaveAttributesDialog.h"

namespace dorvik {
namespace {

// The first bytes of a file, or empty if it cannot be opened, so a missing file fails the
// signature checks below.
QByteArray head(const QString& file, int bytes) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

TEST(SaveAttributes, PixelSizeIsPixelsPerInchTimesInches) {
  struct Case {
    double width, height;
    int ppi;
    QSize pixels;
  };
  // 2.5 × 10 = 25 and 2.25 × 10 = 22.5, which becomes 23, so a half pixel rounds up.
  for (const Case& c : {Case{2, 2, 10, {20, 20}}, Case{6, 4, 72, {432, 288}}, Case{2.5, 2.25, 10, {25, 23}}}) {
    TSaveAttributes attributes;
    attributes.widthInches = c.width;
    attributes.heightInches = c.height;
    attributes.pixelsPerInch = c.ppi;
    EXPECT_EQ(attributes.PixelSize(), c.pixels) << c.width << " x " << c.height << " at " << c.ppi;
  }
}

TEST(SaveAttributes, DialogReplacesValuesBelowTheMinimumWithTheEditMessage) {
  TdlgFormat dialog;
  QStringList messages;
  // Messages are collected instead of shown, so the test can read their text.
  dialog.ShowMessage = [&](const QString& text) { messages << text; };
  EXPECT_EQ(dialog.deWidth()->text(), "6");
  EXPECT_EQ(dialog.deHeight()->text(), "4");
  EXPECT_EQ(dialog.dePPI()->text(), "72");

  // A pixels-per-inch value below 10 fails validation, produces one message and is replaced by 10.
  dialog.dePPI()->setText("5");
  EXPECT_FALSE(dialog.ValidateEntries());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.front(), "Entry must be greater than or equal to 10");
  EXPECT_EQ(dialog.dePPI()->text(), "10");

  // The width edit accepts the expression "1+1" as 2, so 2 by 2 inches at 10 pixels per inch gives
  // 20 by 20.
  dialog.deWidth()->setText("1+1");
  dialog.deHeight()->setText("2");
  EXPECT_TRUE(dialog.ValidateEntries());
  EXPECT_EQ(dialog.Attributes().PixelSize(), QSize(20, 20));

  // A fractional pixels-per-inch value is rejected with the integer message.
  dialog.dePPI()->setText("12.5");
  EXPECT_FALSE(dialog.ValidateEntries());
  EXPECT_EQ(messages.back(), "Entry must be an integer.");
}

TEST(SavePlotImage, WritesBitmapOrPngOfTheChosenSize) {
  const TGraphPlot plot = test::DepthPlot(2);
  const auto view = OpenPlotView(plot);
  ASSERT_TRUE(view);
  QTemporaryDir dir;
  const QString bmp = dir.filePath("deflection.bmp");
  // The format follows the extension even in upper case; the files are checked by their BMP and
  // PNG signatures, and the PNG must hold curve colour.
  const QString png = dir.filePath("deflection.PNG");
  ASSERT_EQ(SavePlotImage(plot, *view, bmp.toStdString(), {20, 20}, 10), "");
  ASSERT_EQ(SavePlotImage(plot, *view, png.toStdString(), {432, 288}, 72), "");
  EXPECT_EQ(head(bmp, 2), QByteArray("BM"));
  EXPECT_EQ(head(png, 4), QByteArray("\x89PNG"));
  EXPECT_EQ(QImage(bmp).size(), QSize(20, 20));
  const QImage picture(png);
  EXPECT_EQ(picture.size(), QSize(432, 288));
  EXPECT_GT(test::ColouredPixels(picture, picture.rect()), 0);
}

TEST(SavePlotImage, FailuresAreReportedNotSilent) {
  const TGraphPlot plot = test::DepthPlot(1);
  const auto view = OpenPlotView(plot);
  QTemporaryDir dir;
  const std::string huge = dir.filePath("huge.bmp").toStdString();
  // 200000 pixels square is refused with the memory message, and no file is left behind.
  EXPECT_EQ(SavePlotImage(plot, *view, huge, {200000, 200000}, 2400), kNotEnoughMemoryMessage);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(huge)));
  const std::string unwritable = dir.filePath("missing/folder/plot.bmp").toStdString();
  // A folder that does not exist gives a different, non-empty message that names the path.
  const std::string message = SavePlotImage(plot, *view, unwritable, {100, 100}, 72);
  EXPECT_NE(message, "");
  EXPECT_NE(message, kNotEnoughMemoryMessage);
  EXPECT_NE(message.find("missing/folder/plot.bmp"), std::string::npos);
}

}  // namespace
}  // namespace dorvik
