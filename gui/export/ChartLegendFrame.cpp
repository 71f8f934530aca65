/*
 * Rewrites a written xlsx package so that each chart's legend gets a white fill and a black
 * outline. FrameChartLegends reads every entry of the zip with minizip, passes chart parts through
 * WithFramedLegend, and writes each entry deflated into a ".frame" file beside the workbook. The
 * original is replaced only by the final rename. On any failure the ".frame" file is removed and
 * EExportError is raised.
 */
#include "gui/export/ChartLegendFrame.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/export/WorkbookWriter.h"

namespace dorvik {
namespace {

namespace fs = std::filesystem;

// A shape-properties fragment inserted just before the closing legend tag.
constexpr const char* kLegendFrame =
    "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>"
    "<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>";

// Deleters let any early throw from fail close the open zip handles.
struct UnzipCloser {
  void operator()(void* file) const { unzClose(file); }
};
struct ZipCloser {
  void operator()(void* file) const { zipClose(file, nullptr); }
};

// Matches "xl/charts/chart1.xml", but not "xl/charts/_rels/chart1.xml.rels", which does not end in
// ".xml".
bool isChartPart(const std::string& name) {
  return name.rfind("xl/charts/chart", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".xml";
}

}  // namespace

// Returns the text unchanged when there is no closing legend tag, or when the legend already holds
// spPr or txPr. Inserting before a txPr would break the schema order, in which spPr comes first.
std::string WithFramedLegend(const std::string& chartXml) {
  const std::string end = "</c:legend>";
  const std::size_t at = chartXml.find(end);
  if (at == std::string::npos || chartXml.find("<c:spPr", chartXml.find("<c:legend>")) < at ||
      chartXml.find("<c:txPr", chartXml.find("<c:legend>")) < at)
    return chartXml;
  std::string framed = chartXml;
  framed.insert(at, kLegendFrame);
  return framed;
}

void FrameChartLegends(const std::string& path) {
  const std::string framedPath = path + ".frame";
  auto fail = [&](const std::string& what) {
    std::error_code ignored;
    fs::remove(framedPath, ignored);
    throw EExportError("The workbook could not be finished (" + what + ").");
  };
  {
    std::unique_ptr<void, UnzipCloser> in(unzOpen64(path.c_str()));
    if (!in) fail("reading the package");
    std::unique_ptr<void, ZipCloser> out(zipOpen64(framedPath.c_str(), APPEND_STATUS_CREATE));
    if (!out) fail("writing the package");
    // Walks every entry; the loop ends once unzGoToNextFile reports anything but UNZ_OK, including
    // the end of the list.
    for (int status = unzGoToFirstFile(in.get()); status == UNZ_OK; status = unzGoToNextFile(in.get())) {
      unz_file_info64 info{};
      char name[512];
      if (unzGetCurrentFileInfo64(in.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        fail("reading a part");
      if (unzOpenCurrentFile(in.get()) != UNZ_OK) fail("reading a part");
      std::string content;
      std::vector<char> buffer(1 << 16);
      int got = 0;
      // Reads in 64 KiB chunks; a return of 0 marks the end of the entry and a negative one an
      // error, which complete records.
      while ((got = unzReadCurrentFile(in.get(), buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        content.append(buffer.data(), static_cast<std::size_t>(got));
      const bool complete = got == 0;
      if (unzCloseCurrentFile(in.get()) != UNZ_OK || !complete) fail("reading a part");
      if (isChartPart(name)) content = WithFramedLegend(content);
      zip_fileinfo zipInfo{};
      // Every entry gets the same fixed timestamp rather than the current time; the day is set to
      // 1 because a zero day is out of range.
      zipInfo.tmz_date.tm_year = 1980;
      zipInfo.tmz_date.tm_mday = 1;
      // The zip64 flag is raised only for entries of at least 0xffffffff bytes.
      if (zipOpenNewFileInZip64(out.get(), name, &zipInfo, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, content.size() >= 0xffffffffu) != ZIP_OK ||
          zipWriteInFileInZip(out.get(), content.data(), static_cast<unsigned>(content.size())) != ZIP_OK ||
          zipCloseFileInZip(out.get()) != ZIP_OK)
        fail("writing a part");
    }
    // release() hands the handle to zipClose so the deleter does not close it a second time, and
    // the result of the close is checked.
    if (zipClose(out.release(), nullptr) != ZIP_OK) fail("writing the package");
  }
  std::error_code error;
  // Runs after the block, once both packages are closed.
  fs::rename(framedPath, path, error);
  if (error) fail(error.message());
}

}  // namespace dorvik
