/*
 * Builds a complete small sandbox from JSON text held in the test's own content, with no shipped
 * assets. The constructor writes templates and catalogue records, loads the catalogue, makes the
 * floor, player and character, binds the services and then instantiates the rig through the
 * container. That order matters: records must exist before the catalogue loads, and services must
 * be bound before the rig asks for them. Place later adds single entities by the same route of
 * writing a template, loading it from the store and instantiating it.
 */
#include "tests/game/sandbox/SandboxFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/IAssetProvider.h"

namespace bonebox::sandboxtests {

// The quoted names are what "$type" refers to in the role strings passed to BoxEntity and Place.
// Renaming one here means changing those strings too. The last argument is the interface through
// which an entity's "Interactives" list holds the role.
ENGINE_REGISTER_TYPE(TestMind, "bonebox.sandboxtests.TestMind", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestUnbreakable, "bonebox.sandboxtests.TestUnbreakable", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestCar, "bonebox.sandboxtests.TestCar", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestHolder, "bonebox.sandboxtests.TestHolder", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestHoldable, "bonebox.sandboxtests.TestHoldable", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestWalker, "bonebox.sandboxtests.TestWalker", IInteractive<IInteractable>)

namespace {

// A one-metre box on a kinematic body, with its mesh under "Visual" and its stored bounds.
std::string BoxEntity(const std::string& name, const std::string& roles) {
  // A "$ref" points at the object with the same "$id" in this template, including ones that come
  // later, such as 10 and 11 under "children". The roles are pasted as they are between the
  // brackets of "Interactives", so they must be JSON objects separated by commas; an empty string
  // gives an empty list. The stored extents of 0.5 are half the collider's size of 1 and have to
  // change with it.
  return R"({"name": ")" + name + R"(", "$id": 1, "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "mass": 1, "isKinematic": true, "useGravity": false},
    {"$type": "engine.BoxCollider", "$id": 3, "size": [1, 1, 1]},
    {"$type": "bonebox.CollidersContainer", "$id": 4, "_transformToFindColliders": {"$ref": 1},
     "_collidersInContainer": [{"$ref": 3}], "_bounds": {"center": [0, 0, 0], "extents": [0.5, 0.5, 0.5]}},
    {"$type": "bonebox.MeshRenderersContainer", "$id": 5, "_renderersRoot": {"$ref": 10}, "_renderers": [{"$ref": 11}]},
    {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
     "CollidersContainers": [{"$ref": 4}], "MeshRenderersContainers": [{"$ref": 5}], "Rigidbodies": [{"$ref": 2}],
     "Interactives": [)" + roles + R"(]}],
    "children": [{"name": "Visual", "$id": 10, "children": [{"name": "Mesh", "scale": [1, 1, 1], "components": [
      {"$type": "engine.MeshFilter", "primitive": 1}, {"$type": "engine.MeshRenderer", "$id": 11}]}]}]})";
}

std::string Record(const std::string& type, const std::string& id, const std::string& name, const std::string& extra = "",
                   const std::string& entity = "Entities/Box") {
  // The extra text follows the last value directly, so it must begin with a comma of its own, as
  // in the cart's ', "Vehicle": true'. Left empty, the record closes after the entity reference.
  return R"({"$type": ")" + type + R"(", "ID": ")" + id + R"(", "_name": ")" + name +
         R"(", "_interactableObjectReference": ")" + entity + "\"" + extra + "}";
}

