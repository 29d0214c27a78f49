// Plain location records in a data folder of the test's own: written and read back, replaced,
// refused for names that would leave the folder, and left alone when damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/saves/importer/LocationDataManager.h"
#include "tests/game/saves/SavesFixture.h"

namespace bonebox {
namespace {

// Adds a record manager over a `records` folder inside the test's data folder. The fixture does
// not create that folder, and tests that save do not either.
class LocationDataManagerTest : public testing::SavesTest {
 protected:
  static LocationDescriptor Descriptor(const std::string& name, std::vector<InteractiveObjectData> places = {}) {
    LocationDescriptor descriptor;
    descriptor.Name = name;
    descriptor.LocationData.InteractiveObjectPlaces = std::move(places);
    return descriptor;
  }
  // Reads in binary so that comparisons with the expected text are byte for byte.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The base class is built first, so `_data` already has its path here, and `_manager` must stay
  // declared after `_records`.
  std::filesystem::path _records = _data / "records";
  LocationDataManager _manager{_records};
};

TEST_F(LocationDataManagerTest, ARecordIsWrittenAsCompactJsonUnderItsNameAndReadBack) {
  // glm::quat takes w first, while the record writes x, y, z, w. The second rotation, given as
  // (0.5, 0.5, -0.5, 0.5), therefore appears as x 0.5, y -0.5, z 0.5, w 0.5.
  const LocationDescriptor descriptor =
      Descriptor("Harbour", {{3, {1.5f, 0.0f, -2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
                             {-7, {0.25f, 4.0f, 8.0f}, glm::quat(0.5f, 0.5f, -0.5f, 0.5f)}});
  ASSERT_TRUE(_manager.SaveLocationData(descriptor));
  // Pins the exact bytes: no spaces, a fixed field order, and whole floats keeping their ".0". The
  // name appears only in the file name.
  EXPECT_EQ(Read(_records / "Harbour.json"),
            R"({"InteractiveObjectPlaces":[{"ResourceID":3,"Position":{"x":1.5,"y":0.0,"z":-2.0},)"
            R"("Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}},{"ResourceID":-7,"Position":{"x":0.25,"y":4.0,"z":8.0},)"
            R"("Rotation":{"x":0.5,"y":-0.5,"z":0.5,"w":0.5}}]})");
  // The descriptor passed for loading has no places, so its name alone picks the record. All the
  // numbers used are exact binary fractions, which allows the plain equality checks.
  const std::optional<LocationData> loaded = _manager.LoadLocationData(Descriptor("Harbour"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->InteractiveObjectPlaces.size(), 2u);
  EXPECT_EQ(loaded->InteractiveObjectPlaces[1].ResourceID, -7);
  EXPECT_EQ(loaded->InteractiveObjectPlaces[1].Position, glm::vec3(0.25f, 4.0f, 8.0f));
  EXPECT_EQ(loaded->InteractiveObjectPlaces[1].Rotation, glm::quat(0.5f, 0.5f, -0.5f, 0.5f));
}

TEST_F(LocationDataManagerTest, ASecondSaveReplacesTheRecordAndAnUnsavedLocationHasNone) {
  // Two places are saved and then one. Reading back a single place with ID 5 shows that the second
  // save replaces the list and does not add to it.
  ASSERT_TRUE(_manager.SaveLocationData(Descriptor("Yard", {{1, {}, {}}, {2, {}, {}}})));
  ASSERT_TRUE(_manager.SaveLocationData(Descriptor("Yard", {{5, {}, {}}})));
  const std::optional<LocationData> loaded = _manager.LoadLocationData(Descriptor("Yard"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->InteractiveObjectPlaces.size(), 1u);
  EXPECT_EQ(loaded->InteractiveObjectPlaces[0].ResourceID, 5);
  // The whole tree is compared, so a leftover temporary file would fail the test too.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"records", "records/Yard.json"}));
  EXPECT_FALSE(_manager.LoadLocationData(Descriptor("Nowhere")));
}

TEST_F(LocationDataManagerTest, NamesThatWouldLeaveTheFolderWriteAndReadNothing) {
  // The name "../outside" with ".json" added would land on this file, so its unchanged text shows
  // that nothing was written through that name.
  WriteText(_data / "outside.json", "{}");
  std::filesystem::create_directories(_records);
  // "Linked" is a harmless name by itself; here the record's file is a link that leads out of the
  // folder.
  std::filesystem::create_symlink(_data / "outside.json", _records / "Linked.json");
  // The length 3 keeps the zero byte inside the name; without it the string would end after "a".
  const std::vector<std::string> names = {"../outside", "sub/inner", "", ".", "..", "/tmp/x", std::string("a\0b", 3),
                                         "Linked"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(_manager.SaveLocationData(Descriptor(name, {{1, {}, {}}})));
    EXPECT_FALSE(_manager.LoadLocationData(Descriptor(name)));
  }
  EXPECT_EQ(Read(_data / "outside.json"), "{}");
  EXPECT_TRUE(std::filesystem::is_symlink(_records / "Linked.json"));
  // An empty directory iterator is the end iterator, so this counts entries: the link alone in
  // `records`, then outside.json and `records` in the data folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_records), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_data), {}), 2);
}

TEST_F(LocationDataManagerTest, ADamagedOrOversizedRecordReadsAsNoneAndIsLeftAsItIs) {
  // Each text fails at a different point: syntax, the root's type, the list's type, a word as ID,
  // an ID beyond 32 bits, a missing z, a missing rotation, deep nesting, and a size one byte over
  // the cap.
  const std::vector<std::string> damaged = {
      "not json at all",
      "[1, 2]",
      R"({"InteractiveObjectPlaces": 5})",
      R"({"InteractiveObjectPlaces": [{"ResourceID": "three", "Position": {"x":0,"y":0,"z":0}, "Rotation": {"x":0,"y":0,"z":0,"w":1}}]})",
      R"({"InteractiveObjectPlaces": [{"ResourceID": 99999999999, "Position": {"x":0,"y":0,"z":0}, "Rotation": {"x":0,"y":0,"z":0,"w":1}}]})",
      R"({"InteractiveObjectPlaces": [{"ResourceID": 1, "Position": {"x":0,"y":0}, "Rotation": {"x":0,"y":0,"z":0,"w":1}}]})",
      R"({"InteractiveObjectPlaces": [{"ResourceID": 1, "Position": {"x":0,"y":0,"z":0}}]})",
      R"({"InteractiveObjectPlaces": [[[[[[[[[[[[1]]]]]]]]]]]]})",
      std::string(LocationDataManager::kMaxRecordBytes + 1, ' '),
  };
  for (const std::string& text : damaged) {
    // Cut to 60 characters so that the oversized text does not flood a failure message.
    SCOPED_TRACE(text.substr(0, 60));
    WriteText(_records / "Broken.json", text);
    EXPECT_FALSE(_manager.LoadLocationData(Descriptor("Broken")));
    // Loading must neither repair nor delete a record it cannot read.
    EXPECT_EQ(Read(_records / "Broken.json"), text);
  }
}

TEST_F(LocationDataManagerTest, ARecordOverThePlaceCapIsNotWritten) {
  ASSERT_TRUE(_manager.SaveLocationData(Descriptor("Crowd", {{1, {}, {}}})));
  // One more than the cap is the smallest count refused. The record saved before must survive, so
  // the refusal may not touch the old file.
  std::vector<InteractiveObjectData> many(LocationDataManager::kMaxPlaces + 1);
  EXPECT_FALSE(_manager.SaveLocationData(Descriptor("Crowd", many)));
  const std::optional<LocationData> kept = _manager.LoadLocationData(Descriptor("Crowd"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->InteractiveObjectPlaces.size(), 1u);
}

}  // namespace
}  // namespace bonebox
