#pragma once
// Results shown after further edits. With Live Analysis off, the plots, the
// views, the Results Summary and Export to Excel keep the last run's results
// while the engineer goes on editing; they must not pass for results of the
// project as it now is. The project's text (as the analysis would read it)
// is kept when results are taken, and compared with the project after
// every keyboard and mouse action; while they differ a line in the status
// bar says so, and Export to Excel asks first. Going back to the analysed
// values makes the results current again.
#include <QObject>

#include <optional>
#include <string>

#include "gui/run/LiveRun.h"

class QLabel;

namespace dorvik {

class TMainForm;

inline constexpr const char* kResultsBeforeEditsLine =
    "The results shown are of the project before your latest edits: run the analysis to bring them up to date.";
inline constexpr const char* kExportBeforeEditsQuestion =
    "The results are of the project before your latest edits; the workbook would not show the project as it "
    "now is.\rExport them anyway?";

class TResultsAge : public QObject {
  Q_OBJECT
 public:
  explicit TResultsAge(TMainForm& form);
  ~TResultsAge() override;

  // Results were taken (a run, an opened project's earlier run, a live
  // analysis): of `analysedText`, or of the project as it now is.
  void Taken(std::optional<std::string> analysedText = std::nullopt);
  // No results are shown any more.
  void Withdrawn();
  // Compares the project with the one the results are of, at once.
  void CheckNow();
  // The results shown are of the project before later edits.
  bool Stale() const { return stale_; }
  QLabel* StatusLine() const { return line_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PostCheck();
  void Show(bool stale);

  TMainForm& form_;
  std::optional<std::string> analysed_;  // the text the results are of
  bool stale_ = false;
  bool checkPosted_ = false;
  TLiveLookPace pace_;
  QLabel* line_ = nullptr;
};

}  // namespace dorvik
