// The 2D contact triggers and the 2D motion of Thudra objects, on real 2D physics and on
// hand-made 2D reports.
#include <numbers>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/effects/triggers/ThudraCollisionTriggers2D.h"
#include "game/effects/triggers/ThudraParticleCollisionTrigger.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "tests/game/support/RecordingEffectsFixture.h"

namespace bonebox::test {
namespace {

// Drives the 2D triggers and Thudra objects and checks what the interactions in their materials
// receive. A test builds a small scene with the helpers here and puts a recording interaction into
// the material that should answer. It then either steps the real 2D physics or hands a report,
// collider or ray hit straight to the trigger, and reads the entries in `seen`. Time moves when a
// test calls Step, at 50 steps to the second, so calls between two steps share one game time.
// Material mapping is switched on through MapSurface, before the collider that depends on it is
// looked up or hit.
class Trigger2DTest : public RecordingEffectsFixture {
 protected:
  // A 1 m box with a 2D body and a Thudra object of `material`.
  engine::GameObject* Box(ThudraMaterialBase* material, engine::Vector2 at) {
    engine::GameObject* o = engine.CreateGameObject("Box");
    // `at` is the centre, so the lower edge sits 0.5 m below it: at y = 1.5 the box has 1 m to
    // fall to the floor, at y = 0.6 just 0.1 m.
    o->transform().SetPosition(engine::Vector3(at, 0));
    o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1, 1));
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<ThudraObjectRigidbody>()->SetMaterial(material);
    return o;
  }
  // A static floor whose top is at y = 0.
  engine::GameObject* Floor(ThudraMaterialBase* material) {
    engine::GameObject* o = engine.CreateGameObject("Floor");
    // The slab is 1 m thick, so its centre at -0.5 puts the top at -0.5 + 0.5 = 0, the height the
    // landing test compares its contact point with.
    o->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(40, 1));
    o->AddComponent<ThudraObjectSingleMaterial>()->SetMaterial(material);
    return o;
  }
  // A 2D report from `self`'s side with one contact at `point`.
  static engine::Collision2D Report(engine::GameObject* self, engine::GameObject* other, engine::Vector2 point) {
    engine::Collision2D c;
    // The sides are easy to swap: `collider` and `gameObject` name the other party, while
    // `otherCollider` is the shape of the object receiving the report.
    c.collider = other->GetComponent<engine::Collider2D>();
    c.otherCollider = self->GetComponent<engine::Collider2D>();
    c.gameObject = other;
    // The normal is fixed at straight up, and the contact repeats the two colliders in the order
    // self, other, matching the report around it.
    c.contacts.push_back({point, engine::Vector2(0, 1), 0, c.otherCollider, c.collider});
    return c;
  }
  // Mapping on, with one 2D physics material mapped to a library material of tag mask 0b100.
  ThudraMaterial* MapSurface(engine::PhysicsMaterial2D* physics) {
    // The mapped material starts without interactions, so on its own it lends tags and plays
    // nothing. A test that wants to hear it adds a set through the returned pointer.
    ThudraMaterial* mapped = Material({}, 0b100);
    ThudraManagerValues values;
    values._usePhysicMaterialMapping = true;
    // The key is the physics asset itself, so a collider must share this very `physics` object for
    // the lookup to find the material.
    values._physicsMaterial2DMap = {
        {engine::AssetRef<engine::PhysicsMaterial2D>(physics, "Ice"), engine::AssetRef<ThudraMaterialBase>(mapped, "M")}};
    // The map and the switch take effect together here, so both have to be filled in before this
    // call.
    Manager().ApplySettings(values);
    return mapped;
  }
  static int CountOfType(const RecordingInteraction& rec, int32_t type) {
    int n = 0;
    // Each comparison adds 1 or 0, so entries of other types are skipped without failing the
    // count.
    for (const InteractionData& d : rec.seen) n += d.InteractionType == type;
    return n;
  }
};

