// The gravity gun and the taser against crates and the shipped dummy: carrying on the aim line,
// letting go, holding characters down, one highlight per catch; latching, sagging and letting go
// at the wire's length.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/VectorMath.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/tools/GravityGun.h"
#include "game/combat/tools/Taser.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/combat/TemplateSupport.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// A tool entity held still at the origin, aiming along +z: muzzle, audio source, a beam line
// through four points and the interactive given as JSON (its references: 2 muzzle, 3 source,
// 4 beam, 10-13 points, 5 effect object).
std::string ToolTemplate(const std::string& interactive) {
  // Muzzle and points are children of the root, so they follow when the tool is moved or turned.
  // The effect object and the line renderer start switched off, so a visible beam is the tool's
  // own doing.
  return R"({"name": "Tool", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "isKinematic": true},
      {"$type": "engine.AudioSource", "$id": 3, "playOnAwake": false},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [)" +
         interactive + R"(]}],
    "children": [
      {"name": "Muzzle", "$id": 2},
      {"name": "Effect", "$id": 5, "active": false},
      {"name": "Beam", "components": [{"$type": "engine.LineRenderer", "$id": 6, "enabled": false},
        {"$type": "bonebox.BezierLine", "$id": 4, "_lineRenderer": {"$ref": 6},
         "_controlPoints": [{"$ref": 10}, {"$ref": 11}, {"$ref": 12}, {"$ref": 13}]}]},
      {"name": "P0", "$id": 10}, {"name": "P1", "$id": 11}, {"name": "P2", "$id": 12}, {"name": "P3", "$id": 13}]})";
}

// Builds tools and crates from JSON and spawns them into the character world. The tool made last
// is the one Aim moves, and highlights are recognised by one shared overlay material.
class ToolsTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  engine::Material* Overlay() {
    // Created on first use and then reused: OverlaysOn compares pointers, so the tool and the
    // count must see the same instance.
    if (!overlay) {
      overlay = std::make_unique<engine::Material>();
    }
    return overlay.get();
  }
  engine::AssetResolver Resolver() {
    return [this](const std::string& address, std::type_index, std::string& error) -> engine::Asset* {
      // The one address known here; any other gives an error text and null.
      if (address == "Overlay") return Overlay();
      error = "no asset " + address;
      return nullptr;
    };
  }
  InteractableObject* Make(const std::string& json) {
    // The template is stored so that it outlives the object spawned from it. One that failed to
    // load is stored as null and gives a null entity.
    templates.push_back(TemplateFromText(json, Resolver()));
    return templates.back() ? SpawnFrom(*templates.back()) : nullptr;
  }
  GravityGun* MakeGravityGun() {
    // All four beam points are handed to the gun. Its _rayMaterial is the overlay, which is how a
    // catch shows up in OverlaysOn.
    tool = Make(ToolTemplate(R"({"$type": "bonebox.GravityGun", "ShotPosition": {"$ref": 2}, "RayStart": {"$ref": 10},
        "RayNear": {"$ref": 11}, "RayMiddle": {"$ref": 12}, "RayEnd": {"$ref": 13}, "Ray": {"$ref": 4},
        "Effect": {"$ref": 5}, "_rayLayerMask": -5, "FirearmParameters": {"ShotDistance": 30},
        "_rayMaterial": "Overlay", "_gunSource": {"$ref": 3}, "speed": 20})"));
    return tool ? tool->GetInteractive<GravityGun>() : nullptr;
  }
  Taser* MakeTaser(float maxDistance) {
    // The taser names only three of the points: P0 as start, P2 as the one before the end, P3 as
    // end. The sag test finds them by these names.
    tool = Make(ToolTemplate(R"({"$type": "bonebox.Taser", "ShotPosition": {"$ref": 2}, "_rayLayerMask": -5,
        "FirearmParameters": {"ShotDistance": 30}, "_taserAudio": {"$ref": 3}, "_taserRay": {"$ref": 4},
        "_taserRayStart": {"$ref": 10}, "_taserRayBeforeEnd": {"$ref": 12}, "_taserRayEnd": {"$ref": 13},
        "_maxRayDistance": )" + std::to_string(maxDistance) + R"(, "_maxLowerPointDistance": 1,
        "_electroMaterial": "Overlay"})"));
    return tool ? tool->GetInteractive<Taser>() : nullptr;
  }
  // A 1 m crate entity with a renderer, resting on the ground at `at`.
  InteractableObject* Crate(const engine::Vector3& at) {
    // The position is the crate's centre, so a 1 m crate rests on ground at y = 0 when given y =
    // 0.5.
    return Make(R"({"name": "Crate", "$id": 1, "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                std::to_string(at.z) + R"(], "components": [
        {"$type": "engine.Rigidbody", "$id": 2, "mass": 5},
        {"$type": "engine.BoxCollider", "size": [1, 1, 1]},
        {"$type": "engine.MeshFilter", "primitive": 3},
        {"$type": "engine.MeshRenderer", "$id": 3},
        {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderers": [{"$ref": 3}]},
        {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
         "MeshRenderersContainers": [{"$ref": 4}]}]})");
  }
  int OverlaysOn(InteractableObject* entity) {
    int n = 0;
    for (auto* renderer : entity->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      const auto& m = renderer->sharedMaterials();
      // Counts material slots rather than renderers, so the same overlay added twice to one
      // renderer gives 2.
      n += static_cast<int>(std::count(m.begin(), m.end(), Overlay()));
    }
    return n;
  }
  engine::Rigidbody* Chest(RagdollCharacterController* c) {
    // Finds the physical body through the name of the bone that its muscle follows, skipping
    // muscles whose target is gone. Gives null when no bone has that name.
    for (const engine::Muscle& muscle : c->PuppetRig()->muscles())
      if (muscle.target.Get() && muscle.target->gameObject().name() == "Chest") return muscle.rigidbody.Get();
    return nullptr;
  }
  // Puts the tool's muzzle at `from`, aiming at `at`.
  void Aim(const engine::Vector3& from, const engine::Vector3& at) {
    // Needs a tool made beforehand and two distinct points, since a zero direction cannot be
    // normalized. The muzzle has no offset from the root, so placing the root places the muzzle.
    tool->transform().SetPositionAndRotation(from, engine::math::LookRotation(glm::normalize(at - from)));
  }

  // Declared before the templates, so it is destroyed after the templates that refer to it.
  std::unique_ptr<engine::Material> overlay;
  std::vector<std::unique_ptr<engine::Template>> templates;
  InteractableObject* tool = nullptr;
};