// The order of "_sandboxTools" matters, because asking for the base tool type returns the first
// entry, here the spawner. The welder's two masks split the layers: 512 is bit 9, the layer of the
// connection template, and -517 is all bits except 2 and 9. The aim for points therefore passes
// through connections, while the other mask finds nothing else. The offset (0, 2, -3) is what the
// mode tests add to the character's position.
constexpr const char* kRig = R"({"name": "SandboxRig", "components": [
  {"$type": "bonebox.SandboxPlayerStandIn", "$id": 2, "_cameraRoot": {"$ref": 10}},
  {"$type": "bonebox.SpawnerTool", "$id": 3, "_sandboxPlayer": {"$ref": 2}, "_viewRoot": {"$ref": 20},
   "_spawnMaterial": "Sandbox/Spawn", "_blockedMaterial": "Sandbox/Blocked"},
  {"$type": "bonebox.DestroyerTool", "$id": 4, "_sandboxPlayer": {"$ref": 2}, "_destroyPoint": {"$ref": 21}},
  {"$type": "bonebox.EntitiesWelder", "$id": 5, "_sandboxPlayer": {"$ref": 2}, "_maxDistance": 50,
   "_beam": "StaticData/PhysicalConnections/Weld", "_rope": "StaticData/PhysicalConnections/Rope",
   "_layerMask": -517, "_connectionLayerMask": 512},
  {"$type": "bonebox.Sandbox", "_sandboxCamera": {"$ref": 11}, "_sandboxPlayer": {"$ref": 2},
   "_sandboxTools": [{"$ref": 3}, {"$ref": 4}, {"$ref": 5}], "_activatePositionOffset": [0, 2, -3]}],
  "children": [
    {"name": "SandboxCamera", "$id": 10, "components": [{"$type": "bonebox.InteractableObject", "$id": 11, "Root": {"$ref": 10}}]},
    {"name": "SpawnMarker", "$id": 20}, {"name": "DeletePoint", "$id": 21}]})";

// Layer 9 has to match the welder's "_connectionLayerMask" of 512. The thin trigger capsule gives
// the aim something to hit along the drawn line without pushing bodies, and both it and the line
// are handed to the connection component.
constexpr const char* kConnection = R"({"name": "Connection", "$id": 1, "layer": 9, "components": [
  {"$type": "engine.LineRenderer", "$id": 2},
  {"$type": "engine.CapsuleCollider", "$id": 3, "isTrigger": true, "direction": 2, "radius": 0.05},
  {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}},
  {"$type": "bonebox.PhysicalConnection", "_lineRenderer": {"$ref": 2}, "_trigger": {"$ref": 3}}]})";

}  // namespace

