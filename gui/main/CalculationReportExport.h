#pragma once
// File > "Export Calculation Report (PDF)...": the calculation report of the
// project's last run, written where the user chooses (proposed: the
// project's folder and base name).
#include <QString>

namespace dorvik {

class TMainForm;

void ExportCalculationReport(TMainForm& form);

// The PDF file for a name chosen in the save dialog: ".pdf" kept, a
// project extension the dialog may have added replaced, ".pdf" added
// otherwise, so a report never lands on a project file.
QString CalculationReportFileName(const QString& chosen);

}  // namespace dorvik
