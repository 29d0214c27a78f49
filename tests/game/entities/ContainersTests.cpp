// Colliders and renderers containers, and ignoring between entities.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/entities/interactive/ColliderStateBroadcaster.h"

namespace bonebox::test {
namespace {

using engine::BoxCollider;
using engine::Collider;

// Two boxes a metre apart on x and a trigger between them, all under one container.
constexpr const char* kPart = R"({
  "name": "Part", "$id": 1,
  "components": [
    {"$type": "bonebox.CollidersContainer", "$id": 3,
     "_collidersInContainer": [{"$ref": 10}, {"$ref": 11}], "_triggersInContainer": [{"$ref": 12}]},
    {"$type": "bonebox.InteractableObject", "CollidersContainers": [{"$ref": 3}]}
  ],
  "children": [
    {"name": "Left", "position": [-1, 0, 0], "components": [{"$type": "engine.BoxCollider", "$id": 10}]},
    {"name": "Right", "position": [1, 0, 0], "components": [{"$type": "engine.BoxCollider", "$id": 11}]},
    {"name": "Sensor", "components": [{"$type": "engine.SphereCollider", "$id": 12, "isTrigger": true}]}
  ]
})";

// Each test gets a fresh engine and parses kPart anew, then reads the results back through the
// container, the colliders and Physics rather than from any stored copy. Members are destroyed in
// reverse order of declaration: the template first, then the engine, and the counter last.
class Containers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so SpawnContainer can dereference
    // part without checking it again.
    part = ReadTemplate(kPart);
    ASSERT_TRUE(part);
  }
  // Every call adds another instance of the same part and then runs one step of the whole engine,
  // so a second call also steps the first instance.
  CollidersContainer* SpawnContainer() {
    InteractableObject* entity = Spawn(*part);
    engine.Step(0.02f);  // started: bounds and broadcasters in place
    return entity->GetComponent<CollidersContainer>();
  }

  int announced = 0;  // outlives the engine, whose teardown still announces disabled colliders
  engine::Engine engine;
  std::unique_ptr<engine::Template> part;
};

TEST_F(Containers, DeactivatingAnnouncesEachContainedColliderOnceAndActivatingNothing) {
  CollidersContainer* container = SpawnContainer();
  // The search takes in every broadcaster under the part, not just those of the two boxes. A box
  // announced twice, or a trigger announcing as well, would therefore push the count past two.
  for (auto* broadcaster : container->gameObject().GetComponentsInChildren<ColliderStateBroadcaster>())
    broadcaster->OnDisabled.Subscribe([&](Collider*) { ++announced; });

  container->DeactivateAllColliders();
  // One announcement each for Left and Right, the two entries of _collidersInContainer.
  EXPECT_EQ(announced, 2);
  EXPECT_TRUE(container->CollidersDeactivated());
  for (const auto& c : container->CollidersInContainer()) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(container->TriggersInContainer()[0]->enabled()) << "triggers are switched separately";

  container->ActivateAllColliders();
  // The counter is not reset, so an unchanged two means that switching back on raised no
  // OnDisabled.
  EXPECT_EQ(announced, 2);
  for (const auto& c : container->CollidersInContainer()) EXPECT_TRUE(c->enabled());
}

TEST_F(Containers, MembershipAndClosestPointLookOnlyAtSolidColliders) {
  CollidersContainer* container = SpawnContainer();
  // Index 1 is Right, since the lists keep the order in which the template names its references.
  EXPECT_TRUE(container->ContainsCollider(container->CollidersInContainer()[1].Get()));
  EXPECT_FALSE(container->ContainsCollider(container->TriggersInContainer()[0].Get()));

  // The origin is as far from either box: the earlier one's point wins the tie.
  const engine::Vector3 point = container->FindClosestPointOfColliders(engine::Vector3(0, 0, 0));
  // The boxes span -1.5 to -0.5 and 0.5 to 1.5 on x, so both near faces are 0.5 from the origin. A
  // later collider has to be strictly closer to replace the first one found.
  EXPECT_FLOAT_EQ(point.x, -0.5f);
  // From x = 3 the right box's face at 1.5 is 1.5 away and the left box's face at -0.5 is 3.5
  // away, so here the later collider wins.
  EXPECT_FLOAT_EQ(container->FindClosestPointOfColliders(engine::Vector3(3, 0, 0)).x, 1.5f);

  // From the left box's far face at -1.5 to the right box's at 1.5 makes 3.
  EXPECT_FLOAT_EQ(container->Bounds().size().x, 3.0f) << "both boxes, not the trigger";
}

