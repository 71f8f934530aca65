/*
 * Reanalyses the project in the background whenever it changes while live analysis is on. Changes
 * are noticed both by an application-wide event filter, which posts a delayed check, and by a
 * polling timer; CheckProject builds the analysis text, compares it with the last one seen, and
 * asks queue_ for a job to start. Start writes that text into a private folder, in memory where
 * /dev/shm is writable, and runs `dorvik run --json` on it under a time limit. Ended turns the
 * exit status and output files into a TRunResult, shows it only when its job is still the latest,
 * and then starts whatever job queue_ gives next. The on/off choice is kept in QSettings and
 * restored on construction.
 */
#include "gui/main/LiveAnalysis.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <fstream>
#include <iterator>

#include "gui/graphics/widgets/PlotForm.h"
#include "gui/main/EditEvents.h"
#include "gui/main/MainForm.h"
#include "gui/main/PreRunChecks.h"
#include "gui/main/ResultsSummary.h"
#include "gui/project/SafeFile.h"
#include "gui/run/EngineRun.h"
#include "gui/run/OwnedFolder.h"
#include "gui/views/PileSide.h"
#include "gui/views/View3dUnit1.h"

namespace dorvik {
namespace {

// The file is read as raw bytes, and a missing file gives an empty string.
std::string ReadWhole(const QString& file) {
  std::ifstream in(QFile::encodeName(file).toStdString(), std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

// Only the last suffix is replaced: "/x/a.b.dv5d" with ".dv5o" gives "/x/a.b.dv5o".
QString WithExtension(const QString& file, const char* extension) {
  const QFileInfo info(file);
  return info.dir().filePath(info.completeBaseName() + QLatin1String(extension));
}

// The reason of a refused run from the `dorvik run --json` output.
std::string ReasonFrom(const QByteArray& json) {
  // Missing or malformed JSON gives an empty array and so an empty reason, which Ended replaces
  // with a message naming the exit status. Only the first project's reason is used.
  const QJsonArray projects = QJsonDocument::fromJson(json).object().value(QStringLiteral("projects")).toArray();
  if (projects.isEmpty()) return {};
  return projects.first().toObject().value(QStringLiteral("reason")).toString().toStdString();
}

// "60 s", "0.5 s".
std::string SecondsText(int milliseconds) { return QString::number(milliseconds / 1000.0).toStdString() + " s"; }

// What a stopped run leaves in the private folder: its working folder and
// any output it was writing under a hidden temporary name.
void RemoveLeftovers(const QString& folder) {
  const QDir dir(folder);
  for (const QString& work :
       dir.entryList({QString::fromLatin1(kRunFolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
    QDir(dir.filePath(work)).removeRecursively();
  // These are hidden files whose names start with a dot and contain ".dv5", then one character,
  // then another dot.
  for (const QString& partial : dir.entryList({QStringLiteral(".*.dv5?.*")}, QDir::Files | QDir::Hidden))
    QFile::remove(dir.filePath(partial));
}

constexpr const char* kLiveFolderPrefix = "dorvik-live-";

}  // namespace

// The form is the parent, so this object goes with it. The status label stays hidden until live
// analysis is on.
TLiveAnalysis::TLiveAnalysis(TMainForm& form) : QObject(&form), form_(form) {
  setObjectName(QStringLiteral("LiveAnalysis"));
  status_ = new QLabel(&form);
  status_->setObjectName(QStringLiteral("LiveStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->hide();
  form.statusBar()->addWidget(status_, 3);

  poll_ = new QTimer(this);
  poll_->setInterval(pace_.poll);
  connect(poll_, &QTimer::timeout, this, &TLiveAnalysis::CheckProject);

  limit_ = new QTimer(this);
  limit_->setSingleShot(true);
  // A kill happens only while a run is in progress, and timedOut_ lets Ended tell a timeout from a
  // crash.
  connect(limit_, &QTimer::timeout, this, [this] {
    if (process_->state() == QProcess::NotRunning) return;
    timedOut_ = true;
    process_->kill();
  });

  process_ = new QProcess(this);
  // Standard error is discarded; only the JSON on standard output is read.
  process_->setStandardErrorFile(QProcess::nullDevice());
  connect(process_, &QProcess::finished, this, &TLiveAnalysis::Ended);
  connect(&form, &TMainForm::projectReplaced, this, &TLiveAnalysis::ProjectReplaced);
  // A program that fails to start emits no finished signal, so Ended is called here with -1, which
  // it reports as "cannot be started".
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Ended(-1, QProcess::CrashExit);
  });

  QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
  settings.beginGroup(QString::fromLatin1(kProgramVersion));
  // Unreadable settings leave live analysis off.
  const bool on = settings.status() == QSettings::NoError &&
                  settings.value(QString::fromLatin1(kLiveAnalysisSetting), false).toBool();
  settings.endGroup();
  if (on) SetOn(true);
}

TLiveAnalysis::~TLiveAnalysis() {
  if (qApp) qApp->removeEventFilter(this);
  if (process_->state() != QProcess::NotRunning) {
    // Disconnecting first keeps Ended from running on an object being destroyed; the wait lasts at
    // most two seconds.
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(2000);
  }
}

// This is empty until the first Start makes the folder.
QString TLiveAnalysis::Folder() const { return folder_ ? QFile::decodeName(folder_->Path().c_str()) : QString(); }

QString TLiveAnalysis::ProgramName() const {
  return program_.isEmpty() ? form_.EngineFolder() + QStringLiteral("/dorvik") : program_;
}

void TLiveAnalysis::SetOn(bool on) {
  // The menu check is kept in step on every call, but the setting is written only when the state
  // changes.
  form_.Command(MainCommand::CompLive).setChecked(on);
  if (on != on_) {
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QString::fromLatin1(kProgramVersion));
    settings.setValue(QString::fromLatin1(kLiveAnalysisSetting), on);
    settings.endGroup();
    settings.sync();  // a failure while writing is ignored
  }
  on_ = on;
  // On or off, the queue and lastText_ are cleared, so the next check treats the project as unseen
  // and starts a run.
  queue_.Reset();
  lastText_.reset();
  status_->clear();
  status_->setVisible(on);
  if (on) {
    qApp->installEventFilter(this);
    poll_->start();
    PostCheck();
  } else {
    qApp->removeEventFilter(this);
    poll_->stop();
    // A run killed here shows nothing in Ended, because on_ is already false.
    if (process_->state() != QProcess::NotRunning) process_->kill();
  }
}

bool TLiveAnalysis::eventFilter(QObject* watched, QEvent* event) {
  // The edit an event commits is in the project once the event has been
  // handled; the look at the project comes after it.
  if (EndsAnEdit(*event)) PostCheck();
  return QObject::eventFilter(watched, event);
}

void TLiveAnalysis::PostCheck() {
  // At most one delayed check is pending, so a burst of events gives a single check
  // pace_.afterAction milliseconds later.
  if (!on_ || checkPosted_) return;
  checkPosted_ = true;
  QTimer::singleShot(pace_.afterAction, this, [this] {
    checkPosted_ = false;
    CheckProject();
  });
}

void TLiveAnalysis::CheckProject() {
  if (!on_) return;
  TProgramData& project = form_.Project();
  std::string text;
  QElapsedTimer making;
  making.start();
  try {
    text = project.AnalysisText();
    // The milliseconds taken to build the text feed LiveLookPace, which sets the poll interval and
    // the delay after an action from then on.
    pace_ = LiveLookPace(static_cast<double>(making.nsecsElapsed()) / 1e6);
    if (poll_->interval() != pace_.poll) poll_->setInterval(pace_.poll);
  } catch (const std::exception& error) {
    text = std::string("\n") + error.what();  // no project text starts with a line break
    // The same error is reported only once, until the text changes.
    if (lastText_ && *lastText_ == text) return;
    lastText_ = text;
    queue_.Reset();
    StopObsoleteRun();
    ShowRefusal(error.what());
    return;
  }
  // Choosing another stage is an edit too, though the text stays.
  const std::string key = text + '\n' + std::to_string(project.CurrentStage);
  if (lastText_ && *lastText_ == key) return;
  // When the last key starts with this text, which is the case when only the stage changed,
  // queue_.Forget() is called before the new text is queued.
  if (lastText_ && lastText_->compare(0, text.size(), text) == 0) queue_.Forget();
  lastText_ = key;
  // A project with pre-run problems is never run; only the first problem is shown.
  if (const std::vector<std::string> problems = PreRunProblems(project); !problems.empty()) {
    // A newer edit than any analysis: the running one is no longer shown.
    queue_.Reset();
    StopObsoleteRun();
    ShowRefusal(problems.front());
    return;
  }
  // When queue_ gives no job to start now, only a run whose job is no longer the latest is
  // stopped.
  if (std::optional<TLiveJob> job = queue_.Edited(std::move(text)))
    Start(*job);
  else
    StopObsoleteRun();
}

void TLiveAnalysis::StopObsoleteRun() {
  // Killing a superseded run makes Ended start the next job that queue_ gives.
  if (running_ && !queue_.IsLatest(*running_) && process_->state() != QProcess::NotRunning) process_->kill();
}

void TLiveAnalysis::Start(const TLiveJob& job) {
  running_ = job;
  try {
    // The folder is made on the first start and kept for the life of this object. TMPDIR sends the
    // engine's temporary files into it too.
    if (!folder_) {
      // Every edit writes and replaces a handful of files: a folder in
      // memory saves most of that time where there is one.
      const QFileInfo memory(QStringLiteral("/dev/shm"));
      const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
      // A program that was killed left its folder there (in memory).
      RemoveAbandonedFolders(QFile::encodeName(base).toStdString(), kLiveFolderPrefix);
      folder_ = std::make_unique<TOwnedFolder>(QFile::encodeName(base).toStdString(), kLiveFolderPrefix);
      // The run's own working folder goes inside it as well.
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(QStringLiteral("TMPDIR"), Folder());
      process_->setProcessEnvironment(environment);
    }
    QString name = QFileInfo(QString::fromStdString(form_.Project().FileName)).completeBaseName().simplified();
    // The copy is named after the project file, so "Quay Wall.dv5" becomes "Quay Wall.dv5d". An
    // empty name, or one starting with a dot, becomes "project".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("project");
    projectCopy_ = QDir(Folder()).filePath(name + QStringLiteral(".dv5d"));
    writeFileReplacing(QFile::encodeName(projectCopy_).toStdString(), job.text);
  } catch (const std::exception& error) {
    // A failure to make the folder or write the copy is shown as a refusal if its job is still the
    // latest, and the next job is tried at once.
    TRunResult refused;
    refused.reason = error.what();
    running_.reset();
    if (queue_.IsLatest(job)) ShowResult(refused);
    if (std::optional<TLiveJob> next = queue_.Finished()) Start(*next);
    return;
  }
  process_->setWorkingDirectory(Folder());
  timedOut_ = false;
  limit_->start(timeLimit_);
  process_->start(ProgramName(), {QStringLiteral("run"), QStringLiteral("--json"), projectCopy_});
}

void TLiveAnalysis::Ended(int exitCode, QProcess::ExitStatus status) {
  // An end with no job running, such as a start failure after a kill, is ignored.
  if (!running_) return;
  const TLiveJob job = *running_;
  running_.reset();
  limit_->stop();
  // A killed or crashed run can leave working folders and partial outputs, and they are removed
  // before the next run.
  if (status != QProcess::NormalExit && folder_) RemoveLeftovers(Folder());
  const QByteArray output = process_->readAllStandardOutput();
  if (on_ && queue_.IsLatest(job)) {
    TRunResult result;
    result.projectFile = form_.Project().FileName;
    result.reportFile = QFile::encodeName(WithExtension(projectCopy_, ".dv5o")).toStdString();
    result.plotFile = QFile::encodeName(WithExtension(projectCopy_, ".dv5p")).toStdString();
    result.notesFile = QFile::encodeName(WithExtension(projectCopy_, ".dv5r")).toStdString();
    // Exit codes 0 and 1 both mean the analysis ran, and its results are read from the .dv5o and
    // .dv5p files beside the copy. Any other normal exit is a refusal.
    if (status == QProcess::NormalExit && (exitCode == 0 || exitCode == 1)) {
      result.status = TRunStatus::Performed;
      result.outcome = ReadRunOutcome(ReadWhole(WithExtension(projectCopy_, ".dv5o")),
                                      ReadWhole(WithExtension(projectCopy_, ".dv5p")));
    } else if (status == QProcess::NormalExit) {
      result.reason = ReasonFrom(output);
      if (result.reason.empty()) result.reason = "the analysis was refused (status " + std::to_string(exitCode) + ")";
    } else if (timedOut_) {
      result.reason = "the analysis gave no answer within " + SecondsText(timeLimit_) + " and was stopped";
    } else {
      result.reason = exitCode == -1 ? "the analysis program " + ProgramName().toStdString() + " cannot be started"
                                     : std::string("the analysis ended unexpectedly");
    }
    // shownText_ holds the analysed text only while the result is being taken; ShowRefusal passes
    // it empty.
    shownText_ = job.text;
    ShowResult(result);
    shownText_.clear();
  }
  // The next job starts even when this result was not shown.
  if (std::optional<TLiveJob> next = queue_.Finished()) Start(*next);
}

void TLiveAnalysis::ShowResult(const TRunResult& result) {
  TakeResult(result);
  ShowLine(LiveStatusLine(result));
}

void TLiveAnalysis::ShowRefusal(const std::string& reason) {
  TRunResult refused;
  refused.projectFile = form_.Project().FileName;
  refused.reason = reason;
  TakeResult(refused);
  ShowLine(LiveRefusedLine(reason));
}

void TLiveAnalysis::TakeResult(const TRunResult& result) {
  // A result without plots withdraws those of an earlier edit: the windows
  // are refreshed either way.
  form_.TakeLiveResults(result, shownText_);
  RefreshWindows();
  // The summary window is updated only while it is visible.
  if (TResultsSummary* summary = form_.ResultsSummaryWindow(); summary && summary->isVisible())
    summary->ShowResult(result);
}

void TLiveAnalysis::ProjectReplaced() {
  // An analysis of the project that was let go is never shown for this one.
  queue_.Reset();
  lastText_.reset();
  StopObsoleteRun();
  // When live analysis is off, only the stale state is cleared.
  if (!on_) return;
  status_->clear();
  PostCheck();
}

void TLiveAnalysis::RefreshWindows() {
  // Each MDI child is refreshed according to its type. A block view gets the deflection plot, or
  // null when no plots are available.
  for (QMdiSubWindow* sub : form_.MdiArea()->subWindowList()) {
    QWidget* window = sub->widget();
    if (auto* plot = qobject_cast<TPlotForm*>(window)) {
      plot->CurvesChanged();
    } else if (auto* side = qobject_cast<TDlgSideView*>(window)) {
      side->FormActivate();
    } else if (auto* view = qobject_cast<TDlgBlock*>(window)) {
      view->SetDeflection(form_.PlotsAvailable() ? &form_.Plots()[PlotId::Def] : nullptr);
    }
  }
}

void TLiveAnalysis::ShowLine(const QString& line) {
  status_->setText(line);
  status_->setToolTip(line);
  // shown is emitted after every status line, whether a result or a refusal.
  emit shown();
}

}  // namespace dorvik
