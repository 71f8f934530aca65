#pragma once
// Computation > Live Analysis: while it is on, every committed edit of the
// project is analysed in the background and the open results follow it.
//
// The project's text (as Save would write it, without touching the
// project or its files) goes into a private temporary folder and is
// analysed there by `dorvik run` in a process of its own, so the window never
// waits and the user's files and project lock are never touched. One
// analysis runs at a time; the latest edit made meanwhile is analysed
// next (TLiveRunQueue), and a running analysis that a newer edit has made
// obsolete is stopped at once. An analysis that gives no answer within the
// time limit is stopped and said so. Inputs the pre-run checks refuse, and the outcome of
// each analysis, are shown in one line of the status bar; the open plots,
// side view, 3D view and Results Summary are refreshed in place.
//
// Edits are noticed after every keyboard and mouse action and every
// command (the project text is compared with the one analysed last), and
// by a slow look at the project for changes made by other means; for a
// very large project both come less often (LiveLookPace).
#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "gui/run/LiveRun.h"

class QAction;
class QLabel;
class QTimer;

namespace dorvik {

class TMainForm;
class TOwnedFolder;

inline constexpr const char* kLiveAnalysisSetting = "Live Analysis";
// Far above any wall's analysis time (seconds even for the largest files).
inline constexpr int kLiveTimeLimitMilliseconds = 60000;

class TLiveAnalysis : public QObject {
  Q_OBJECT
 public:
  // Reads the setting (off unless it was left on) and adds the status line.
  explicit TLiveAnalysis(TMainForm& form);
  ~TLiveAnalysis() override;

  bool IsOn() const { return on_; }
  // Switches live analysis on (the current project is analysed at once) or
  // off, and remembers the choice in the settings.
  void SetOn(bool on);
  // Compares the project with the text analysed last and analyses it when
  // it changed.
  void CheckProject();

  // The status line ("LiveStatus" in the status bar).
  QLabel* StatusLine() const { return status_; }
  // An analysis is running or waiting.
  bool Busy() const { return queue_.Running() || queue_.Waiting(); }
  // The private folder of the analyses (empty while off).
  QString Folder() const;
  // The name of the analysis program (default: "dorvik" beside the engine).
  void SetAnalysisProgram(const QString& program) { program_ = program; }
  // How long one analysis may run before it is stopped.
  void SetTimeLimit(int milliseconds) { timeLimit_ = milliseconds; }

 signals:
  // The results of an analysis were taken and the open windows refreshed
  // (or a refused edit or failed run was shown in the status line).
  void shown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PostCheck();
  void Start(const TLiveJob& job);
  void Ended(int exitCode, QProcess::ExitStatus status);
  // Stops the running analysis when a newer edit has been submitted or
  // refused since it started: its results would not be shown.
  void StopObsoleteRun();
  void ShowResult(const TRunResult& result);
  // The latest edit cannot be analysed (the reason is shown).
  void ShowRefusal(const std::string& reason);
  void TakeResult(const TRunResult& result);
  void ProjectReplaced();
  void ShowLine(const std::string& line) { ShowLine(QString::fromStdString(line)); }
  void ShowLine(const QString& line);
  void RefreshWindows();
  QString ProgramName() const;

  TMainForm& form_;
  bool on_ = false;
  bool checkPosted_ = false;
  TLiveLookPace pace_;
  TLiveRunQueue queue_;
  std::optional<TLiveJob> running_;
  std::optional<std::string> lastText_;  // the project text and stage looked at last
  std::string shownText_;                // the project text of the results being shown
  std::unique_ptr<TOwnedFolder> folder_;
  QString projectCopy_;
  QProcess* process_ = nullptr;
  QLabel* status_ = nullptr;
  QTimer* poll_ = nullptr;
  QTimer* limit_ = nullptr;  // the running analysis's time limit
  bool timedOut_ = false;
  int timeLimit_ = kLiveTimeLimitMilliseconds;
  QString program_;
};

}  // namespace dorvik
