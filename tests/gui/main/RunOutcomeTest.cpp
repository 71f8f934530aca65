// What the program tells after a run, through its real windows: the
// completion message only for a clean run, a warning that lists what went
// wrong otherwise, the Results Summary window, the marked legend of a block
// that did not close, and the read-only report viewer.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "GuiTestSupport.h"
#include "gui/main/MainForm.h"
#include "gui/main/ReportViewer.h"
#include "gui/main/ResultsSummary.h"
#include "gui/main/TextEditor.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {
namespace {

// The prefix "information: " is part of the text because the scripted prompts record each message
// with its kind in front.
const QString kCompleted =
    QStringLiteral("information: Computations are completed. Please, check output file for results or error messages.");

// Hands the widget and a name to the shared picture helper.
void Picture(QWidget* widget, const QString& name) { testing::ReviewPicture(widget, name); }

// Each test gets a fresh main window, its own scratch folder and a prompt scope. Members are
// destroyed in reverse order, so the window goes first and the prompts outlive it.
class RunOutcomeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    // Tests below set the editor path to one that cannot start, so each test resets it before its
    // window is made.
    SetTextEditorPath(QString());
    window = std::make_unique<TMainForm>();
    window->SetEngineFolder(testing::EngineFolder());
    window->resize(1100, 760);
    window->show();
  }
  void TearDown() override {
    // Scripted No answers for questions that destroying the window may ask, so teardown does not
    // stop on a prompt.
    scope.prompts.answers.assign({TUserPrompts::Answer::No, TUserPrompts::Answer::No});
    window.reset();
  }
  // Opens a copy of a fixture and runs it with the Run Analysis command.
  void Run(const char* fixture) {
    const QString file = folder.filePath(QString::fromLatin1(fixture));
    // The copy goes into a fresh folder, so the name never exists yet. Its result is not checked;
    // OpenFile failing on the next line covers a missing fixture.
    QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/run/") + QString::fromLatin1(fixture), file);
    ASSERT_TRUE(window->OpenFile(file, 1));
    scope.prompts.shown.clear();  // the opened project's confirmation
    window->Command(MainCommand::CompRun).trigger();
  }
  // Returns an empty string when the summary window does not exist or is hidden, so the tests take
  // an empty result to mean "not shown".
  QString Summary() {
    TResultsSummary* summary = window->ResultsSummaryWindow();
    return summary && summary->isVisible() ? summary->Text() : QString();
  }

  testing::TPromptScope scope;
  QTemporaryDir folder;
  std::unique_ptr<TMainForm> window;
};

TEST_F(RunOutcomeWindows, AWallThatDoesNotCloseGetsAWarningNotTheCompletionMessage) {
  Run("short-wall-deep-cut.dv5d");
  const QStringList& shown = scope.prompts.shown;
  EXPECT_FALSE(shown.contains(kCompleted)) << shown.join('\n').toStdString();
  // Exactly one message: the warning, with no completion message after it.
  ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  // A carriage return separates the heading of the warning from its list.
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("warning: The computations ended with warnings:\r")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Analysis: not closed after 2 iterations")));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE")));
  // The report's warning line, word for word.
  QFile report(folder.filePath(QStringLiteral("short-wall-deep-cut.dv5o")));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QString reportText = QString::fromLatin1(report.readAll());
  // Matches the report's own deflection line, with any count of stations. The warning has to quote
  // that exact line, so its spacing is taken from the report rather than typed here.
  const QRegularExpression exceeded(
      QStringLiteral("MAX ALLOWABLE DEFLECTION EXCEEDED AT \\*\\*\\* +\\d+  \\*\\*\\* STATIONS"));
  const QString exceededLine = exceeded.match(reportText).captured(0);
  ASSERT_FALSE(exceededLine.isEmpty());
  EXPECT_TRUE(shown[0].contains(exceededLine)) << shown[0].toStdString();

  const QString summary = Summary();
  EXPECT_TRUE(summary.contains(QStringLiteral("Not every block closed without warnings.")));
  EXPECT_TRUE(summary.contains(QStringLiteral("warning: ") + exceededLine));
  // Each pattern ends with a newline, so every value must fill a whole summary line.
  for (const char* pattern : {"largest deflection  0\\.\\d+ m at depth 0 m\n",
                              "largest moment      \\d+(\\.\\d+)? kN-m at depth \\d\\.\\d+ m\n",
                              "largest shear       -?\\d+(\\.\\d+)? kN at depth \\d\\.\\d+ m\n"})
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(pattern)).match(summary).hasMatch())
        << pattern << summary.toStdString();
  EXPECT_TRUE(summary.contains(QStringLiteral("warning: SOLUTION NOT CLOSED WITHIN SPECIFIED'TOLERANCE")));

  // The results are still drawn, marked as not closed.
  EXPECT_TRUE(window->PlotsAvailable());
  // The curves of a block that did not close are still drawn, but their names end in " (not
  // closed)".
  EXPECT_TRUE(
      QString::fromStdString(window->Plots()[PlotId::Def].CurveNameOf(1, 0)).endsWith(QStringLiteral(" (not closed)")));
  EXPECT_TRUE(
      QString::fromStdString(window->Plots()[PlotId::DMS].CurveNameOf(3, 0)).endsWith(QStringLiteral(" (not closed)")));

  // Copy, close, and reopen from the Computation menu.
  window->ResultsSummaryWindow()->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
  // The copy button puts the whole summary text on the clipboard.
  EXPECT_EQ(QApplication::clipboard()->text(), summary);
  window->ResultsSummaryWindow()->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
  // Closing only hides the window, so Summary() is empty while CompSummary can show the same text
  // again.
  EXPECT_TRUE(Summary().isEmpty());
  window->Command(MainCommand::CompSummary).trigger();
  EXPECT_EQ(Summary(), summary);
  Picture(window->ResultsSummaryWindow(), QStringLiteral("results-summary-not-closed"));
  // The picture of the warning is made only when a screenshot folder is set. mid(9) drops
  // "warning: ", which is 9 characters, leaving the text the real message box shows.
  if (!qEnvironmentVariableIsEmpty("DORVIK_SCREENSHOT_DIR")) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), MessageText(shown[0].mid(9)), QMessageBox::Ok,
                    window.get());
    box.show();
    Picture(&box, QStringLiteral("warning-not-closed"));
  }
}

