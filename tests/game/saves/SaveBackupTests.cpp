// Never losing a save: every replacement keeps the previous generation beside it, a damaged save
// file falls back to it, and an import that fails leaves every save as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Zip.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A missing file gives an empty string, the same
// as an empty file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement, and the caller can read the file straight away.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A save whose generation shows in the number of its props.
LocationSaveData Generation(int generation, bool autosave) {
  LocationSaveData data;
  data.LocationResourceID = "beach";
  data.IsAutosave = autosave;
  data.SaveName = autosave ? "" : "castle";
  // Generation 2 has two props, so the size of a loaded list tells which save it came from.
  // Location and name stay the same from one generation to the next, so each new one replaces the
  // last.
  data.InteractableObjectsSaveDatas.resize(static_cast<std::size_t>(generation));
  return data;
}

// The name becomes part of a test name, so it may hold only letters and digits. The plain function
// pointer takes both Truncate and lambdas without captures.
struct Damage {
  const char* name;
  void (*spoil)(const fs::path& file);
};

// The text is read in full before Write empties the same file. The half is rounded down: 41 bytes
// leave 20.
void Truncate(const fs::path& file) {
  const std::string text = ReadAll(file);
  Write(file, text.substr(0, text.size() / 2));
}

// The damages reach different stages of loading: no file at all, text that does not parse, and
// well-formed JSON that only a check of the member's kind can refuse.
const Damage kDamages[] = {
    {"TruncatedToHalf", Truncate},
    {"Empty", [](const fs::path& file) { Write(file, ""); }},
    {"NotJson", [](const fs::path& file) { Write(file, "\x89PNG\r\n\x1a\n garbage"); }},
    {"MemberOfTheWrongKind", [](const fs::path& file) { Write(file, R"({"InteractableObjectsSaveDatas": 7})"); }},
    {"Deleted", [](const fs::path& file) { fs::remove(file); }},
};

struct BackupCase {
  Damage damage;
  bool autosave;
};

class SaveBackupTest : public testing::SavesTest, public ::testing::WithParamInterface<BackupCase> {
 protected:
  SaveBackupTest() { _service.Init(); }
  LocationSaveFile Save(int generation) {
    // EXPECT is used because ASSERT works only in functions that return void.
    auto save = _service.CreateLocationSaveFile(Generation(generation, GetParam().autosave), nullptr);
    EXPECT_TRUE(save);
    return *save;
  }
};

// Save(2) moves generation 1 into the backup, and then generation 2 is spoiled. One prop proves
// the fallback; two would mean that the damage had no effect.
TEST_P(SaveBackupTest, ADamagedSaveLoadsThePreviousGeneration) {
  Save(1);
  LocationSaveFile newest = Save(2);
  GetParam().damage.spoil(newest.SaveFile());
  auto loaded = newest.GetLocationSaveData();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->InteractableObjectsSaveDatas.size(), 1u);
}

// Save(3) finds generation 2 damaged and must leave the backup at generation 1. Spoiling
// generation 3 as well makes the load show that backup: one prop. Had the damaged file been copied
// over it, there would be nothing left to load.
TEST_P(SaveBackupTest, SavingOverADamagedSaveKeepsTheLastGoodGenerationAsBackup) {
  Save(1);
  LocationSaveFile damaged = Save(2);
  GetParam().damage.spoil(damaged.SaveFile());
  LocationSaveFile newest = Save(3);
  GetParam().damage.spoil(newest.SaveFile());
  auto loaded = newest.GetLocationSaveData();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->InteractableObjectsSaveDatas.size(), 1u) << "the damaged generation 2 was never copied";
}

// Pairs each damage with a named save and an autosave: five damages give ten cases.
std::vector<BackupCase> AllCases() {
  std::vector<BackupCase> cases;
  for (const Damage& damage : kDamages)
    for (bool autosave : {false, true}) cases.push_back({damage, autosave});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Damages, SaveBackupTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<BackupCase>& info) {
                           // Each damage occurs twice, so the suffix is what keeps the names
                           // unique, as gtest requires: EmptyNamed and EmptyAutosave.
                           return std::string(info.param.damage.name) + (info.param.autosave ? "Autosave" : "Named");
                         });

using SaveBackupEdgeTest = testing::SavesTest;

TEST_F(SaveBackupEdgeTest, TheBackupIsNeverTakenForTheSaveAndAFirstSaveHasNone) {
  _service.Init();
  auto first = _service.CreateLocationSaveFile(Generation(1, false), nullptr);
  ASSERT_TRUE(first);
  // A first save replaces nothing, so there is no earlier generation to keep.
  EXPECT_FALSE(fs::exists(first->Directory() / "previous_save.bak"));
  _service.CreateLocationSaveFile(Generation(2, false), nullptr);
  auto listed = _service.GetLocationSaveFiles("beach");
  // After the second save the folder holds castle.tvsave.png and previous_save.bak, yet it must be
  // listed as one save, with the two props of the newer generation.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].SaveFile().filename(), "castle.tvsave.png");
  EXPECT_EQ(listed[0].SaveName(), "castle");
  EXPECT_EQ(listed[0].GetLocationSaveData()->InteractableObjectsSaveDatas.size(), 2u);
}

