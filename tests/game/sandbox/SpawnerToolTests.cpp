// Placing the spawner's preview and creating the chosen record through the factory.
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "engine/math/Euler.h"
#include "engine/serialization/Template.h"
#include "game/sandbox/tools/EntityPreview.h"
#include "game/sandbox/tools/SpawnPlacement.h"
#include "tests/game/sandbox/SandboxFixture.h"

namespace bonebox::sandboxtests {
namespace {

struct Rounding {
  float value;
  float rounded;
};

TEST(SpawnPlacementTest, BuildingCoordinatesRoundHalvesToEven) {
  for (const Rounding& c : {Rounding{0.5f, 0}, Rounding{1.5f, 2}, Rounding{2.5f, 2}, Rounding{3.5f, 4}, Rounding{-0.5f, 0},
                            Rounding{-2.5f, -2}, Rounding{2.4999f, 2}, Rounding{-1.7f, -2}}) {
    const float rounded = RoundHalfToEven(c.value);
    EXPECT_EQ(rounded, c.rounded) << c.value;
    EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0f) << c.value << " rounds to minus zero";
  }
}

TEST(SpawnPlacementTest, ABuildingStopsAtHalfItsCentreAndSnapsWithItsOffset) {
  // Bounds centre (0, 1, 0), a hit 10 along +Z from (0.3, 2.5, 0).
  const engine::Vector3 at = PreviewPosition({0.3f, 2.5f, 0}, {0, 0, 1}, {0, 1, 0}, 10, true);
  EXPECT_NEAR(at.x, 0.3f, 1e-5f);
  EXPECT_NEAR(at.y, 2.0f, 1e-5f);
  EXPECT_NEAR(at.z, 10.0f, 1e-5f);
  const engine::Vector3 snapped = SnapBuildingPosition(at, {0, 0.5f, 0});
  EXPECT_EQ(snapped, engine::Vector3(0, 2.5f, 10));
  EXPECT_EQ(PreviewPosition({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10, false), engine::Vector3(0, -1, 10));
}

// Regression: the copied renderer's rotation was the Euler triple turned as a direction, and its
// scale a vector brought into the root's space, both wrong under a turned or scaled root.
TEST(SpawnPlacementTest, APartKeepsItsWorldPoseUnderATurnedAndScaledRoot) {
  engine::Engine engine;
  engine::GameObject* root = engine.CreateGameObject("Root");
  root->transform().SetPosition({1, 2, 3});
  root->transform().SetEulerAngles({0, 90, 0});
  root->transform().SetLocalScale({2, 4, 1});
  engine::GameObject* part = engine.CreateGameObject("Part");
  part->transform().SetPosition({1, 2, 5});
  part->transform().SetEulerAngles({30, 45, 10});
  part->transform().SetLocalScale({1, 2, 3});

  const LocalPose pose = LocalPoseUnder(root->transform(), part->transform());
  engine::GameObject* copy = engine.CreateGameObject("Copy", &root->transform());
  copy->transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
  copy->transform().SetLocalScale(pose.scale);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(copy->transform().position()[axis], part->transform().position()[axis], 1e-4f);
    EXPECT_NEAR(pose.scale[axis], part->transform().lossyScale()[axis] / root->transform().lossyScale()[axis], 1e-5f);
  }
  EXPECT_GT(std::abs(glm::dot(copy->transform().rotation(), part->transform().rotation())), 0.9999f);
}

struct Clearing {
  const char* what;
  engine::Vector3 boxCentre;
  engine::Vector3 level;
  float distance;
};

TEST(SpawnPlacementTest, ABoxIsCarriedJustPastAnObstacleAlongTheLevelDirection) {
  // A one-metre obstacle at the origin and a box of half size 0.5, with 0.1 to spare.
  const engine::Bounds obstacle{engine::Vector3(0, 0.5f, 0), engine::Vector3(0.5f)};
  for (const Clearing& c : {Clearing{"along +z from the middle", {0, 0.5f, 0}, {0, -0.4f, 0.9f}, 1.1f},
                            Clearing{"along -x from near the far side", {-0.6f, 0.5f, 0}, {-2, 0, 0}, 0.5f},
                            Clearing{"already apart", {3, 0.5f, 0}, {1, 0, 0}, 0},
                            Clearing{"looking straight down", {0, 0.5f, 0}, {0, -1, 0}, 0}}) {
    const engine::Bounds box{c.boxCentre, engine::Vector3(0.5f)};
    EXPECT_NEAR(ClearingDistance(box, obstacle, c.level, 0.1f), c.distance, 1e-4f) << c.what;
  }
  // A box two long and one wide, a quarter turn about y, spans two along x.
  const engine::Vector3 turned = TurnedExtents({0.5f, 0.5f, 1}, engine::EulerToQuaternion({0, 90, 0}));
  EXPECT_NEAR(turned.x, 1, 1e-4f);
  EXPECT_NEAR(turned.z, 0.5f, 1e-4f);
}

using SpawnerToolTest = SandboxFixture;

// Regression: a template whose colliders container gathers its colliders only once placed (as
// the vehicles' do) gave the preview a box of no size, so a car was placed by its centre alone
// and came down on whoever stood next to that point.
TEST_F(SpawnerToolTest, ATemplateWithoutListedCollidersIsMeasuredByItsColliders) {
  _content.Write("Entities/Gathering", R"({"name": "Gathering", "$id": 1, "components": [
    {"$type": "bonebox.CollidersContainer", "$id": 4, "_transformToFindColliders": {"$ref": 1}},
    {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "CollidersContainers": [{"$ref": 4}]}],
    "children": [{"name": "Body", "position": [0, 0.75, 0], "components": [
      {"$type": "engine.BoxCollider", "size": [2, 1.5, 4]}]}]})");
  std::string error;
  engine::Template* source = _store.Load<engine::Template>("Entities/Gathering", &error);
  ASSERT_NE(source, nullptr) << error;
  const std::optional<engine::Bounds> bounds = EntityPreviewBounds(*source->root().GetComponent<InteractableObject>());
  ASSERT_TRUE(bounds.has_value());
  EXPECT_NEAR(bounds->center.y, 0.75f, 1e-4f);
  EXPECT_NEAR(bounds->extents.x, 1, 1e-4f);
  EXPECT_NEAR(bounds->extents.z, 2, 1e-4f);
}