TEST_F(Trigger2DTest, ABoxLandingOnTheFloorPlaysOneHitWithTheImpactVelocity) {
  RecordingInteraction* rec = Recorder();
  // The recorder sits in the floor's material because the trigger is on the floor, and a contact
  // trigger plays the material of its own side.
  engine::GameObject* floor = Floor(Material({rec}));
  floor->AddComponent<ThudraCollisionTrigger2D>();
  engine::GameObject* box = Box(Material({}), engine::Vector2(0, 1.5f));
  // 60 steps are 1.2 seconds, which covers both the fall and some rest on the floor. A trigger
  // that played again while the box lay still would push the count above 1.
  Step(60);
  ASSERT_EQ(CountOfType(*rec, InteractionData::InteractionTypeCollision), 1);
  // front() needs a non-empty list, which the ASSERT above guarantees by ending the test when no
  // hit was recorded.
  const InteractionData& hit = rec->seen.front();
  // The floor's trigger: the floor (still) minus the box (falling) points up.
  EXPECT_GT(hit.Velocity.y, 1.0f);
  EXPECT_NEAR(hit.Point.y, 0, 0.05f);
  // A 2D contact has no depth, so z is expected to be exactly 0, while y gets 5 cm of slack for
  // the solver.
  EXPECT_FLOAT_EQ(hit.Point.z, 0);
  EXPECT_EQ(hit.ThisObject.Get(), floor);
  EXPECT_EQ(hit.OtherObject.Get(), box);
}

TEST_F(Trigger2DTest, ASlidingBoxReportsSlidesAlongItsMotion) {
  engine::GameObject* box = Box(Material({}), engine::Vector2(0, 0.6f));
  Floor(Material({}));
  // With rolling off, every entry should be a slide, which the comparison with the full size of
  // `seen` relies on.
  box->AddComponent<ThudraSlideAndRollTrigger2D>()->SetRollMode(RollMode::None);
  Step(30);  // settled on the floor
  RecordingInteraction* rec = Recorder();
  // The recorder goes in after the box has settled, so nothing from the drop gets into `seen`.
  // Attaching it earlier would mix landing contacts with the slide under test.
  box->GetComponent<ThudraObjectRigidbody>()->SetMaterial(Material({rec}));
  box->GetComponent<engine::Rigidbody2D>()->SetVelocity(engine::Vector2(4, 0));
  Step(3);
  ASSERT_FALSE(rec->seen.empty());
  EXPECT_EQ(CountOfType(*rec, InteractionData::InteractionTypeSlide), static_cast<int>(rec->seen.size()));
  // Friction slows the box from its 4 m/s, so the last slide is tested against a loose lower bound
  // of 2 instead of the starting speed.
  EXPECT_GT(rec->seen.back().Velocity.x, 2.0f);
  EXPECT_NEAR(rec->seen.back().Velocity.y, 0, 0.5f);
}

TEST_F(Trigger2DTest, CooldownRefusesTheFirstSecondThenOnePerSecond) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* box = Box(Material({rec}), engine::Vector2(0, 5));
  engine::GameObject* floor = Floor(Material({}));
  auto* trigger = box->AddComponent<ThudraCollisionTriggerWithCooldown2D>();
  trigger->cooldown = 1;
  // One report serves all four calls, so the game time is the one thing that differs between a
  // refused call and a played one.
  const engine::Collision2D report = Report(box, floor, engine::Vector2(0, 4.5f));
  trigger->OnCollisionEnter2D(report);
  EXPECT_TRUE(rec->seen.empty());  // game time 0 - 0 < 1
  Step(50);                        // one second
  trigger->OnCollisionEnter2D(report);
  EXPECT_EQ(rec->seen.size(), 1u);
  // Now at 1.5 s, only 0.5 s after the hit played at 1 s, so the next call is refused.
  Step(25);
  trigger->OnCollisionEnter2D(report);
  EXPECT_EQ(rec->seen.size(), 1u);
  // At 2 s a full second has passed since the last played hit. The refusal at 1.5 s must not
  // restart the wait: if it did, only 0.5 s would have passed and this call would be refused too.
  Step(25);
  trigger->OnCollisionEnter2D(report);
  EXPECT_EQ(rec->seen.size(), 2u);
}

