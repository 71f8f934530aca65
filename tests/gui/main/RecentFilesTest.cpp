// The recent-file list of the main window.
#include "gui/main/RecentFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dorvik {
namespace {

// Turns a literal list into strings so that expected lists compare directly with Names().
std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// The list keeps at most ten names. Re-adding a name moves it to the top and keeps the others in
// order; a new name on a full list drops the last.
TEST(RecentFiles, AddingMovesAndDropsAsTheListRuleSays) {
  const std::vector<std::string> full = Names({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  } cases[] = {
      {"into an empty list", {}, "a", Names({"a"})},
      {"the first again changes nothing", Names({"a", "b"}), "a", Names({"a", "b"})},
      {"the third of a full list moves to the top", full, "c",
       Names({"c", "a", "b", "d", "e", "f", "g", "h", "i", "j"})},
      {"the last moves to the top", full, "j", Names({"j", "a", "b", "c", "d", "e", "f", "g", "h", "i"})},
      {"a new name drops the tenth", full, "k", Names({"k", "a", "b", "c", "d", "e", "f", "g", "h", "i"})},
  };
  // A fresh list for each case keeps the cases from sharing state.
  for (const Case& c : cases) {
    TRecentFiles list;
    list.Assign(c.before);
    list.Add(c.added);
    EXPECT_EQ(list.Names(), c.after) << c.what;
  }
}

// Empty names are dropped before the cap of ten applies, so "k", the eleventh non-empty name, is
// the one lost.
TEST(RecentFiles, AssignSkipsEmptyNamesAndKeepsTen) {
  TRecentFiles list;
  list.Assign(Names({"", "a", "", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}));
  EXPECT_EQ(list.Names(), Names({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
}

// The index is 0-based and shown 1-based. A trailing slash on the folder changes nothing, and
// "/home/user2" is not treated as lying below "/home/u".
TEST(RecentFiles, CaptionIsNumberedAndRelativeBelowTheCurrentFolder) {
  EXPECT_EQ(RecentFileCaption(0, "/home/u/walls/a.dv5d", "/home/u"), "1 walls/a.dv5d");
  EXPECT_EQ(RecentFileCaption(9, "/home/u/walls/a.dv5d", "/home/u/"), "10 walls/a.dv5d");
  EXPECT_EQ(RecentFileCaption(1, "/other/a.dv5d", "/home/u"), "2 /other/a.dv5d");
  EXPECT_EQ(RecentFileCaption(1, "/home/user2/a.dv5d", "/home/u"), "2 /home/user2/a.dv5d");
}

}  // namespace
}  // namespace dorvik