ResourceEntity& RecordOf(IStaticDataService& catalogue, const std::string& id) { return *catalogue.GetEntityData(id); }

TEST_F(SpawnerToolTest, ThePreviewCopiesTheMeshesAndStandsWhereTheBoxStops) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kBoxID)));
  ASSERT_NE(_spawner->EntityView(), nullptr);
  EXPECT_NE(testing::FindChild(*_spawner->EntityView(), "Mesh"), nullptr);
  EXPECT_EQ(_spawner->EntityBounds().extents, engine::Vector3(0.5f));

  Look({10, 5, 10}, {10, 0, 10});  // straight down at the floor
  Frames();
  const engine::Vector3 at = _spawner->EntityView()->transform().position();
  EXPECT_NEAR(at.y, 0.5f, 0.01f);  // the box rests on the floor
  EXPECT_NEAR(at.x, 10, 0.01f);
}

TEST_F(SpawnerToolTest, ABuildingSnapsToTheGridWithItsPlacingOffset) {
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kHouseID)));
  Look({10.3f, 5, 10.6f}, {10.3f, 0, 10.6f});
  Frames();
  // The cast box is half the building's: it stops 0.25 above the floor, at (10.3, 0.25, 10.6).
  const engine::Vector3 at = _spawner->EntityView()->transform().position();
  EXPECT_NEAR(at.x, 10, 1e-4f);
  EXPECT_NEAR(at.y, 0.5f, 1e-4f);
  EXPECT_NEAR(at.z, 11, 1e-4f);
}