TEST_F(Trigger2DTest, TriggerVolumesPlayAtTheirOwnPositionEnterAsHitsStayAsSlidesOnly) {
  RecordingInteraction* rec = Recorder();
  // The box stands at (2, 3) while the zone keeps its default position, so the point checked below
  // shows whose position was used.
  engine::GameObject* box = Box(Material({rec}), engine::Vector2(2, 3));
  box->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  engine::GameObject* zone = engine.CreateGameObject("Zone");
  auto* volume = zone->AddComponent<engine::BoxCollider2D>();
  volume->SetIsTrigger(true);
  auto* enter = box->AddComponent<ThudraOnTriggerEnter2D>();
  auto* stay = box->AddComponent<ThudraOnTriggerStay2D>();
  // Asking for rolling has no effect on a stay trigger: RollMode() still reads None below, and the
  // stay call adds one slide and no roll.
  stay->SetRollMode(RollMode::Normal);
  // The callbacks are called directly and no step runs, so the box keeps its exact position and
  // the points can be compared without tolerance.
  enter->OnTriggerEnter2D(*volume);
  stay->OnTriggerStay2D(*volume);
  ASSERT_EQ(rec->seen.size(), 2u);
  EXPECT_EQ(rec->seen[0].InteractionType, InteractionData::InteractionTypeCollision);
  EXPECT_EQ(rec->seen[1].InteractionType, InteractionData::InteractionTypeSlide);
  EXPECT_EQ(stay->RollMode(), RollMode::None);
  for (const InteractionData& d : rec->seen) {
    EXPECT_EQ(d.Point, engine::Vector3(2, 3, 0));
    // An overlap has no contact to take a normal from, so the zero vector is expected.
    EXPECT_EQ(d.Normal, engine::Vector3(0));
    EXPECT_EQ(d.OtherObject.Get(), zone);
  }
}

TEST_F(Trigger2DTest, ATurningBodyGivesTangentialVelocityFromRadiansPerSecond) {
  engine::GameObject* wheel = engine.CreateGameObject("Wheel");
  wheel->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1, 1));
  auto* body = wheel->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  // Without drag the spin survives the step unchanged, which the narrow check against pi depends
  // on.
  body->SetAngularDrag(0);
  auto* object = wheel->AddComponent<ThudraObjectRigidbodyCheap>();
  body->SetAngularVelocity(std::numbers::pi_v<float>);
  Step();
  // The speed is read back from the body, so the comparison below uses what the body holds after
  // the step. The ASSERT also pins the unit: half a turn per second must read as about 3.14, not
  // 180.
  const float w = body->angularVelocity();
  ASSERT_NEAR(w, std::numbers::pi_v<float>, 1e-3f);
  // The single shape has no offset, so the body's position is also its centre of mass. The
  // off-centre test below covers the case where the two differ.
  const engine::Vector2 centre = body->position();
  // Counter-clockwise about Z: a point 1 m to the right moves up at w m/s.
  const VelocityData v = object->GetVelocityDataAtPoint(engine::Vector3(centre.x + 1, centre.y, 0));
  EXPECT_NEAR(v.TangentialVelocity.x, 0, 1e-4f);
  EXPECT_NEAR(v.TangentialVelocity.y, w, 1e-4f);
  EXPECT_NEAR(v.TangentialVelocity.z, 0, 1e-4f);
}

TEST_F(Trigger2DTest, AFloorWithoutThudraObjectLendsTheTagsOfItsMappedPhysicsMaterial) {
  // Own takes the unique_ptr and hands back a plain pointer, which both the map and the collider
  // then use as the same asset.
  auto* ice = Own(std::make_unique<engine::PhysicsMaterial2D>());
  ThudraMaterial* mapped = MapSurface(ice);
  engine::GameObject* floor = engine.CreateGameObject("Floor");
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  auto* floorCollider = floor->AddComponent<engine::BoxCollider2D>();
  floorCollider->SetSize(engine::Vector2(40, 1));
  floorCollider->SetSharedMaterial(ice);
  IThudraMaterial* found = nullptr;
  // The lookup is tested by itself first, so a failure in the mapping can be told apart from a
  // failure in the trigger that uses it.
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(floorCollider, found));
  EXPECT_EQ(found, mapped);
  RecordingInteraction* rec = Recorder();
  engine::GameObject* box = Box(Material({rec}), engine::Vector2(0, 1.5f));
  // This time the trigger is on the box. The box's material plays, and the floor contributes
  // nothing but the tags of its mapped material.
  box->AddComponent<ThudraCollisionTrigger2D>();
  Step(60);
  ASSERT_EQ(CountOfType(*rec, InteractionData::InteractionTypeCollision), 1);
  ASSERT_TRUE(rec->seen[0].TagMask.has_value());
  EXPECT_EQ(rec->seen[0].TagMask->Value(), 0b100);
  // Mapping off: no tags, so the box's material falls back to its own mask.
  ThudraManagerInstance::SetUseMaterialMapping(false);
  EXPECT_FALSE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(floorCollider, found));
}

