/*
 * Decides when printing falls back to PDF (only when Qt lists no printer names) and builds the
 * proposed PDF path.
 */
#include "gui/graphics/widgets/PrinterChoice.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace dorvik {

bool PrinterInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void OfferPdfWithoutPrinter(QPrinter& printer, const QString& proposedPdf) {
  if (PrinterInstalled()) return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(proposedPdf);
}

QString ProposedPdfName(const QString& folder, const QString& baseName) {
  QString name = baseName.trimmed();
  // Each run of path, wildcard, quote, bracket or pipe characters becomes one '-': "a/b:c" gives
  // "a-b-c".
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral("-"));
  if (name.isEmpty()) name = QStringLiteral("picture");
  return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace dorvik
