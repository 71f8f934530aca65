#pragma once
// A read-only window for the report, run notes and other texts of a
// project: fixed-width font, find, copy, print and save as.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace dorvik {

class TReportViewer : public QDialog {
  Q_OBJECT
 public:
  explicit TReportViewer(QWidget* parent);
  // Shows the file; false (and the window left as it was) when it cannot
  // be read. `why` receives the reason.
  bool OpenFile(const QString& fileName, QString* why = nullptr);
  const QString& FileName() const { return fileName_; }
  QString Text() const;
  // Selects the next occurrence after the cursor, from the top again at the
  // end; false when the text holds none.
  bool FindNext(const QString& text);
  void CopyText() const;  // the selection, or the whole text without one
  void PrintText();
  void SaveAs();

 private:
  QPlainTextEdit* text_;
  QLineEdit* find_;
  QString fileName_;
  QByteArray bytes_;  // the file as read, written unchanged by Save As
};

}  // namespace dorvik
