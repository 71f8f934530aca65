// The Active Curves and Legend dialogs: statuses, toggling, renaming, and
// what the window makes of them on OK.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "PlotTestSupport.h"
#include "gui/graphics/widgets/ActiveLinesDialog.h"
#include "gui/graphics/widgets/GraphCaptionDialog.h"
#include "gui/graphics/widgets/LineNamesDialog.h"
#include "gui/graphics/widgets/PlotForm.h"

namespace dorvik {
namespace {

TEST(ActiveCurves, LinesShowStatusThreeBlanksAndName) {
  TGraphPlot plot = test::DepthPlot(3);
  plot.Curve(1, 1).Listed = false;
  TfrmActiveLines dialog(plot);
  ASSERT_EQ(dialog.List()->count(), 3);
  // Each line shows the listed status padded to three characters, a colon, spaces and the curve
  // name.
  EXPECT_EQ(dialog.List()->item(0)->text(), " yes :    Load #1");
  EXPECT_EQ(dialog.List()->item(1)->text(), " no  :    Load #2");

  dialog.List()->item(0)->setSelected(true);
  dialog.List()->item(1)->setSelected(true);
  // Toggling flips each selected line on its own, so yes becomes no and no becomes yes.
  dialog.ToggleSelected();
  EXPECT_EQ(dialog.List()->item(0)->text(), " no  :    Load #1");
  EXPECT_EQ(dialog.List()->item(1)->text(), " yes :    Load #2");
  dialog.ActivateAll();
  EXPECT_TRUE(dialog.Model().Listed(0) && dialog.Model().Listed(1) && dialog.Model().Listed(2));
  dialog.DeactivateAll();
  EXPECT_EQ(dialog.List()->item(2)->text(), " no  :    Load #3");
}

TEST(ActiveCurves, DeactivatingEveryCurveEmptiesLegendAndMenu) {
  TGraphPlot plot = test::DepthPlot(3);
  TPlotForm form(plot);
  ASSERT_EQ(form.CurveActions().size(), 3u);
  TActiveCurvesModel model(plot);
  model.DeactivateAll();
  // Applying the model writes Listed back into the plot. With no curve listed, the menu actions
  // and legend entries are all removed and the legend is hidden.
  form.ApplyActiveCurves(model);
  EXPECT_TRUE(form.CurveActions().empty());
  EXPECT_TRUE(form.LegendWidget()->isHidden());
  EXPECT_TRUE(LegendEntries(plot).empty());
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(plot.Curve(1, c).Listed);
}

TEST(LegendNames, AnEmptyNameIsRefusedAndTheOldNameStays) {
  TGraphPlot plot = test::DepthPlot(2);
  TfrmLineNames dialog(plot);
  QStringList messages;
  // The message hook collects texts instead of showing a box, so the refusal can be checked.
  dialog.ShowMessage = [&](const QString& text) { messages << text; };
  EXPECT_EQ(dialog.Edit()->text(), "Load #1");
  dialog.Edit()->setText("");
  // An empty name is refused with a message, and both the edit field and the model keep the old
  // name.
  dialog.StoreEdit();
  EXPECT_EQ(messages, QStringList{"The line must have a name!"});
  EXPECT_EQ(dialog.Edit()->text(), "Load #1");
  EXPECT_EQ(dialog.Model().Name(0), "Load #1");

  dialog.List()->setCurrentRow(1);
  EXPECT_EQ(dialog.Edit()->palette().color(QPalette::Text), QColor(0, 0, 255));
  dialog.Edit()->setText("Long-term");
  dialog.StoreEdit();
  EXPECT_EQ(dialog.List()->item(1)->text(), "Long-term");
}

TEST(LegendNames, RenamingBehindAnUnlistedCurveRenamesItsOwnEntries) {
  TGraphPlot plot = test::DepthPlot(3);
  plot.Curve(1, 0).Listed = false;
  TPlotForm form(plot);
  TLineNamesModel names(plot);
  // Renaming is by curve index, even though curve 0 is unlisted and absent from the menu. The test
  // expects an empty result.
  EXPECT_EQ(names.Rename(2, "Stage: 3 final"), "");
  form.ApplyLineNames(names);
  ASSERT_EQ(form.CurveActions().size(), 2u);
  EXPECT_EQ(form.CurveActions()[0]->text(), "Load #2");
  EXPECT_EQ(form.CurveActions()[1]->text(), "Stage: 3 final");
  const std::vector<LegendEntry> entries = LegendEntries(plot);
  ASSERT_EQ(entries.size(), 2u);
  // The legend entry keeps the curve's own index, 2, even though it is the second entry, and its
  // text ends in " *".
  EXPECT_EQ(entries[1].text, "Stage: 3 final *");
  EXPECT_EQ(entries[1].curve, 2);
}

TEST(GraphCaption, StartsWithTheCurrentTitleAndPlace) {
  // The dialog starts from the title and placement it is given, and OnTop follows the Top button.
  TfrmGraphCaption dialog("Wall A", false);
  EXPECT_EQ(dialog.Title(), "Wall A");
  EXPECT_FALSE(dialog.OnTop());
  dialog.TopButton()->setChecked(true);
  EXPECT_TRUE(dialog.OnTop());
}

}  // namespace
}  // namespace dorvik