SandboxFixture::SandboxFixture() {
  _content.Write("Entities/Box", BoxEntity("Box", ""));
  _content.Write("Sandbox/Connection", kConnection);
  _content.Write("Sandbox/Line", R"({"$type": "engine.Material", "shader": "unlit"})");
  _content.Write("Sandbox/Spawn", R"({"$type": "engine.Material", "shader": "unlit"})");
  _content.Write("Sandbox/Blocked", R"({"$type": "engine.Material", "shader": "unlit"})");
  _content.Write("Joints/Weld", R"({"$type": "bonebox.ConfigurableJointParameters"})");
  // With a break force of 0 the joint gives way under the slightest load. The rope record below
  // uses it, so tests can watch a connection break without building up a force.
  _content.Write("Joints/Fragile", R"({"$type": "bonebox.ConfigurableJointParameters", "_breakForce": 0})");
  // The part both connection records share. They differ in their ID and in the joint parameters
  // they name.
  const std::string connection = R"("PhysicalConnectionPrefab": "Sandbox/Connection", "Material": "Sandbox/Line")";
  _content.Write("StaticData/PhysicalConnections/Weld", R"({"$type": "bonebox.PhysicalConnectionParameters", "ID": "weld", )" +
                                                            connection + R"(, "ConfigurableJointParameters": "Joints/Weld"})");
  _content.Write("StaticData/PhysicalConnections/Rope", R"({"$type": "bonebox.PhysicalConnectionParameters", "ID": "rope", )" +
                                                            connection + R"(, "ConfigurableJointParameters": "Joints/Fragile"})");
  // Most of these records point at the same box template, so they differ to the tools by ID, kind
  // and flags rather than by shape. The sokoban and zombie IDs come from SpawnerTool itself, which
  // keeps the records in step with the tool.
  _content.Write("StaticData/Entities/Box", Record("bonebox.ResourceEntity", kBoxID, "Box"));
  _content.Write("StaticData/Entities/Sokoban", Record("bonebox.ResourceEntity", SpawnerTool::kSokobanRecordID, "Sokoban box"));
  _content.Write("StaticData/Entities/Cart", Record("bonebox.ResourceEntity", kCartID, "Cart", R"(, "Vehicle": true)"));
  _content.Write("StaticData/Entities/Zombie", Record("bonebox.CharacterEntity", SpawnerTool::kZombieRecordID, "Zombie"));
  _content.Write("StaticData/Entities/House",
                 Record("bonebox.ResourceEntity", kHouseID, "House", R"(, "_entityType": 4, "_placingOffset": [0, 0.5, 0])"));
  _content.Write("StaticData/Entities/Locked", Record("bonebox.ResourceEntity", kLockedID, "Locked", R"(, "_entityStatus": 1)"));
  _content.Write("Entities/Holdable", BoxEntity("Holdable", R"({"$type": "bonebox.sandboxtests.TestHoldable"})"));
  _content.Write("StaticData/Entities/Holdable", Record("bonebox.ResourceEntity", kHoldableID, "Holdable", "", "Entities/Holdable"));
  _content.Write("Rig", kRig);
  // Everything the catalogue should know has to be written above this line. Templates that Place
  // writes later are entities without a catalogue record.
  _catalogue.Load();

  engine::GameObject* floor = _engine.CreateGameObject("Floor");
  // The floor is 1 thick and centred at -0.5, so its top lies at height 0 and a one-metre box
  // placed at y 0.5 rests exactly on it.
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));

  _player = _engine.CreateGameObject("Player")->AddComponent<Player>();
  _character = Place("Character", engine::Vector3(0, 0.5f, 0), R"({"$type": "bonebox.sandboxtests.TestWalker"}, {"$type": "bonebox.sandboxtests.TestHolder"})");
  _player->BindInteractable(_character);

  // The container receives pointers to objects the fixture or the engine keeps, so tests can read
  // the recorders directly after the tools have used them.
  _container.Bind<IPlayer>().FromInstance(static_cast<IPlayer*>(_player));
  _container.Bind<EntitiesFactory>().FromInstance(&_factory);
  _container.Bind<IAssetProvider>().FromInstance(static_cast<IAssetProvider*>(&_assets));
  _container.Bind<IAnalyticsService>().FromInstance(static_cast<IAnalyticsService*>(&_analytics));
  _container.Bind<IGameplayTasksService>().FromInstance(static_cast<IGameplayTasksService*>(&_tasks));
  std::string error;
  engine::Template* rig = _store.Load<engine::Template>("Rig", &error);
  EXPECT_NE(rig, nullptr) << error;
  engine::InstantiateOptions options;
  options.container = &_container;
  engine::GameObject* object = engine::Instantiate(*rig, options);
  // Nothing above binds Sandbox, so it becomes available only through instantiating the rig.
  // Resolving it earlier would find nothing.
  _sandbox = _container.Resolve<Sandbox>();
  _spawner = object->GetComponent<SpawnerTool>();
  _destroyer = object->GetComponent<DestroyerTool>();
  _welder = object->GetComponent<EntitiesWelder>();
  // This is the root transform of the camera entity, the one Look moves and the one the rig names
  // as the player's camera root.
  _camera = _sandbox->SandboxCamera()->Root();
  Frames(1);
}

SandboxFixture::~SandboxFixture() = default;

// The name decides the content path, so entities that need different roles need different names.
// "Box" and "Holdable" are already taken by the constructor. Unlike the rig, the entity is
// instantiated without a container.
InteractableObject* SandboxFixture::Place(const std::string& name, const engine::Vector3& at, const std::string& roles) {
  _content.Write("Entities/" + name, BoxEntity(name, roles));
  std::string error;
  engine::Template* source = _store.Load<engine::Template>("Entities/" + name, &error);
  EXPECT_NE(source, nullptr) << error;
  engine::InstantiateOptions options;
  options.position = at;
  engine::GameObject* object = engine::Instantiate(*source, options);
  return object->GetComponent<InteractableObject>();
}

void SandboxFixture::Look(const engine::Vector3& from, const engine::Vector3& to) {
  _camera->SetPosition(from);
  // Only the direction matters, not the distance, but the two points must differ, since equal
  // points give no direction to look in.
  _camera->SetRotation(engine::math::LookRotation(to - from));
}

std::vector<std::string> SandboxFixture::LiveNames() const {
  std::vector<std::string> names;
  for (InteractableObject* entity : testing::LiveEntities(_engine)) names.push_back(entity->gameObject().name());
  return names;
}

}  // namespace bonebox::sandboxtests
