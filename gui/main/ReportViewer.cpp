/*
 * A read-only dialog that loads a text file and shows it unwrapped in a fixed-width font, with
 * find, copy, print and save as. OpenFile keeps both the raw bytes and a converted text for
 * display; Save As writes the raw bytes, while find, copy and print work on the displayed text.
 * The dialog deletes itself when closed.
 */
#include "gui/main/ReportViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/prompts/UserPrompts.h"
#include "gui/project/SafeFile.h"

namespace dorvik {

TReportViewer::TReportViewer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ReportViewer"));
  // The dialog is deleted when closed, so a pointer kept to it is no longer valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("ReportText"));
  text_->setReadOnly(true);
  // Selection flags only: no editing, but the text cursor still moves, which FindNext searches
  // from.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  find_ = new QLineEdit(this);
  find_->setObjectName(QStringLiteral("FindText"));
  find_->setPlaceholderText(QStringLiteral("Text to find"));
  find_->setToolTip(QStringLiteral("Text to find (case ignored); Enter or Find Next goes to the next place"));
  auto* findButton = new QPushButton(QStringLiteral("Find &Next"), this);
  findButton->setObjectName(QStringLiteral("FindButton"));
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(new QLabel(QStringLiteral("Find:"), this));
  findRow->addWidget(find_, 1);
  findRow->addWidget(findButton);
  // An empty search does nothing; a text found nowhere in the report beeps.
  auto findNext = [this] {
    if (!find_->text().isEmpty() && !FindNext(find_->text())) QApplication::beep();
  };
  connect(findButton, &QPushButton::clicked, this, findNext);
  connect(find_, &QLineEdit::returnPressed, this, findNext);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy = buttons->addButton(QStringLiteral("Cop&y"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton* print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
  print->setObjectName(QStringLiteral("PrintButton"));
  QPushButton* save = buttons->addButton(QStringLiteral("Save &As..."), QDialogButtonBox::ActionRole);
  save->setObjectName(QStringLiteral("SaveAsButton"));
  // No letter of the main window's menus (Alt+C is Computation's).
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseButton"));
  // Not auto-default, so Enter in the find field searches instead of closing the dialog.
  close->setAutoDefault(false);
  connect(copy, &QPushButton::clicked, this, [this] { CopyText(); });
  connect(print, &QPushButton::clicked, this, [this] { PrintText(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveAs(); });
  // Both the Close button and Escape reject, which closes and so deletes the dialog.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(text_, 1);
  layout->addWidget(buttons);
  resize(900, 640);
}

bool TReportViewer::OpenFile(const QString& fileName, QString* why) {
  QFile file(fileName);
  // Tested before opening so a missing path or a folder gets its own message; on either failure
  // the text, file name and title stay as they were.
  if (!QFileInfo(fileName).isFile()) {
    if (why) *why = QStringLiteral("The file %1 does not exist.").arg(fileName);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (why) *why = QStringLiteral("The file %1 could not be read: %2").arg(fileName, file.errorString());
    return false;
  }
  // The engine writes 8-bit text with CR LF line ends.
  bytes_ = file.readAll();
  // Latin-1 maps every byte to one character, so any byte reads without loss; CR LF is folded to
  // LF for display only.
  QString text = QString::fromLatin1(bytes_);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(text);
  fileName_ = fileName;
  setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral(" (read only)"));
  return true;
}

QString TReportViewer::Text() const { return text_->toPlainText(); }

bool TReportViewer::FindNext(const QString& text) {
  // find searches forward from the cursor, ignoring case by default; on a miss the cursor goes to
  // the start and a second search covers the whole text, so a second miss means no occurrence at
  // all.
  bool found = text_->find(text);
  if (!found) {
    QTextCursor top = text_->textCursor();
    top.movePosition(QTextCursor::Start);
    text_->setTextCursor(top);
    found = text_->find(text);
  }
  // Centring scrolls a match found far down into the middle of the view.
  if (found) text_->centerCursor();
  return found;
}

void TReportViewer::CopyText() const {
  // selectedText separates lines with U+2029; they are turned back into newlines for the
  // clipboard.
  const QString selected = text_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  QApplication::clipboard()->setText(selected.isEmpty() ? Text() : selected);
}

void TReportViewer::PrintText() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) text_->print(&printer);
}

void TReportViewer::SaveAs() {
  // The proposed name adds ".txt" to the whole file name, so "wall.dv5o" is offered as
  // "wall.dv5o.txt".
  const QString target = Prompts().SaveFileName(this, QStringLiteral("Save As"),
                                                {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")},
                                                QFileInfo(fileName_).fileName() + QStringLiteral(".txt"));
  if (target.isEmpty()) return;
  try {
    // The bytes as read, not the displayed text, so the CR LF line ends are written unchanged.
    writeFileReplacing(QFile::encodeName(target).toStdString(), bytes_.toStdString());
  } catch (const std::exception& e) {
    // A failed write is reported in a message box instead of ending the dialog.
    Prompts().Information(this, QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace dorvik
