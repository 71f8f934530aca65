/*
 * Converts between the integer margins and a Qt page layout in both directions. PageLayout builds
 * a portrait layout of the default printer's page size, or Letter when there is no printer, from
 * the integer margins. Execute opens the platform page-setup dialog on that layout and, once the
 * user accepts it, writes the chosen margins and paper size back into the integer fields. Both
 * directions use the same pair of helpers, perUnit and layoutUnit, so a unit choice always maps to
 * one scale and one Qt unit.
 */
#include "gui/graphics/widgets/PageSetupDialog.h"
#include "gui/prompts/UserPrompts.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace dorvik {
namespace {

// Integer steps per layout unit: 1000 per inch or 100 per millimetre, so a margin of 1000
// thousandths is 1000 / 1000 = 1 inch.
double perUnit(TPageSetupDialog::MarginUnits units) {
  return units == TPageSetupDialog::MarginUnits::ThousandthsOfInch ? 1000.0 : 100.0;
}

// Any unit other than ThousandthsOfInch is treated as millimetres.
QPageLayout::Unit layoutUnit(TPageSetupDialog::MarginUnits units) {
  return units == TPageSetupDialog::MarginUnits::ThousandthsOfInch ? QPageLayout::Inch : QPageLayout::Millimeter;
}

}  // namespace

QPageLayout TPageSetupDialog::PageLayout() const {
  const double scale = perUnit(Units);
  // For example, 2540 hundredths of a millimetre / 100 = 25.4 mm.
  const QMarginsF margins(MarginLeft / scale, MarginTop / scale, MarginRight / scale, MarginBottom / scale);
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  const QPageSize size = printer.isNull() ? QPageSize(QPageSize::Letter) : printer.defaultPageSize();
  QPageLayout layout(size, QPageLayout::Portrait, margins, layoutUnit(Units));
  // StandardMode makes Qt keep the margins within the layout's minimum and maximum margins.
  layout.setMode(QPageLayout::StandardMode);
  return layout;
}

bool TPageSetupDialog::Execute(QWidget* parent) {
  const QString where = QStringLiteral("TPageSetupDialog.Execute");
  // Without a printer the page is set up for PDF output.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // Without a printer the output is PDF, so the dialog still has a page to set up.
  QPrinter printer(QPrinter::HighResolution);
  if (info.isNull())
    printer.setOutputFormat(QPrinter::PdfFormat);
  else
    printer.setPrinterName(info.printerName());
  // The dialog opens on the current margins, not on the printer's defaults.
  printer.setPageLayout(PageLayout());
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QPageLayout layout = printer.pageLayout();
  // A rejected dialog or an invalid layout leaves every field as it was.
  if (!layout.isValid()) {
    Prompts().Notice(parent, QStringLiteral("Page Setup"),
                     QStringLiteral("Error in %1\r%2").arg(where, QStringLiteral("invalid page layout")));
    return false;
  }
  const double scale = perUnit(Units);
  const QMarginsF margins = layout.margins(layoutUnit(Units));
  // Rounded back to integers, e.g. 1.0 inch * 1000 = 1000 or 25.4 mm * 100 = 2540.
  MarginLeft = static_cast<int>(std::lround(margins.left() * scale));
  MarginTop = static_cast<int>(std::lround(margins.top() * scale));
  MarginRight = static_cast<int>(std::lround(margins.right() * scale));
  MarginBottom = static_cast<int>(std::lround(margins.bottom() * scale));
  // fullRect is the whole sheet with the margins included, so this is the paper size.
  const QSizeF paper = layout.fullRect(layoutUnit(Units)).size();
  paperWidth_ = static_cast<int>(std::lround(paper.width() * scale));
  paperLength_ = static_cast<int>(std::lround(paper.height() * scale));
  return true;
}

}  // namespace dorvik
