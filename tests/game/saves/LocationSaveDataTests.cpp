/*
 * Holds the JSON form of a location save to its contract: the exact text ToJson writes, the trip
 * back through ParseLocationSaveData, and what the parser refuses. A parse result is either a
 * value or an error text, so each test checks which one it got before using it. Whole saves are
 * compared by writing both to text again, with direct comparisons added where the text alone could
 * hide a loss. The limit cases build their input from the constants in saves, so they follow a
 * change of limit, while the expected messages spell the numbers out.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/saves/LocationSaveData.h"
#include "game/saves/SaveLimits.h"

namespace bonebox {
namespace {

TEST(LocationSaveDataTest, AnEmptyLocationWritesEveryMemberInOrderCompactly) {
  // SaveDataType is not set here, so the 1 in the expected text is the default of a new object.
  // The comparison is on the exact string: a reordered member, an added space or an empty list
  // left out would fail it.
  LocationSaveData data;
  data.LocationResourceID = "beach";
  EXPECT_EQ(ToJson(data),
            R"({"SaveDataType":1,"IsAutosave":false,"LocationResourceID":"beach","SaveName":"",)"
            R"("CharacterSaveDatas":[],"InteractableObjectsSaveDatas":[],"VehicleSaveData":[],)"
            R"("PhysicalConnectionsSaveData":[]})");
}

TEST(LocationSaveDataTest, EveryRecordReadsBackAsWritten) {
  LocationSaveData data;
  data.IsAutosave = true;
  data.LocationResourceID = "city";
  data.SaveName = "Tower \"2\"";
  InteractableObjectSaveData prop;
  prop.ResourceID = "crate";
  // Values such as 0.1f have no exact short decimal form, so they come back unchanged only if
  // enough digits are written; a 32-bit float can need nine.
  prop.Position = {0.1f, -3.3333333f, 1e-7f};
  prop.Rotation = {0.70710677f, 0.0f, 0.70710677f, 0.0f};
  prop.Scale = {2.0f, 2.0f, 2.0f};
  prop.Freezed = true;
  // The same prop twice gives the list indices 0 and 1, which the weld below uses as its two
  // entity IDs, and shows that equal records are not merged.
  data.InteractableObjectsSaveDatas = {prop, prop};
  CharacterSaveData character;
  character.ResourceID = "npc";
  character.GrabbedInteractableID = 1;
  character.isDead = true;
  data.CharacterSaveDatas = {character};
  bonebox::VehicleSaveData vehicle;
  vehicle.ResourceID = "jeep";
  vehicle.DriverResourceID = "npc";
  data.VehicleSaveData = {vehicle};
  PhysicalConnectionSaveData weld;
  weld.FirstEntityID = 0;
  weld.SecondEntityID = 1;
  weld.SecondEntityRigidbodyID = 3;
  weld.FirstEntityLocalOffset = {0.25f, 0.5f, 1.0f / 3.0f};
  weld.ConnectionParametersID = "rope";
  data.PhysicalConnectionsSaveData = {weld};

  auto read = ParseLocationSaveData(ToJson(data));
  // The text after << is evaluated only when the check fails, so error() is never asked of a
  // successful result. ASSERT ends the test there, which keeps the dereferences below valid.
  ASSERT_TRUE(read) << read.error();
  // Covers every member that ToJson writes, but a float rounded on writing could give the same
  // text on both sides. The comparisons of the raw values that follow close that gap.
  EXPECT_EQ(ToJson(*read), ToJson(data));
  EXPECT_EQ(read->InteractableObjectsSaveDatas[0].Position, prop.Position);  // exact 32-bit values
  EXPECT_EQ(read->InteractableObjectsSaveDatas[0].Rotation, prop.Rotation);
  EXPECT_EQ(read->PhysicalConnectionsSaveData[0].FirstEntityLocalOffset, weld.FirstEntityLocalOffset);
  EXPECT_NE(ToJson(data).find(R"("Freezed":true,"RigidbodyStates":[])"), std::string::npos);
}

TEST(LocationSaveDataTest, MissingMembersKeepTheirDefaults) {
  // Extra is a member the format does not know, with an array inside, and must be skipped without
  // an error.
  auto read = ParseLocationSaveData(R"({"LocationResourceID":"beach","Extra":[1,2]})");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->SaveDataType, 1);
  EXPECT_EQ(read->LocationResourceID, "beach");
  EXPECT_TRUE(read->CharacterSaveDatas.empty());
}

TEST(LocationSaveDataTest, BrokenTextIsAnErrorNeverACrash) {
  // The cases go from text that is no JSON, through a root of the wrong kind, to wrong kinds deep
  // inside a record. The last three are numbers out of range: 4294967296 is 2^32, which cut to 32
  // bits would become 0 and look like a valid ID, and 1e300 fits a double but not a 32-bit float.
  for (const char* text : {"", "{", "not json", "[1,2]", "\"text\"", R"({"IsAutosave":"yes"})",
                           R"({"LocationResourceID":5})", R"({"CharacterSaveDatas":{}})",
                           R"({"InteractableObjectsSaveDatas":[3]})",
                           R"({"InteractableObjectsSaveDatas":[{"Position":{"x":"far"}}]})",
                           R"({"PhysicalConnectionsSaveData":[{"FirstEntityID":1e40}]})",
                           R"({"PhysicalConnectionsSaveData":[{"SecondEntityID":4294967296}]})",
                           R"({"VehicleSaveData":[{"Scale":{"y":1e300}}]})"}) {
    auto read = ParseLocationSaveData(text);
    EXPECT_FALSE(read) << text;
    // EXPECT_FALSE lets the loop go on after a failure, so error() is read only when the parse
    // really failed.
    if (!read) {
      EXPECT_FALSE(read.error().empty());
    }
  }
}

// `count` copies of `item`, comma-separated.
std::string Repeated(const std::string& item, std::size_t count) {
  // The comma goes before each copy but the first, so no trailing comma breaks the JSON: "{}"
  // three times gives "{},{},{}", and a count of 0 gives an empty string.
  std::string out;
  out.reserve((item.size() + 1) * count);
  for (std::size_t i = 0; i < count; ++i) (out += i ? "," : "") += item;
  return out;
}

// Hostile saves are sized up before anything is built: each limit refuses one past it, with an
// error that names it, and accepts a save right at it.
TEST(LocationSaveDataTest, EachLimitRefusesOnePastItAndAcceptsASaveAtIt) {
  using namespace saves;
  // Makes kMaxSaveNesting - 1 arrays inside each other. With the limit of 16, that is 15 arrays,
  // and the root object around them makes 16 levels; the refused text wraps one more array around
  // them and reaches 17.
  const std::string deep = "[" + std::string(kMaxSaveNesting - 2, '[') + std::string(kMaxSaveNesting - 2, ']') + "]";
  // Props and vehicles count against one shared limit: 5000 of each are accepted, while 5000 and
  // 5001 are refused although neither list is too long by itself. The size case pads "{}" with
  // spaces, because the limit counts the bytes of the text and not its content.
  const struct {
    const char* limit;
    std::string atLimit, pastLimit;
    const char* error;
  } cases[] = {
      {"nesting", R"({"Extra":)" + deep + "}", R"({"Extra":[)" + deep + "]}", "nested deeper than 16 levels"},
      {"characters", R"({"CharacterSaveDatas":[)" + Repeated("{}", kMaxSavedEntities) + "]}",
       R"({"CharacterSaveDatas":[)" + Repeated("{}", kMaxSavedEntities + 1) + "]}",
       "more than 10000 characters, props and vehicles"},
      {"entities of every kind together",
       R"({"InteractableObjectsSaveDatas":[)" + Repeated("{}", kMaxSavedEntities / 2) + R"(],"VehicleSaveData":[)" +
           Repeated("{}", kMaxSavedEntities / 2) + "]}",
       R"({"InteractableObjectsSaveDatas":[)" + Repeated("{}", kMaxSavedEntities / 2) + R"(],"VehicleSaveData":[)" +
           Repeated("{}", kMaxSavedEntities / 2 + 1) + "]}",
       "more than 10000 characters, props and vehicles"},
      {"welds and ropes", R"({"PhysicalConnectionsSaveData":[)" + Repeated("{}", kMaxSavedConnections) + "]}",
       R"({"PhysicalConnectionsSaveData":[)" + Repeated("{}", kMaxSavedConnections + 1) + "]}",
       "more than 20000 welds and ropes"},
      // The root object and the array are values too.
      {"values", R"({"Extra":[)" + Repeated("0", kMaxSaveJsonValues - 2) + "]}",
       R"({"Extra":[)" + Repeated("0", kMaxSaveJsonValues - 1) + "]}", "more than 1000000 values"},
      {"size", "{}" + std::string(kMaxSaveFileBytes - 2, ' '), "{}" + std::string(kMaxSaveFileBytes - 1, ' '),
       "larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    auto accepted = ParseLocationSaveData(c.atLimit);
    EXPECT_TRUE(accepted) << accepted.error();
    auto refused = ParseLocationSaveData(c.pastLimit);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
  }
}

}  // namespace
}  // namespace bonebox