TEST_F(ToolsTest, TheGravityGunCarriesACrateWithItsCaughtPointOnTheAimLine) {
  GravityGun* gun = MakeGravityGun();
  ASSERT_NE(gun, nullptr);
  // The near face is at 8.5 - 0.5 = 8 and the centre is 0.3 to the side, so a ray along x = 0
  // catches the crate off centre at (0, 0.5, 8).
  InteractableObject* crate = Crate(engine::Vector3(0.3f, 0.5f, 8.5f));
  RunFor(0.5f);
  Aim(engine::Vector3(0, 0.5f, 0), engine::Vector3(0, 0.5f, 1));
  gun->Shot();
  ASSERT_EQ(gun->CarriedBody(), crate->Rigidbody());
  // The distance is taken to the centre of mass, not to the point hit: the root of 0.3² + 8.5² is
  // about 8.505, against 8 to the face.
  EXPECT_NEAR(gun->CatchDistance(), glm::length(crate->Rigidbody()->worldCenterOfMass() - engine::Vector3(0, 0.5f, 0)), 1e-3f);
  EXPECT_EQ(OverlaysOn(crate), 1);
  // The player turns 30 degrees and lifts the aim; the caught edge point follows the aim line.
  const engine::Vector3 aim = glm::normalize(engine::Vector3(0.5f, 0.3f, 0.866f));
  tool->transform().SetRotation(engine::math::LookRotation(aim));
  // Stored in the crate's own space before time runs, while the crate is still where it was
  // caught. Converted back after the move, it tells where that same spot on the crate has gone.
  const engine::Vector3 caughtLocal = crate->Rigidbody()->transform().InverseTransformPoint(engine::Vector3(0, 0.5f, 8));
  RunFor(2);
  const engine::Vector3 caught = crate->Rigidbody()->transform().TransformPoint(caughtLocal);
  // The caught point, not the centre, is expected on the aim line, at the distance measured to the
  // centre: about 2.9 m up for this aim.
  const engine::Vector3 expected = engine::Vector3(0, 0.5f, 0) + aim * gun->CatchDistance();
  EXPECT_LT(glm::length(caught - expected), 0.05f);

  gun->StopShooting();
  EXPECT_EQ(gun->CarriedBody(), nullptr);
  EXPECT_EQ(OverlaysOn(crate), 0);
  RunFor(1.5f);
  // Below 1 m can only mean it fell, as it was being held at nearly 3 m.
  EXPECT_LT(crate->Rigidbody()->position().y, 1.0f) << "let go, it falls";
}

