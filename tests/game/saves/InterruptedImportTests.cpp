// An import that replaces a save of the same name, killed at any moment, leaves that save whole
// (the old one or the new one, never a mix, never nothing), and the next start tidies the rest.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Zip.h"
#include "game/saves/FolderReplace.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class InterruptedImportTest : public testing::SavesTest {
 protected:
  InterruptedImportTest() : SavesTest(MemoryBackedFolder()) { _service.Init(); }

  // In memory where the system offers it: a kill tests the order of the steps, not the disk, and
  // without waiting for flushes the kills come quickly.
  static fs::path MemoryBackedFolder() {
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? FreshFolder("/dev/shm") : FreshFolder();
  }

  // "Fort.zip" of version `version`: its save's name inside and its preview both say which.
  fs::path Version(const std::string& version) {
    const fs::path folder = _data / "made" / version / "Fort";
    LocationSaveData data = Named("beach", version);
    WriteText(folder / "Fort.tvsave.png", ToJson(data));
    WriteText(folder / "big_preview.png", "preview of " + version);
    const fs::path zip = _data / "made" / version / "Fort.zip";
    EXPECT_TRUE(engine::ExportFolderToZip(folder, zip));
    return zip;
  }

  // As the next start finds it: one whole save "Fort" in "beach", and nothing else in the root.
  void ExpectOneWholeSave(const std::string& when) {
    SCOPED_TRACE(when);
    FileManagementService restarted{_data, [this] { return _locations; }};
    std::vector<LocationSaveFile> found = restarted.GetLocationSaveFiles("beach");
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].SaveName(), "Fort");
    auto data = found[0].GetLocationSaveData();
    ASSERT_TRUE(data.ok());
    EXPECT_TRUE(data->SaveName == "old" || data->SaveName == "new") << data->SaveName;
    ASSERT_TRUE(found[0].PreviewPicture());
    EXPECT_EQ(ReadAll(*found[0].PreviewPicture()), "preview of " + data->SaveName);
    std::vector<std::string> root;
    for (const auto& entry : fs::directory_iterator(saves())) root.push_back(entry.path().filename().string());
    std::sort(root.begin(), root.end());
    EXPECT_EQ(root, _locations);
  }

  // Kills a child that repeats `import` after a delay drawn from a window half as long again as one
  // import takes here, so that the kills land all through it, again and again.
  void KillWhileImporting(const std::function<void(int round)>& import) {
    const auto started = std::chrono::steady_clock::now();
    import(1);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const long window = std::clamp<long>(took.count() * 3 / 2, 1000, 100000);
    std::mt19937 random(20261227);
    std::uniform_int_distribution<long> delayMicroseconds(0, window);
    for (int kill = 0; kill < 24; ++kill) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        for (int round = 0;; ++round) import(round);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
      ASSERT_EQ(::kill(child, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
      ExpectOneWholeSave("after kill " + std::to_string(kill));
      if (HasFatalFailure()) return;
    }
  }
};

TEST_F(InterruptedImportTest, AKilledImportLeavesTheSaveItReplacesWholeAndNothingElse) {
  const fs::path versions[] = {Version("old"), Version("new")};
  ASSERT_TRUE(_service.ImportLocationSaveFileFromZip(versions[0]));
  KillWhileImporting([&](int round) { (void)_service.ImportLocationSaveFileFromZip(versions[round % 2]); });
}

// The form used where the file system cannot exchange two folders in one step.
TEST_F(InterruptedImportTest, AKilledTwoStepReplacementLeavesTheSaveWholeAndNothingElse) {
  const fs::path versions[] = {Version("old"), Version("new")};
  ASSERT_TRUE(_service.ImportLocationSaveFileFromZip(versions[0]));
  const fs::path target = saves() / "beach" / "Fort";
  KillWhileImporting([&](int round) {
    auto staging = engine::ExtractZipToStaging(versions[round % 2], saves());
    if (staging) (void)saves::ReplaceFolderInTwoSteps(saves(), *staging, target);
  });
}

// What each moment of an interrupted replacement leaves behind, and what the next start makes of it.
TEST_F(InterruptedImportTest, TheNextStartSettlesEveryHalfDoneReplacement) {
  struct Case {
    const char* moment;
    bool targetIsNew;                  // else the target holds the old save, or is missing
    bool targetMissing;
    std::vector<std::string> staging;  // folders or files of the saves root, with what they hold
  };
  const Case cases[] = {
      {"unpacking", false, false, {"staging-aaaaaa/"}},
      {"exchanged, the old save not yet deleted", true, false, {"staging-aaaaaa/old"}},
      {"marker half written", false, false, {"staging-aaaaaa/new", ".staging-aaaaaa.target.tmp-1-0"}},
      {"marker written", false, false, {"staging-aaaaaa/new", "staging-aaaaaa.target"}},
      {"old save moved aside", false, true,
       {"staging-aaaaaa/new", "staging-aaaaaa.target", "staging-aaaaaa-replaced/old"}},
      {"new save moved in", true, false, {"staging-aaaaaa.target", "staging-aaaaaa-replaced/old"}},
  };
  const fs::path target = saves() / "beach" / "Fort";
  auto fill = [](const fs::path& folder, const std::string& version) {
    WriteText(folder / "Fort.tvsave.png", ToJson(Named("beach", version)));
    WriteText(folder / "big_preview.png", "preview of " + version);
  };
  for (const Case& c : cases) {
    fs::remove_all(target);
    if (!c.targetMissing) fill(target, c.targetIsNew ? "new" : "old");
    for (const std::string& item : c.staging) {
      const std::size_t slash = item.find('/');
      if (slash == std::string::npos) {
        WriteText(saves() / item, item.ends_with(".target") ? "beach/Fort" : "beach/Fo");
      } else if (slash + 1 == item.size()) {
        WriteText(saves() / item / "Fort.tvsave.png", "{\"SaveNa");
      } else {
        fill(saves() / item.substr(0, slash), item.substr(slash + 1));
      }
    }
    ExpectOneWholeSave(c.moment);
    auto data = FileManagementService{_data, [this] { return _locations; }}.GetLocationSaveFiles("beach")[0].GetLocationSaveData();
    EXPECT_EQ(data->SaveName, c.targetIsNew ? "new" : "old") << c.moment;
  }
}

}  // namespace
}  // namespace bonebox
