// The main window driven through its menu items and tool buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEnterEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QSettings>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

#include "GuiTestSupport.h"
#include "gui/dialogs/StagedDialog.h"
#include "gui/export/ExportDlg.h"
#include "gui/main/MainForm.h"
#include "gui/main/ResultsAge.h"
#include "gui/main/TextEditor.h"
#include "gui/tables/widgets/TableForm.h"

namespace dorvik {
namespace {

using testing::TPromptScope;
using Answer = TUserPrompts::Answer;

// Each test gets settings cleared as at the first start, a fresh main window pointed at the built
// engine library, scripted prompts that record every message, and a private temporary folder for
// project files.
class MainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    // Clearing before the window is made matters: the TMainForm constructor reads these settings,
    // as the second window in the recent-files test shows by reading the list.
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    window = std::make_unique<TMainForm>();
    window->SetEngineFolder(testing::EngineFolder());
  }
  // Clearing the queue and queueing one No means any save question asked while the window is
  // destroyed gets No, not the Cancel that an empty queue gives, and no leftover answer from the
  // test is used instead.
  void TearDown() override {
    scope.prompts.answers.clear();
    scope.prompts.answers.push_back(Answer::No);
    window.reset();
  }
  // Paths of project files are always inside the temporary folder, so a test never touches a real
  // project.
  QString Project(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // Declared first, the scope is built before the window and destroyed after it, so scripted
  // prompts are installed for the window's whole life.
  TPromptScope scope;
  QTemporaryDir folder;
  std::unique_ptr<TMainForm> window;
};

// The caption capitalises the file name's first letter; the default project name already starts
// with a capital.
TEST_F(MainForm, StartsWithANewProjectAndItsCaption) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("DORVIK 2015.5.10 - NewWall.dv5d"));
  EXPECT_TRUE(window->StatusText()->text().isEmpty());
  EXPECT_FALSE(window->Menu(MainMenu::Stage).menuAction()->isVisible());
  // Without results every graph command and Edit Output Text stays disabled.
  for (MainCommand command :
       {MainCommand::GrPY, MainCommand::GrDef, MainCommand::GrMom, MainCommand::GrShear, MainCommand::GrReaction,
        MainCommand::GrDMS, MainCommand::GrPressure, MainCommand::GrCombined, MainCommand::CompOutput})
    EXPECT_FALSE(window->Command(command).isEnabled()) << testing::NameOf(*window, command);
  EXPECT_EQ(window->Command(MainCommand::FileNew).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(window->Command(MainCommand::FileExit).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(window->Command(MainCommand::CompRun).toolTip(), QStringLiteral("Run Analysis"));
}

// One trigger of a checkable option flips the project flag, enables the data item that belongs to
// it and marks the project modified.
TEST_F(MainForm, OptionSwitchesEnableTheirDataItemsAndMarkTheProject) {
  QAction* concentrated = &window->Command(MainCommand::DataConLoads);
  EXPECT_FALSE(concentrated->isEnabled());
  window->Command(MainCommand::OptConLoads).trigger();
  EXPECT_TRUE(window->Project().ApplyConcentratedLoads);
  EXPECT_TRUE(concentrated->isEnabled());
  EXPECT_TRUE(window->Command(MainCommand::OptConLoads).isChecked());
  EXPECT_TRUE(window->Project().IsModified());

  window->Command(MainCommand::EPUser).trigger();
  // EPUser stores choice 1, and user-given pressures enable the distributed-load data item.
  EXPECT_EQ(window->Project().EarthPressureChoice, 1);
  EXPECT_TRUE(window->Command(MainCommand::DataDist).isEnabled());

  window->Command(MainCommand::UnitsSI).trigger();
  // Units are stored as numbers: SI sets 2, while English gives 1 and Other Units give 3 in the
  // tests further down.
  EXPECT_EQ(window->Project().Units, 2);
  EXPECT_TRUE(window->Command(MainCommand::UnitsSI).isChecked());
}

TEST_F(MainForm, SwitchingAnOptionOffClosesItsTable) {
  window->Command(MainCommand::OptRestraints).trigger();
  window->Command(MainCommand::DataRestraints).trigger();
  ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
  window->Command(MainCommand::OptRestraints).trigger();
  // The table's sub-window is closed with a deferred delete; delivering those events removes it
  // from the list before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainForm, LongTermAndStagesExcludeEachOther) {
  window->Command(MainCommand::OptLongTerm).trigger();
  EXPECT_TRUE(window->Project().LongTermAnalysis);
  EXPECT_FALSE(window->Command(MainCommand::OptStaged).isEnabled());
  EXPECT_FALSE(window->Command(MainCommand::ToolStaged).isEnabled());
  EXPECT_FALSE(window->Command(MainCommand::ToolSoil).isEnabled());
  EXPECT_FALSE(window->Command(MainCommand::DataSoil).isVisible());
  EXPECT_TRUE(window->Command(MainCommand::DataSoilSub).isVisible());

  // The second trigger switches Long Term off again, so that stages may be set; StageCount and
  // CurrentStage are written directly and RefreshState brings menus and status line into line.
  window->Command(MainCommand::OptLongTerm).trigger();
  window->Project().StageCount = 3;
  window->Project().CurrentStage = 2;
  window->RefreshState();
  EXPECT_FALSE(window->Command(MainCommand::OptLongTerm).isEnabled());
  EXPECT_EQ(window->StatusText()->text(), QStringLiteral("Construction Stage Number: 2"));
  EXPECT_TRUE(window->Menu(MainMenu::Stage).menuAction()->isVisible());
  // With 3 stages, Stage3 is enabled and Stage4 is not: stage items are enabled up to StageCount
  // only.
  EXPECT_TRUE(window->Command(MainCommand::Stage3).isEnabled());
  EXPECT_FALSE(window->Command(MainCommand::Stage4).isEnabled());
  EXPECT_TRUE(window->Command(MainCommand::Stage2).isChecked());
  EXPECT_TRUE(window->Command(MainCommand::StageCopy).isEnabled());
}

TEST_F(MainForm, ExitWithUnsavedChangesAndCancelKeepsTheProgramOpen) {
  window->show();
  window->Project().Modified = true;
  // Cancel at the save question makes close() return false and keeps the window shown, with that
  // question as the only message.
  scope.prompts.answers = {Answer::Cancel};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(scope.prompts.shown, QStringList{QStringLiteral("confirm: Do you want to save any changes?")});
}

TEST_F(MainForm, NewAfterACancelledSaveAsKeepsTheProject) {
  window->Project().Title = "Edited";
  window->Project().Modified = true;
  // Yes asks for a save; the project has never been saved, so Save As opens, and the empty
  // saveName cancels it, which abandons New.
  scope.prompts.answers = {Answer::Yes};  // save, then cancel the Save As dialog
  window->Command(MainCommand::FileNew).trigger();
  EXPECT_EQ(window->Project().Title, "Edited");
}

TEST_F(MainForm, SaveAsOpenAndRecentFilesGoThroughTheSettings) {
  scope.prompts.saveName = Project("first.dv5d");
  window->Project().Title = "First wall";
  window->Command(MainCommand::FileSaveAs).trigger();
  ASSERT_TRUE(QFile::exists(Project("first.dv5d")));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("DORVIK 2015.5.10 - First.dv5d"));
  EXPECT_FALSE(window->Project().IsModified());

  scope.prompts.saveName = Project("second.dv5d");
  window->Command(MainCommand::FileSaveAs).trigger();
  // Each Save As puts its file at the front of the list, so the second name is entry 0.
  ASSERT_EQ(window->RecentFiles().Count(), 2);
  EXPECT_EQ(window->RecentFiles().Names()[0], Project("second.dv5d").toStdString());

  QSettings settings(QStringLiteral("Veltra"), QStringLiteral("DORVIK"));
  settings.beginGroup(QStringLiteral("2015.5.10"));
  // The settings store the list newest first as File1, File2 and so on.
  EXPECT_EQ(settings.value(QStringLiteral("File1")).toString(), Project("second.dv5d"));
  EXPECT_EQ(settings.value(QStringLiteral("File2")).toString(), Project("first.dv5d"));
  settings.endGroup();

  // A second window reads the list; choosing entry 2 opens the first file.
  TMainForm other;
  ASSERT_EQ(other.RecentFiles().Count(), 2);
  scope.prompts.shown.clear();
  // The index counts from zero, so 1 is the second entry, first.dv5d; once opened it moves to the
  // front.
  other.OpenRecentFile(1);
  EXPECT_EQ(other.Project().Title, "First wall");
  EXPECT_EQ(other.RecentFiles().Names()[0], Project("first.dv5d").toStdString());
  EXPECT_EQ(scope.prompts.shown.last(), QStringLiteral("information: Data file: ") + Project("first.dv5d") +
                                            QStringLiteral(", has been read by DORVIK 2015"));
}