TEST_F(ToolsTest, ACatchOfAnotherBodyLetsGoOfTheFirstAndARecatchAddsNoSecondHighlight) {
  GravityGun* gun = MakeGravityGun();
  InteractableObject* first = Crate(engine::Vector3(0, 0.5f, 6));
  InteractableObject* second = Crate(engine::Vector3(4, 0.5f, 6));
  RunFor(0.5f);
  Aim(engine::Vector3(0, 0.5f, 0), engine::Vector3(0, 0.5f, 6));
  gun->Shot();
  Aim(engine::Vector3(0, 0.5f, 0), engine::Vector3(4, 0.5f, 6));
  // There is no StopShooting in between, so the new catch itself has to release the first crate
  // and take off its highlight.
  gun->Shot();
  EXPECT_EQ(gun->CarriedBody(), second->Rigidbody());
  EXPECT_EQ(OverlaysOn(first), 0) << "the first catch keeps no highlight";
  EXPECT_EQ(OverlaysOn(second), 1);
  // A third shot at the crate already held must leave one overlay, not stack another.
  gun->Shot();
  EXPECT_EQ(OverlaysOn(second), 1);
}

TEST_F(ToolsTest, TheGravityGunHoldsACaughtCharacterDownAndLetsGoWhenItIsDestroyed) {
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, engine::Vector3(0, 0, 4));
  ASSERT_NE(dummy, nullptr);
  GravityGun* gun = MakeGravityGun();
  // The dummy needs time to settle before its chest position is read for aiming.
  RunFor(1);
  const engine::Vector3 chest = Chest(dummy)->worldCenterOfMass();
  Aim(chest - engine::Vector3(0, 0, 3), chest);
  gun->Shot();
  ASSERT_EQ(gun->CaughtCharacter(), dummy);
  // The log text is matched exactly as it is written, spelling included.
  EXPECT_GE(testing::IndexOfLogLine(_log, "CHARATER FOUND"), 0);
  EXPECT_FALSE(dummy->PuppetBehaviour()->canGetUp);
  RunFor(1);
  // A second later the character is still down, so the hold lasts beyond the moment of the catch.
  EXPECT_FALSE(dummy->IsBalanced());
  gun->StopShooting();
  // Checked with no time run in between: letting go restores the right to get up at once.
  EXPECT_TRUE(dummy->PuppetBehaviour()->canGetUp);
  EXPECT_EQ(gun->CaughtCharacter(), nullptr);

  // Caught again, then the character is removed: the gun lets go instead of carrying nothing.
  Aim(Chest(dummy)->worldCenterOfMass() - engine::Vector3(0, 0, 3), Chest(dummy)->worldCenterOfMass());
  gun->Shot();
  // Proves the second catch took place; without it the null checks below would pass with nothing
  // ever caught.
  ASSERT_NE(gun->CarriedBody(), nullptr);
  dummy->Interactable()->Destroy();
  // Gives the gun a few frames to notice that the body it carried is gone.
  RunFor(0.2f);
  EXPECT_EQ(gun->CarriedBody(), nullptr);
  EXPECT_EQ(gun->CaughtCharacter(), nullptr);
}

