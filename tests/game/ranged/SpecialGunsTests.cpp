// The railgun's beams and shots, the balloon gun's ties, the plunger's sticking and coming off,
// and the saw that cuts only while it runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/ranged/special/BaloonGun.h"
#include "game/combat/ranged/special/CircularSaw.h"
#include "game/combat/ranged/special/Plunger.h"
#include "game/combat/ranged/special/Railgun.h"
#include "game/entities/interactive/Grabbable.h"
#include "game/entities/props/Balloon.h"
#include "tests/game/ranged/RangedFixture.h"

namespace bonebox::test {
namespace {

// Builds each special weapon from JSON and checks what it does to the objects around it. The
// railgun and balloon gun are fired with Shot at walls placed on the z axis, and their events are
// counted. The plunger and the saw get hand-made contacts raised on their CollisionObserver, so
// their answer can be checked at once, without a physics step. In both, a container lists the
// colliders that count, and the contact's own collider decides whether it is acted on. Each
// fixture keeps pointers into its spawned entity, so they are valid only while that entity lives.
class RailgunTest : public RangedFixture {
 protected:
  // A railgun at the origin along +z with `beams` beams hanging off its sides.
  Railgun* Gun(int beams, const char* reactors = "[]") {
    std::string rays, children;
    for (int i = 0; i < beams; ++i) {
      // Beam i takes id 10 + i and its line renderer 20 + i, so two beams use 10, 11, 20 and 21.
      // An eleventh beam would take id 20, already the first beam's renderer, so ten is the most
      // this numbering allows.
      const int id = 10 + i;
      rays += std::string(i ? ", " : "") + "{\"$ref\": " + std::to_string(id) + "}";
      // The leading comma is unconditional because the muzzle always comes first among the
      // children, while the list of rays needs one only between entries. The renderer starts
      // disabled, so finding it enabled later proves that the shot lit it.
      children += ", {\"name\": \"Beam" + std::to_string(i) + "\", \"position\": [" + std::to_string(i ? 0.2 : -0.2) +
                  ", 0, 0.3], \"components\": [{\"$type\": \"engine.LineRenderer\", \"$id\": " + std::to_string(id + 10) +
                  ", \"enabled\": false}, {\"$type\": \"bonebox.RailgunRay\", \"$id\": " + std::to_string(id) +
                  ", \"Ray\": {\"$ref\": " + std::to_string(id + 10) + "}}]}";
    }
    // The reactors text is pasted in as raw JSON and must be a complete array. With no beams, the
    // rays become an empty array and the muzzle is the only child.
    entity = Spawn(Read("Railgun", R"({"name": "Railgun", "$id": 1, "components": [
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
        {"$type": "bonebox.Railgun", "ShotPosition": {"$ref": 2}, "FirearmParameters": {"ShotDistance": 30},
         "_rays": [)" + rays + R"(], "Reactors": )" + reactors + R"(}]}],
      "children": [{"name": "Muzzle", "$id": 2, "position": [0, 0, 0.5]})" + children + "]}"));
    return entity ? entity->GetInteractive<Railgun>() : nullptr;
  }
  std::vector<RailgunRay*> Beams() { return entity->gameObject().GetComponentsInChildren<RailgunRay>(); }
  InteractableObject* entity = nullptr;
};

TEST_F(RailgunTest, AMissDrawsEveryBeamToTheFullLengthAndReportsAnEmptyHit) {
  Railgun* gun = Gun(2);
  ASSERT_NE(gun, nullptr);
  std::vector<ShotData> shots;
  gun->Shoted.Subscribe([&](ShotData d) { shots.push_back(d); });
  Step();
  gun->Shot();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ShotCollider, nullptr);
  EXPECT_EQ(shots[0].ShotPoint, engine::Vector3(0)) << "the empty hit, not the drawn end";
  for (RailgunRay* beam : Beams()) {
    engine::LineRenderer* line = beam->Ray();
    EXPECT_TRUE(line->enabled());
    EXPECT_NEAR(glm::length(line->GetPosition(0) - beam->transform().position()), 0, 1e-5f);
    // The end is the muzzle's 0.5 plus the ShotDistance of 30, on the gun's own axis. The beams
    // start 0.2 to either side, so they converge on one point instead of running parallel.
    EXPECT_NEAR(glm::length(line->GetPosition(1) - engine::Vector3(0, 0, 30.5f)), 0, 1e-4f);
  }
  // Twenty frames are 0.4 s, by which time the renderers must have been switched off again.
  Step(20);
  for (RailgunRay* beam : Beams()) EXPECT_FALSE(beam->Ray()->enabled()) << "the flash fades out";
}

