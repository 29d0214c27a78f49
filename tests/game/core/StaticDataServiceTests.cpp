/*
 * Runs the catalogue from files to lookups: a test writes JSON records into a temporary content
 * folder, loads them through StaticDataService over an AssetStore on that folder, and checks the
 * records and lists that come back. The string builders below compose the JSON, and the fixture
 * owns the folder, the store and the service. A parameterized suite reuses the same fixture for
 * catalogues that must be refused with a CatalogueError. The files have to be written before the
 * load. The two CatalogueRecordsTest cases need no files and work on records and enumeration
 * values directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/serialization/FieldList.h"
#include "engine/serialization/TypeInfo.h"
#include "game/core/catalogue/CatalogueError.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/catalogue/SandboxLocationEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// The quote before each closing `)"` belongs to the JSON, not to the C++ literal. Entity("crate")
// gives {"$type": "bonebox.ResourceEntity", "ID": "crate", "_name": "Thing crate"}. The arguments
// go in unescaped, so they must not hold quotes or backslashes.
std::string Entity(const std::string& id, const std::string& type = "bonebox.ResourceEntity") {
  return R"({"$type": ")" + type + R"(", "ID": ")" + id + R"(", "_name": "Thing )" + id + R"("})";
}

// `type` is the stored number of a LocationType; the tests use 0 for a main menu. The default
// scene address is never written as a file here, so loading a location must not depend on its
// scene being present.
std::string Location(const std::string& id, int type, const std::string& scene = "Scenes/Boot") {
  return R"({"$type": "bonebox.LocationEntity", "ID": ")" + id + R"(", "LocationType": )" + std::to_string(type) +
         R"(, "SceneAssetReference": ")" + scene + R"("})";
}

// Scene name and location type are fixed, so missions from this builder differ only in ID and
// category.
std::string Mission(const std::string& id, int category) {
  return R"({"$type": "bonebox.MissionLocationEntity", "ID": ")" + id +
         R"(", "LocationType": 3, "SceneName": "Yard", "MissionCategory": )" + std::to_string(category) + "}";
}

// `thing` is the content address of the entity's file, such as "StaticData/Entities/Crate", and
// not the entity's ID.
std::string Salable(const std::string& id, const std::string& thing, int price = 2) {
  return R"({"$type": "bonebox.SalableEntity", "ID": ")" + id + R"(", "SalableResourceEntity": ")" + thing +
         R"(", "Price": )" + std::to_string(price) + "}";
}

class StaticDataServiceTest : public ::testing::Test {
 protected:
  // Loading is a separate step and not part of the fixture's construction, because the test body
  // has to write its files first.
  StaticDataService& Loaded() {
    _service.Load();
    return _service;
  }

  // Members are built in this order and destroyed in reverse: the folder exists before the store
  // is given its path, and it is removed only after the service and the store are gone.
  testing::TempContent _content;
  engine::AssetStore _store{_content.root()};
  StaticDataService _service{_store};
};

TEST_F(StaticDataServiceTest, LoadsEveryKindFromItsFolder) {
  _content.Write("StaticData/Entities/Crate", Entity("crate"));
  _content.Write("StaticData/Entities/Dummy", Entity("dummy", "bonebox.CharacterEntity"));
  _content.Write("StaticData/Locations/Menu", Location("menu", 0));
  _content.Write("StaticData/ShopCards/CrateUnlock", Salable("crate-unlock", "StaticData/Entities/Crate"));
  _content.Write("StaticData/ShopCards/Coins", R"({"$type": "bonebox.CurrencyEntity", "Count": 100})");
  _content.Write("StaticData/GameplayTasks/Sapper", R"({"$type": "bonebox.GameplayTask", "ID": "t1", "TaskID": 14, "MaxValue": 3})");
  _content.Write("StaticData/Skins/Player", R"({"$type": "bonebox.CharacterSkin", "ID": "skin", "SkinID": 1})");

  StaticDataService& s = Loaded();
  ASSERT_NE(s.GetEntityData("crate"), nullptr);
  // The cast shows that "$type" chose the class: a record built as a plain ResourceEntity would
  // give null here.
  EXPECT_NE(dynamic_cast<CharacterEntity*>(s.GetEntityData("dummy")), nullptr);
  EXPECT_EQ(s.GetEntityData("missing"), nullptr);
  EXPECT_EQ(s.GetAllEntitiesData().size(), 2u);
  // Pointers are compared, so both lookups must lead to the same record and not to equal copies.
  EXPECT_EQ(s.GetMainMenuLocation(), s.GetLocationData("menu"));
  // Both kinds share the shop folder; each takes only its own.
  ASSERT_EQ(s.GetAllSalableEntities().size(), 1u);
  // The shop record names its thing by address while the catalogue finds it by ID; both ways must
  // end at one object, or a status changed through one would not be seen through the other.
  EXPECT_EQ(s.GetAllSalableEntities()[0]->GetSalableResourceEntity(), s.GetEntityData("crate"));
  EXPECT_EQ(s.GetAllCurrencyEntities().size(), 1u);
  ASSERT_EQ(s.GetAllGameplayTasks().size(), 1u);
  EXPECT_EQ(s.GetAllGameplayTasks()[0]->TaskID, TaskID::Sapper);
  // No effects record was written, and the answer is then null, so a caller has to check it before
  // use.
  EXPECT_EQ(s.GetAllEffectsData(), nullptr);
}

// The list comes back by reference. Clearing it through one call empties what the next call
// returns, so a caller that wants to sort or filter for itself must copy it first.
TEST_F(StaticDataServiceTest, StoredListsAreTheCatalogueItself) {
  _content.Write("StaticData/Skins/Player", R"({"$type": "bonebox.CharacterSkin", "ID": "skin", "SkinID": 1})");
  StaticDataService& s = Loaded();
  s.GetAllCharacterSkins().clear();
  EXPECT_TRUE(s.GetAllCharacterSkins().empty());
}

// One catalogue that must not load: the files as pairs of address and JSON, and the texts that
// must each occur in the error message.
struct BadCatalogue {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> messageMentions;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCatalogue. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing fixture, which stays usable with plain
// TEST_F.
class StaticDataRejectsTest : public StaticDataServiceTest, public ::testing::WithParamInterface<BadCatalogue> {};

// Only a CatalogueError passes. A load that succeeds reaches FAIL(), and an exception of another
// type leaves the handler unused and is reported by GoogleTest as a failure.
TEST_P(StaticDataRejectsTest, FailsWithAMessageNamingTheFiles) {
  for (const auto& [address, json] : GetParam().files) _content.Write(address, json);
  try {
    _service.Load();
    FAIL() << "the catalogue loaded";
  } catch (const CatalogueError& e) {
    for (const std::string& text : GetParam().messageMentions) EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
  }
}

// The duplicate cases fix how far an ID must be unique: across subfolders and record classes
// (Entities/A and Entities/Sub/B), between plain and mission locations, and between shop records
// and the things they unlock. Rewards have numeric IDs, yet the message must show 7 in quotes. Two
// shop records may not unlock the same thing even when their own IDs, u1 and u2, differ. A record
// with no thing, or with the address of a file that is not there, is refused as well, and so is
// JSON that breaks off after "ID".
INSTANTIATE_TEST_SUITE_P(
    Catalogues, StaticDataRejectsTest,
    ::testing::Values(
        BadCatalogue{"DuplicateEntity",
                     {{"StaticData/Entities/A", Entity("same")}, {"StaticData/Entities/Sub/B", Entity("same", "bonebox.CharacterEntity")}},
                     {"StaticData/Entities/A", "StaticData/Entities/Sub/B", "same"}},
        BadCatalogue{"DuplicateLocation",
                     {{"StaticData/Locations/A", Location("loc", 1)}, {"StaticData/Locations/B", Mission("loc", 0)}},
                     {"StaticData/Locations/A", "StaticData/Locations/B"}},
        BadCatalogue{"DuplicateReward",
                     {{"StaticData/Rewards/A", R"({"$type": "bonebox.Reward", "ID": 7})"},
                      {"StaticData/Rewards/B", R"({"$type": "bonebox.Reward", "ID": 7})"}},
                     {"StaticData/Rewards/A", "StaticData/Rewards/B", "\"7\""}},
        BadCatalogue{"TwoUnlocksForOneThing",
                     {{"StaticData/Entities/Crate", Entity("crate")},
                      {"StaticData/ShopCards/A", Salable("u1", "StaticData/Entities/Crate")},
                      {"StaticData/ShopCards/B", Salable("u2", "StaticData/Entities/Crate")}},
                     {"StaticData/ShopCards/A", "StaticData/ShopCards/B"}},
        BadCatalogue{"UnlockWithoutThing",
                     {{"StaticData/ShopCards/A", R"({"$type": "bonebox.SalableEntity", "ID": "u1", "Price": 1})"}},
                     {"StaticData/ShopCards/A", "does not name"}},
        BadCatalogue{"UnlockOfAMissingFile",
                     {{"StaticData/ShopCards/A", Salable("u1", "StaticData/Entities/Gone")}},
                     {"StaticData/ShopCards/A"}},
        BadCatalogue{"UnlockIdEqualsAThingId",
                     {{"StaticData/Entities/Crate", Entity("crate")},
                      {"StaticData/ShopCards/A", Salable("crate", "StaticData/Entities/Crate")}},
                     {"StaticData/ShopCards/A", "StaticData/Entities/Crate"}},
        BadCatalogue{"BrokenFile", {{"StaticData/Entities/Broken", R"({"$type": "bonebox.ResourceEntity", "ID": )"}},
                     {"StaticData/Entities/Broken"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticDataServiceTest, LocationsAreListedByAssetNameButMainMenuByLoadOrder) {
  // Load order is the folder's path order; asset names are the file names.
  _content.Write("StaticData/Locations/A/Zeta", Location("z", 1));
  // Path order gives Zeta, Alpha, Beta, Aardvark, while name order gives Aardvark, Alpha, Beta,
  // Zeta. The folders A to D make the two orders disagree, so each check below can only pass with
  // the right one.
  _content.Write("StaticData/Locations/B/Alpha", Location("a", 1));
  _content.Write("StaticData/Locations/C/Beta", Location("menu2", 0));
  _content.Write("StaticData/Locations/D/Aardvark", Location("menu3", 0));
  StaticDataService& s = Loaded();
  auto all = s.GetAllLocationsData();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->ID(), "menu3");
  EXPECT_EQ(all[1]->ID(), "a");
  EXPECT_EQ(all[2]->ID(), "menu2");
  EXPECT_EQ(all[3]->ID(), "z");
  // Two locations have type 0. Beta in folder C loads before Aardvark in folder D, so menu2 is the
  // main menu, although the list by type, sorted by name, starts with menu3.
  EXPECT_EQ(s.GetMainMenuLocation()->ID(), "menu2");
  EXPECT_EQ(s.GetAllLocationsDataByType(LocationType::MainMenu).front()->ID(), "menu3");
}

// Category 1 holds m1, m3 and m4, with m2 of category 0 placed between them. Taking simply the
// next location after m1 would give m2, so the search has to skip other categories.
TEST_F(StaticDataServiceTest, NextMissionStaysInItsCategory) {
  _content.Write("StaticData/Locations/M1", Mission("m1", 1));
  _content.Write("StaticData/Locations/M2", Mission("m2", 0));
  _content.Write("StaticData/Locations/M3", Mission("m3", 1));
  _content.Write("StaticData/Locations/M4", Mission("m4", 1));
  StaticDataService& s = Loaded();
  // Lookups return the base location type; the cast gives null for an unknown ID or a location
  // that is not a mission.
  auto mission = [&](const char* id) { return dynamic_cast<MissionLocationEntity*>(s.GetLocationData(id)); };
  EXPECT_EQ(s.GetNextMission(mission("m1")), mission("m3"));
  EXPECT_EQ(s.GetNextMission(mission("m3")), mission("m4"));
  EXPECT_EQ(s.GetNextMission(mission("m4")), mission("m4"));  // the last reloads itself
  EXPECT_EQ(s.GetNextMission(mission("m2")), mission("m2"));  // alone in its category
  // The name joins a word for the category, "Guns" for 1, with the scene name "Yard" that the
  // builder always writes.
  EXPECT_EQ(mission("m1")->MissionName(), "Guns_Yard");
}

TEST(CatalogueRecordsTest, SalableStateRules) {
  SalableEntity salable;
  EXPECT_TRUE(salable.Purchased());  // price 0 is bought before any step
  salable.Price = 2;
  int raised = 0;
  salable.StateChanged.Subscribe([&] { ++raised; });
  salable.SetCurentState(1);
  salable.SetCurentState(1);  // the same value still announces itself
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(salable.Purchased());
  // The state has reached the price, 2 of 2, and that alone makes the record purchased; no
  // separate flag is set here.
  salable.SetCurentState(2);
  EXPECT_TRUE(salable.Purchased());
}

TEST(CatalogueRecordsTest, EnumerationNamesAndOutOfRangeValues) {
  EXPECT_EQ(NameOf(TaskID::IRememberEverything), "IRememberEverything");
  EXPECT_EQ(NameOf(SkinID::BonnieTheBunny), "BonnieTheBunny");
  EXPECT_EQ(NameOf(EntityType::Creatures), "Creatures");
  // No enumerator has the value 9, so the name falls back to the number as text.
  EXPECT_EQ(NameOf(static_cast<EntityStatus>(9)), "9");
  EXPECT_EQ(NameOf(PlayerCurrencyType::Offer), "Offer");
  // Content files store the currency as a number, so changing this value would change the meaning
  // of existing records; the next test writes 3.
  EXPECT_EQ(static_cast<int>(PlayerCurrencyType::Offer), 3);
}

TEST_F(StaticDataServiceTest, ARecordPaidWithOffersAndASceneMarkedAsASandboxLoad) {
  // The crate has to be present, since a shop record whose thing has no file makes the whole load
  // fail.
  _content.Write("StaticData/Entities/Crate", Entity("crate"));
  _content.Write("StaticData/ShopCards/Offer",
                 R"({"$type": "bonebox.SalableEntity", "ID": "offer", "SalableResourceEntity": "StaticData/Entities/Crate",
                     "CurrencyType": 3, "Price": 1})");
  StaticDataService& s = Loaded();
  ASSERT_EQ(s.GetAllSalableEntities().size(), 1u);
  EXPECT_EQ(s.GetAllSalableEntities().front()->CurrencyType, PlayerCurrencyType::Offer);

  // The marker is a component that scene files can name.
  const engine::TypeInfo* marker = engine::TypeRegistry::Instance().FindByName("bonebox.SandboxLocationEntity");
  // A fatal check, because the lines below dereference the pointer.
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->type, std::type_index(typeid(SandboxLocationEntity)));
  EXPECT_TRUE(marker->upcasts.count(std::type_index(typeid(engine::Component))));
  // The count is compared with that of Component itself and not with a fixed number, so a new
  // field in the base class does not break this test.
  EXPECT_TRUE(marker->fields.size() == engine::RecordInfo<engine::Component>().fields.size()) << "no fields of its own";
}

}  // namespace
}  // namespace bonebox
