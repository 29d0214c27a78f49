// The car package's damage pieces: the damage controller's gate, dent colour, contact log and
// both restores; a glass pane's death and restore; a loose part's contacts reaching the
// controller; and a tyre whose burst sets off its small blast.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/damage/CarPackageSounds.h"
#include "game/vehicles/damage/DetachableObject.h"
#include "game/vehicles/damage/GlassDO.h"
#include "game/vehicles/deformation/RepairAction.h"
#include "game/vehicles/deformation/VehicleDamageController.h"
#include "game/vehicles/parts/PanelMesh.h"
#include "game/vehicles/wheels/Wheel.h"

namespace bonebox::test {
namespace {

using Korvel::VehicleDamageController;

// Builds a car over a floor, with a damage controller, a body panel that can be dented and a glass
// pane with a shard effect. Tests hand the controller contacts or damage made by hand and then
// read the vertices, materials and rigidbody, so no real crash has to be simulated. Subclasses add
// parts through Furnish.
class PackageDamageTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    engine::GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));

    car = engine.CreateGameObject("Car");
    // The car stays inactive while it is put together, so its components wake with their children
    // and settings already in place.
    car->SetActive(false);
    car->transform().SetPosition(engine::Vector3(0, 0.6f, 0));
    body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(1000);
    // Kinematic, so the car stays at its height while frames run. The restore tests turn this off
    // first, because they check in what state a repair leaves the body.
    body->SetIsKinematic(true);
    controller = car->AddComponent<VehicleDamageController>();
    controller->SetUseNoise(false);
    engine::GameObject* panel = engine.CreateGameObject("Body", &car->transform());
    panel->AddComponent<PanelMesh>()->SetShape(engine::Vector3(1.8f, 0.8f, 4), 8, engine::Vector2(1));
    panel->AddComponent<engine::MeshFilter>();
    panel->AddComponent<engine::MeshRenderer>();
    panel->AddComponent<engine::MeshCollider>()->SetConvex(true);

    engine::GameObject* pane = engine.CreateGameObject("Window", &car->transform());
    pane->transform().SetLocalPosition(engine::Vector3(0, 0.5f, 1.8f));
    windowRenderer = pane->AddComponent<engine::MeshRenderer>();
    // Slot 0 is the frame and slot 1 the glass. SetGlass below names slot 1, so breaking the pane
    // must swap that one alone.
    windowRenderer->SetSharedMaterials({&frame, &clear});
    engine::GameObject* shardsObject = engine.CreateGameObject("Shards", &pane->transform());
    shards = shardsObject->AddComponent<engine::ParticleSystem>();
    shardsObject->SetActive(false);
    window = pane->AddComponent<Korvel::GlassDO>();
    window->SetGlass(&broken, 1, shards, 0);
    // Called from SetUp rather than a constructor, so a subclass's override runs, and before
    // SetActive, so that its parts wake together with the car.
    Furnish();
    car->SetActive(true);
    controller->OnDamageAction.Subscribe([this](const DamageData&) { ++applied; });
    Step();
  }

  virtual void Furnish() {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  // Makes a collision with a single contact. The point is given in car space and defaults to z =
  // 2, half the body's length of 4, on the car's forward axis; the normal points back towards the
  // car's rear. Both are turned into world space, so the helper also works for a car that has
  // moved.
  engine::Collision Contact(const engine::Vector3& relativeVelocity, const engine::Vector3& impulse,
                            const engine::Vector3& local = engine::Vector3(0, 0, 2)) {
    engine::Collision c;
    c.relativeVelocity = relativeVelocity;
    c.impulse = impulse;
    engine::ContactPoint p;
    p.point = car->transform().TransformPoint(local);
    p.normal = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
    c.contacts.push_back(p);
    return c;
  }

  // Queues one blow of strength 30 towards the rear at the default contact point, then runs the
  // frame in which the controller takes it from the queue and moves the vertices.
  void Dent() {
    DamageData d;
    d.DamagePoint = car->transform().TransformPoint(engine::Vector3(0, 0, 2));
    d.DamageForce = car->transform().TransformDirection(engine::Vector3(0, 0, -30));
    // The normal is the force's own direction at length 1, which matches the way Contact points
    // its normal.
    d.SurfaceNormal = glm::normalize(d.DamageForce);
    controller->AddDamageToQueue(d);
    Step();
  }

  // Looks at the first damageable mesh alone. The controller must have found at least one by then,
  // since front() on an empty list is undefined.
  const DamageMeshData& Shown() const { return controller->DamageableMeshes().front(); }
  // An exact comparison with no tolerance: a restore has to end on the stored vertices, not merely
  // close to them.
  bool AtInitialShape() const { return Shown().Verts == Shown().InitialVerts; }

  engine::Engine engine;
  engine::Material frame{"lit"}, clear{"lit"}, broken{"lit"};
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  VehicleDamageController* controller = nullptr;
  engine::MeshRenderer* windowRenderer = nullptr;
  engine::ParticleSystem* shards = nullptr;
  Korvel::GlassDO* window = nullptr;
  int applied = 0;
};

