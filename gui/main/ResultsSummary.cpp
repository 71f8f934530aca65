/*
 * Builds the plain-text summary of one run and shows it in a read-only fixed-width dialog that can
 * copy and print it. ShowResult replaces the whole text each time; closing only hides the dialog,
 * so the same window can be filled again by a later run.
 */
#include "gui/main/ResultsSummary.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/run/OutcomeText.h"

namespace dorvik {

QString ResultsSummaryText(const TRunResult& result) {
  std::string text = "Project " + result.projectFile + "\n";
  // A run not performed gives only the project line and the reason; no outcome or report line
  // follows.
  if (result.status != TRunStatus::Performed) {
    text += "The run was not performed: " + result.reason + "\n";
  } else {
    const TRunOutcome& o = result.outcome;
    // Three cases in order: clean, stopped with an error, or finished with warnings; Stopped is
    // asked only when the outcome is not clean.
    text += o.Clean()
                ? "Every block closed without warnings.\n"
                : (o.Stopped() ? "The run stopped with an error.\n" : "Not every block closed without warnings.\n");
    text += "\n" + OutcomeText(o);
    // An empty block list still prints the outcome text and then adds this note.
    if (o.blocks.empty()) text += "The report holds no results.\n";
    text += "\nReport " + result.reportFile + "\n";
  }
  // The text is built as a byte string and converted once, from the local 8-bit encoding.
  return QString::fromLocal8Bit(text.c_str());
}

TResultsSummary::TResultsSummary(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ResultsSummary"));
  setWindowTitle(QStringLiteral("Results Summary"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("SummaryText"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy = buttons->addButton(QStringLiteral("Cop&y"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
  print->setObjectName(QStringLiteral("PrintButton"));
  // No letter of the main window's menus (Alt+C is Computation's).
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseButton"));
  connect(copy, &QPushButton::clicked, this, [this] { CopyText(); });
  connect(print, &QPushButton::clicked, this, [this] { PrintText(); });
  // Close and Escape hide rather than close, so the dialog and its size and place survive for the
  // next ShowResult.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  resize(760, 600);
}

void TResultsSummary::ShowResult(const TRunResult& result) { text_->setPlainText(ResultsSummaryText(result)); }

QString TResultsSummary::Text() const { return text_->toPlainText(); }

// Copies the whole text, whatever is selected.
void TResultsSummary::CopyText() const { QApplication::clipboard()->setText(Text()); }

void TResultsSummary::PrintText() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) text_->print(&printer);
}

}  // namespace dorvik
