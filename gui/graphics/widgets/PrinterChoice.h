#pragma once
// Printing on a machine without a printer: the print dialog then offers a
// PDF file (proposed beside the project, named after the picture), so Print
// and Page Setup are always available.
//
//   QPrinter printer(QPrinter::HighResolution);
//   OfferPdfWithoutPrinter(printer, QStringLiteral("/projects/wall-deflection.pdf"));
//   QPrintDialog dialog(&printer, window);
#include <QString>

class QPrinter;

namespace dorvik {

bool PrinterInstalled();

// Without an installed printer: PDF output to `proposedPdf` (the dialog
// still lets the user choose another file).
void OfferPdfWithoutPrinter(QPrinter& printer, const QString& proposedPdf);

// `folder`/`baseName`.pdf with characters that file names cannot hold
// replaced by '-'; the current folder when `folder` is empty.
QString ProposedPdfName(const QString& folder, const QString& baseName);

}  // namespace dorvik
