/*
 * Runs the headless plot command. runPlotCommand answers --help and --list before anything else,
 * and parseArguments turns the other words into a PlotRequest. run then reads the earlier-run
 * plots of the project, picks the named plot, opens its view and writes it as PNG through
 * RenderPlotImage or as SVG through a QSvgGenerator painted by PaintGraphPlot. Each failure
 * becomes one line on standard error that begins with "dorvik plot: ", plus an exit status: 2 for
 * a bad command line or an unknown plot name, 1 for any other failure and 0 when the file was
 * written.
 */
#include "gui/graphics/widgets/PlotCommand.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "gui/graphics/EarlierRun.h"
#include "gui/graphics/PlotDataReader.h"
#include "gui/graphics/PlotDefinitions.h"
#include "gui/graphics/widgets/HeadlessPainting.h"
#include "gui/graphics/widgets/PlotImage.h"
#include "gui/graphics/widgets/PlotPainter.h"
#include "gui/project/ProgramData.h"
#include "gui/tables/TableDefinitions.h"

#ifdef DORVIK_PLOT_SVG
#include <QSvgGenerator>
#endif

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// Used as the resolution of both the PNG rendering and the SVG document.
constexpr int kScreenPixelsPerInch = 96;
// Upper bound for each side given with --size.
constexpr int kLargestSide = 20000;

// Without --size the picture is 800 by 600 pixels.
struct PlotRequest {
  std::string projectFile;
  std::string plotName;
  std::string outFile;
  int width = 800;
  int height = 600;
};

// Turns CR and LF into spaces, so exception text stays on a single line of standard error.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// from_chars must use up the whole text: "800" gives 800, while "80a", "" and "+5" give nullopt,
// as do 0 and 20001 through the range check.
std::optional<int> parseSide(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLargestSide) return std::nullopt;
  return value;
}

std::string lowered(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Fills `request`; returns the complaint of a bad command line.
std::string parseArguments(const std::vector<std::string>& args, PlotRequest& request) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns the next word and moves i past it, so that word is never taken as the project file
    // name. The last word yields nullopt.
    auto value = [&](const char* option) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      (void)option;
      return args[++i];
    };
    if (arg == "--plot" || arg == "--out" || arg == "--size") {
      const auto v = value(arg.c_str());
      if (!v) return arg + " needs a value";
      if (arg == "--plot") request.plotName = *v;
      if (arg == "--out") request.outFile = *v;
      if (arg == "--size") {
        // The value is split at the first 'x' or 'X': "1024x768" gives 1024 and 768, while "1024"
        // or "x768" fail.
        const auto x = v->find_first_of("xX");
        const auto w = x == std::string::npos ? std::nullopt : parseSide(std::string_view(*v).substr(0, x));
        const auto h = x == std::string::npos ? std::nullopt : parseSide(std::string_view(*v).substr(x + 1));
        if (!w || !h) return "--size needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestSide);
        request.width = *w;
        request.height = *h;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (request.projectFile.empty()) {
      request.projectFile = arg;
    } else {
      return "only one project data file may be named";
    }
  }
  if (request.projectFile.empty()) return "name the project data file";
  if (request.plotName.empty()) return "name the plot with --plot";
  if (request.outFile.empty()) return "name the picture file with --out";
  // The extension is compared in lower case, so "Out.PNG" passes.
  const std::string suffix = lowered(fs::path(request.outFile).extension().string());
  if (suffix != ".png" && suffix != ".svg") return "--out must name a .png or .svg file";
  return {};
}

// By short name, Graphics menu caption or component name, in any case.
TGraphPlot* findPlot(TResultPlots& plots, const std::string& name) {
  const auto id = PlotIdByName(name);
  return id ? &plots[*id] : nullptr;
}

// One line per Graphics menu plot: short name, component name, caption.
std::string plotList() {
  std::string list;
  // Each name is padded or cut to 12 characters so that the three columns line up; a longer short
  // name loses its tail.
  for (const PlotNaming& naming : PlotNamings()) {
    const PlotDefinition& definition = PlotDefinitions()[static_cast<std::size_t>(naming.id)];
    std::string line = naming.shortName;
    line.resize(12, ' ');
    std::string component = definition.name;
    component.resize(12, ' ');
    list += line + component + naming.menuCaption + "\n";
  }
  return list;
}

// A plot counts as drawable when any line of group 1 holds at least one point.
bool hasPoints(const TGraphPlot& plot) {
  for (const TLine& line : plot.Group(1))
    if (!line.Points.empty()) return true;
  return false;
}

