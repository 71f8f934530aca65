// The data dialogs as children of the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "tests/gui/main/GuiTestSupport.h"
#include "gui/dialogs/LoadDialogs.h"
#include "gui/dialogs/WallDialogs.h"
#include "gui/main/MainForm.h"
#include "gui/units/widgets/DataEdit.h"

namespace dorvik {
namespace {

class Dialogs : public ::testing::Test {
 protected:
  // Each test gets a fresh main window with the stored settings cleared.
  void SetUp() override {
    testing::EnsureApplication();
    QSettings(QStringLiteral("Veltra"), QStringLiteral("DORVIK")).clear();
    window = std::make_unique<TMainForm>();
    window->show();
  }
  void TearDown() override {
    // The answers are set before the window is destroyed, so a question raised while it closes
    // gets No.
    scope.prompts.answers = {TUserPrompts::Answer::No};
    window.reset();
  }
  template <class Dialog>
  Dialog* Open(MainCommand command) {
    window->Command(command).trigger();
    QMdiSubWindow* active = window->MdiArea()->currentSubWindow();
    return active ? dynamic_cast<Dialog*>(active->widget()) : nullptr;
  }
  static TDataEdit* Edit(QWidget* dialog, const char* name) {
    return dialog->findChild<TDataEdit*>(QString::fromLatin1(name));
  }
  // Both the visible text and the edit's model are set, so a commit sees the value without any
  // keystrokes.
  static void Type(TDataEdit* edit, const QString& text) {
    edit->setText(text);
    edit->Model().SetText(text.toStdString());
  }

