/*
 * Implements the default prompts with Qt message boxes and file dialogs, and keeps the
 * process-wide choice of which TUserPrompts object Prompts() returns. Information, Warning,
 * Confirm and Ask pass their text through MessageText so that carriage-return line breaks show as
 * new lines, while Notice and About show their text unchanged. The file dialogs return an empty
 * string whenever the dialog is not accepted.
 */
#include "gui/prompts/UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace dorvik {
namespace {
TUserPrompts* g_installed = nullptr;
}

// CRLF pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
QString MessageText(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void TUserPrompts::Information(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Information"), MessageText(text), QMessageBox::Ok);
}

void TUserPrompts::Notice(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

void TUserPrompts::About(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::about(parent, caption, text);
}

void TUserPrompts::Warning(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("Warning"), MessageText(text), QMessageBox::Ok);
}

TUserPrompts::Answer TUserPrompts::Confirm(QWidget* parent, const QString& text) {
  // Yes is the default button; any result other than Yes or No, such as closing the box, is
  // reported as Cancel.
  const auto button = QMessageBox::question(parent, QStringLiteral("Confirm"), MessageText(text),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

bool TUserPrompts::Ask(QWidget* parent, const QString& text) {
  // Any answer but Yes, including closing the box, gives false.
  return QMessageBox::question(parent, QStringLiteral("Confirm"), MessageText(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString TUserPrompts::OpenFileName(QWidget* parent, const QString& title, const QStringList& filters,
                                   int* filterIndex) {
  QFileDialog dialog(parent, title);
  // Only a single file that already exists can be chosen.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(filters);
  // On cancel the result is empty and *filterIndex is left untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // indexOf is 0-based, so adding 1 gives the 1-based index; a filter that is not found in the
  // list gives 0.
  if (filterIndex) *filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return dialog.selectedFiles().first();
}

QString TUserPrompts::SaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                                   const QString& proposed) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  // A name typed without an extension gets ".dv5d" appended.
  dialog.setDefaultSuffix(QStringLiteral("dv5d"));
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

TUserPrompts& Prompts() {
  static TUserPrompts standard;
  // The static default is built on the first call; an installed object is used instead while one
  // is set.
  return g_installed ? *g_installed : standard;
}

// Only the pointer is stored: the caller keeps ownership and must install nullptr before the
// object is destroyed.
void SetPrompts(TUserPrompts* prompts) { g_installed = prompts; }

}  // namespace dorvik