TEST_F(PackageDamageTest, ASlowContinuingContactStillReachesTheGateAndItsDentIsOpaqueBlack) {
  // Relative speed 0.5 and impulse strength 2: max(0.5, 2) × DamageFactor 1 passes the gate.
  controller->OnCollisionStay(Contact(engine::Vector3(0, 0, -0.5f), engine::Vector3(0, 0, -2000)));
  // An impulse of 2000 on a body of mass 1000 gives the strength of 2. The contact waits in the
  // queue, as no frame has run yet.
  EXPECT_EQ(controller->QueueCount(), 1u);
  Dent();
  // Starts false, so a panel on which no vertex moved fails as well. The comparison includes
  // alpha, so a black but transparent dent does not pass.
  bool dentedBlack = false;
  for (size_t v = 0; v < Shown().Verts.size(); ++v)
    if (Shown().Verts[v] != Shown().InitialVerts[v]) dentedBlack = Shown().Colors[v] == engine::Color(0, 0, 0, 1);
  EXPECT_TRUE(dentedBlack);
}

TEST_F(PackageDamageTest, TheContactLogKeepsTwentySlotsAndNamesEachContactsStrength) {
  controller->SetEnableLogAndGizmo(true);
  engine::log::LogCapture capture;
  // Each contact moves x by 0.01, so a slot's content tells which contact filled it; the 21st lies
  // at 0.21. The index moves on before the write: contact 1 goes to slot 1, contact 20 wraps to
  // slot 0 and contact 21 lands in slot 1 again.
  for (int i = 1; i <= 21; ++i)
    controller->OnCollisionEnter(Contact(engine::Vector3(0, 0, -2), engine::Vector3(0), engine::Vector3(0.01f * i, 0, 2)));
  EXPECT_EQ(controller->CurrentGizmoIndex(), 1);  // the 21st overwrote slot 1
  EXPECT_NEAR(controller->GizmosData()[1].ContactPoint.x, car->transform().TransformPoint(engine::Vector3(0.21f, 0, 2)).x, 1e-4f);
  EXPECT_EQ(capture.Count("relativeVelocity 2"), 21u);
  // 3000 / 1000 = 3 is more than the speed of 0.5, so this line names the impulse. The contacts
  // above had no impulse and were named by their speed of 2.
  controller->OnCollisionStay(Contact(engine::Vector3(0, 0, -0.5f), engine::Vector3(0, 0, -3000)));
  EXPECT_TRUE(capture.Contains("impuls 3"));
  controller->SetEnableLogAndGizmo(false);
  // Drops the lines gathered so far, so that even one new entry with the log switched off would
  // show.
  capture.Clear();
  controller->OnCollisionEnter(Contact(engine::Vector3(0, 0, -2), engine::Vector3(0)));
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(PackageDamageTest, AForcedRestoreLiftsAndLevelsTheCarAndPutsItsShapeAndPartsBack) {
  body->SetIsKinematic(false);
  // The forced restore finishes inside RestoreCar, so the checks after it need no frame in
  // between.
  controller->SetSmoothMeshRestore(false);
  Dent();
  ASSERT_FALSE(AtInitialShape());
  window->Kill();
  // The rightmost rotation acts first: pitch 10, then roll 25, then yaw 40 degrees.
  const engine::Quaternion tilted = glm::angleAxis(glm::radians(40.0f), engine::Vector3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(25.0f), engine::Vector3(0, 0, 1)) *
                                    glm::angleAxis(glm::radians(10.0f), engine::Vector3(1, 0, 0));
  body->SetRotation(tilted);
  // Read after the dent's frame, and no frame follows until the checks, so the rise of 1 is the
  // restore's own work and gravity has no part in it.
  const engine::Vector3 before = body->position();
  // Makes the car lighter, as loosened parts do, so that the last check shows the starting mass of
  // 1000 coming back.
  body->SetMass(400);
  controller->RestoreCar();
  EXPECT_NEAR(body->position().y, before.y + 1, 1e-4f);
  const engine::Vector3 up = body->rotation() * engine::Vector3(0, 1, 0);
  EXPECT_NEAR(up.y, 1, 1e-4f);  // no roll or pitch left
  const engine::Vector3 forward = body->rotation() * engine::Vector3(0, 0, 1);
  // The heading kept is that of the tilted forward axis seen from above. It is about 44 degrees,
  // not 40, because the roll swings the pitched nose a little further round.
  EXPECT_NEAR(std::atan2(forward.x, forward.z), std::atan2((tilted * engine::Vector3(0, 0, 1)).x, (tilted * engine::Vector3(0, 0, 1)).z), 1e-4f);
  EXPECT_TRUE(AtInitialShape());
  EXPECT_FALSE(window->IsDead());
  EXPECT_FLOAT_EQ(body->mass(), 1000);
}

TEST_F(PackageDamageTest, ASmoothRestoreEasesTheDentsOutAndGivesTheBodyBackEvenWhenStartedAgain) {
  body->SetIsKinematic(false);
  Dent();
  const float startY = body->position().y;
  controller->RestoreCar();
  // The body is kinematic while the smooth repair runs, so physics does not move it in the
  // meantime.
  EXPECT_TRUE(body->isKinematic());
  Step(3);
  // The body is kinematic at this moment because of the first repair. The second one must not take
  // that as the state to return to, or the car would stay frozen.
  controller->RestoreCar();  // starts over from where it is
  // At most 300 frames of 0.02 s, 6 seconds in all, so a repair that never ends fails the assert
  // below and does not hang the test.
  for (int i = 0; i < 300 && controller->IsRestoring(); ++i) Step();
  ASSERT_FALSE(controller->IsRestoring());
  EXPECT_TRUE(AtInitialShape());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(body->position().y, startY + 0.9f);

  // Switched to the forced restore half-way: the body must not stay kinematic.
  Dent();
  controller->RestoreCar();
  Step(2);
  controller->SetSmoothMeshRestore(false);
  controller->RestoreCar();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(AtInitialShape());
}

TEST_F(PackageDamageTest, TheRepairActionIsBlockedWhileARepairRunsAndHiddenWithoutAController) {
  Korvel::RepairAction action;
  EXPECT_EQ(action.CurrentState(), ActionState::Hidden);
  action.DoAction();  // nothing to repair with
  action.SetController(controller);
  EXPECT_EQ(action.ActionName(), "REPAIR");
  EXPECT_EQ(action.CurrentState(), ActionState::Allowed);
  // The fixture leaves the smooth restore on, so the repair is still running when the call returns
  // and the action reads as blocked.
  action.DoAction();
  EXPECT_EQ(action.CurrentState(), ActionState::Blocked);
}

TEST_F(PackageDamageTest, ABrokenPaneShowsItsBrokenGlassAndShardsAndARestorePutsItBack) {
  window->Kill();
  EXPECT_EQ(windowRenderer->sharedMaterials()[1], &broken);
  EXPECT_EQ(windowRenderer->sharedMaterials()[0], &frame);
  EXPECT_TRUE(shards->gameObject().activeSelf());
  // The pane has to be alive again before the second Kill below, since a dead one would not break
  // anew.
  window->RestoreObject();
  EXPECT_EQ(windowRenderer->sharedMaterials()[1], &clear);
  EXPECT_FALSE(shards->gameObject().activeSelf());

  // Without a broken-glass material the pane is hidden instead, and shown again on restore.
  window->SetGlass(nullptr, 1, nullptr, 0);
  window->Kill();
  EXPECT_FALSE(windowRenderer->enabled());
  window->RestoreObject();
  EXPECT_TRUE(windowRenderer->enabled());
}

TEST_F(PackageDamageTest, TheCarsSoundSetPlaysAKindsClipAtThePaneAndNothingForAKindWithoutOne) {
  auto* sounds = car->AddComponent<Korvel::CarPackageSounds>();
  sounds->PlayGlassShards(0, engine::Vector3(0));  // no source yet: nothing to play on
  engine::GameObject* speaker = engine.CreateGameObject("Speaker");
  auto* source = speaker->AddComponent<engine::AudioSource>();
  // Hides the fixture's particle system of the same name inside this test.
  engine::AudioClip shards("Shards", std::vector<int16_t>(100, 0), 1, 22050);
  // With one clip in the list, kind 0 alone has a sound; -1, 1 and 3 fall outside it on either
  // side. The speaker's position serves as the sign of use: still at the origin means that nothing
  // was played.
  sounds->SetSounds(source, {engine::AssetRef<engine::AudioClip>(&shards, "")});
  // The source goes to the pane only when there is a clip to play there.
  for (int kind : {-1, 1, 3}) sounds->PlayGlassShards(kind, engine::Vector3(5, 0, 0));
  EXPECT_EQ(speaker->transform().position(), engine::Vector3(0));
  sounds->PlayGlassShards(0, engine::Vector3(5, 0, 0));
  EXPECT_EQ(speaker->transform().position(), engine::Vector3(5, 0, 0));
}

class LoosePartTest : public PackageDamageTest {
 protected:
  void Furnish() override {
    engine::GameObject* light = engine.CreateGameObject("Light", &car->transform());
    // The box is 0.05 deep and centred on z = 2.05, so it reaches from 2.025 to 2.075, just clear
    // of the body's front at 2.
    light->transform().SetLocalPosition(engine::Vector3(0.6f, 0.2f, 2.05f));
    light->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f, 0.15f, 0.05f));
    part = light->AddComponent<Korvel::DetachableObject>();
    part->SetLooseForce(10, true);
  }
  Korvel::DetachableObject* part = nullptr;
};

