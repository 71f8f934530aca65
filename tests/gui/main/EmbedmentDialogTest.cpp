// Computation > Find Minimum Embedment... through the real dialog: it finds
// the length `dorvik embed` finds, applies it to the project as an edit, and
// says so when no length of the bracket passes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "GuiTestSupport.h"
#include "gui/main/EmbedmentDialog.h"
#include "gui/main/MainForm.h"
#include "gui/run/OutcomeText.h"
#include "gui/project/ProjectVariation.h"

namespace dorvik {
namespace {

class EmbedmentDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureApplication();
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    file = folder.filePath(QStringLiteral("cantilever.dv5d"));
    // QFile::copy carries over the source's permissions, so the copy is then made writable for the
    // owner.
    QFile::copy(QStringLiteral(DORVIK_SOURCE_DIR "/examples/cantilever-sand-english.dv5d"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    window = std::make_unique<TMainForm>();
    window->SetEngineFolder(testing::EngineFolder());
    window->show();
    ASSERT_TRUE(window->OpenFile(file, 1));
    scope.prompts.shown.clear();  // the note on the file's generation
    // The command creates the dialog as a child of the main window, where findChild locates it.
    window->Command(MainCommand::CompEmbed).trigger();
    dialog = window->findChild<TEmbedmentDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
  }

  // Types the fields and presses Find; waits for the search's end.
  void Search(const char* maxDeflection, const char* from = nullptr, const char* to = nullptr) {
    // Only the bracket fields passed are typed; the others keep what the dialog filled in.
    dialog->Field("MaxDeflection")->setText(QString::fromLatin1(maxDeflection));
    if (from) dialog->Field("FromLength")->setText(QString::fromLatin1(from));
    if (to) dialog->Field("ToLength")->setText(QString::fromLatin1(to));
    // The spy is attached before the click, so a search that ends at once is still recorded. The
    // wait allows up to two minutes.
    QSignalSpy ended(dialog, &TEmbedmentDialog::searchEnded);
    dialog->FindButton()->click();
    ASSERT_TRUE(ended.wait(120000));
  }

  testing::TPromptScope scope;
  QTemporaryDir folder;
  QString file;
  std::unique_ptr<TMainForm> window;
  TEmbedmentDialog* dialog = nullptr;
};

TEST_F(EmbedmentDialog, FindsTheLengthOfDorvikEmbedAndAppliesIt) {
  QProcess command;
  // The command-line search on the same file gives the reference result as JSON, with its length
  // and increment count.
  command.start(testing::EngineFolder() + QStringLiteral("/dorvik"),
                {QStringLiteral("embed"), file, QStringLiteral("--max-deflection"), QStringLiteral("1.2"),
                 QStringLiteral("--json")});
  ASSERT_TRUE(command.waitForFinished(120000));
  const QJsonObject expected = QJsonDocument::fromJson(command.readAllStandardOutput()).object();
  const int increments = expected.value(QStringLiteral("increments")).toInt();
  ASSERT_GT(increments, 0);
  QFile in(file);
  in.open(QIODevice::ReadOnly);
  // The file's bytes are kept to show later that applying does not write the file.
  const QByteArray bytes = in.readAll();

  Search("1.2");
  ASSERT_EQ(dialog->FoundIncrements(), increments) << dialog->ResultText()->text().toStdString();
  const QString text = dialog->ResultText()->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Length found: %1 in (%2 increments of 6 in).")
                                  .arg(expected.value(QStringLiteral("length")).toDouble())
                                  .arg(increments)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Governing: max-deflection"))) << text.toStdString();
  const auto& walls = dialog->Plot()->Walls();
  // Some tried wall one increment shorter fails with a deflection above 1.2, so the length found
  // is the shortest that passes.
  EXPECT_TRUE(std::any_of(walls.begin(), walls.end(), [&](const TEmbedmentWall& w) {
    return w.increments == increments - 1 && !w.passes && w.deflection && *w.deflection > 1.2;
  }));

  if (const QString pictures = qEnvironmentVariable("DORVIK_SCREENSHOT_DIR"); !pictures.isEmpty()) {
    QApplication::processEvents();
    dialog->grab().save(pictures + QStringLiteral("/find-minimum-embedment.png"));
  }
  ASSERT_TRUE(dialog->ApplyButton()->isEnabled());
  // The search alone leaves the project unmodified; only Apply changes it.
  EXPECT_FALSE(window->Project().IsModified());
  const double before = wallLength(window->Project());
  dialog->ApplyButton()->click();
  EXPECT_EQ(window->Project().IncrementCount, increments);
  // After applying, the result text reports the previous length with the project's length unit.
  EXPECT_TRUE(dialog->ResultText()->text().contains(QStringLiteral("(it was %1 ").arg(before) +
                                                    QString::fromStdString(LengthUnit(window->Project().Units)) + ")"))
      << dialog->ResultText()->text().toStdString();
  EXPECT_DOUBLE_EQ(wallLength(window->Project()), expected.value(QStringLiteral("length")).toDouble());
  EXPECT_TRUE(window->Project().IsModified());
  EXPECT_TRUE(scope.prompts.shown.isEmpty()) << scope.prompts.shown.join('\n').toStdString();
  in.seek(0);
  EXPECT_EQ(in.readAll(), bytes) << "the project file is written only when the user saves";
}

// A length found for the project as searched is not applied after other
// edits: it may not pass for them.
TEST_F(EmbedmentDialog, ALengthFoundBeforeFurtherEditsIsNotApplied) {
  Search("1.2");
  ASSERT_TRUE(dialog->FoundIncrements().has_value()) << dialog->ResultText()->text().toStdString();
  const int increments = window->Project().IncrementCount;
  // Any edit after the search, even to the title, makes Apply refuse and disables it.
  window->Project().Title += " with a softer wall";
  dialog->ApplyButton()->click();
  EXPECT_EQ(window->Project().IncrementCount, increments);
  EXPECT_TRUE(dialog->ResultText()->text().contains(QStringLiteral("the project has changed since the search")))
      << dialog->ResultText()->text().toStdString();
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
}

TEST_F(EmbedmentDialog, SaysSoWhenNoLengthOfTheBracketPasses) {
  const int before = window->Project().IncrementCount;
  // A 0.001 deflection limit with a bracket of 180 to 360 leaves no passing wall.
  Search("0.001", "180", "360");
  EXPECT_FALSE(dialog->FoundLength());
  EXPECT_TRUE(dialog->ResultText()->text().startsWith(QStringLiteral("No wall from 180 to 360 in passes.")))
      << dialog->ResultText()->text().toStdString();
  EXPECT_FALSE(dialog->ApplyButton()->isEnabled());
  // The walls tried are still plotted even though none passed.
  EXPECT_FALSE(dialog->Plot()->Walls().empty());
  EXPECT_EQ(window->Project().IncrementCount, before);

  // Another project, or the same in other units, gets a dialog of its own
  // (its units, its bracket).
  QPointer<TEmbedmentDialog> old = dialog;
  // Switching to the other unit system closes the dialog. The QPointer turns null once it is
  // deleted.
  window->Command(window->Project().Units == 2 ? MainCommand::UnitsEnglish : MainCommand::UnitsSI).trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }));
  window->Command(MainCommand::CompEmbed).trigger();
  old = window->findChild<TEmbedmentDialog*>();
  ASSERT_FALSE(old.isNull());
  // The No answers New's save question about the converted project.
  scope.prompts.answers.push_back(TUserPrompts::Answer::No);  // the converted project is not saved
  window->Command(MainCommand::FileNew).trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }));
  window->Command(MainCommand::CompEmbed).trigger();
  dialog = window->findChild<TEmbedmentDialog*>();
  ASSERT_NE(dialog, nullptr);

  // A field that cannot stand is named, and nothing is searched.
  dialog->Field("MaxDeflection")->setText(QStringLiteral("-1"));
  dialog->FindButton()->click();
  EXPECT_EQ(dialog->ResultText()->text(), QStringLiteral("Maximum deflection must be greater than 0"));
  EXPECT_FALSE(dialog->Searching());
}

}  // namespace
}  // namespace dorvik