  testing::TPromptScope scope;
  std::unique_ptr<TMainForm> window;
};

TEST_F(Dialogs, FreeHeightInFeetIsStoredInInchesFromBothDialogs) {
  for (MainCommand command : {MainCommand::DataProp, MainCommand::DataCSD}) {
    const std::string item = testing::NameOf(*window, command);
    // The height is reset on each pass so the second dialog must store 240 itself. 20 ft × 12
    // gives 240 in.
    window->Project().FreeHeight = 0;
    auto* dialog = Open<TProjectDialog>(command);
    ASSERT_NE(dialog, nullptr) << item;
    TDataEdit* height = Edit(dialog, "FreeHeight");
    ASSERT_NE(height, nullptr);
    Type(height, QStringLiteral("20"));
    ASSERT_TRUE(dialog->CommitChild()) << scope.prompts.shown.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(window->Project().FreeHeight, 240) << item;
    EXPECT_TRUE(window->Project().IsModified());
  }
}

TEST_F(Dialogs, WallConfigurationConvertsWaterDepthsAndTopSurcharge) {
  auto* dialog = Open<TdlgCSD>(MainCommand::DataCSD);
  ASSERT_NE(dialog, nullptr);
  window->Project().Modified = false;
  Type(Edit(dialog, "WaterDepthBackfill"), QStringLiteral("5"));
  Type(Edit(dialog, "TopSurcharge"), QStringLiteral("144"));
  ASSERT_TRUE(dialog->CommitChild());
  // 5 ft × 12 gives 60 in, and the surcharge is divided by 144: 144 / 144 = 1.
  EXPECT_DOUBLE_EQ(window->Project().WaterDepthBackfill, 60);
  EXPECT_DOUBLE_EQ(window->Project().TopSurcharge, 1);
  EXPECT_TRUE(window->Project().IsModified()) << "the configuration's edits mark the project";

  Type(Edit(dialog, "BackfillSlope"), QStringLiteral("50"));
  // A backfill slope above 45 is refused, and the message names the bound.
  EXPECT_FALSE(dialog->CommitChild());
  EXPECT_EQ(scope.prompts.shown.last(), QStringLiteral("information: Entry must be less than or equal to 45"));
}

TEST_F(Dialogs, ZeroIncrementsKeepTheDialogUntilCorrected) {
  window->Project().IncrementCount = 20;
  auto* dialog = Open<TDlgProp>(MainCommand::DataProp);
  ASSERT_NE(dialog, nullptr);
  Type(Edit(dialog, "Increments"), QStringLiteral("0"));
  // A count of 0 is refused: the dialog stays open and the edit is reset to the bound, 1.
  EXPECT_FALSE(dialog->close()) << "closing is refused";
  EXPECT_EQ(scope.prompts.shown.value(0), QStringLiteral("information: Entry must be greater than or equal to 1"));
  EXPECT_EQ(Edit(dialog, "Increments")->text(), QStringLiteral("1")) << "the edit offers the bound";
  // A command waits for the correction.
  Type(Edit(dialog, "Increments"), QStringLiteral("0"));
  // The menu command does nothing while the dialog holds an invalid count, and takes effect once
  // 40 is entered.
  window->Command(MainCommand::OptConLoads).trigger();
  EXPECT_FALSE(window->Project().ApplyConcentratedLoads);
  Type(Edit(dialog, "Increments"), QStringLiteral("40"));
  window->Command(MainCommand::OptConLoads).trigger();
  EXPECT_TRUE(window->Project().ApplyConcentratedLoads);
  EXPECT_EQ(window->Project().IncrementCount, 40);
}

TEST_F(Dialogs, TitleStopsAtEightyCharacters) {
  auto* dialog = Open<TdlgTitle>(MainCommand::DataTitle);
  ASSERT_NE(dialog, nullptr);
  dialog->Edit()->clear();
  dialog->Edit()->setFocus();
  // 100 keys are typed, but the edit accepts only 80 characters, and the title stores exactly
  // those 80.
  QTest::keyClicks(dialog->Edit(), QString(100, QLatin1Char('x')));
  EXPECT_EQ(dialog->Edit()->text().size(), 80);
  ASSERT_TRUE(dialog->CommitChild());
  EXPECT_EQ(window->Project().Title, std::string(80, 'x'));
}

TEST_F(Dialogs, ConcentratedLoadsCheckBoxSwitchesTheInputAndClosesItsTable) {
  window->Command(MainCommand::OptConLoads).trigger();
  auto* dialog = Open<TTableLeadDialog>(MainCommand::DataConLoads);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->CheckBox()->isChecked());
  EXPECT_TRUE(dialog->TableButton()->isEnabled());
  dialog->TableButton()->click();
  EXPECT_TRUE(window->Tables().BoundCond().HasWindow());
  // Unchecking the box disables the table button, closes the table's window and clears the option.
  // The menu check follows after RefreshState.
  dialog->CheckBox()->click();
  EXPECT_FALSE(dialog->TableButton()->isEnabled());
  EXPECT_FALSE(window->Tables().BoundCond().HasWindow());
  EXPECT_FALSE(window->Project().ApplyConcentratedLoads);
  window->RefreshState();
  EXPECT_FALSE(window->Command(MainCommand::OptConLoads).isChecked());
}

// The same switch in the Options menu and in an open dialog: the menu's
// change shows in the dialog and is not undone when the dialog is left.
TEST_F(Dialogs, AnOpenDialogFollowsItsSwitchChangedFromTheMenu) {
  // The first trigger turns the option on, so the dialog opens with its box checked.
  window->Command(MainCommand::OptConLoads).trigger();
  auto* dialog = Open<TTableLeadDialog>(MainCommand::DataConLoads);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->CheckBox()->isChecked());
  // The second trigger turns the option off from the menu. The open dialog must show that, and
  // committing the dialog must not switch it back on.
  window->Command(MainCommand::OptConLoads).trigger();
  EXPECT_FALSE(window->Project().ApplyConcentratedLoads);
  EXPECT_FALSE(dialog->CheckBox()->isChecked());
  ASSERT_TRUE(dialog->CommitChild());
  EXPECT_FALSE(window->Project().ApplyConcentratedLoads);
}

TEST_F(Dialogs, OneWindowPerDialogKind) {
  Open<TdlgTitle>(MainCommand::DataTitle);
  // Opening a dialog kind again reuses its window, so only one sub-window exists.
  Open<TdlgTitle>(MainCommand::DataTitle);  // again, from its menu item or its tool button
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
}

}  // namespace
}  // namespace dorvik