std::string writeSvg(const TGraphPlot& plot, const PlotViewState& view, const PlotRequest& request) {
#ifdef DORVIK_PLOT_SVG
  // Painting goes to an in-memory buffer, and the file is written only after painting has ended
  // and produced bytes.
  QByteArray document;
  QBuffer buffer(&document);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(request.width, request.height));
  // The view box equals the size, so one SVG unit is one pixel.
  generator.setViewBox(QRect(0, 0, request.width, request.height));
  generator.setResolution(kScreenPixelsPerInch);
  generator.setTitle(QString::fromStdString(plot.Caption));
  QPainter painter;
  if (!painter.begin(&generator)) return "cannot make the SVG document for " + request.outFile;
  PlotPaintOptions options;
  // The command output always includes the legend, at its default place.
  options.drawLegend = true;
  PaintGraphPlot(&painter, QRect(0, 0, request.width, request.height), plot, view, options);
  if (!painter.end() || document.isEmpty()) return "cannot make the SVG document for " + request.outFile;
  return WriteBytesReplacing(document, request.outFile);
#else
  (void)plot;
  (void)view;
  (void)request;
  // run turns this message into exit status 1.
  return "this build writes PNG only (SVG support was not found)";
#endif
}

int run(const PlotRequest& request) {
  TResultPlots plots;
  try {
    // Missing results give status 1. Any other exception goes on to runPlotCommand.
    ReadEarlierRunPlots(request.projectFile, plots);
  } catch (const EResultsUnavailable& failure) {
    std::cerr << "dorvik plot: " << failure.what() << "\n";
    return 1;
  }
  TGraphPlot* plot = findPlot(plots, request.plotName);
  if (!plot) {
    // An unknown name counts as a usage error (status 2), and the valid names follow it.
    std::cerr << "dorvik plot: no plot named " << request.plotName << "; the plots are (dorvik plot --list):\n"
              << plotList();
    return 2;
  }
  if (!hasPoints(*plot)) {
    std::cerr << "dorvik plot: " << plot->Name << " (" << plot->Caption << ") holds no curves for this project\n";
    return 1;
  }
  // When group 2 has curves, the layers are switched on, and the wall is shown only if there are
  // wall lines. This matches the condition the plot window uses to offer these items.
  if (plot->CurveCount(2) > 0) {
    plot->ShowLayers = true;
    plot->ShowWall = plot->WallLineCount > 0;
  }
  // No view means the plot has no extent to draw.
  const auto view = OpenPlotView(*plot);
  if (!view) {
    std::cerr << "dorvik plot: " << plot->Name << " has no extent to draw\n";
    return 1;
  }
  // Any suffix other than .svg is written as PNG here, since parseArguments admits only .png and
  // .svg.
  const std::string suffix = lowered(fs::path(request.outFile).extension().string());
  std::string failure;
  if (suffix == ".svg") {
    failure = writeSvg(*plot, *view, request);
  } else {
    const QImage image = RenderPlotImage(*plot, *view, QSize(request.width, request.height), kScreenPixelsPerInch);
    // A null image is reported with the out-of-memory message.
    if (image.isNull())
      failure = kNotEnoughMemoryMessage;
    else
      failure = WritePictureReplacing(image, "PNG", request.outFile);
  }
  if (!failure.empty()) {
    std::cerr << "dorvik plot: " << failure << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

std::string plotCommandUsage() {
  return "usage: dorvik plot FILE.dv5d --plot NAME --out FILE.png|.svg [--size WxH]\n"
         "       dorvik plot --list\n"
         "       paints a result plot of the project's last run (FILE.dv5p);\n"
         "       NAME is a short name (deflection, moment, shear, dms, reaction,\n"
         "       pressure, py, combined), a Graphics menu caption such as\n"
         "       \"Moment vs Depth\", or an identifier such as pltDef (any case);\n"
         "       --list prints them; the size is in pixels, 800x600 unless given.\n";
}

int runPlotCommand(const std::vector<std::string>& args) {
  PlotRequest request;
  // --help and --list take effect wherever they appear and before any other word is checked, so
  // "plot x --list" prints the list.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << plotCommandUsage();
      return 0;
    }
    if (arg == "--list") {
      std::cout << plotList();
      return 0;
    }
  }
  const std::string complaint = parseArguments(args, request);
  if (!complaint.empty()) {
    // The usage text follows the complaint.
    std::cerr << "dorvik plot: " << complaint << "\n" << plotCommandUsage();
    return 2;
  }
  // The painting object lives until the command ends, so it covers every rendering step.
  const THeadlessPainting painting;
  if (!painting.Ready()) {
    std::cerr << "dorvik plot: painting needs a GUI application object\n";
    return 1;
  }
  // Status stays 1 when run throws.
  int status = 1;
  try {
    status = run(request);
  } catch (const std::exception& e) {
    std::cerr << "dorvik plot: " << oneLine(e.what()) << "\n";
  }
  return status;
}

}  // namespace dorvik
