#pragma once
// Bitmaps of a graph, as Save To Disk writes them and `dorvik plot` makes
// them: a picture of the chosen size and resolution, laid out for it (the
// soil strip half an inch wide, the legend drawn in) and painted like the
// window.
//
//   std::string error = SavePlotImage(plot, view, "deflection.bmp", {432, 288}, 72);
//   if (!error.empty()) show error;
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>
#include <string>

#include "gui/graphics/widgets/PlotPainter.h"

class QPrinter;

namespace dorvik {

inline constexpr const char* kNotEnoughMemoryMessage = "There is not enough memory to complete this task.";

// A white picture of `pixels` at `pixelsPerInch` with the graph painted in;
// a null image when it cannot be created (no memory, empty or absurd size).
QImage RenderPlotImage(const TGraphPlot& plot, const PlotViewState& view, QSize pixels, int pixelsPerInch,
                       std::optional<QPoint> legendTopLeft = std::nullopt);

// Renders and writes the picture: PNG for a ".png" name, else a Windows
// bitmap. Returns an empty text on success, kNotEnoughMemoryMessage when the
// picture cannot be created, else why the file could not be written.
std::string SavePlotImage(const TGraphPlot& plot, const PlotViewState& view, const std::string& fileName, QSize pixels,
                          int pixelsPerInch);

// Prints the graph on one page of `printer` inside its margins (the legend
// drawn in). False when the printer could not be started.
bool PrintGraphPlot(QPrinter& printer, const TGraphPlot& plot, const PlotViewState& view);

// The image format written for a file name: "PNG" or "BMP".
const char* PlotImageFormatFor(const std::string& fileName);

// Encodes `image` in `format` and writes it through a temporary file in the
// same folder that replaces `fileName` only when complete (a full disk or a
// write-protected file leaves the earlier picture). Returns an empty text on
// success, else the reason.
std::string WritePictureReplacing(const QImage& image, const char* format, const std::string& fileName);
// The same for bytes already encoded (an SVG document).
std::string WriteBytesReplacing(const QByteArray& bytes, const std::string& fileName);

}  // namespace dorvik
