// The main window's names: the command-line argument and the caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "GuiTestSupport.h"
#include "gui/main/MainForm.h"

namespace dorvik {
namespace {

TEST(MainFormNames, CommandLineArgumentGetsTheProjectExtensionOnlyWithoutOne) {
  const struct {
    const char* argument;
    const char* file;
  } cases[] = {
      {"wall", "wall.dv5d"},
      {"wall.dv4d", "wall.dv4d"},
      {"/data/v1.2/wall", "/data/v1.2/wall.dv5d"},  // a dot in a folder name is no extension
      {"WALL.DV5D", "WALL.DV5D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMainForm::CommandLineFileName(QString::fromLatin1(c.argument)), QString::fromLatin1(c.file))
        << c.argument;
}

TEST(MainFormNames, CaptionShowsTheFileNameWithACapitalFirstLetter) {
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("/x/y/wall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - Wall.dv5d"));
  EXPECT_EQ(TMainForm::CaptionFor(QStringLiteral("NewWall.dv5d")), QStringLiteral("DORVIK 2015.5.10 - NewWall.dv5d"));
}

}  // namespace
}  // namespace dorvik
