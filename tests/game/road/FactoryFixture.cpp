/*
 * Writes a small set of JSON templates and records, loads the catalogue from them and notes the
 * factory's creation events as lines of text. Content must be written before the catalogue is
 * loaded, and the handlers are attached in the constructor so that they are in place before a test
 * creates anything. Tests compare those lines and the names of the live entities to see what was
 * made, in what order, and what was left.
 */
#include "tests/game/road/FactoryFixture.h"

#include "engine/core/GameObject.h"

namespace bonebox::road {

namespace {

// roles is pasted into the Interactives array as it is, so several roles must come already
// separated by commas.
std::string Entity(const std::string& name, const std::string& roles) {
  return R"({"name": ")" + name + R"(", "$id": 1, "components": [{"$type": "bonebox.InteractableObject", "Root": {"$ref": 1},
    "Interactives": [)" + roles + "]}]}";
}

// extra follows the last field, so it has to begin with its own comma, as in , "Vehicle": true for
// the car.
std::string Record(const std::string& type, const std::string& id, const std::string& templateAddress,
                   const std::string& extra = "") {
  return R"({"$type": ")" + type + R"(", "ID": ")" + id + R"(", "_name": ")" + id +
         R"(", "_interactableObjectReference": ")" + templateAddress + "\"" + extra + "}";
}

}  // namespace

FactoryFixture::FactoryFixture() {
  Journal().clear();
  const std::string character =
      R"({"$type": "bonebox.road.TestGrabber"}, {"$type": "bonebox.road.TestDriver"},
         {"$type": "bonebox.road.TestTarget"}, {"$type": "bonebox.road.TestMindController"})";
  _content.Write("Entities/Crate", Entity("Crate", R"({"$type": "bonebox.road.TestGrabbable"})"));
  _content.Write("Entities/Soldier", Entity("Soldier", character));
  _content.Write("Entities/Car", Entity("Car", R"({"$type": "bonebox.road.TestVehicle"})"));
  _content.Write("Entities/NoEntity", R"({"name": "NoEntity"})");

  _content.Write("StaticData/Entities/Crate", Record("bonebox.ResourceEntity", kCrateID, "Entities/Crate"));
  _content.Write("StaticData/Entities/Car", Record("bonebox.ResourceEntity", kCarID, "Entities/Car", R"(, "Vehicle": true)"));
  _content.Write("StaticData/Entities/Soldier",
                 Record("bonebox.CharacterEntity", kSoldierID, "Entities/Soldier",
                        R"(, "ItemInHand": "StaticData/Entities/Crate", "TargetTags": [2], "CanDrive": false)"));
  _content.Write("StaticData/Entities/Player",
                 Record("bonebox.CharacterEntity", EntitiesFactory::kPlayerRecordID, "Entities/Soldier",
                        R"(, "ItemInHand": "StaticData/Entities/Crate", "TargetTags": [2])"));
  _content.Write("StaticData/Entities/NoEntity", Record("bonebox.ResourceEntity", "no-entity", "Entities/NoEntity"));
  _content.Write("StaticData/Entities/Lost", Record("bonebox.ResourceEntity", "lost", "Entities/Nowhere"));
  _content.Write("StaticData/Entities/BadHand",
                 Record("bonebox.CharacterEntity", "bad-hand", "Entities/Soldier",
                        R"(, "ItemInHand": "StaticData/Entities/NoEntity")"));
  _catalogue.Load();

  // Makes one handler per event; the crate, for example, is noted as "EntityCreated crate Crate".
  auto record = [this](const char* event) {
    return [this, event](const std::string& id, InteractableObject* entity) {
      _announced.push_back(std::string(event) + " " + id + " " + entity->gameObject().name());
    };
  };
  _factory.EntityCreated.Subscribe(record("EntityCreated"));
  _factory.CharaterCreated.Subscribe(record("CharaterCreated"));
  _factory.VehicleCreated.Subscribe(record("VehicleCreated"));
}

std::vector<std::string> FactoryFixture::LiveEntities() const {
  std::vector<std::string> names;
  // The namespace is spelled out because the member of the same name would hide the free function.
  for (InteractableObject* entity : testing::LiveEntities(_engine)) names.push_back(entity->gameObject().name());
  return names;
}

}  // namespace bonebox::road
