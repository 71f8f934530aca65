#include "gui/main/ResultsAge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <exception>
#include <utility>

#include "gui/main/EditEvents.h"
#include "gui/main/LiveAnalysis.h"
#include "gui/main/MainForm.h"

namespace dorvik {
namespace {

// The project as the analysis would read it; nothing when it cannot be
// written (a stage file gone): then no results can be said to be its.
std::optional<std::string> AnalysedText(TMainForm& form) {
  try {
    return form.Project().AnalysisText();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

TResultsAge::TResultsAge(TMainForm& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("ResultsAge"));
  line_ = new QLabel(QString::fromLatin1(kResultsBeforeEditsLine), &form);
  line_->setObjectName(QStringLiteral("ResultsAgeStatus"));
  line_->setTextFormat(Qt::PlainText);
  line_->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; font-weight: bold; }"));
  line_->hide();
  form.statusBar()->addWidget(line_, 3);
  qApp->installEventFilter(this);
}

TResultsAge::~TResultsAge() {
  if (qApp) qApp->removeEventFilter(this);
}

void TResultsAge::Taken(std::optional<std::string> analysedText) {
  if (analysedText) {
    analysed_ = std::move(analysedText);
    return CheckNow();
  }
  QElapsedTimer making;
  making.start();
  analysed_ = AnalysedText(form_);
  pace_ = LiveLookPace(static_cast<double>(making.nsecsElapsed()) / 1e6);
  Show(false);
}

void TResultsAge::Withdrawn() {
  analysed_.reset();
  Show(false);
}

bool TResultsAge::eventFilter(QObject* watched, QEvent* event) {
  // An edit is in the project once its event has been handled.
  if (EndsAnEdit(*event)) PostCheck();
  return QObject::eventFilter(watched, event);
}

void TResultsAge::PostCheck() {
  if (checkPosted_ || !analysed_) return;
  checkPosted_ = true;
  QTimer::singleShot(pace_.afterAction, this, [this] {
    checkPosted_ = false;
    CheckNow();
  });
}

void TResultsAge::CheckNow() {
  if (!analysed_ || !form_.PlotsAvailable()) return Show(false);
  // A live analysis answers every edit itself: its results are never older.
  if (form_.LiveAnalysis() && form_.LiveAnalysis()->IsOn()) return Show(false);
  // The project may have grown since: the pace follows the time the text takes.
  QElapsedTimer making;
  making.start();
  const std::optional<std::string> text = AnalysedText(form_);
  pace_ = LiveLookPace(static_cast<double>(making.nsecsElapsed()) / 1e6);
  Show(!text || *text != *analysed_);
}

void TResultsAge::Show(bool stale) {
  stale_ = stale;
  line_->setVisible(stale);
}

}  // namespace dorvik