TEST_F(Trigger2DTest, ParticlesHittingA2DColliderTakeTheTagsOfItsMappedMaterial) {
  auto* ice = Own(std::make_unique<engine::PhysicsMaterial2D>());
  MapSurface(ice);
  engine::GameObject* pane = engine.CreateGameObject("Pane");
  pane->AddComponent<engine::BoxCollider2D>()->SetSharedMaterial(ice);
  RecordingInteraction* rec = Recorder();
  engine::GameObject* hose = engine.CreateGameObject("Hose");
  auto* system = hose->AddComponent<engine::ParticleSystem>();
  system->collisionEnabled = true;
  system->startSpeed = 10;
  system->shape = engine::ParticleShapeType::Box;
  // A zero-sized box emits from a single point, so the particle's starting depth is known. At 10
  // m/s one step of 0.02 s carries it 0.2 m, enough to cross the pane at 0.1 in the single step
  // below.
  system->boxSize = engine::Vector3(0);
  auto* target = hose->AddComponent<ThudraObjectSingleMaterial>();
  target->SetMaterial(Material({rec}));
  auto* trigger = hose->AddComponent<ThudraParticleCollisionTrigger>();
  // The trigger needs both: the system to read the collision events from, and the target whose
  // material plays them.
  trigger->SetParticles(system);
  trigger->SetMainTarget(target);
  // A pane across z = 0.1; the 2D world knows nothing of depth, so the hit is given directly.
  engine::ParticleSystem::SetCollisionQuery([&](engine::Vector3 from, engine::Vector3 to, int, engine::ParticleCollisionHit& hit) {
    // A hit is a path that crosses the pane towards +Z: from 0 to 0.2 passes, while a particle
    // already beyond 0.1, or one stopping short of it, misses.
    if (from.z > 0.1f || to.z < 0.1f) return false;
    hit.point = engine::Vector3(from.x, from.y, 0.1f);
    hit.normal = engine::Vector3(0, 0, -1);
    hit.object = pane;
    return true;
  });
  // Stopping the system first leaves the one particle from Emit as the only source of hits, so
  // exactly one entry is expected.
  system->Stop();
  system->Emit(1);
  Step();
  // The query is static and its lambda captures the local `pane` by reference, so it must be
  // cleared before this test returns. It comes before the ASSERTs because a failing one leaves the
  // function at once.
  engine::ParticleSystem::SetCollisionQuery(nullptr);
  ASSERT_EQ(rec->seen.size(), 1u);
  ASSERT_TRUE(rec->seen[0].TagMask.has_value());
  EXPECT_EQ(rec->seen[0].TagMask->Value(), 0b100);
  EXPECT_EQ(rec->seen[0].OtherObject.Get(), pane);
}

TEST_F(Trigger2DTest, AnOffCentreShapeTurnsAboutTheBodysCentreOfMass) {
  engine::GameObject* arm = engine.CreateGameObject("Arm");
  arm->transform().SetPosition(engine::Vector3(3, 2, 0));
  // One shape, 2 m to the right of the body's origin: the mass sits there.
  auto* shape = arm->AddComponent<engine::BoxCollider2D>();
  shape->SetSize(engine::Vector2(1, 1));
  // The body sits at (3, 2) and the shape's centre at (5, 2), so the centre of mass lies 2 m from
  // the body's position.
  shape->SetOffset(engine::Vector2(2, 0));
  auto* body = arm->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  auto* object = arm->AddComponent<ThudraObjectRigidbodyCheap>();
  body->SetAngularVelocity(1);
  Step();
  // Read after the step, because the body has moved by then. The distance of 2 m holds at any
  // angle of the turn.
  const engine::Vector2 centre = body->worldCenterOfMass();
  EXPECT_NEAR(glm::distance(centre, body->position()), 2, 1e-3f);
  // The centre itself does not move from turning; a point 1 m above it moves at -w along X.
  const VelocityData atCentre = object->GetVelocityDataAtPoint(engine::Vector3(centre, 0));
  EXPECT_NEAR(glm::length(atCentre.TangentialVelocity), 0, 1e-5f);
  const VelocityData above = object->GetVelocityDataAtPoint(engine::Vector3(centre.x, centre.y + 1, 0));
  EXPECT_NEAR(above.TangentialVelocity.x, -body->angularVelocity(), 1e-4f);
  EXPECT_NEAR(above.TangentialVelocity.y, 0, 1e-4f);
}

