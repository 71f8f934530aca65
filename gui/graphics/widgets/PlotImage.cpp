/*
 * Turns a graph into pixels for files and printers. RenderPlotImage checks the size, makes a white
 * RGB32 image tagged with the resolution and hands it to PaintGraphPlot with the legend drawn in.
 * SavePlotImage renders, picks the format from the file name and passes the image to
 * WritePictureReplacing, which encodes into memory first so that WriteBytesReplacing reaches the
 * disk only with complete bytes. PrintGraphPlot paints the same graph into the printer's page.
 */
#include "gui/graphics/widgets/PlotImage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "gui/project/SafeFile.h"

namespace dorvik {
namespace {

// Pictures beyond this many pixels are refused as out of memory rather than
// attempted.
constexpr long long kLargestPixelCount = 100LL * 1000 * 1000;

}  // namespace

QImage RenderPlotImage(const TGraphPlot& plot, const PlotViewState& view, QSize pixels, int pixelsPerInch,
                       std::optional<QPoint> legendTopLeft) {
  if (pixels.width() <= 0 || pixels.height() <= 0 || pixelsPerInch <= 0) return {};
  // The product is taken in long long so that two large int sides cannot overflow before the
  // comparison; 20000 x 6000 = 120 million pixels is refused.
  if (static_cast<long long>(pixels.width()) * pixels.height() > kLargestPixelCount) return {};
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return {};
  // A metre is 1 / 0.0254 inches: 72 pixels per inch gives lround(2834.6) = 2835 dots per metre,
  // so the written file records the resolution.
  const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  PlotPaintOptions options;
  options.drawLegend = true;
  options.legendTopLeft = legendTopLeft;
  // The soil strip is half an inch wide at any resolution: 72 pixels per inch gives 36 pixels.
  options.stripWidth = pixelsPerInch / 2;
  PaintGraphPlot(&painter, image.rect(), plot, view, options);
  return image;
}

bool PrintGraphPlot(QPrinter& printer, const TGraphPlot& plot, const PlotViewState& view) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PlotPaintOptions options;
  options.drawLegend = true;
  const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  PaintGraphPlot(&painter, QRect(QPoint(0, 0), page), plot, view, options);
  return painter.end();
}

const char* PlotImageFormatFor(const std::string& fileName) {
  return QFileInfo(QString::fromStdString(fileName)).suffix().compare("png", Qt::CaseInsensitive) == 0 ? "PNG" : "BMP";
}

std::string SavePlotImage(const TGraphPlot& plot, const PlotViewState& view, const std::string& fileName, QSize pixels,
                          int pixelsPerInch) {
  const QImage image = RenderPlotImage(plot, view, pixels, pixelsPerInch);
  if (image.isNull()) return kNotEnoughMemoryMessage;
  return WritePictureReplacing(image, PlotImageFormatFor(fileName), fileName);
}

std::string WritePictureReplacing(const QImage& image, const char* format, const std::string& fileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image))
    return "The picture could not be written to " + fileName + ": " + writer.errorString().toStdString();
  return WriteBytesReplacing(bytes, fileName);
}

std::string WriteBytesReplacing(const QByteArray& bytes, const std::string& fileName) {
  try {
    writeFileReplacing(fileName, bytes.toStdString());
  } catch (const ProjectWriteError& failure) {
    return failure.what();
  }
  return {};
}

}  // namespace dorvik
