/*
 * Exports the last run's calculation report as PDF from the main form. It refuses while the
 * project has unsaved changes or when CheckRunResults finds the run output unusable. It proposes a
 * file beside the project and turns the chosen name into a .pdf path. It then writes the report,
 * shows the page count in the status bar, and warns when the run stopped or blocks stayed open.
 */
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QString>

#include "gui/main/CalculationReportExport.h"
#include "gui/main/MainForm.h"
#include "gui/prompts/UserPrompts.h"
#include "gui/project/ProgramData.h"
#include "gui/report/RunOutcome.h"
#include "gui/report/pdf/CalculationReport.h"

namespace dorvik {

QString CalculationReportFileName(const QString& chosen) {
  const QFileInfo info(chosen);
  // The suffix is compared in lower case: "Report.PDF" is returned as given, "wall.dv5d" becomes
  // "wall.pdf" in the same folder, and "notes.txt" becomes "notes.txt.pdf".
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("pdf")) return chosen;
  if (suffix == QLatin1String("dv5d")) return QDir(info.path()).filePath(info.completeBaseName() + ".pdf");
  return chosen + QStringLiteral(".pdf");
}

void ExportCalculationReport(TMainForm& form) {
  TProgramData& project = form.Project();
  // The report is built from the project file name on disk, not from the data being edited, so
  // pending edits must first be saved and run.
  if (project.IsModified()) {
    Prompts().Information(&form, QStringLiteral("The project has changes that are not saved. Save and run it before "
                                                "exporting its calculation report."));
    return;
  }
  const std::string projectFile = project.FileName;
  const report::ResultsCheck check = report::CheckRunResults(projectFile);
  if (!check.usable) {
    Prompts().Information(
        &form, QStringLiteral("No calculation report: ") + QString::fromStdString(check.problem) + QStringLiteral("."));
    return;
  }
  const QFileInfo current(QString::fromStdString(projectFile));
  const QString proposed = QDir(current.absolutePath()).filePath(current.completeBaseName() + QStringLiteral(".pdf"));
  const QString chosen =
      Prompts().SaveFileName(&form, QStringLiteral("Export Calculation Report"),
                             {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("All Files (*)")}, proposed);
  // An empty result ends the export without writing anything.
  if (chosen.isEmpty()) return;
  const QString outFile = CalculationReportFileName(chosen);
  try {
    const report::WrittenReport written = report::WriteCalculationReport(projectFile, outFile.toStdString(), {});
    form.statusBar()->showMessage(
        QStringLiteral("Calculation report written: %1 (%2 pages)").arg(outFile).arg(written.pages));
    // runStopped is checked first, so a stopped run shows only its warning, even when blocks were
    // also left open.
    if (written.runStopped)
      Prompts().Warning(&form, QStringLiteral("The calculation report was written, but the run stopped with an "
                                              "error: its cover shows the error."));
    else if (!written.allClosed)
      Prompts().Warning(&form, QStringLiteral("The calculation report was written, but not every block was analysed "
                                              "and closed: its cover shows which."));
  } catch (const std::exception& error) {
    Prompts().Information(
        &form, QStringLiteral("The calculation report could not be written: ") + QString::fromStdString(error.what()));
  }
}

}  // namespace dorvik