TEST_F(RailgunTest, AHitEndsTheBeamsAtThePoint) {
  Railgun* gun = Gun(2);
  ASSERT_NE(gun, nullptr);
  engine::GameObject* wall = Wall("Target", 10);
  std::vector<ShotData> shots;
  gun->Shoted.Subscribe([&](ShotData d) { shots.push_back(d); });
  Step();
  gun->Shot();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ShotCollider, wall->GetComponent<engine::Collider>());
  // The wall's near face stands at z = 10, well inside the reach of 30, so the beams have to stop
  // there and not at 30.5.
  for (RailgunRay* beam : Beams()) EXPECT_NEAR(beam->Ray()->GetPosition(1).z, 10, 1e-3f);
}

TEST_F(RailgunTest, WithoutBeamsItStillShoots) {
  Railgun* gun = Gun(0);
  ASSERT_NE(gun, nullptr);
  int shots = 0;
  gun->Shoted.Subscribe([&](ShotData) { ++shots; });
  // This overload takes the origin and direction from the caller. It is called before any frame
  // has been stepped, so the shot must not depend on a first update.
  gun->Shot(engine::Vector3(0), engine::Vector3(0, 0, 1));
  EXPECT_EQ(shots, 1);
}

// The two reactors account for the whole count. No frame is stepped after the last activation, so
// SetActive(true) itself has to subscribe them again, and subscriptions that outlived a disable
// would already show in the zero check inside the loop.
TEST_F(RailgunTest, EnableCyclesLeaveEachReactorSubscribedOnce) {
  Railgun* gun = Gun(1, R"([{"$type": "bonebox.PlayEffectAfterShot"}, {"$type": "bonebox.RelaxAfterShot"}])");
  ASSERT_NE(gun, nullptr);
  Step();
  for (int cycle = 0; cycle < 2; ++cycle) {
    entity->gameObject().SetActive(false);
    EXPECT_EQ(gun->Shoted.SubscriberCount(), 0u);
    entity->gameObject().SetActive(true);
  }
  EXPECT_EQ(gun->Shoted.SubscriberCount(), 2u);
}

// Both bounds of _randomLength are 1, which leaves nothing to chance between runs. The same body
// is named by the interactable and by the balloon.
constexpr const char* kBalloon = R"({"name": "Balloon", "components": [
  {"$type": "engine.Rigidbody", "$id": 2, "mass": 0.05, "useGravity": false},
  {"$type": "engine.SphereCollider", "radius": 0.2},
  {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": [
    {"$type": "bonebox.Balloon", "_selfRigidbody": {"$ref": 2}, "_randomLength": [1, 1]}]}]})";

class BaloonGunTest : public RangedFixture {
 protected:
  // The balloon has to be read first: the gun names it by address, and Read looks that address up
  // among the assets already stored. In the other order the gun's template would fail to read and
  // this would return null. The parameter lets a test put a different template behind the same
  // address.
  BaloonGun* Gun(const char* balloonTemplate) {
    Read("Balloon", balloonTemplate);
    entity = Spawn(Read("BaloonGun", R"({"name": "Balloon Gun", "$id": 1, "components": [
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
        {"$type": "bonebox.BaloonGun", "ShotPosition": {"$ref": 2}, "FirearmParameters": {"ShotDistance": 20},
         "_balloon": "Balloon"}]}],
      "children": [{"name": "Muzzle", "$id": 2, "position": [0, 0, 0.5]}]})"));
    BaloonGun* gun = entity ? entity->GetInteractive<BaloonGun>() : nullptr;
    if (gun) {
      gun->Atached.Subscribe([this] { ++attached; });
      gun->Shoted.Subscribe([this](ShotData) { ++shots; });
    }
    return gun;
  }
  // Collects balloons through the interactables in the world. The gun is one too but has no
  // Balloon among its interactives, so it is passed over, as is an object spawned from a template
  // without one.
  std::vector<Balloon*> Balloons() const {
    std::vector<Balloon*> found;
    for (InteractableObject* e : engine.FindObjectsOfType<InteractableObject>())
      if (auto* b = e->GetInteractive<Balloon>()) found.push_back(b);
    return found;
  }
  InteractableObject* entity = nullptr;
  int attached = 0, shots = 0;
};