TEST_F(ToolsTest, TheTaserLatchesOnACharacterSagsItsWireAndLetsGoBeyondItsLength) {
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, engine::Vector3(0, 0, 4));
  ASSERT_NE(dummy, nullptr);
  Taser* taser = MakeTaser(6);
  RunFor(1);
  const engine::Vector3 chest = Chest(dummy)->worldCenterOfMass();
  // A start 3 m in front of the chest is well inside the 6 m wire.
  const engine::Vector3 from = chest - engine::Vector3(0, 0, 3);
  Aim(from, chest);
  taser->Shot();
  ASSERT_EQ(taser->TasedCharacter(), dummy);
  EXPECT_FALSE(dummy->PuppetBehaviour()->canGetUp);
  // The overlay count needs the concrete entity, and Interactable() returns another type.
  auto* entity = dynamic_cast<InteractableObject*>(dummy->Interactable());
  ASSERT_NE(entity, nullptr);
  // A character may have several renderers, so the test asks for some highlight rather than an
  // exact number.
  EXPECT_GT(OverlaysOn(entity), 0);
  RunFor(0.5f);
  EXPECT_FALSE(dummy->IsBalanced());
  // Firing again while latched changes nothing.
  taser->Shot();
  EXPECT_EQ(taser->TasedCharacter(), dummy);

  // The wire sags below its lower end by its share of the maximum length.
  engine::Transform* start = tool->gameObject().transform().Find("P0");
  engine::Transform* sag = tool->gameObject().transform().Find("P2");
  engine::Transform* end = tool->gameObject().transform().Find("P3");
  ASSERT_TRUE(start && sag && end);
  const float d = glm::length(end->position() - start->position());
  // The drop is _maxLowerPointDistance (1) times the used share of the wire. At d = 3 of 6 m the
  // point hangs 0.5 m below the lower end.
  EXPECT_NEAR(sag->position().y, std::min(start->position().y, end->position().y) - d / 6, 1e-3f);
  // Sideways the sagging point stays midway between the two ends.
  EXPECT_NEAR(sag->position().x, (start->position().x + end->position().x) / 2, 1e-3f);

  // Walking away: past 6 m the wire lets go and the character may get up again.
  tool->transform().SetPosition(from - engine::Vector3(0, 0, 4));
  // The tool is now 3 + 4 = 7 m from where the chest was, past the limit of 6. The length is
  // checked as time runs, so some frames must pass.
  RunFor(0.1f);
  EXPECT_EQ(taser->TasedCharacter(), nullptr);
  EXPECT_TRUE(dummy->PuppetBehaviour()->canGetUp);
  EXPECT_FALSE(tool->gameObject().transform().Find("Beam")->gameObject().GetComponent<BezierLine>()->IsActive());
}

TEST_F(ToolsTest, TheTaserLatchesNothingOnAProp) {
  InteractableObject* crate = Crate(engine::Vector3(0, 0.5f, 4));
  Taser* taser = MakeTaser(6);
  RunFor(0.5f);
  // The crate's face is 3.5 m away, within both the shot distance and the wire, so range is not
  // what prevents the latch.
  Aim(engine::Vector3(0, 0.5f, 0), engine::Vector3(0, 0.5f, 4));
  taser->Shot();
  EXPECT_EQ(taser->TasedCharacter(), nullptr);
  EXPECT_EQ(OverlaysOn(crate), 0);
}

}  // namespace
}  // namespace bonebox::test

namespace bonebox::test {
namespace {

TEST_F(ToolsTest, TheTaserLetsGoWhenTheTasedCharacterIsDestroyed) {
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, engine::Vector3(0, 0, 4));
  ASSERT_NE(dummy, nullptr);
  Taser* taser = MakeTaser(6);
  RunFor(1);
  const engine::Vector3 chest = Chest(dummy)->worldCenterOfMass();
  Aim(chest - engine::Vector3(0, 0, 3), chest);
  taser->Shot();
  ASSERT_EQ(taser->TasedCharacter(), dummy);
  // Nothing tells the taser directly; it has to find out for itself while the next frames run.
  dummy->Interactable()->Destroy();
  RunFor(0.2f);
  EXPECT_EQ(taser->TasedCharacter(), nullptr);
  EXPECT_FALSE(tool->gameObject().transform().Find("Beam")->gameObject().GetComponent<BezierLine>()->IsActive());
  // And it can latch again.
  RagdollCharacterController* next = Spawn(testing::kDummyRecord, engine::Vector3(0, 0, 4));
  // The newcomer stands where the first one did and settles before its chest is read for the aim.
  RunFor(1);
  const engine::Vector3 again = Chest(next)->worldCenterOfMass();
  Aim(again - engine::Vector3(0, 0, 3), again);
  taser->Shot();
  // The same taser is used again, so a leftover latch on the destroyed character would show here.
  EXPECT_EQ(taser->TasedCharacter(), next);
}

}  // namespace
}  // namespace bonebox::test