// A spawner sizes a thing from its template before placing it, so the template knows its bounds;
// they are in the template's own space, and every instance carries the same box wherever and
// however it is placed. Bounds a template writes are kept.
TEST_F(Containers, BoundsAreTheTemplatesInItsOwnSpaceAndTravelWithEveryInstance) {
  // The expected box is given in the space of the template's root, as a centre and half sizes.
  struct Case {
    const char* name;
    std::string json;
    engine::Bounds expected;
  };
  // Turned a quarter about z, the plank is 0.2 wide and 2 tall, covering x -0.1 to 0.1, y 0 to 2
  // and z -0.2 to 0.2. The knob covers -0.25 to 0.25 on x and y, and 0.75 to 1.25 on z. Together
  // they give the minimum and maximum expected below, in which the root's own x of 5 has no part.
  const std::string rotatedChild = R"({"name": "Prop", "$id": 1, "position": [5, 0, 0], "components": [
      {"$type": "bonebox.CollidersContainer", "$id": 3, "_collidersInContainer": [{"$ref": 10}, {"$ref": 11}]}],
    "children": [
      {"name": "Plank", "position": [0, 1, 0], "rotation": [0, 0, 90],
       "components": [{"$type": "engine.BoxCollider", "$id": 10, "size": [2, 0.2, 0.4]}]},
      {"name": "Knob", "position": [0, 0, 0],
       "components": [{"$type": "engine.SphereCollider", "$id": 11, "radius": 0.25, "center": [0, 0, 1]}]}]})";
  // The collider alone would give a box centred on the root with half sizes of 0.5. The written
  // centre and extents differ from that, so a recalculation that replaced them would show.
  const std::string authored = R"({"name": "Prop", "$id": 1, "components": [
      {"$type": "bonebox.CollidersContainer", "_collidersInContainer": [{"$ref": 10}],
       "_bounds": {"center": [0, 0.5, 0], "extents": [3, 0.5, 3]}},
      {"$type": "engine.BoxCollider", "$id": 10}]})";
  for (const Case& c : {Case{"two boxes a metre apart", kPart, {{0, 0, 0}, {1.5f, 0.5f, 0.5f}}},
                        Case{"a turned child and a sphere, root away from the origin", rotatedChild,
                             engine::Bounds::FromMinMax({-0.25f, -0.25f, -0.2f}, {0.25f, 2, 1.25f})},
                        Case{"bounds written by the template", authored, {{0, 0.5f, 0}, {3, 0.5f, 3}}}}) {
    SCOPED_TRACE(c.name);
    auto source = ReadTemplate(c.json);
    ASSERT_TRUE(source);
    // This is the component inside the template itself, read before anything is instantiated, so
    // the bounds must already be there without a step having run.
    const auto* prototype = source->root().GetComponent<CollidersContainer>();
    ASSERT_NE(prototype, nullptr);
    // A tolerance is needed because turning a child by 90 degrees leaves small rounding errors in
    // its corners.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(prototype->Bounds().center[axis], c.expected.center[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(prototype->Bounds().extents[axis], c.expected.extents[axis], 1e-4f) << "axis " << axis;
    }
    // The instance is moved and also turned off the axes, so bounds taken in world space would
    // differ from the template's in both centre and size.
    engine::InstantiateOptions placed;
    placed.position = glm::vec3(-20, 3, 7);
    placed.rotation = glm::quat(glm::radians(glm::vec3(0, 90, 30)));
    engine::GameObject* instance = engine::Instantiate(*source, placed);
    ASSERT_NE(instance, nullptr);
    engine.Step(0.02f);
    // Compared exactly, unlike the check above, because the instance should carry the very box its
    // template holds.
    EXPECT_EQ(instance->GetComponent<CollidersContainer>()->Bounds(), prototype->Bounds());
  }
}

TEST_F(Containers, IgnoringSelfCanBeUndone) {
  CollidersContainer* container = SpawnContainer();
  Collider& left = *container->CollidersInContainer()[0];
  Collider& right = *container->CollidersInContainer()[1];
  // Both the physics pair and the container's own flag are read, before and after, because undoing
  // has to bring the two back together.
  container->IgnoreSelf();
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(left, right));
  EXPECT_TRUE(container->CollidersIgnored());
  container->UnignoreSelf();
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(left, right));
  EXPECT_FALSE(container->CollidersIgnored());
}

TEST_F(Containers, IgnoringAnotherEntityPairsSolidsAndLeavesTriggersAlone) {
  CollidersContainer* a = SpawnContainer();
  CollidersContainer* b = SpawnContainer();
  a->gameObject().GetComponent<InteractableObject>()->IgnoreOtherInteractable(
      *b->gameObject().GetComponent<InteractableObject>());
  // Each solid of one entity is checked against each solid of the other, two by two, which makes
  // four pairs.
  for (const auto& mine : a->CollidersInContainer())
    for (const auto& theirs : b->CollidersInContainer())
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*mine, *theirs));
  // The trigger is tried on either side of the pair, since each entity brings both a trigger and
  // solids.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a->TriggersInContainer()[0], *b->CollidersInContainer()[0]));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a->CollidersInContainer()[0], *b->TriggersInContainer()[0]));

  // Only the other container's solids are paired with the triggers.
  a->ChangeTriggerIgnoreStatusWithOtherContainer(*b, true);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a->TriggersInContainer()[0], *b->CollidersInContainer()[0]));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a->TriggersInContainer()[0], *b->TriggersInContainer()[0]));
}

TEST_F(Containers, AMaterialAppliedTwiceIsTakenOffOneCopyAtATime) {
  engine::GameObject* body = engine.CreateGameObject("Body");
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  engine::Material base, shock;
  renderer->SetSharedMaterials({&base});
  auto* container = body->AddComponent<MeshRenderersContainer>();
  // The container is filled from the renderers present at the time of the call, so the renderer
  // has to be on the object first.
  container->TryFillContainer();
  ASSERT_EQ(container->Renderers().size(), 1u);

  // Applying appends to the renderer's list without looking for the material already there. Two
  // effects can thus use the same material and each take off its own copy, leaving base in front
  // throughout.
  container->ApplyMaterial(&shock);
  container->ApplyMaterial(&shock);
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::Material*>{&base, &shock, &shock}));
  container->RemoveMaterial(&shock);
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::Material*>{&base, &shock}));

  container->Hide();
  EXPECT_FALSE(renderer->enabled());
  container->Show();
  EXPECT_TRUE(renderer->enabled());
}

}  // namespace
}  // namespace bonebox::test
