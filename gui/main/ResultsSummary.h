#pragma once
// The "Results Summary" window shown after every run: per block whether it
// closed and after how many iterations, its warnings and error texts word
// for word, the largest deflection, moment and shear with their depths and
// the tieback forces per row; the envelope for staged and long-term
// projects. The text can be copied and printed.
#include <QDialog>

#include "gui/run/EngineRun.h"

class QPlainTextEdit;

namespace dorvik {

class TResultsSummary : public QDialog {
  Q_OBJECT
 public:
  explicit TResultsSummary(QWidget* parent);
  void ShowResult(const TRunResult& result);
  QString Text() const;
  void CopyText() const;
  void PrintText();

 private:
  QPlainTextEdit* text_;
};

// The whole summary of a run as text.
QString ResultsSummaryText(const TRunResult& result);

}  // namespace dorvik
