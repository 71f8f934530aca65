// A project held by one window is seen as held by every other hold on the
// same file, however its name is spelt, until the holder lets it go.
#include "gui/project/ProjectHold.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace dorvik {
namespace {

TEST(ProjectHold, AnotherHoldOnTheSameFileIsSeenUntilItIsLetGo) {
  test::ScratchFolder folder;
  const std::string file = folder.file("wall.dv5d");
  test::writeBytes(file, "x");
  std::filesystem::create_directories(folder.file("sub"));
  std::filesystem::create_symlink(file, folder.file("link.dv5d"));

  EXPECT_FALSE(TProjectHold::HeldElsewhere(file));
  TProjectHold hold(file);
  ASSERT_TRUE(hold.Held());
  // An older generation of the same name shares the stage files.
  for (const std::string& spelling :
       {file, folder.file("sub/../wall.dv5d"), folder.file("link.dv5d"), folder.file("wall.dv4d")}) {
    EXPECT_TRUE(TProjectHold::HeldElsewhere(spelling)) << spelling;
    EXPECT_TRUE(hold.Holds(spelling)) << spelling;
    EXPECT_FALSE(TProjectHold(spelling).Held()) << spelling;
  }
  EXPECT_FALSE(TProjectHold::HeldElsewhere(folder.file("other.dv5d")));
  EXPECT_FALSE(hold.Holds(folder.file("other.dv5d")));

  TProjectHold moved = std::move(hold);
  EXPECT_TRUE(moved.Holds(file));
  EXPECT_TRUE(TProjectHold::HeldElsewhere(file));
  moved = TProjectHold();
  EXPECT_FALSE(TProjectHold::HeldElsewhere(file));
}

// A program that was killed holds nothing any more.
TEST(ProjectHold, AKilledHolderHoldsNothing) {
  test::ScratchFolder folder;
  const std::string file = folder.file("wall.dv5d");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const TProjectHold hold(file);
    const char held = hold.Held() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_TRUE(TProjectHold::HeldElsewhere(file));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(TProjectHold::HeldElsewhere(file));
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace dorvik