// A wall with nothing to hold it passes the checks before the run; the
// engine stops with an error, and its text is what the message says.
TEST_F(RunOutcomeWindows, AnErrorStopShowsTheEnginesText) {
  Run("free-wall.dv5d");
  const QStringList& shown = scope.prompts.shown;
  ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  EXPECT_TRUE(
      shown[0].startsWith(QStringLiteral("warning: The computations stopped with an error:\r"
                                         "Analysis: stopped with an error")))
      << shown[0].toStdString();
  QFile report(folder.filePath(QStringLiteral("free-wall.dv5o")));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // Captures the report's ERROR STOP line up to its line end, without the line break; trimmed
  // drops any spaces left around it.
  const QString stop = QRegularExpression(QStringLiteral("ERROR STOP -- [^\r\n]*"))
                           .match(QString::fromLatin1(report.readAll()))
                           .captured(0)
                           .trimmed();
  ASSERT_FALSE(stop.isEmpty());
  EXPECT_TRUE(shown[0].contains(stop)) << shown[0].toStdString();
  EXPECT_FALSE(shown.join('\n').contains(QStringLiteral("Computations are completed")));
  // An error stop leaves no plots, unlike a block that did not close.
  EXPECT_FALSE(window->PlotsAvailable());
  EXPECT_TRUE(Summary().contains(QStringLiteral("The run stopped with an error.")));
  EXPECT_TRUE(Summary().contains(stop));
}

TEST_F(RunOutcomeWindows, ACleanStagedRunSaysCompletedAndSummarisesTiebacksAndTheEnvelope) {
  const QString file = folder.filePath(QStringLiteral("staged.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/staged-excavation-tieback.dv5d"), file);
  ASSERT_TRUE(window->OpenFile(file, 1));
  scope.prompts.shown.clear();
  window->Command(MainCommand::CompRun).trigger();
  // A clean run shows the completion message and nothing else.
  EXPECT_EQ(scope.prompts.shown, QStringList{kCompleted});
  const QString summary = Summary();
  EXPECT_TRUE(summary.contains(QStringLiteral("Every block closed without warnings.")));
  for (const char* line :
       {"Stage 3: closed after 4 iterations\n  title: Stage No : 3", "tieback row 1 at station 7, depth 1.4 m",
        "horizontal force per station  -54.24 kN", "force per tieback             -144.3 kN",
        "Envelope over all blocks:", "largest moment      -77.95 kN-m at depth 4.2 m (Stage 3)"})
    EXPECT_TRUE(summary.contains(QString::fromLatin1(line))) << line << "\n" << summary.toStdString();
  Picture(window->ResultsSummaryWindow(), QStringLiteral("results-summary-staged"));

  // Another project: the summary of this one is neither shown nor offered.
  window->Command(MainCommand::FileNew).trigger();
  // FileNew hides the summary of the project before it.
  EXPECT_TRUE(Summary().isEmpty()) << Summary().toStdString();
  scope.prompts.shown.clear();
  // Asked for again, the summary is not offered for the new project; only an information message
  // comes up.
  window->Command(MainCommand::CompSummary).trigger();
  EXPECT_EQ(scope.prompts.shown,
            QStringList{QStringLiteral("information: This project has not been analysed in this session.")});
}