TEST_F(BaloonGunTest, ABodyGetsABalloonTiedWhereTheRayMetIt) {
  BaloonGun* gun = Gun(kBalloon);
  ASSERT_NE(gun, nullptr);
  engine::GameObject* crate = Wall("Crate", 5, true);
  Step();
  // The capture starts after setup and before the shot, so it is in place when the balloon is
  // created.
  engine::log::LogCapture log;
  gun->Shot();
  // This has to be a fatal check, because calling front on an empty vector is undefined. The
  // vector is a temporary, but the pointer taken from it stays good, since the balloon belongs to
  // its object.
  ASSERT_EQ(Balloons().size(), 1u);
  Balloon* balloon = Balloons().front();
  EXPECT_TRUE(balloon->IsAttached());
  EXPECT_EQ(balloon->AttachedBody(), crate->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(log.Contains("Create Balloon Balloon"));
  EXPECT_EQ(attached, 1);
  EXPECT_EQ(shots, 1);
}

// The dynamic flag matters only when there is a wall. A false balloonInteractive swaps in a
// template that spawns an interactable with no Balloon in it.
struct NoBalloonCase {
  const char* name;
  bool wall, dynamic, balloonInteractive;
};
class BaloonGunNoTie : public BaloonGunTest, public ::testing::WithParamInterface<NoBalloonCase> {};

// Each case takes away one thing a tie needs: something to hit, a body on what was hit, or a
// Balloon in the template. Shoted must still be raised once, so a failed tie does not cancel the
// shot.
TEST_P(BaloonGunNoTie, TiesNothingButStillShoots) {
  const NoBalloonCase& c = GetParam();
  BaloonGun* gun = Gun(c.balloonInteractive ? kBalloon : R"({"name": "Balloon", "components": [
      {"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "bonebox.InteractableObject", "Interactives": []}]})");
  ASSERT_NE(gun, nullptr);
  if (c.wall) Wall("Target", 5, c.dynamic);
  Step();
  engine::log::LogCapture log;
  gun->Shot();
  EXPECT_TRUE(Balloons().empty());
  EXPECT_FALSE(log.Contains("Create Balloon"));
  EXPECT_EQ(attached, 0);
  EXPECT_EQ(shots, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaloonGunNoTie,
                         ::testing::Values(NoBalloonCase{"Miss", false, false, true},
                                           NoBalloonCase{"StaticCollider", true, false, true},
                                           NoBalloonCase{"TemplateWithoutBalloon", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Contacts are handed to the relays directly: what the plunger and the saw do with a contact is
// what is tested here, not the physics that finds it.
engine::Collision Contact(engine::Collider* own, engine::Collider* other) {
  engine::Collision collision;
  collision.collider = other;
  // A static wall has no attached body, so its contacts carry null here; this is how the tests
  // present something that cannot be tied or stuck to.
  collision.rigidbody = other ? other->attachedRigidbody() : nullptr;
  // The own collider is what tells cup from handle and blade from housing. It is set on the
  // collision and again on its contact point, so the two agree.
  collision.thisCollider = own;
  engine::ContactPoint point;
  // The saw test expects exactly this point and normal in its hit data, so changing them here
  // means changing them there. The normal points back along -z, from the thing touched towards the
  // tool.
  point.point = engine::Vector3(0, 0, 0.3f);
  point.normal = engine::Vector3(0, 0, -1);
  point.thisCollider = own;
  point.otherCollider = other;
  collision.contacts.push_back(point);
  return collision;
}

class PlungerTest : public RangedFixture {
 protected:
  // Only the cup, id 11, is in the allowed container; the handle is a collider of the same object
  // but is left out. Plunger and Grabbable share one body and one interactable, which is how a
  // grab can reach the plunger. Fatal assertions cannot be used in a constructor, so tests check
  // the pointers themselves.
  PlungerTest() {
    entity = Spawn(Read("Plunger", R"({"name": "Plunger", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
      {"$type": "bonebox.CollisionObserver", "$id": 3},
      {"$type": "bonebox.CollidersContainer", "$id": 4, "_collidersInContainer": [{"$ref": 11}]},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "Interactives": [
        {"$type": "bonebox.Plunger", "_collisionObserver": {"$ref": 3}, "_selfRigidbody": {"$ref": 2},
         "_allowedColliders": {"$ref": 4}},
        {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}}]}],
      "children": [{"name": "Cup", "position": [0, 0, 0.3], "components": [{"$type": "engine.SphereCollider", "$id": 11, "radius": 0.1}]},
                   {"name": "Handle", "components": [{"$type": "engine.BoxCollider", "$id": 12}]}]})"));
    plunger = entity->GetInteractive<Plunger>();
    cup = entity->transform().Find("Cup")->gameObject().GetComponent<engine::Collider>();
    handle = entity->transform().Find("Handle")->gameObject().GetComponent<engine::Collider>();
    observer = entity->GetComponent<CollisionObserver>();
  }
  void Touch(engine::Collider* own, engine::Collider* other) { observer->CollisionEnter.Raise(Contact(own, other)); }
  // What a hand's grab tells the grabbable's listeners.
  void Grab() {
    auto* grabbable = entity->GetInteractive<Grabbable>();
    // The grabber is null here, so pulling the plunger off must work without a known holder.
    grabbable->Grabbed.Raise(GrabData(grabbable, nullptr));
  }
  // Counts joints on the root object alone, so it shows leftovers that IsStuck would not.
  int Joints() const { return static_cast<int>(entity->gameObject().GetComponents<engine::ConfigurableJoint>().size()); }

  InteractableObject* entity = nullptr;
  Plunger* plunger = nullptr;
  engine::Collider* cup = nullptr;
  engine::Collider* handle = nullptr;
  CollisionObserver* observer = nullptr;
};

TEST_F(PlungerTest, TheCupSticksToABodyOnceAndAGrabPullsItOff) {
  ASSERT_TRUE(plunger && cup && observer);
  engine::GameObject* crate = Wall("Crate", 1, true);
  engine::GameObject* other = Wall("Other", 3, true);
  Step();
  Touch(cup, crate->GetComponent<engine::Collider>());
  ASSERT_TRUE(plunger->IsStuck());
  EXPECT_EQ(plunger->Connection()->connectedBody(), crate->GetComponent<engine::Rigidbody>());
  // The second body is a valid target by itself; the touch is refused only because the plunger is
  // already stuck.
  Touch(cup, other->GetComponent<engine::Collider>());
  EXPECT_EQ(Joints(), 1) << "never a second joint";
  Grab();
  EXPECT_FALSE(plunger->IsStuck());
  // IsStuck turns false at once, but the joint count is read only after a frame, which leaves room
  // for the component to be removed during the step.
  Step();
  EXPECT_EQ(Joints(), 0);
}

// Each case sets one flag, so a refusal has a single cause.
struct NoStickCase {
  const char* name;
  bool byHandle, staticOther, grabbableOther;
};
class PlungerNoStick : public PlungerTest, public ::testing::WithParamInterface<NoStickCase> {};

TEST_P(PlungerNoStick, DoesNotStick) {
  const NoStickCase& c = GetParam();
  engine::GameObject* target = Wall("Target", 1, !c.staticOther);
  Step();
  engine::Collider* other = target->GetComponent<engine::Collider>();
  // The prop replaces the wall as the thing touched. It has a body of its own, so a missing body
  // cannot be why the plunger refuses it. The extra frame lets the newly spawned prop take part in
  // a step before the touch.
  if (c.grabbableOther) {
    // A grabbable prop, as the catalogue's are.
    InteractableObject* prop = Spawn(Read("Prop", R"({"name": "Prop", "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false}, {"$type": "engine.BoxCollider"},
      {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": [
        {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}}]}]})"));
    other = prop->GetComponent<engine::Collider>();
    Step();
  }
  Touch(c.byHandle ? handle : cup, other);
  EXPECT_FALSE(plunger->IsStuck());
  EXPECT_EQ(Joints(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlungerNoStick,
                         ::testing::Values(NoStickCase{"HandleTouches", true, false, false},
                                           NoStickCase{"StaticCollider", false, true, false},
                                           NoStickCase{"GrabbableProp", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand on a character's body that only says it grabbed.
class TestHand : public engine::Component, public IGrabber {
 public:
  // The hand reports that it holds nothing, so the plunger cannot learn its holder by asking for
  // the current grabbable; what the test supplies is the Grabbed event carrying the hand.
  IGrabbable* CurentGrabbable() const override { return nullptr; }
  bool HasGrabbable() const override { return false; }
  bool GrabbingBlocked() const override { return false; }
  void SetGrabbingBlocked(bool) override {}
  void Grab() override {}
  void Grab(IGrabbable*) override {}
  void Ungrab() override {}
};

// The arm has a body and its character has no Grabbable, so neither of those rules would refuse
// it; only having been the last holder does. The crate touched afterwards shows that the refusal
// is limited to that character and that the plunger still sticks elsewhere.
TEST_F(PlungerTest, ItNeverSticksToTheCharacterThatLastHeldIt) {
  ASSERT_NE(plunger, nullptr);
  InteractableObject* thrower = Spawn(Read("Thrower", R"({"name": "Thrower", "components": [
    {"$type": "bonebox.InteractableObject", "Interactives": []}],
    "children": [{"name": "Arm", "position": [0, 0, -1], "components": [
      {"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "engine.BoxCollider"}]}]})"));
  engine::GameObject* arm = &thrower->transform().Find("Arm")->gameObject();
  auto* hand = arm->AddComponent<TestHand>();
  engine::GameObject* crate = Wall("Crate", 1, true);
  Step();
  auto* grabbable = entity->GetInteractive<Grabbable>();
  grabbable->Grabbed.Raise(GrabData(grabbable, hand));
  Touch(cup, arm->GetComponent<engine::Collider>());
  EXPECT_FALSE(plunger->IsStuck()) << "not to the thrower's arm";
  Touch(cup, crate->GetComponent<engine::Collider>());
  EXPECT_TRUE(plunger->IsStuck());
}

// With no contact before it, the grab finds no joint to remove and must cope with that.
TEST_F(PlungerTest, GrabbingAFreePlungerChangesNothing) {
  ASSERT_NE(plunger, nullptr);
  Grab();
  EXPECT_FALSE(plunger->IsStuck());
  EXPECT_EQ(Joints(), 0);
}

class CircularSawTest : public RangedFixture {
 protected:
  // The saw is declared as a component of the root and listed among the interactives by reference,
  // so both lead to the same object. Its hit container holds only the blade's collider, and the
  // rotator it drives sits on the blade.
  CircularSawTest() {
    entity = Spawn(Read("Saw", R"({"name": "Saw", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
      {"$type": "bonebox.CollisionObserver", "$id": 3},
      {"$type": "bonebox.CollidersContainer", "$id": 4, "_collidersInContainer": [{"$ref": 11}]},
      {"$type": "bonebox.CircularSaw", "$id": 5, "_rigidbody": {"$ref": 2}, "_collisionObserver": {"$ref": 3},
       "_hitColliders": {"$ref": 4}, "_rotator": {"$ref": 20}},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "Interactives": [{"$ref": 5}]}],
      "children": [{"name": "Blade", "components": [{"$type": "engine.SphereCollider", "$id": 11, "radius": 0.2},
                                                    {"$type": "bonebox.SimpleRotator", "$id": 20}]},
                   {"name": "Body", "components": [{"$type": "engine.BoxCollider", "$id": 12}]}]})"));
    saw = entity->GetInteractive<CircularSaw>();
    blade = entity->transform().Find("Blade")->gameObject().GetComponent<engine::Collider>();
    body = entity->transform().Find("Body")->gameObject().GetComponent<engine::Collider>();
    observer = entity->GetComponent<CollisionObserver>();
    // Subscribing here means that hits gathers everything from the start of a test, so its size is
    // a running total and is not reset when the saw is toggled.
    saw->Hitted.Subscribe([this](HitData d) { hits.push_back(d); });
  }
  InteractableObject* entity = nullptr;
  CircularSaw* saw = nullptr;
  engine::Collider* blade = nullptr;
  engine::Collider* body = nullptr;
  CollisionObserver* observer = nullptr;
  std::vector<HitData> hits;
};

// Five contacts are raised and two count: the first comes before the saw runs, the third is on the
// housing and the last comes after it stops. Events arrive during Raise, so the hits can be
// checked with no frame in between.
TEST_F(CircularSawTest, TheBladeHitsOnlyWhileTheSawRuns) {
  ASSERT_TRUE(saw && blade && observer);
  engine::GameObject* log = Wall("Log", 1, true);
  engine::Collider* wood = log->GetComponent<engine::Collider>();
  auto* rotator = blade->GetComponent<SimpleRotator>();
  Step();
  observer->CollisionEnter.Raise(Contact(blade, wood));
  EXPECT_TRUE(hits.empty()) << "a stopped saw cuts nothing";
  saw->Toggle();
  EXPECT_TRUE(saw->IsActive());
  EXPECT_TRUE(rotator->IsRunning());
  observer->CollisionEnter.Raise(Contact(blade, wood));
  observer->CollisionEnter.Raise(Contact(body, wood));  // the housing is not the blade
  // The same blade and log as two lines above, with no exit in between, and it still counts: each
  // contact is a hit of its own, not one per target.
  observer->CollisionEnter.Raise(Contact(blade, wood));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Collider, wood);
  EXPECT_EQ(hits[0].Point, engine::Vector3(0, 0, 0.3f));
  EXPECT_EQ(hits[0].Normal, engine::Vector3(0, 0, -1));
  // Toggle flips the state, so a second call stops the saw, and the blade's rotator has to follow
  // it both ways.
  saw->Toggle();
  EXPECT_FALSE(rotator->IsRunning());
  observer->CollisionEnter.Raise(Contact(blade, wood));
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_FALSE(saw->Hit(nullptr)) << "it never hits by swinging";
}

}  // namespace
}  // namespace bonebox::test