TEST_F(LoosePartTest, OnlyALoosePartsBeginningContactsDentTheCarThroughItsController) {
  // The handlers are called directly with the same speed of 5 each time, so a difference in the
  // count comes from the part's state or the kind of contact.
  part->OnCollisionEnter(Contact(engine::Vector3(0, 0, -5), engine::Vector3(0)));
  EXPECT_EQ(applied, 0);  // still attached: the car's own contacts cover it
  part->SetAsLoose();
  part->OnCollisionEnter(Contact(engine::Vector3(0, 0, -5), engine::Vector3(0)));
  // The count has risen within the call itself, with no frame in between.
  EXPECT_EQ(applied, 1);
  // Were continuing contacts passed on too, a loose part resting against something would dent the
  // car again and again.
  part->OnCollisionStay(Contact(engine::Vector3(0, 0, -5), engine::Vector3(0)));
  EXPECT_EQ(applied, 1);
}

TEST(TyreBurstTest, TheTyresBlastGoesOffOnceAtTheBurstAndNeverWhenBlocked) {
  for (bool blocked : {false, true}) {
    // Each run has its own engine and its own count, so the first tyre's blast cannot be mistaken
    // for the second's.
    engine::Engine engine;
    engine::GameObject* object = engine.CreateGameObject("Wheel");
    object->SetActive(false);
    auto* collider = object->AddComponent<engine::WheelCollider>();
    auto* wheel = object->AddComponent<Wheel>();
    // The last argument is what sets the two runs apart: when it is true the tyre still bursts,
    // but its explosion stays silent.
    wheel->SetParts(nullptr, nullptr, nullptr, collider, nullptr, {}, 10, blocked);
    auto explosion = std::make_unique<SphericalExplosion>();
    explosion->SetExplodePosition(&object->transform());
    int blasts = 0;
    // The listener is added before the explosion is moved into the wheel, because the local
    // pointer is null afterwards.
    explosion->Exploded.Subscribe([&](const ExplosionData&) { ++blasts; });
    wheel->SetExplosion(std::move(explosion));
    object->SetActive(true);
    Damage hit;
    hit.DamageCount = 11;
    wheel->TakeDamage(hit);
    wheel->TakeDamage(hit);  // a burst tyre takes no more
    EXPECT_EQ(blasts, blocked ? 0 : 1) << blocked;
    EXPECT_TRUE(wheel->Burst());
  }
}

}  // namespace
}  // namespace bonebox::test