TEST_F(SaveBackupEdgeTest, WithBothGenerationsDamagedTheLoadFailsAndSaysSo) {
  _service.Init();
  _service.CreateLocationSaveFile(Generation(1, false), nullptr);
  auto newest = _service.CreateLocationSaveFile(Generation(2, false), nullptr);
  ASSERT_TRUE(newest);
  Truncate(newest->SaveFile());
  Truncate(newest->Directory() / "previous_save.bak");
  auto loaded = newest->GetLocationSaveData();
  ASSERT_FALSE(loaded);
  // The error has to name the save, so that a failed load can be told apart from others.
  EXPECT_NE(loaded.error().find("castle"), std::string::npos) << loaded.error();
}

// An import that cannot be read changes no file of any save.
struct BrokenImport {
  // make puts the broken file into the given folder and hands its path back through picked.
  const char* name;
  void (*make)(const fs::path& folder, fs::path& picked);
};

class FailedImportTest : public testing::SavesTest, public ::testing::WithParamInterface<BrokenImport> {};

TEST_P(FailedImportTest, LeavesEverySaveAsItWas) {
  _service.Init();
  // Leaves castle at generation 2 with generation 1 as its backup, plus an autosave, so an import
  // has all three kinds of file to harm.
  _service.CreateLocationSaveFile(Generation(1, false), nullptr);
  _service.CreateLocationSaveFile(Generation(2, false), nullptr);
  _service.CreateLocationSaveFile(Generation(3, true), nullptr);
  const fs::path castle = saves() / "beach" / "castle";
  // The texts are kept as well as the tree, because a file overwritten in place would leave the
  // tree unchanged.
  const std::string saveText = ReadAll(castle / "castle.tvsave.png");
  const std::string backupText = ReadAll(castle / "previous_save.bak");
  const auto before = Tree();

  // The files to import are made in a folder of their own, so they do not show up in the tree that
  // is compared.
  const fs::path outside = FreshFolder();
  fs::create_directories(outside);
  fs::path picked;
  GetParam().make(outside, picked);
  EXPECT_FALSE(_service.ImportPickedFile(picked.string())) << GetParam().name;

  EXPECT_EQ(Tree(), before) << GetParam().name;
  EXPECT_EQ(ReadAll(castle / "castle.tvsave.png"), saveText);
  EXPECT_EQ(ReadAll(castle / "previous_save.bak"), backupText);
  fs::remove_all(outside);
}

// A whole archive of a save named like the existing one, for the cases to spoil.
fs::path CastleArchive(const fs::path& folder) {
  const fs::path source = folder / "source";
  // Five props match none of the generations saved by the tests, so imported content can be told
  // from what was there before.
  Write(source / "castle.tvsave.png", ToJson(Generation(5, false)));
  const fs::path archive = folder / "castle.zip";
  EXPECT_TRUE(engine::ExportFolderToZip(source, archive));
  return archive;
}

// The picked files are all called castle, like the existing save, so an import that replaced it
// before checking the content would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Imports, FailedImportTest,
    ::testing::Values(
        BrokenImport{"TruncatedArchive",
                     [](const fs::path& folder, fs::path& picked) {
                       picked = CastleArchive(folder);
                       // A zip keeps its directory of entries at the end, so cutting off the
                       // second half removes it.
                       Truncate(picked);
                     }},
        BrokenImport{"ArchiveWithADamagedSave",
                     [](const fs::path& folder, fs::path& picked) {
                       const fs::path source = folder / "source";
                       // Here the archive itself is whole and the JSON inside stops in the middle
                       // of a member name, so the fault shows only once the save is read.
                       Write(source / "castle.tvsave.png", R"({"LocationResourceID": "beach", "Interact)");
                       picked = folder / "castle.zip";
                       EXPECT_TRUE(engine::ExportFolderToZip(source, picked));
                     }},
        BrokenImport{"NotAnArchive",
                     [](const fs::path& folder, fs::path& picked) {
                       picked = folder / "castle.zip";
                       Write(picked, "PK but nothing more");
                     }},
        BrokenImport{"TruncatedSingleSaveFile",
                     [](const fs::path& folder, fs::path& picked) {
                       picked = folder / "castle.tvsave.png";
                       // Forty characters end inside the third member's name, just after "Lo, so
                       // the JSON object is never closed.
                       Write(picked, ToJson(Generation(5, false)).substr(0, 40));
                     }}),
    [](const ::testing::TestParamInfo<BrokenImport>& info) { return std::string(info.param.name); });

// An archive that replaces a save keeps the replaced save as the new one's backup.
TEST_F(SaveBackupEdgeTest, AnImportedSaveKeepsTheOneItReplacedAsItsBackup) {
  _service.Init();
  _service.CreateLocationSaveFile(Generation(1, false), nullptr);
  const fs::path outside = FreshFolder();
  fs::create_directories(outside);
  auto imported = _service.ImportLocationSaveFileFromZip(CastleArchive(outside));
  ASSERT_TRUE(imported);
  // Spoiling the imported save forces the fallback: one prop is the replaced generation 1, while
  // five would be the import itself.
  Truncate(imported->SaveFile());
  auto loaded = imported->GetLocationSaveData();
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->InteractableObjectsSaveDatas.size(), 1u);
  fs::remove_all(outside);
}

}  // namespace
}  // namespace bonebox
