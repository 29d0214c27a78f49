/*
 * Checks both places a log message can go: to every LogCapture alive at the time, and to the file
 * set by the latest Init. Captures are plain scoped objects that may overlap, each keeping its own
 * entries.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFolder.h"

namespace engine::log {
namespace {

TEST(LogTest, CaptureSeesTheMessageVerbatimWithItsLevel) {
  LogCapture capture;
  // Info and Warning take their text as it is, so braces and percent signs survive; only Errorf
  // fills in placeholders.
  Info("[ANALYTICS] 'GameStart' event sended!");
  Warning("100% {not a format} string");
  Errorf("Failed to load '{}' ({} tries)", "slot 1", 3);

  std::vector<Entry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, Level::Info);
  EXPECT_EQ(entries[0].text, "[ANALYTICS] 'GameStart' event sended!");
  EXPECT_EQ(entries[1].level, Level::Warning);
  EXPECT_EQ(entries[1].text, "100% {not a format} string");
  EXPECT_EQ(entries[2].level, Level::Error);
  EXPECT_EQ(entries[2].text, "Failed to load 'slot 1' (3 tries)");
  EXPECT_TRUE(capture.Contains("'GameStart' event"));
  // Count gives the number of entries containing the text, not of occurrences: the quote appears
  // four times, but in two messages.
  EXPECT_EQ(capture.Count("'"), 2u);

  capture.Clear();
  EXPECT_FALSE(capture.Contains("GameStart"));
}

TEST(LogTest, EachLiveCaptureSeesOnlyWhatWasLoggedDuringItsLife) {
  LogCapture outer;
  Info("before");
  {
    LogCapture inner;
    Info("during");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains("during"));
  }
  Info("after");
  // An inner capture does not take messages away from the outer one, which also holds "during".
  EXPECT_EQ(outer.Entries().size(), 3u);
}

TEST(LogTest, InitWritesLinesToAFileInANewFolderAndMayBeCalledAgain) {
  engine::testing::ScratchFolder dir;
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  Init(dir / "logs" / "first.log");
  Info("[SAVES] first line");
  Init(dir / "logs" / "second.log");
  Info("[SAVES] second line");

  // The files are read with no flush or shutdown in between, so a logged line must reach its file
  // without one. The second Init must also redirect the output, not add a second target.
  EXPECT_NE(read(dir / "logs" / "first.log").find("[SAVES] first line"), std::string::npos);
  std::string second = read(dir / "logs" / "second.log");
  EXPECT_NE(second.find("[SAVES] second line"), std::string::npos);
  EXPECT_EQ(second.find("first line"), std::string::npos);
}

}  // namespace
}  // namespace engine::log