// Regression: a cast that hit nothing left the preview at the camera (and the marker at the
// origin), so a spawn created the entity inside the camera.
TEST_F(SpawnerToolTest, ACastThatHitsNothingPlacesThePreviewAtTheFarEndOfTheView) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kBoxID)));
  Look({0, 5, 0}, {0, 10, 0});  // at the sky
  Frames();
  const engine::Vector3 at = _spawner->EntityView()->transform().position();
  EXPECT_NEAR(at.y, 5 + SandboxTool::kReach, 0.01f);
  InteractableObject* spawned = Await(_spawner->SpawnOnPlace());
  ASSERT_NE(spawned, nullptr);
  EXPECT_GT(glm::distance(spawned->Root()->position(), _camera->position()), 50.0f);
}

struct Routing {
  const char* id;
  const char* announced;  // the factory's event
  std::vector<TaskID> tasks;
};

TEST_F(SpawnerToolTest, EachRecordIsCreatedByItsKindAndReported) {
  for (const Routing& c : {Routing{kBoxID, "EntityCreated", {}}, Routing{kCartID, "VehicleCreated", {}},
                           Routing{SpawnerTool::kZombieRecordID, "CharaterCreated", {TaskID::ZombieInvasion}},
                           Routing{SpawnerTool::kSokobanRecordID, "EntityCreated", {TaskID::Sokoban}}}) {
    std::vector<std::string> announced;
    auto record = [&announced](const char* event) {
      return [&announced, event](const std::string&, InteractableObject*) { announced.push_back(event); };
    };
    const auto a = _factory.EntityCreated.Subscribe(record("EntityCreated"));
    const auto b = _factory.CharaterCreated.Subscribe(record("CharaterCreated"));
    const auto v = _factory.VehicleCreated.Subscribe(record("VehicleCreated"));
    _tasks.increased.clear();
    _analytics.spawned.clear();

    _sandbox->ActivateSandboxTool(_spawner);
    ResourceEntity& chosen = RecordOf(_catalogue, c.id);
    Await(_spawner->SetSpawningResource(&chosen));
    Look({0, 5, 20}, {0, 0, 20});
    Frames();
    EXPECT_NE(Await(_spawner->SpawnOnPlace()), nullptr) << c.id;
    EXPECT_EQ(announced, std::vector<std::string>{c.announced}) << c.id;
    EXPECT_EQ(_analytics.spawned, std::vector<std::string>{chosen.ResourceName()}) << c.id;
    EXPECT_EQ(_tasks.increased, c.tasks) << c.id;
    _factory.EntityCreated.Unsubscribe(a);
    _factory.CharaterCreated.Unsubscribe(b);
    _factory.VehicleCreated.Unsubscribe(v);
  }
}

TEST_F(SpawnerToolTest, ALockedRecordIsPreviewedButNeverSpawnedAndDeactivatingDropsThePreview) {
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kLockedID)));
  ASSERT_NE(_spawner->EntityView(), nullptr);
  const size_t before = LiveNames().size();
  EXPECT_EQ(Await(_spawner->SpawnOnPlace()), nullptr);
  Frames();
  EXPECT_EQ(LiveNames().size(), before);

  _sandbox->ActivateSandboxTool(_destroyer);
  EXPECT_EQ(_spawner->EntityView(), nullptr);
  EXPECT_EQ(Await(_spawner->SpawnOnPlace()), nullptr);
}

TEST_F(SpawnerToolTest, InHandSpawningGivesAGrabbablePropToTheCharacterThePlayerLeft) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  TestHolder* holder = _character->GetInteractive<TestHolder>();
  for (const char* id : {kBoxID, kHoldableID}) {
    Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, id)));
    Look({0, 5, 20}, {0, 0, 20});
    Frames();
    InteractableObject* spawned = Await(_spawner->SpawnInHand());
    ASSERT_NE(spawned, nullptr) << id;
    EXPECT_EQ(holder->held, spawned->GetInteractive<IGrabbable>()) << id;  // none for the plain box
  }
  EXPECT_NE(holder->held, nullptr);
}

