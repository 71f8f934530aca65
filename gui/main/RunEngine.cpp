/*
 * Runs the engine library on one project file. RunEngineOn makes a private temporary folder,
 * writes into it a run-control file naming the project and its three result files, loads the
 * library and looks up its entry, makes the folder current and calls the entry with the standard
 * error stream sent to a file. The entry's return value chooses the outcome; for a refused run the
 * captured messages give the reason. The helper objects undo the cursor, the stream redirection
 * and the folder change on every return path.
 */
#include "gui/main/RunEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <unistd.h>
#include <fcntl.h>

#include <cstdint>
#include <cstdio>

#include "gui/main/dynlib.h"

namespace dorvik {
namespace {

// Makes a folder current for its lifetime.
class TCurrentFolder {
 public:
  // ok_ is false when the folder cannot be entered; the destructor goes back to the previous
  // folder either way.
  explicit TCurrentFolder(const QString& folder) : previous_(QDir::currentPath()) { ok_ = QDir::setCurrent(folder); }
  ~TCurrentFolder() { QDir::setCurrent(previous_); }
  bool ok() const { return ok_; }

 private:
  QString previous_;
  bool ok_ = false;
};

// Sends the standard error stream into a file for its lifetime, so that the
// engine's reason for a refused run can be shown.
class TErrorCapture {
 public:
  explicit TErrorCapture(const QString& file) {
    // Flushed first so text buffered before the capture is not written into the file.
    std::fflush(stderr);
    fd_ = ::open(QFile::encodeName(file).constData(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    if (fd_ < 0) return;
    // Descriptor 2 is duplicated so the destructor can put it back; when the file cannot be opened
    // nothing is redirected.
    saved_ = ::dup(2);
    if (saved_ >= 0) ::dup2(fd_, 2);
  }
  ~TErrorCapture() {
    // Flushed again so the engine's buffered output reaches the file before descriptor 2 is
    // restored.
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_ = -1;
  int saved_ = -1;
};

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString EngineReason(const QString& errorFile) {
  QFile file(errorFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Empty lines are dropped; the first line holding the marker gives the text after it as the
  // reason.
  const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QString marker = QStringLiteral("run not performed: ");
  for (const QString& line : lines) {
    const auto at = line.indexOf(marker);
    if (at >= 0) return line.mid(at + marker.size()).trimmed();
  }
  // Without the marker all lines are joined into one with whitespace collapsed; an unreadable or
  // empty file gives an empty reason.
  return lines.isEmpty() ? QString() : lines.join(QLatin1Char(' ')).simplified();
}

}  // namespace

QString ProjectFileWithExtension(const QString& projectFile, const QString& extension) {
  const QFileInfo info(projectFile);
  const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return QDir(info.path()).filePath(base + extension);
}

QString RunControlText(const QString& projectFile, const QString& title) {
  const QString absolute = QFileInfo(projectFile).absoluteFilePath();
  // An unset or blank USER falls back to a fixed name.
  QString user = qEnvironmentVariable("USER").trimmed();
  if (user.isEmpty()) user = QStringLiteral("DORVIK user");
  QString lines;
  lines += QStringLiteral("2015.5.10\n");
  // A blank title is replaced by a fixed one.
  lines += title.trimmed().isEmpty() ? QStringLiteral("DORVIK 2015") : title.trimmed();
  lines += QLatin1Char('\n');
  lines += user + QStringLiteral(", ") + QSysInfo::machineHostName().trimmed() + QLatin1Char('\n');
  lines += QStringLiteral("0\n");
  // Absolute paths, because the engine runs with the temporary folder current, where a relative
  // path would not resolve.
  lines += absolute + QLatin1Char('\n');
  for (const char* extension : {".dv5o", ".dv5p", ".dv5r"})
    lines += ProjectFileWithExtension(absolute, QString::fromLatin1(extension)) + QLatin1Char('\n');
  return lines;
}

void RemoveResultFiles(const QString& projectFile) {
  // A missing result file is not an error: the failed remove is ignored.
  for (const char* extension : {".dv5o", ".dv5p", ".dv5r"})
    QFile::remove(ProjectFileWithExtension(projectFile, QString::fromLatin1(extension)));
}

TEngineOutcome RunEngineOn(const QString& engineFolder, const QString& projectFile, const QString& title) {
  TEngineOutcome outcome;
  // A private folder of this user: the program's folder may be read-only
  // and shared, and the engine leaves its scratch files in the current one.
  QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("dorvik-run-XXXXXX")));
  if (!work.isValid()) {
    outcome.kind = TEngineOutcome::NotPerformed;
    outcome.reason = QStringLiteral("the working folder could not be created: ") + work.errorString();
    return outcome;
  }
  QFile names(work.filePath(QString::fromLatin1(kRunControlFileName)));
  // A failed open, write or flush each refuses the run before the library is touched.
  if (!names.open(QIODevice::WriteOnly) || names.write(RunControlText(projectFile, title).toUtf8()) < 0 ||
      !names.flush()) {
    outcome.kind = TEngineOutcome::NotPerformed;
    outcome.reason = QStringLiteral("the run-control file could not be written: ") + names.errorString();
    return outcome;
  }
  names.close();

  TDynamicLibrary library;
  library.SetLibraryName(
      QFile::encodeName(QDir(engineFolder).filePath(QString::fromLatin1(kEngineLibraryFileName))).toStdString());
  using Entry = std::int32_t (*)(std::int32_t);
  Entry entry = nullptr;
  try {
    library.Load();
    // The entry is called as a function taking and returning a 32-bit integer.
    entry = reinterpret_cast<Entry>(library.GetEntry("_IDORVIK"));
  } catch (const EDLLError& error) {
    outcome.kind = TEngineOutcome::LoadFailed;
    outcome.reason = QString::fromStdString(error.what());
    return outcome;
  }
  // A missing entry comes back as null without an exception, so it is tested apart from load
  // errors.
  if (!entry) {
    outcome.kind = TEngineOutcome::LoadFailed;
    outcome.reason = QStringLiteral("the library has no entry _IDORVIK");
    return outcome;
  }

  // Entered only after loading, so a relative engineFolder is still resolved against the folder
  // current at the call.
  const TCurrentFolder current(work.path());
  if (!current.ok()) {
    outcome.kind = TEngineOutcome::NotPerformed;
    outcome.reason = QStringLiteral("the working folder could not be entered");
    return outcome;
  }
  std::int32_t result = 0;
  const QString errorFile = work.filePath(QStringLiteral("engine-messages.txt"));
  {
    // Inner block: the cursor and the error stream are restored as soon as the entry returns,
    // before the captured file is read.
    const TWaitCursor wait;
    const TErrorCapture capture(errorFile);
    result = entry(10);
  }
  // 1 gives a mismatch, 0 a performed run, and any other value a refusal whose reason comes from
  // the captured stream.
  if (result == 1) {
    outcome.kind = TEngineOutcome::Mismatch;
  } else if (result == 0) {
    outcome.kind = TEngineOutcome::Performed;
  } else {
    outcome.kind = TEngineOutcome::NotPerformed;
    outcome.reason = EngineReason(errorFile);
  }
  return outcome;
}

}  // namespace dorvik