// Ray hits of the flat world: the hit object's material answers (or, without one, the mapped
// material of its collider), and the source-object form plays the source's material with the
// hit material's tags; point and normal always lie in the plane.
TEST_F(Trigger2DTest, RayHitsOfTheFlatWorldPlayLikeTheirThreeDimensionalForms) {
  auto* ice = Own(std::make_unique<engine::PhysicsMaterial2D>());
  ThudraMaterial* mapped = MapSurface(ice);
  RecordingInteraction* onBox = Recorder();
  // The box's own mask 0b10 differs from the caller's 0b1000 and the ice's 0b100, so each mask
  // checked below can have come from one place.
  engine::GameObject* box = Box(Material({onBox}, 0b10), engine::Vector2(0, 0));
  engine::GameObject* pane = engine.CreateGameObject("Pane");
  auto* paneCollider = pane->AddComponent<engine::BoxCollider2D>();
  paneCollider->SetSharedMaterial(ice);
  RecordingInteraction* fromGun = Recorder();
  auto* gun = engine.CreateGameObject("Gun")->AddComponent<ThudraObjectSingleMaterial>();
  gun->SetMaterial(Material({fromGun}));
  RecordingInteraction* onIce = Recorder();
  // The set is added after the mapping was applied. It still answers, because the map refers to
  // this same material.
  mapped->AddInteractionSet([&] {
    ThudraMaterialInteractionSet set;
    // -1 sets every bit, so the filter accepts the caller's tag whichever bit that is.
    set.IncludeTagsFilter().TagMask = ThudraTagMask(-1);
    set.AddInteraction(onIce);
    return set;
  }());

  // Builds the hit by hand, with the same point and normal for any object. No ray is cast, so the
  // pane can overlap the box at the origin without hiding it.
  auto hitOn = [](engine::GameObject* o) {
    engine::RaycastHit2D hit;
    hit.collider = o->GetComponent<engine::Collider2D>();
    hit.point = engine::Vector2(0.25f, 0.5f);
    hit.normal = engine::Vector2(0, 1);
    return hit;
  };
  const engine::Vector3 velocity(0, -50, 0);
  // In this form the tags come from the caller and the hit side plays. The gun is passed along as
  // the source, and its own material stays silent.
  ThudraRaycastTrigger::Trigger2D(ThudraTagMask(0b1000), hitOn(box), velocity, &gun->gameObject(), 0, false);
  ASSERT_EQ(onBox->seen.size(), 1u);
  EXPECT_EQ(onBox->seen[0].Point, engine::Vector3(0.25f, 0.5f, 0));
  EXPECT_EQ(onBox->seen[0].Normal, engine::Vector3(0, 1, 0));
  EXPECT_EQ(onBox->seen[0].TagMask->Value(), 0b1000) << "the caller's tag picks the hit material's interactions";
  EXPECT_EQ(onBox->seen[0].OtherObject.Get(), box);

  ThudraRaycastTrigger::Trigger2D(ThudraTagMask(0b1000), hitOn(pane), velocity, nullptr, 0, false);
  ASSERT_EQ(onIce->seen.size(), 1u) << "no Thudra object: the collider's mapped material answers";
  EXPECT_EQ(onIce->seen[0].OtherObject.Get(), pane);

  // Here the roles turn round: the gun's material plays and the box supplies the tags. The box's
  // recorder must therefore stay at the one entry from the first call.
  ThudraRaycastTrigger::Trigger2D(gun, hitOn(box), velocity, 0, false);
  ASSERT_EQ(fromGun->seen.size(), 1u);
  EXPECT_EQ(fromGun->seen[0].TagMask->Value(), 0b10) << "the source plays with the hit material's tags";
  EXPECT_EQ(fromGun->seen[0].ThisObject.Get(), &gun->gameObject());
  EXPECT_EQ(fromGun->seen[0].Point, engine::Vector3(0.25f, 0.5f, 0));
  EXPECT_EQ(onBox->seen.size(), 1u);

  // A default hit has no collider, so there is neither an object nor a mapped material to ask. The
  // sum stays at the 1 + 1 + 1 entries of the calls above.
  ThudraRaycastTrigger::Trigger2D(ThudraTagMask(1), engine::RaycastHit2D{}, velocity, nullptr, 0, false);
  EXPECT_EQ(onBox->seen.size() + onIce->seen.size() + fromGun->seen.size(), 3u) << "a hit without a collider plays nothing";
}

}  // namespace
}  // namespace bonebox::test