engine::Material* PreviewPaint(const SpawnerTool& spawner) {
  const auto renderers = spawner.EntityView()->GetComponentsInChildren<engine::MeshRenderer>(true);
  return renderers.empty() || renderers.front()->sharedMaterials().empty() ? nullptr : renderers.front()->sharedMaterials().front();
}

// Regression: the cast stopped at the player's own character, so from the sandbox view, which
// starts behind it, the preview stood between the camera and the character and a thing spawned
// there fell onto him.
TEST_F(SpawnerToolTest, ThePreviewStandsOnTheFloorBeyondThePlayersCharacter) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kBoxID)));
  // Over the character standing at the origin, and straight at it (where the box would land on it).
  for (const engine::Vector3& target : {engine::Vector3(0, 0, 4), engine::Vector3(0, 0.5f, 0)}) {
    Look({0, 2, -3}, target);
    Frames();
    const engine::Vector3 at = _spawner->EntityView()->transform().position();
    EXPECT_NEAR(at.y, 0.5f, 0.02f) << target.z;  // resting on the floor
    EXPECT_GE(at.z, 1.0f) << target.z;           // beyond the character's far side, with room for the box
    EXPECT_NEAR(at.x, 0.0f, 0.01f) << target.z;
    EXPECT_FALSE(_spawner->PlacementBlocked()) << target.z;
  }
}

struct Aim {
  const char* what;
  engine::Vector3 from;
  engine::Vector3 to;
  bool blocked;
};

TEST_F(SpawnerToolTest, APlaceInsideACharacterOrABodyIsBlockedPaintedAndNotSpawned) {
  Place("Crate", {6, 0.5f, 0});
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kBoxID)));
  Look({3, 5, 0}, {3, 0, 0});
  Frames();
  engine::Material* clear = PreviewPaint(*_spawner);
  ASSERT_NE(clear, nullptr);
  for (const Aim& c : {Aim{"straight down onto the player's character", {0, 5, 0}, {0, 0, 0}, true},
                       Aim{"from inside a crate", {6, 0.6f, 0}, {6, 0, 0}, true},
                       Aim{"the floor beside the character", {3, 5, 0}, {3, 0, 0}, false},
                       Aim{"the floor beyond the character", {0, 2, -3}, {0, 0, 4}, false}}) {
    Look(c.from, c.to);
    Frames();
    EXPECT_EQ(_spawner->PlacementBlocked(), c.blocked) << c.what;
    EXPECT_EQ(PreviewPaint(*_spawner) == clear, !c.blocked) << c.what;
    const size_t before = LiveNames().size();
    InteractableObject* spawned = Await(_spawner->SpawnOnPlace());
    EXPECT_EQ(spawned != nullptr, !c.blocked) << c.what;
    EXPECT_EQ(LiveNames().size(), before + (c.blocked ? 0 : 1)) << c.what;
  }
}

TEST_F(SpawnerToolTest, InHandSpawningIsNotBlockedByTheCharacterThatTakesTheThing) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_spawner);
  Await(_spawner->SetSpawningResource(&RecordOf(_catalogue, kHoldableID)));
  Look({0, 5, 0}, {0, 0, 0});
  Frames();
  ASSERT_TRUE(_spawner->PlacementBlocked());
  InteractableObject* spawned = Await(_spawner->SpawnInHand());
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(_character->GetInteractive<TestHolder>()->held, spawned->GetInteractive<IGrabbable>());
}

TEST_F(SpawnerToolTest, RotatingRightThenLeftLeavesThePreviewAsItWasAndTheAngleGrows) {
  _spawner->RotateEntityViewToRight();
  _spawner->RotateEntityViewToLeft();
  EXPECT_EQ(_spawner->SpawnRotation().y, 0);
  for (int i = 0; i < 5; ++i) _spawner->RotateEntityViewToLeft();
  EXPECT_EQ(_spawner->SpawnRotation().y, 450);
}

}  // namespace
}  // namespace bonebox::sandboxtests