// Run saves first: when the checks then refuse the run, the results of the
// run before are no longer those of the saved project and are withdrawn.
TEST_F(RunOutcomeWindows, ARefusedRunWithdrawsTheResultsOfTheRunBefore) {
  const QString file = folder.filePath(QStringLiteral("wall.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-soft-clay-si.dv5d"), file);
  ASSERT_TRUE(window->OpenFile(file, 1));
  window->Command(MainCommand::CompRun).trigger();
  ASSERT_TRUE(window->PlotsAvailable());
  window->Command(MainCommand::GrDef).trigger();
  // Puts into the section table a value one above the project's increment count, which the checks
  // before a run reject with a message starting "End Node".
  window->Tables().PileSect().Data(1, 0).SetInteger(window->Project().IncrementCount + 1);
  // Marked as modified, so this Run saves first, and only then are the checks made.
  window->Project().Modified = true;
  scope.prompts.shown.clear();
  window->Command(MainCommand::CompRun).trigger();
  ASSERT_EQ(scope.prompts.shown.size(), 1);
  EXPECT_TRUE(scope.prompts.shown[0].startsWith(QStringLiteral("warning: End Node")))
      << scope.prompts.shown[0].toStdString();
  EXPECT_FALSE(window->PlotsAvailable());
  EXPECT_FALSE(window->Command(MainCommand::GrDef).isEnabled());
  // The deflection window opened after the first run is closed as well.
  EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty()) << "the plot window of the run before is closed";
}

// The report beside a project changed and saved after its run is not the
// project's: it opens only when the engineer says so.
TEST_F(RunOutcomeWindows, AReportOlderThanTheProjectOpensOnlyWhenAskedFor) {
  const QString file = folder.filePath(QStringLiteral("staged.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/staged-excavation-tieback.dv5d"), file);
  ASSERT_TRUE(window->OpenFile(file, 1));
  window->Command(MainCommand::CompRun).trigger();
  window->ResultsSummaryWindow()->hide();
  QFile project(file);
  ASSERT_TRUE(project.open(QIODevice::ReadWrite));
  // Sets the project's modification time to 10 seconds after the report's, so the report looks
  // written before the last save.
  ASSERT_TRUE(project.setFileTime(QFileInfo(folder.filePath(QStringLiteral("staged.dv5o"))).lastModified().addSecs(10),
                                  QFileDevice::FileModificationTime));
  project.close();
  SetTextEditorPath(QStringLiteral("/no/such/editor"));
  // The question about the older report is answered No: no viewer opens.
  scope.prompts.askAnswer = false;
  window->Command(MainCommand::CompOutput).trigger();
  EXPECT_EQ(window->findChild<TReportViewer*>(), nullptr);
  ASSERT_FALSE(scope.prompts.shown.empty());
  EXPECT_TRUE(scope.prompts.shown.back().contains(QStringLiteral("was written before the project was last saved")))
      << scope.prompts.shown.back().toStdString();
  // Answered Yes, the report opens; with the editor path unable to start, it opens in the viewer.
  scope.prompts.askAnswer = true;
  window->Command(MainCommand::CompOutput).trigger();
  EXPECT_NE(window->findChild<TReportViewer*>(), nullptr);
}

TEST_F(RunOutcomeWindows, TheReportOpensInTheViewerWhenNoEditorStarts) {
  const QString file = folder.filePath(QStringLiteral("staged.dv5d"));
  QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/staged-excavation-tieback.dv5d"), file);
  ASSERT_TRUE(window->OpenFile(file, 1));
  window->Command(MainCommand::CompRun).trigger();
  window->ResultsSummaryWindow()->hide();

  SetTextEditorPath(QStringLiteral("/no/such/editor"));
  window->Command(MainCommand::CompOutput).trigger();
  auto* viewer = window->findChild<TReportViewer*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->FileName().endsWith(QStringLiteral("staged.dv5o")));
  // The status bar names the editor that failed to start.
  EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("/no/such/editor")));
  auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("ReportText"));
  EXPECT_TRUE(text->isReadOnly());
  // Passes when the font asks for a fixed pitch or when the font actually used has one.
  EXPECT_TRUE(text->font().fixedPitch() || QFontInfo(text->font()).fixedPitch());
  // The viewer's text holds no carriage returns, while the report's line breaks may have them (see
  // the ERROR STOP match).
  EXPECT_FALSE(viewer->Text().contains(QLatin1Char('\r')));

  viewer->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("TIE BACK RESULTS"));
  viewer->findChild<QPushButton*>(QStringLiteral("FindButton"))->click();
  EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("TIE BACK RESULTS"));
  viewer->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("TIE BACK RESULTS"));
  Picture(viewer, QStringLiteral("report-viewer"));

  const QString saved = folder.filePath(QStringLiteral("copy.txt"));
  scope.prompts.saveName = saved;
  viewer->findChild<QPushButton*>(QStringLiteral("SaveAsButton"))->click();
  QFile copy(saved);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  QFile original(viewer->FileName());
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // Save As writes the engine's bytes, not the viewer's text, which has no carriage returns.
  EXPECT_EQ(copy.readAll(), original.readAll()) << "saved as the engine wrote it";
  viewer->close();

  // The run notes open the same way, without an editor set.
  SetTextEditorPath(QString());
  window->Command(MainCommand::CompNotes).trigger();
  QApplication::processEvents();
  bool notesShown = false;
  // The report viewer closed above can still be among the children, so every viewer is checked for
  // the notes file.
  for (TReportViewer* each : window->findChildren<TReportViewer*>())
    notesShown = notesShown || each->FileName().endsWith(QStringLiteral("staged.dv5r"));
  EXPECT_TRUE(notesShown);
}

}  // namespace
}  // namespace dorvik
