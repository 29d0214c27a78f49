#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// ctest runs each test in its own process; run directly, the override test must come last.
TEST(PathsTest, FoldersFollowTheXdgVariablesAndFallBackToHome) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  ::unsetenv("XDG_STATE_HOME");

  EXPECT_EQ(Paths::DataDir(), "/xdg/data/bonebox");
  EXPECT_EQ(Paths::ConfigDir(), "/home/player/.config/bonebox");
  EXPECT_EQ(Paths::StateDir(), "/home/player/.local/state/bonebox");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Paths::DataDir(), "/home/player/.local/share/bonebox");
}

TEST(PathsTest, ContentIsFoundFromTheWorkingFolder) {
  // Tests run from the repository root, which holds the game's content folder.
  EXPECT_EQ(Paths::ContentDir().filename(), "content");
  EXPECT_TRUE(std::filesystem::is_directory(Paths::ContentDir()));
}

TEST(PathsTest, OverridesWin) {
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  Paths::SetDataDir("/tmp/test-data");
  Paths::SetConfigDir("/tmp/test-config");
  Paths::SetStateDir("/tmp/test-state");
  Paths::SetContentDir("/tmp/test-content");
  EXPECT_EQ(Paths::DataDir(), "/tmp/test-data");
  EXPECT_EQ(Paths::ConfigDir(), "/tmp/test-config");
  EXPECT_EQ(Paths::StateDir(), "/tmp/test-state");
  EXPECT_EQ(Paths::ContentDir(), "/tmp/test-content");
}

}  // namespace
}  // namespace engine
