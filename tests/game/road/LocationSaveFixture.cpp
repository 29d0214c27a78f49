/*
 * Writes a small world of JSON templates and static data records, loads the catalogue from it,
 * then sets a current location and starts a registry that records what the factory makes. Records
 * point at templates by address, and a character's record points at the record of its item in
 * hand. The order matters: content is written before the catalogue loads, and the registry starts
 * last, so a test begins with nothing recorded.
 */
#include "tests/game/road/LocationSaveFixture.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"

namespace bonebox::road {

ENGINE_REGISTER_TYPE(TestHealth, "bonebox.road.TestHealth", IInteractive<IInteractable>)

namespace {

// A one-metre box on a body of its own, with the roles given.
std::string BodyEntity(const std::string& name, const std::string& body, const std::string& roles) {
  // The body text is pasted straight after the mass, so it must be empty or start with a comma:
  // the balloon's gives "mass": 1, "useGravity": false. Each "$ref" points back at an "$id": 1 is
  // the object itself, 2 its rigidbody.
  return R"({"name": ")" + name + R"(", "$id": 1, "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "mass": 1)" + body + R"(},
    {"$type": "engine.BoxCollider", "$id": 3, "size": [1, 1, 1]},
    {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "Rigidbodies": [{"$ref": 2}],
     "Interactives": [)" + roles + "]}]}";
}

std::string Entity(const std::string& name, const std::string& roles) {
  return R"({"name": ")" + name + R"(", "$id": 1, "components": [{"$type": "bonebox.InteractableObject", "Root": {"$ref": 1},
    "Interactives": [)" + roles + "]}]}";
}

std::string Record(const std::string& type, const std::string& id, const std::string& templateAddress,
                   const std::string& extra = "") {
  // The quote after the template address is closed here, so extra must bring its own leading
  // comma, as the car's , "Vehicle": true does.
  return R"({"$type": ")" + type + R"(", "ID": ")" + id + R"(", "_name": ")" + id +
         R"(", "_interactableObjectReference": ")" + templateAddress + "\"" + extra + "}";
}

constexpr const char* kConnection = R"({"name": "Connection", "$id": 1, "layer": 9, "components": [
  {"$type": "engine.LineRenderer", "$id": 2},
  {"$type": "engine.CapsuleCollider", "$id": 3, "isTrigger": true, "direction": 2, "radius": 0.05},
  {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}},
  {"$type": "bonebox.PhysicalConnection", "_lineRenderer": {"$ref": 2}, "_trigger": {"$ref": 3}}]})";

}  // namespace

LocationSaveFixture::LocationSaveFixture() {
  // The journal is static, and teardown after the destructor's own clear can still add lines, so
  // each test starts by emptying it.
  Journal().clear();
  const std::string character =
      R"({"$type": "bonebox.road.TestGrabber"}, {"$type": "bonebox.road.TestDriver"},
         {"$type": "bonebox.road.TestMindController"}, {"$type": "bonebox.road.TestHealth"})";
  _content.Write("Entities/Crate", BodyEntity("Crate", "", R"({"$type": "bonebox.road.TestGrabbable"})"));
  _content.Write("Entities/Balloon", BodyEntity("Balloon", R"(, "useGravity": false)", ""));
  _content.Write("Entities/Soldier", Entity("Soldier", character));
  _content.Write("Entities/Car", Entity("Car", R"({"$type": "bonebox.road.TestVehicle"})"));
  _content.Write("Entities/Connection", kConnection);
  _content.Write("Joints/Weld", R"({"$type": "bonebox.ConfigurableJointParameters"})");
  _content.Write("Lines/Weld", R"({"$type": "engine.Material", "shader": "unlit"})");
  _content.Write("StaticData/PhysicalConnections/Weld",
                 R"({"$type": "bonebox.PhysicalConnectionParameters", "ID": "weld", "PhysicalConnectionPrefab": "Entities/Connection",
                     "ConfigurableJointParameters": "Joints/Weld", "Material": "Lines/Weld"})");
  _content.Write("StaticData/Entities/Crate", Record("bonebox.ResourceEntity", kCrateID, "Entities/Crate"));
  _content.Write("StaticData/Entities/Balloon", Record("bonebox.ResourceEntity", kBalloonID, "Entities/Balloon"));
  _content.Write("StaticData/Entities/Car", Record("bonebox.ResourceEntity", kCarID, "Entities/Car", R"(, "Vehicle": true)"));
  _content.Write("StaticData/Entities/Soldier",
                 Record("bonebox.CharacterEntity", kSoldierID, "Entities/Soldier", R"(, "ItemInHand": "StaticData/Entities/Crate")"));
  // The player shares the soldier's template and differs only by its record ID, so it has the same
  // test roles and also carries a crate.
  _content.Write("StaticData/Entities/Player",
                 Record("bonebox.CharacterEntity", EntitiesFactory::kPlayerRecordID, "Entities/Soldier",
                        R"(, "ItemInHand": "StaticData/Entities/Crate")"));
  _content.Write("StaticData/Locations/Field",
                 R"({"$type": "bonebox.LocationEntity", "ID": "field", "LocationType": 1, "SceneAssetReference": "Scenes/Field", "SceneName": "Field"})");
  _catalogue.Load();

  _locations = _engine.CreateGameObject("Locations")->AddComponent<LocationsService>();
  // A snapshot taken without a current location comes out empty, so this is set before any test
  // can save.
  _locations->SetCurrentLocation(_catalogue.GetLocationData(kFieldID));
  _registry = std::make_unique<RuntimeLocationData>(&_factory, _locations);
  _registry->Init();
}

LocationSaveFixture::~LocationSaveFixture() {
  // Done here because members and base classes are destroyed only after this body: the inherited
  // factory still exists while the registry stops listening to it.
  _registry->Dispose();
  Journal().clear();
}

void LocationSaveFixture::Weld(InteractableObject* first, InteractableObject* second) {
  // The constructor writes a single connection kind, so the front one is the weld.
  const PhysicalConnectionParameters* weld = _catalogue.GetAllPhysicalConnectionParameters().front();
  // The offsets are half the one-metre box: the +x face of the first is joined to the -x face of
  // the second.
  InteractableObjectPhysicalConnector::Connect(ConnectPoint{first, first->Rigidbody(), nullptr, engine::Vector3(0.5f, 0, 0)},
                                               ConnectPoint{second, second->Rigidbody(), nullptr, engine::Vector3(-0.5f, 0, 0)},
                                               *weld);
}

LocationLoader* LocationSaveFixture::StartLoader() {
  auto* loader = _engine.CreateGameObject("LocationLoader")->AddComponent<LocationLoader>();
  // Must come before the step below, in which Start runs and needs these services.
  loader->Construct(&_factory, _locations, &_catalogue, &_saves, _registry.get(), &_ads, &_analytics, &_windows);
  Steps(1);  // Start
  return loader;
}

bool LocationSaveFixture::RestoreFinished(int frames) {
  // Watches the log, not the loader, so a line left by an earlier restore also counts; clear the
  // log before waiting for a second one.
  return _engine.StepUntil([this] { return testing::IndexOfLine(_log, "[LOCATION LOADER] Restored") >= 0; }, frames);
}

}  // namespace bonebox::road