TEST_F(MainForm, AFileThatCannotBeReadIsNoRecentFile) {
  QFile broken(Project("broken.dv5d"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // Content the reader cannot parse: the open fails and the file is not added to the recent list.
  broken.write("Title only\n1 0 x\n");
  broken.close();
  const int before = window->RecentFiles().Count();
  EXPECT_FALSE(window->OpenFile(Project("broken.dv5d"), 1));
  EXPECT_EQ(window->RecentFiles().Count(), before);
  ASSERT_FALSE(scope.prompts.shown.isEmpty());
  EXPECT_FALSE(scope.prompts.shown.last().contains(QStringLiteral("has been read")));
  // Save goes through Save As instead of replacing the original.
  scope.prompts.shown.clear();
  window->Command(MainCommand::FileSave).trigger();
  // value(0) gives an empty string when nothing was shown, so the check fails instead of reading
  // out of range.
  EXPECT_TRUE(scope.prompts.shown.value(0).startsWith(QStringLiteral("save dialog: ")));
}

TEST_F(MainForm, RunOfANeverSavedProjectEndsSilentlyWhenSaveAsIsCancelled) {
  // A never-saved project must be saved before it is run; the cancelled Save As ends the run with
  // no other message.
  window->Command(MainCommand::CompRun).trigger();
  EXPECT_EQ(scope.prompts.shown, QStringList{QStringLiteral("save dialog: Save NewWall.dv5d As")});
}

TEST_F(MainForm, RunWithAStiffnessRowBeyondTheWallIsRefusedBeforeTheEngine) {
  // With 80 increments the wall ends at node 80, so a stiffness row ending at node 81 runs past
  // the tip and is refused.
  window->Project().IncrementCount = 80;
  window->Project().IncrementLength = 6;
  window->Tables().PileSect().Data(1, 0).SetInteger(81);
  scope.prompts.saveName = Project("refused.dv5d");
  window->Command(MainCommand::CompRun).trigger();
  // Two messages: the Save As dialog first, then the refusal; no output file is written, so the
  // engine was never called.
  ASSERT_EQ(scope.prompts.shown.size(), 2);
  EXPECT_TRUE(scope.prompts.shown[1].startsWith(QStringLiteral("warning: End Node, 81 in row 1")));
  EXPECT_FALSE(QFile::exists(Project("refused.dv5o")));
}

TEST_F(MainForm, RunWithoutTheEngineLibrarySaysSoAndCallsNothing) {
  window->Project().IncrementCount = 10;
  window->Project().IncrementLength = 6;
  // Values chosen so every pre-run check passes: 10 increments, a stiffness row ending at node 10
  // and a stiffness value, so only the missing library can stop the run.
  window->Project().GeneratePY = false;  // a wall the pre-run checks pass
  window->Tables().PileSect().Data(1, 0).SetInteger(10);
  window->Tables().PileSect().Data(3, 0).SetFloat(72000);
  QTemporaryDir empty;
  // An empty folder holds no engine library, so loading it fails.
  window->SetEngineFolder(empty.path());
  scope.prompts.saveName = Project("nolib.dv5d");
  window->Command(MainCommand::CompRun).trigger();
  ASSERT_EQ(scope.prompts.shown.size(), 2);
  EXPECT_EQ(scope.prompts.shown[1], QStringLiteral("information: Attempt to initialize DLL failed"));
  EXPECT_FALSE(QFile::exists(Project("nolib.dv5o")));
  EXPECT_FALSE(window->PlotsAvailable());
}

// A name typed without an extension is saved as a project file; the
// extension of an older generation is still refused, and an existing file
// behind the completed name is replaced only when the user agrees.
TEST_F(MainForm, SaveAsCompletesANameWithoutExtension) {
  // The first plain case creates plain.dv5d, so the last plain case meets an existing file and
  // answers No to the replace question; dotted. shows that a trailing dot alone is completed to
  // dotted.dv5d.
  const struct {
    const char* typed;
    const char* written;  // "" when nothing may be written
    bool replace;         // the answer to the replace question
  } cases[] = {
      {"plain", "plain.dv5d", true}, {"dotted.", "dotted.dv5d", true}, {"typed.dv5d", "typed.dv5d", true},
      {"older.dv4d", "", true},      {"plain", "plain.dv5d", false},
  };
  for (const auto& c : cases) {
    const QString written = Project(c.written);
    // Read before the save, empty when the file does not exist yet, so the refused replace can be
    // checked byte for byte.
    const QByteArray before = [&] {
      QFile file(written);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    window->Project().Title = std::string("Typed as ") + c.typed;
    window->Project().SetModified(true);
    scope.prompts.saveName = Project(c.typed);
    // askAnswer answers the replace question, which is asked only when the completed name already
    // exists.
    scope.prompts.askAnswer = c.replace;
    scope.prompts.shown.clear();
    window->Command(MainCommand::FileSaveAs).trigger();
    const std::string label = std::string(c.typed) + (c.replace ? "" : ", kept");
    // An empty expected name marks the refused older extension: nothing is written and the project
    // stays modified.
    if (*c.written == '\0') {
      EXPECT_FALSE(QFile::exists(Project(c.typed))) << label;
      EXPECT_TRUE(scope.prompts.shown.last().contains(QStringLiteral("needs the extension .dv5d"))) << label;
      EXPECT_TRUE(window->Project().IsModified()) << label;
      continue;
    }
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << label;
    const QByteArray after = file.readAll();
    if (c.replace) {
      EXPECT_TRUE(after.startsWith(QByteArray("Typed as ") + c.typed)) << label;
      EXPECT_EQ(window->Project().FileName, written.toStdString()) << label;
      EXPECT_FALSE(window->Project().IsModified()) << label;
    } else {
      EXPECT_EQ(after, before) << label;
      EXPECT_EQ(scope.prompts.shown.last(), QStringLiteral("ask: The file ") + written +
                                                QStringLiteral(" already exists. Do you want to replace it?"));
      EXPECT_TRUE(window->Project().IsModified()) << label;
    }
    // When the name was completed, no file may appear under the name exactly as typed.
    if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written)) {
      EXPECT_FALSE(QFile::exists(Project(c.typed))) << label << ": no file under the name as typed";
    }
  }
}

TEST_F(MainForm, CommandLineNameWithoutExtensionOpensTheProjectFile) {
  scope.prompts.saveName = Project("wall.dv5d");
  window->Project().Title = "From the command line";
  window->Command(MainCommand::FileSaveAs).trigger();
  TMainForm started;
  // The name given without extension gets .dv5d and opens the file saved above; a name whose file
  // is missing leaves the new project in place.
  started.OpenFromCommandLine(Project("wall"));
  EXPECT_EQ(started.Project().Title, "From the command line");
  TMainForm fresh;
  fresh.OpenFromCommandLine(Project("missing"));
  EXPECT_EQ(fresh.Project().FileName, "NewWall.dv5d");
}

// A folder, a pipe or a write-protected file gives its message; the program
// goes on with the project it had, and no read waits for a pipe's writer.
TEST_F(MainForm, FolderOrPipeIsNotOpenedAndAWriteProtectedFileIsNotSaved) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.dv5d")));
  // A named pipe under a project name; reading it as a file would wait for a writer that never
  // comes.
  ASSERT_EQ(::mkfifo(Project("pipe.dv5d").toLocal8Bit().constData(), 0644), 0);
  scope.prompts.saveName = Project("kept.dv5d");
  window->Project().Title = "Kept";
  window->Command(MainCommand::FileSaveAs).trigger();
  // Cleared after the save so the two refusals are the only messages compared below.
  scope.prompts.shown.clear();

  window->OpenDroppedFile(Project("folder.dv5d"));
  scope.prompts.openName = Project("pipe.dv5d");
  window->Command(MainCommand::FileOpen).trigger();
  // Both messages come in the order of the attempts: the dropped folder, then the pipe chosen
  // through Open.
  EXPECT_EQ(scope.prompts.shown,
            QStringList({QStringLiteral("information: The file ") + Project("folder.dv5d") +
                             QStringLiteral(" could not be read: Is a directory"),
                         QStringLiteral("information: The file ") + Project("pipe.dv5d") +
                             QStringLiteral(" could not be read: it is a pipe, not a regular file")}));
  EXPECT_EQ(window->Project().Title, "Kept");
  EXPECT_EQ(window->Project().FileName, Project("kept.dv5d").toStdString());

  TMainForm started;
  // The command line refuses the pipe as well and keeps the new project.
  started.OpenFromCommandLine(Project("pipe.dv5d"));
  EXPECT_EQ(started.Project().FileName, "NewWall.dv5d");
  EXPECT_TRUE(scope.prompts.shown.last().endsWith(QStringLiteral("it is a pipe, not a regular file")));

  // All write permissions are removed, so Save must say the file is write-protected and leave the
  // bytes unchanged.
  QFile::setPermissions(Project("kept.dv5d"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray before = [&] {
    QFile file(Project("kept.dv5d"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  window->Project().Title = "Changed";
  window->Project().SetModified(true);
  window->Command(MainCommand::FileSave).trigger();
  EXPECT_EQ(scope.prompts.shown.last(),
            QStringLiteral("information: The file ") + Project("kept.dv5d") + QStringLiteral(" is write-protected."));
  QFile after(Project("kept.dv5d"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

// Another window or program saved the project in between: Save asks before
// it replaces that version, and No keeps it and saves under another name.
TEST_F(MainForm, SaveAsksBeforeReplacingWhatAnotherProgramSaved) {
  // Empty when the file cannot be opened, so a missing file reads as no content.
  const auto contents = [&] {
    QFile file(Project("shared.dv5d"));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
  };
  scope.prompts.saveName = Project("shared.dv5d");
  window->Command(MainCommand::FileSaveAs).trigger();
  QByteArray theirs = contents();
  ASSERT_TRUE(theirs.startsWith("New Wall\r\n"));
  // The 8 bytes of New Wall are replaced by Their wall, giving another program's version of the
  // same project.
  theirs.replace(0, 8, "Their wall");
  {
    // Written under another name and renamed over the project, as a program that saves through a
    // new file does.
    QFile other(Project("shared.new"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(theirs);
  }
  ASSERT_EQ(
      std::rename(Project("shared.new").toLocal8Bit().constData(), Project("shared.dv5d").toLocal8Bit().constData()),
      0);

  window->Project().Title = "Our wall";
  window->Project().SetModified(true);
  const QString question = QStringLiteral("ask: The file ") + Project("shared.dv5d") +
                           QStringLiteral(
                               " was changed by another program since it was opened or last saved here.\r"
                               "Saving replaces those changes with the project shown here. Do you want to "
                               "replace it?");
  scope.prompts.shown.clear();
  scope.prompts.askAnswer = false;
  scope.prompts.saveName.clear();
  window->Command(MainCommand::FileSave).trigger();
  // No skips the replacement and opens Save As instead; its empty saveName cancels it, so their
  // version stays and the project stays modified.
  EXPECT_EQ(scope.prompts.shown, (QStringList{question, QStringLiteral("save dialog: Save shared.dv5d As")}));
  EXPECT_EQ(contents(), theirs);
  EXPECT_TRUE(window->Project().IsModified());

  scope.prompts.shown.clear();
  scope.prompts.askAnswer = true;
  window->Command(MainCommand::FileSave).trigger();
  // Yes replaces their version, with the question as the only message.
  EXPECT_EQ(scope.prompts.shown, QStringList{question});
  EXPECT_TRUE(contents().startsWith("Our wall\r\n"));
  // Our own save is no change by another program.
  scope.prompts.shown.clear();
  window->Command(MainCommand::FileSave).trigger();
  // The window's own last save is known to it, so a further save asks nothing.
  EXPECT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join(QLatin1Char('\n')).toStdString();
}

// A project open in one window: another window opening it is told, and No
// keeps the project that window had.
TEST_F(MainForm, OpeningAProjectOpenInAnotherWindowAsksFirst) {
  scope.prompts.saveName = Project("held.dv5d");
  window->Command(MainCommand::FileSaveAs).trigger();
  const QString question = QStringLiteral("ask: The file ") + Project("held.dv5d") +
                           QStringLiteral(
                               " is open in another DORVIK window. Two windows on one project overwrite "
                               "each other's saves and stage files.\rDo you want to open it here as well?");
  TMainForm other;
  scope.prompts.shown.clear();
  scope.prompts.askAnswer = false;
  // With No the second window does not open the held project and keeps its new one.
  EXPECT_FALSE(other.OpenFile(Project("held.dv5d"), 1));
  EXPECT_EQ(scope.prompts.shown, QStringList{question});
  EXPECT_EQ(other.Project().FileName, "NewWall.dv5d");

  scope.prompts.shown.clear();
  scope.prompts.askAnswer = true;
  EXPECT_TRUE(other.OpenFile(Project("held.dv5d"), 1));
  EXPECT_EQ(scope.prompts.shown.value(0), question);
  EXPECT_EQ(other.Project().FileName, Project("held.dv5d").toStdString());

  // Opening its own project again asks nothing.
  scope.prompts.shown.clear();
  // The window that holds the file reopens it without the question.
  EXPECT_TRUE(window->OpenFile(Project("held.dv5d"), 1));
  EXPECT_FALSE(scope.prompts.shown.join(QLatin1Char('\n')).contains(QStringLiteral("is open in another")));
  // Once the first window has let it go, the second, which opened it anyway,
  // holds it from its next save on.
  window->Command(MainCommand::FileNew).trigger();
  other.Command(MainCommand::FileSave).trigger();
  TMainForm third;
  scope.prompts.shown.clear();
  scope.prompts.askAnswer = false;
  EXPECT_FALSE(third.OpenFile(Project("held.dv5d"), 1));
  EXPECT_EQ(scope.prompts.shown, QStringList{question});
  // Once the second window also releases it, the third opens it without the question.
  other.Command(MainCommand::FileNew).trigger();
  scope.prompts.shown.clear();
  EXPECT_TRUE(third.OpenFile(Project("held.dv5d"), 1));
  EXPECT_FALSE(scope.prompts.shown.join(QLatin1Char('\n')).contains(QStringLiteral("is open in another")));

  // Save As onto it from another window asks too; No writes nothing.
  QFile held(Project("held.dv5d"));
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  const QByteArray before = held.readAll();
  held.close();
  other.Project().Title = "Other wall";
  scope.prompts.shown.clear();
  scope.prompts.askAnswer = false;
  scope.prompts.saveName = Project("held.dv5d");
  // Message 0 is the save dialog and message 1 the question; value(1) yields an empty string when
  // it is missing.
  other.Command(MainCommand::FileSaveAs).trigger();
  EXPECT_EQ(scope.prompts.shown.value(1), QStringLiteral("ask: The file ") + Project("held.dv5d") +
                                              QStringLiteral(" is open in another DORVIK window. Saving over it "
                                                             "replaces that window's project and stage files.\rDo "
                                                             "you want to replace it?"));
  // Reopened and read again to show that No wrote nothing.
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  EXPECT_EQ(held.readAll(), before);
}

// Results written before the project was last saved are not its results:
// opening it shows none.
TEST_F(MainForm, OpeningAProjectSavedAfterItsRunShowsNoResults) {
  for (const char* name : {"staged-excavation-tieback.dv5d", "staged-excavation-tieback.dv5p"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/export/") + QString::fromLatin1(name),
                            Project(name)));
  const QString project = Project("staged-excavation-tieback.dv5d");
  ASSERT_TRUE(window->OpenFile(project, 1));
  EXPECT_TRUE(window->PlotsAvailable());

  QFile file(project);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The project file is made 10 s newer than its results file, so on the next open the results
  // count as older than the project.
  ASSERT_TRUE(file.setFileTime(QFileInfo(Project("staged-excavation-tieback.dv5p")).lastModified().addSecs(10),
                               QFileDevice::FileModificationTime));
  file.close();
  window->Command(MainCommand::FileNew).trigger();
  ASSERT_TRUE(window->OpenFile(project, 1));
  EXPECT_FALSE(window->PlotsAvailable());
  EXPECT_FALSE(window->Command(MainCommand::GrDef).isEnabled());
  EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("older than it and are not shown")))
      << window->statusBar()->currentMessage().toStdString();
}

// A new project is unnamed while it is called NewWall.dv5d: Save As does
// not take that name, which Save and Run Analysis would never get past.
TEST_F(MainForm, SaveAsRefusesTheNameOfAnUnsavedProject) {
  scope.prompts.saveName = Project("NewWall.dv5d");
  // The default project name is refused as a Save As target, and no file is written under it; any
  // other name is accepted.
  EXPECT_FALSE(window->FileSaveAsClick());
  EXPECT_FALSE(QFileInfo::exists(Project("NewWall.dv5d")));
  ASSERT_FALSE(scope.prompts.shown.empty());
  EXPECT_TRUE(scope.prompts.shown.back().contains(QStringLiteral("is kept for new projects")))
      << scope.prompts.shown.back().toStdString();
  scope.prompts.saveName = Project("wall.dv5d");
  EXPECT_TRUE(window->FileSaveAsClick());
  EXPECT_TRUE(QFileInfo::exists(Project("wall.dv5d")));
}

// With Live Analysis off, results stay shown while the engineer edits on:
// the status bar says they are of the project before the edits, Export to
// Excel asks first, and going back to the analysed values or a new run
// makes them current again.
TEST_F(MainForm, ResultsShownAfterLaterEditsSaySo) {
  for (const char* name :
       {"staged-excavation-tieback.dv5d", "staged-excavation-tieback.dv5o", "staged-excavation-tieback.dv5p"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/export/") + QString::fromLatin1(name),
                            Project(name)));
  ASSERT_TRUE(window->OpenFile(Project("staged-excavation-tieback.dv5d"), 1));
  ASSERT_TRUE(window->PlotsAvailable());
  // Staleness compares the project with the one analysed, not the modified flag: a title edit
  // makes the results stale, saving keeps them stale, and restoring the title makes them current
  // again.
  TResultsAge& age = *window->ResultsAge();
  age.CheckNow();
  EXPECT_FALSE(age.Stale());
  EXPECT_FALSE(age.StatusLine()->isVisibleTo(window.get()));

  const std::string title = window->Project().Title;
  window->Project().Title = title + " with a deeper cut";
  age.CheckNow();
  EXPECT_TRUE(age.Stale());
  EXPECT_TRUE(age.StatusLine()->isVisibleTo(window.get()));
  EXPECT_EQ(age.StatusLine()->text(), QString::fromLatin1(kResultsBeforeEditsLine));
  // Size and show only matter for the review picture, which is saved only when the screenshot
  // folder is set.
  window->resize(1100, 760);
  window->show();
  window->Command(MainCommand::GrDef).trigger();
  testing::ReviewPicture(window.get(), QStringLiteral("results-before-edits"));

  window->ShowChildWindow(DialogKind::Export);
  TDlgExport* exporter = nullptr;
  for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
    if (auto* dialog = qobject_cast<TDlgExport*>(sub->widget())) exporter = dialog;
  ASSERT_NE(exporter, nullptr);
  scope.prompts.askAnswer = false;
  // With No the export does not go ahead, and the question says the results are of the earlier
  // project.
  EXPECT_FALSE(exporter->ConfirmResults());
  ASSERT_FALSE(scope.prompts.shown.empty());
  EXPECT_TRUE(scope.prompts.shown.back().startsWith(QStringLiteral("ask: The results are of the project before")))
      << scope.prompts.shown.back().toStdString();

  // Saved, the edits are still not analysed.
  ASSERT_TRUE(window->FileSaveClick());
  age.CheckNow();
  EXPECT_TRUE(age.Stale());

  window->Project().Title = title;
  age.CheckNow();
  EXPECT_FALSE(age.Stale());
  EXPECT_FALSE(age.StatusLine()->isVisibleTo(window.get()));
  // The message count is kept so the next check proves the export asked nothing.
  const auto asked = scope.prompts.shown.size();
  EXPECT_TRUE(exporter->ConfirmResults());
  EXPECT_EQ(scope.prompts.shown.size(), asked) << "current results are exported without a question";
}

// Other Units convert nothing: switching to or from them asks first, and
// No leaves the project in its units.
TEST_F(MainForm, SwitchingToOrFromOtherUnitsAsksFirst) {
  // An increment length of 12 shows below that a switch to Other Units leaves values unconverted.
  window->Project().IncrementLength = 12;
  scope.prompts.askAnswer = false;
  window->Command(MainCommand::UnitsOther).trigger();
  ASSERT_EQ(scope.prompts.shown.size(), 1);
  EXPECT_TRUE(scope.prompts.shown[0].startsWith(QStringLiteral("ask: Other Units convert no value")));
  // After No the project stays in English units, 1.
  EXPECT_EQ(window->Project().Units, 1);
  scope.prompts.askAnswer = true;
  window->Command(MainCommand::UnitsOther).trigger();
  EXPECT_EQ(window->Project().Units, 3);
  // Accepted, the switch sets 3 and leaves the length at 12.
  EXPECT_EQ(window->Project().IncrementLength, 12);
  scope.prompts.shown.clear();
  scope.prompts.askAnswer = false;
  window->Command(MainCommand::UnitsSI).trigger();
  ASSERT_EQ(scope.prompts.shown.size(), 1);
  EXPECT_TRUE(scope.prompts.shown[0].startsWith(QStringLiteral("ask: Leaving Other Units converts no value")));
  // No keeps Other Units, 3; the following Yes leaves them for SI.
  EXPECT_EQ(window->Project().Units, 3);
  // English and SI convert: nothing to ask.
  scope.prompts.askAnswer = true;
  window->Command(MainCommand::UnitsSI).trigger();
  scope.prompts.shown.clear();
  // English and SI convert values, so the switch between them shows no question.
  window->Command(MainCommand::UnitsEnglish).trigger();
  EXPECT_TRUE(scope.prompts.shown.isEmpty());
  EXPECT_EQ(window->Project().Units, 1);
}

TEST_F(MainForm, DroppedOlderFileIsReadAsItsGeneration) {
  const QString copy = Project("older.dv4d");
  ASSERT_TRUE(QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/tests/fixtures/project/previous.dv4d"), copy));
  window->OpenDroppedFile(copy);
  // ReadFailure is printed only if the read was incomplete, to show why.
  EXPECT_FALSE(window->Project().IncompletelyRead) << window->Project().ReadFailure;
  EXPECT_EQ(window->RecentFiles().Names().at(0), copy.toStdString());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("DORVIK 2015.5.10 - Older.dv4d"));
  // Save of a file of an older generation asks for a new name.
  scope.prompts.shown.clear();
  window->Command(MainCommand::FileSave).trigger();
  // A file of an older generation is never saved over; Save opens Save As.
  EXPECT_EQ(scope.prompts.shown.value(0), QStringLiteral("save dialog: Save older.dv4d As"));
}

TEST_F(MainForm, StagedDialogCreatesStagesAndTheStageMenuSwitchesThem) {
  scope.prompts.saveName = Project("staged.dv5d");
  // Saved first, so the stage files get a base name: staged.st1 to staged.st3 beside the project.
  window->Command(MainCommand::FileSaveAs).trigger();
  {
    // The dialog lives in its own block, so it is destroyed before the window is checked.
    TDlgStaged dialog(*window);
    dialog.CheckBox()->click();
    dialog.CountEdit()->setValue(3);
    dialog.Ok();
  }
  EXPECT_EQ(window->Project().StageCount, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(QFile::exists(Project("staged.st") + QString::number(k))) << k;
  EXPECT_TRUE(window->Menu(MainMenu::Stage).menuAction()->isVisible());
  EXPECT_EQ(window->StatusText()->text(), QStringLiteral("Construction Stage Number: 1"));
  EXPECT_FALSE(window->Command(MainCommand::OptLongTerm).isEnabled());

  window->Project().Title = "changed in stage 1";
  window->Command(MainCommand::Stage2).trigger();
  EXPECT_EQ(window->Project().CurrentStage, 2);
  EXPECT_EQ(window->StatusText()->text(), QStringLiteral("Construction Stage Number: 2"));
  EXPECT_TRUE(window->Command(MainCommand::Stage2).isChecked());
  scope.prompts.askAnswer = true;
  // StageCopy asks before it copies Stage 1 into the current stage.
  window->Command(MainCommand::StageCopy).trigger();
  EXPECT_EQ(scope.prompts.shown.last(),
            QStringLiteral("ask: Do you want to copy all information from Stage 1 to Stage 2"));

  // A stage file damaged outside the program is said when its stage is chosen.
  {
    QFile stage3(Project("staged.st3"));
    ASSERT_TRUE(stage3.open(QIODevice::WriteOnly));
    // A stage file that cannot be parsed; choosing its stage must show a message naming the file.
    stage3.write(" Stage No : 3\r\n1 0\tx\r\n");
  }
  scope.prompts.shown.clear();
  window->Command(MainCommand::Stage3).trigger();
  ASSERT_EQ(scope.prompts.shown.size(), 1);
  EXPECT_TRUE(scope.prompts.shown[0].startsWith(QStringLiteral("information: The stage file ") + Project("staged.st3") +
                                                QStringLiteral(" was not read completely:\rError on Line 2 Item 3")))
      << scope.prompts.shown[0].toStdString();
}

TEST_F(MainForm, TextViewsNeedTheirFileAndAWorkingEditor) {
  window->RefreshState();
  EXPECT_FALSE(window->Command(MainCommand::CompInput).isEnabled()) << "a new project has no file yet";
  scope.prompts.saveName = Project("texts.dv5d");
  window->Command(MainCommand::FileSaveAs).trigger();
  EXPECT_TRUE(window->Command(MainCommand::CompInput).isEnabled());
  const QString editor = TextEditorPath();
  // The editor path is a global setting: it is pointed at a missing program for this one command
  // and restored before any check can stop the test.
  SetTextEditorPath(folder.filePath(QStringLiteral("no-such-editor")));
  scope.prompts.shown.clear();
  window->Command(MainCommand::CompInput).trigger();
  SetTextEditorPath(editor);
  EXPECT_EQ(scope.prompts.shown,
            QStringList{QStringLiteral("information: An error occurred in running the Word Processor")});
}

TEST_F(MainForm, ChildWindowsOpenOncePerKindAndThe3dItemsFollowThe3dView) {
  window->ShowChildWindow(DialogKind::Title);
  // A second request for a kind already open adds no window; a different kind adds one.
  window->ShowChildWindow(DialogKind::Title);
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
  window->ShowChildWindow(DialogKind::Surcharge);
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 2);

  // Opening the 3D view shows its menu and its rotating tool; closing it hides the tool again.
  window->Set3DViewOpen(true);
  EXPECT_TRUE(window->Menu(MainMenu::View3d).menuAction()->isVisible());
  EXPECT_TRUE(window->Command(MainCommand::ToolRotating).isVisible());
  window->Set3DViewOpen(false);
  EXPECT_FALSE(window->Command(MainCommand::ToolRotating).isVisible());
}

// A menu item and the tool button of the same command are one action: what
// the rules set on the item shows on the button; the button's hint is its
// status text, while the menu item shows none.
TEST_F(MainForm, AMenuItemAndItsToolButtonFollowOneCommand) {
  window->show();
  const auto button = [this](MainCommand command) {
    QCoreApplication::processEvents();  // the tool bar lays its buttons out
    // Null when the tool bar has no button for the action, which the following ASSERT catches.
    return qobject_cast<QToolButton*>(window->ToolBar()->widgetForAction(&window->Command(command)));
  };
  // The output file of a run enables Edit Output Text and its button.
  QToolButton* output = button(MainCommand::CompOutput);
  ASSERT_NE(output, nullptr);
  EXPECT_FALSE(output->isEnabled());
  scope.prompts.saveName = Project("shared.dv5d");
  window->Command(MainCommand::FileSaveAs).trigger();
  // An empty output file beside the saved project is enough: RefreshState finds it and enables the
  // command, its button and the report item.
  QFile report(Project("shared.dv5o"));
  ASSERT_TRUE(report.open(QIODevice::WriteOnly));
  report.close();
  window->RefreshState();
  EXPECT_TRUE(output->isEnabled());
  EXPECT_TRUE(window->Command(MainCommand::FileReport).isEnabled());

  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  // Entering the button shows its status text in the status bar; the menu item's status text is
  // empty and clears it.
  QCoreApplication::sendEvent(output, &enter);
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("View Output File"));
  window->Command(MainCommand::CompOutput).showStatusText(window->menuBar());  // hovering the menu item
  EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());

  // Stages: shown, enabled and checked together.
  ASSERT_TRUE(window->Menu(MainMenu::Stage).actions().contains(&window->Command(MainCommand::Stage3)));
  // With a single stage the stage buttons are hidden.
  EXPECT_FALSE(button(MainCommand::Stage3)->isVisible()) << "one stage: no stage buttons";
  window->Project().StageCount = 3;
  window->Project().CurrentStage = 2;
  window->RefreshState();
  EXPECT_TRUE(button(MainCommand::Stage3)->isVisible());
  EXPECT_TRUE(button(MainCommand::Stage3)->isEnabled());
  EXPECT_FALSE(button(MainCommand::Stage4)->isEnabled());
  EXPECT_TRUE(button(MainCommand::Stage2)->isChecked());
  // Triggering the action is choosing the menu item; the buttons follow because item and button
  // share that action.
  window->Command(MainCommand::Stage3).trigger();  // from the menu
  EXPECT_EQ(window->Project().CurrentStage, 3) << scope.prompts.shown.join('\n').toStdString();
  EXPECT_TRUE(button(MainCommand::Stage3)->isChecked());
  EXPECT_FALSE(button(MainCommand::Stage2)->isChecked());
}

}  // namespace
}  // namespace dorvik
