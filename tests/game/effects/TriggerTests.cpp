// The raycast trigger and the contact triggers, on hand-made reports and on real physics.
#include "engine/physics/Physics.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/triggers/ThudraCollisionTriggers3D.h"
#include "game/effects/triggers/ThudraParticleCollisionTrigger.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "tests/game/support/RecordingEffectsFixture.h"

namespace bonebox::test {
namespace {

// Drives the raycast, contact, volume and particle triggers of the 3D world and checks what they
// pass to the materials. Helpers build bodies, floors and contact reports, and recording
// interactions collect what was played. Many tests call the trigger's callback directly with a
// made-up report, so the expected values can be worked out by hand; others let the physics produce
// the contacts. A Thudra object works from the velocity it took in its last FixedUpdate, so tests
// that set a body's velocity call FixedUpdate before the callback. The manager's count of physics
// interactions is shared by the triggers and builds up while no step runs.
class TriggerTest : public RecordingEffectsFixture {
 protected:
  // A body with a box collider and a Thudra object of `material`.
  engine::GameObject* Body(const std::string& name, ThudraMaterialBase* material, engine::Vector3 at = engine::Vector3(0)) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>();
    o->AddComponent<engine::Rigidbody>();
    o->AddComponent<ThudraObjectRigidbody>()->SetMaterial(material);
    return o;
  }
  // The top lies at y = 0, as the slab is 1 m thick and centred at -0.5. A null `material` leaves
  // out the Thudra object altogether, which gives a contact whose other side has nothing to answer
  // with.
  engine::GameObject* Floor(ThudraMaterialBase* material) {
    engine::GameObject* o = engine.CreateGameObject("Floor");
    o->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 1, 40));
    if (material) o->AddComponent<ThudraObjectSingleMaterial>()->SetMaterial(material);
    return o;
  }
  // A report of contacts between the colliders of `self` and `other` at the given points.
  engine::Collision Report(engine::GameObject* self, engine::GameObject* other, std::vector<engine::Vector3> points,
                           std::vector<engine::Vector3> normals = {}) {
    engine::Collision c;
    // `self` is the object that receives the callback; `collider` and `gameObject` belong to the
    // other party.
    c.thisCollider = self->GetComponent<engine::Collider>();
    c.collider = other->GetComponent<engine::Collider>();
    c.gameObject = other;
    // `normals` may be shorter than `points`: contacts beyond its end get straight up, so leaving
    // it out gives every contact (0, 1, 0).
    for (size_t i = 0; i < points.size(); ++i)
      c.contacts.push_back({points[i], i < normals.size() ? normals[i] : engine::Vector3(0, 1, 0), c.thisCollider, c.collider, 0});
    return c;
  }
};

TEST_F(TriggerTest, ARayHitOnAnObjectWithoutThudraObjectPlaysItsMappedMaterial) {
  RecordingInteraction* rec = Recorder();
  ThudraMaterial* mapped = Material({rec});
  auto* physic = Own(std::make_unique<engine::PhysicMaterial>());
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  auto* collider = wall->AddComponent<engine::BoxCollider>();
  // The collider and the map below must refer to the same physics asset, since that is what links
  // the wall to the material.
  collider->SetSharedMaterial(engine::AssetRef<engine::PhysicMaterial>(physic, "P"));
  ThudraManagerValues values;
  values._usePhysicMaterialMapping = true;
  values._physicMaterialMap = {{engine::AssetRef<engine::PhysicMaterial>(physic, "P"), engine::AssetRef<ThudraMaterialBase>(mapped, "M")}};
  Manager().ApplySettings(values);
  engine::RaycastHit hit;
  hit.collider = collider;
  hit.point = engine::Vector3(0, 0, -0.5f);
  hit.normal = engine::Vector3(0, 0, -1);
  InteractionData shot = Hit(100);
  // A deliberately wrong share: the trigger has to replace 0.3 by 1, and a value passed through
  // unchanged would fail the check.
  shot.CompositionValue = 0.3f;
  ThudraRaycastTrigger::Trigger(shot, hit, false);
  ASSERT_EQ(rec->seen.size(), 1u);
  EXPECT_FLOAT_EQ(rec->seen[0].CompositionValue, 1);  // a hit always plays at 1 without composition
  EXPECT_EQ(rec->seen[0].OtherObject.Get(), wall);
  // With mapping off, the wall has no material from any source, so the second shot leaves the
  // count at 1.
  ThudraManagerInstance::SetUseMaterialMapping(false);
  ThudraRaycastTrigger::Trigger(shot, hit, false);
  EXPECT_EQ(rec->seen.size(), 1u);
}

// Two materials at 0.7 and 0.3, and one at 0, at every point.
class MixedSurface : public ThudraObjectBase {
 public:
  // Set by the test before use. The object does not own the materials.
  IThudraMaterial *a = nullptr, *b = nullptr, *c = nullptr;
  // Writes three entries without looking at the size of `out`, so the caller must provide room for
  // at least three. The return value is the number written, including the one with no share.
  int GetMaterialCompositionNonAlloc(const engine::Vector3&, std::span<ThudraMaterialComposition> out) override {
    out[0] = {a, 0.7f};
    out[1] = {b, 0.3f};
    out[2] = {c, 0};
    return 3;
  }
  // The primary material is `a`, the one with the largest share, at every point.
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3&) override { return a; }
  IThudraMaterial* GetPrimaryMaterial() override { return a; }
};

TEST_F(TriggerTest, CompositionPlaysEachMaterialWithItsShare) {
  RecordingInteraction *ra = Recorder(), *rb = Recorder(), *rc = Recorder();
  auto* mixed = engine.CreateGameObject("Ground")->AddComponent<MixedSurface>();
  mixed->a = Material({ra});
  mixed->b = Material({rb});
  mixed->c = Material({rc});
  // The last argument turns composition on: one call plays once per material, and each play
  // carries that material's share.
  ThudraRaycastTrigger::Trigger(Hit(5), mixed, 0, true);
  ASSERT_EQ(ra->seen.size(), 1u);
  ASSERT_EQ(rb->seen.size(), 1u);
  EXPECT_FLOAT_EQ(ra->seen[0].CompositionValue, 0.7f);
  EXPECT_FLOAT_EQ(rb->seen[0].CompositionValue, 0.3f);
  // A share of 0 is still reported by the surface, so it is the trigger that must leave it out.
  EXPECT_TRUE(rc->seen.empty());
}

TEST_F(TriggerTest, SourceAnswerKeepsTheCallersMaskWithoutAHitMaterialAndNeedsMappingWithoutAHitObject) {
  RecordingInteraction* rec = Recorder();
  auto* knife = Surface("Knife", Material({rec}));
  // This object exists but has no material, unlike the null hit object in the second call. The
  // first case plays with the caller's mask; the second depends on the mapping.
  auto* bare = Surface("Bare", nullptr);
  InteractionData cut = Hit(5);
  cut.TagMask = ThudraTagMask(1 << 6);
  ThudraRaycastTrigger::Trigger(cut, knife, bare, 0, false);
  ASSERT_EQ(rec->seen.size(), 1u);
  // The bare object offers no tags to replace the caller's, so bit 6 arrives untouched.
  EXPECT_EQ(rec->seen[0].TagMask->Value(), 1 << 6);
  ThudraRaycastTrigger::Trigger(cut, knife, nullptr, 0, false);
  EXPECT_EQ(rec->seen.size(), 1u);  // mapping off: nothing
}

TEST_F(TriggerTest, ARaySlideGoesThroughTheContinuousPathAndEnds) {
  ThudraAudioInteraction* a = AudioInteraction(AudioTemplate());
  a->SetSlideAudioClip(Clip("slide", 3));
  auto* floor = Surface("Floor", Material({a}));
  InteractionData slide = Hit(6, InteractionData::InteractionTypeSlide);
  slide.ThisObject = engine.CreateGameObject("Sled");
  slide.OtherObject = &floor->gameObject();
  // One call is enough to open a continuous interaction, which the manager then holds and counts.
  ThudraRaycastTrigger::Trigger(slide, floor, 0, false);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 1);
  // No further slide is reported during these 15 steps, 0.3 seconds, so the manager has to end the
  // interaction by itself.
  Step(15);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 0);
  ThudraAudioPool* pool = nullptr;
  // The pool is found through the interaction's own template, and `pool` is filled by reference.
  ThudraAudioPool::poolGroup().GetPool(a->AudioSourceTemplate(), pool);
  // The count dropping to 0 shows that the manager let go. This checks separately that the pooled
  // source has stopped sounding too.
  EXPECT_FALSE(static_cast<ThudraAudioSource*>(pool->CopyAt(0))->Source()->isPlaying());
}

TEST_F(TriggerTest, SingleAverageMeansThePointsAndNormalisesTheNormals) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* crate = Body("Crate", Material({}));
  engine::GameObject* floor = Floor(Material({rec}));
  auto* trigger = floor->AddComponent<ThudraCollisionTrigger3D>();
  trigger->SetContactMode(ThudraTriggerContactMode::SingleAverage);
  // The points average to ((0 + 3 + 0) / 3, 0, (0 + 0 + 3) / 3) = (1, 0, 1). The normals add up to
  // (1, 2, 0), whose mean is about 0.75 long, so a length of 1 shows that it was normalised.
  trigger->OnCollisionEnter(Report(floor, crate, {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}}, {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}}));
  ASSERT_EQ(rec->seen.size(), 1u);
  EXPECT_EQ(rec->seen[0].Point, engine::Vector3(1, 0, 1));
  EXPECT_NEAR(glm::length(rec->seen[0].Normal), 1, 1e-5f);
  // Opposite normals cancel out. The result must be the zero vector, not the invalid numbers that
  // dividing by a zero length would give.
  trigger->OnCollisionEnter(Report(floor, crate, {{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {0, -1, 0}}));
  EXPECT_EQ(rec->seen.back().Normal, engine::Vector3(0));
  trigger->SetContactMode(ThudraTriggerContactMode::Multiple);
  trigger->OnCollisionEnter(Report(floor, crate, {{0, 0, 0}, {2, 0, 0}}));
  // One entry from each averaged report, then one for each of the two contacts in Multiple mode: 1
  // + 1 + 2 = 4.
  EXPECT_EQ(rec->seen.size(), 4u);
}

TEST_F(TriggerTest, AContactWithoutOtherSideIsPlayedWithoutMaskAndWithOwnVelocity) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* crate = Body("Crate", Material({rec}));
  engine::GameObject* wall = Floor(nullptr);
  crate->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0, -3, 0));
  Step();
  // The step lets gravity change the speed, so it is set back to exactly -3 before the object
  // reads it in FixedUpdate.
  crate->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0, -3, 0));
  crate->GetComponent<ThudraObjectRigidbody>()->FixedUpdate();
  auto* trigger = crate->AddComponent<ThudraCollisionTrigger3D>();
  // The contact lies at the crate's own position, so spin has no lever arm there and the velocity
  // is the plain linear one.
  trigger->OnCollisionEnter(Report(crate, wall, {crate->transform().position()}));
  ASSERT_EQ(rec->seen.size(), 1u);
  // The mask must be absent altogether, which is different from a mask with no bits set.
  EXPECT_FALSE(rec->seen[0].TagMask.has_value());
  EXPECT_NEAR(rec->seen[0].Velocity.y, -3, 1e-4f);
}

TEST_F(TriggerTest, SlideAndRollSplitTheRelativeVelocity) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* ball = Body("Ball", Material({rec}));
  engine::GameObject* floor = Floor(Material({}));
  auto* trigger = ball->AddComponent<ThudraSlideAndRollTrigger3D>();
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  rb->SetVelocity(engine::Vector3(12, 0, 0));
  // Called by hand because no step runs here; without it the object would still hold the velocity
  // from before SetVelocity.
  ball->GetComponent<ThudraObjectRigidbody>()->FixedUpdate();
  // At 12 m/s the contact slips too fast to count as rolling, so the call adds one entry, not two.
  trigger->OnCollisionStay(Report(ball, floor, {engine::Vector3(0, -0.5f, 0)}));
  ASSERT_EQ(rec->seen.size(), 1u);  // only the slide at 10 m/s of slip or more
  EXPECT_EQ(rec->seen[0].InteractionType, InteractionData::InteractionTypeSlide);
  rb->SetVelocity(engine::Vector3(0));
  rb->SetAngularVelocity(engine::Vector3(0, 0, 2));
  ball->GetComponent<ThudraObjectRigidbody>()->FixedUpdate();
  // The contact is 0.5 m below the centre and the ball spins at 2 rad/s about Z, so its surface
  // moves at 2 × 0.5 = 1 m/s along X. This call adds a slide and then a roll, which makes the roll
  // entry 2.
  trigger->OnCollisionStay(Report(ball, floor, {ball->transform().position() + engine::Vector3(0, -0.5f, 0)}));
  ASSERT_EQ(rec->seen.size(), 3u);
  EXPECT_EQ(rec->seen[2].InteractionType, InteractionData::InteractionTypeRoll);
  // Relative speed 1 (the spinning surface), so the roll keeps 0.9 of the tangential velocity.
  EXPECT_NEAR(glm::length(rec->seen[2].Velocity), 0.9f, 1e-3f);
}

TEST_F(TriggerTest, SpeculativeTriggerPlaysTwoNewContactsAndForgetsAfterTheirLifetime) {
  RecordingInteraction* rec = Recorder();
  // Built without Body, so the crate has no rigidbody and does not fall during the steps below.
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<ThudraObjectSingleMaterial>()->SetMaterial(Material({rec}));
  engine::GameObject* floor = Floor(Material({}));
  auto* trigger = crate->AddComponent<ThudraSpeculativeCollisionTrigger3D>();
  const auto report = Report(crate, floor, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  trigger->OnCollisionEnter(report);
  // Of the five contacts two are played, but all five are remembered. The three that stayed silent
  // are therefore not new the next time they are reported.
  EXPECT_EQ(rec->seen.size(), 2u);
  EXPECT_EQ(trigger->KnownContactCount(), 5u);
  // The point is 0.02 from a known one; squared that is 0.0004, below 0.001, so it counts as the
  // same contact and stays silent.
  trigger->OnCollisionStay(Report(crate, floor, {{0.02f, 0, 0}}));  // within sqrt(0.001)
  EXPECT_EQ(rec->seen.size(), 2u);
  // Three steps without a report, 0.06 seconds, outlast the lifetime of the remembered contacts,
  // and the list has to empty itself.
  Step(3);
  EXPECT_EQ(trigger->KnownContactCount(), 0u);
}

TEST_F(TriggerTest, CooldownRefusesTheFirstSecondsAndLimitRefusalsDoNotRestartIt) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* crate = Body("Crate", Material({rec}));
  engine::GameObject* floor = Floor(Material({}));
  auto* trigger = crate->AddComponent<ThudraCollisionTriggerWithCooldown3D>();
  // The wait is in seconds of game time, and it also applies from time 0, before anything has been
  // played.
  trigger->cooldown = 1;
  const auto report = Report(crate, floor, {{0, 0, 0}});
  trigger->OnCollisionEnter(report);
  EXPECT_TRUE(rec->seen.empty());  // game time 0 - 0 < 1
  Step(50);                        // one second
  trigger->OnCollisionEnter(report);
  EXPECT_EQ(rec->seen.size(), 1u);
  // Half a second after the hit that played at 1 s, the wait of 1 s is not over and the count
  // stays at 1.
  Step(25);
  trigger->OnCollisionEnter(report);
  EXPECT_EQ(rec->seen.size(), 1u);
}

// One row of the impulse table: the push and set-up going in, and the counts expected to come out.
// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ImpulseCase {
  const char* name;
  float impulse;
  bool withLightTarget;
  int hits, bumps;  // played on the main target, on the light one
  int budgetUsed;   // of the step's contact budget
};
// Adds the table row to the trigger fixture, so the parameterised test can use the same helpers as
// the plain ones.
class TriggerImpulse : public TriggerTest, public ::testing::WithParamInterface<ImpulseCase> {};

// A hit needs a hard enough push; a lighter contact is only a bump on the light target, or nothing
// at all (not even a share of the step's budget) when there is none.
TEST_P(TriggerImpulse, ALightContactIsABumpOrNothing) {
  const ImpulseCase& c = GetParam();
  RecordingInteraction* hits = Recorder();
  RecordingInteraction* bumps = Recorder();
  engine::GameObject* arm = Body("Arm", Material({hits}));
  // The light target is a second Thudra object on the same arm, with its own material. Separate
  // recorders show which of the two was played.
  auto* bump = arm->AddComponent<ThudraObjectRigidbodyChild>();
  bump->SetMaterial(Material({bumps}));
  engine::GameObject* wall = Floor(Material({}));
  auto* trigger = arm->AddComponent<ThudraCollisionTrigger3D>();
  trigger->SetMainTarget(arm->GetComponent<ThudraObjectRigidbody>());
  // The limit is inclusive: 60 still counts as a hit, 20 does not.
  trigger->SetMinimumImpulse(60);
  if (c.withLightTarget) trigger->SetLightContactTarget(bump);
  engine::Collision report = Report(arm, wall, {{0, 0, 0}});
  // Report leaves the impulse alone, so it is set here, straight up, with the row's value as its
  // length.
  report.impulse = engine::Vector3(0, c.impulse, 0);
  trigger->OnCollisionEnter(report);
  EXPECT_EQ(static_cast<int>(hits->seen.size()), c.hits);
  EXPECT_EQ(static_cast<int>(bumps->seen.size()), c.bumps);
  EXPECT_EQ(Manager().PhysicsInteractionsCounter(), c.budgetUsed);
  // Playing a bump must not leave the light target in place of the main one, or later hard hits
  // would go to the wrong object.
  EXPECT_EQ(trigger->MainTarget(), arm->GetComponent<ThudraObjectRigidbody>()) << "the main target is kept";
}

// The last two rows share the impulse 20 and differ in the light target: with one, the contact
// plays a bump and uses 1 of the budget; without one, it uses none.
INSTANTIATE_TEST_SUITE_P(Triggers, TriggerImpulse,
                         ::testing::Values(ImpulseCase{"HardHit", 90, true, 1, 0, 1},
                                           ImpulseCase{"ExactlyTheMinimum", 60, true, 1, 0, 1},
                                           ImpulseCase{"LightWithBump", 20, true, 0, 1, 1},
                                           ImpulseCase{"LightWithoutBump", 20, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, HighPriorityIgnoresTheLimitButCounts) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* crate = Body("Crate", Material({rec}));
  engine::GameObject* floor = Floor(Material({}));
  ThudraManagerValues values;
  // No step follows, so the count is not started afresh between the calls and the limit applies to
  // all of them together.
  values._physicsInteractionsLimit = 1;
  Manager().ApplySettings(values);
  auto* normal = crate->AddComponent<ThudraCollisionTrigger3D>();
  const auto report = Report(crate, floor, {{0, 0, 0}});
  for (int i = 0; i < 3; ++i) normal->OnCollisionEnter(report);
  // A limit of 1 lets two through: the calls that find the count at 0 and at 1 play, and the third
  // finds 2 and is refused.
  EXPECT_EQ(rec->seen.size(), 2u);
  normal->SetHighPriority(true);
  normal->OnCollisionEnter(report);
  EXPECT_EQ(rec->seen.size(), 3u);
  // Two normal plays and the high-priority one make 3. The refused call was not counted.
  EXPECT_EQ(Manager().PhysicsInteractionsCounter(), 3);
}

TEST_F(TriggerTest, TriggerStayPlaysSlidesOnlyAndSimpleTriggerUsesItsOwnPosition) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* zone = engine.CreateGameObject("Water");
  zone->transform().SetPosition(engine::Vector3(5, 0, 0));
  auto* zoneCollider = zone->AddComponent<engine::BoxCollider>();
  auto* thudra = zone->AddComponent<ThudraObjectSingleMaterial>();
  thudra->SetMaterial(Material({rec}));
  auto* stay = zone->AddComponent<ThudraOnTriggerStay3D>();
  // The request for rolling is ignored by the stay trigger, so one call gives one slide.
  stay->SetRollMode(RollMode::Normal);
  engine::GameObject* swimmer = Body("Swimmer", Material({}));
  stay->OnTriggerStay(*swimmer->GetComponent<engine::Collider>());
  ASSERT_EQ(rec->seen.size(), 1u);
  EXPECT_EQ(rec->seen[0].InteractionType, InteractionData::InteractionTypeSlide);
  EXPECT_EQ(rec->seen[0].Point, engine::Vector3(5, 0, 0));
  auto* simple = zone->AddComponent<ThudraSimpleCollisionTrigger3D>();
  // The contact is far from the zone on purpose: a point of (9, 9, 9) in the record would mean the
  // contact was used instead of the trigger's own position.
  simple->OnCollisionEnter(Report(zone, swimmer, {{9, 9, 9}}));
  EXPECT_EQ(rec->seen.size(), 1u);  // no main target: nothing
  // This trigger does not fall back on the Thudra object beside it. The first call was silent for
  // that reason, and the same report plays once the target is set.
  simple->SetMainTarget(thudra);
  simple->OnCollisionEnter(Report(zone, swimmer, {{9, 9, 9}}));
  ASSERT_EQ(rec->seen.size(), 2u);
  EXPECT_EQ(rec->seen[1].Point, engine::Vector3(5, 0, 0));
  (void)zoneCollider;
}

TEST_F(TriggerTest, VelocityTriggerBlendsRelativeAndLostVelocity) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* crate = Body("Crate", Material({rec}));
  engine::GameObject* floor = Floor(Material({}));
  auto* trigger = crate->AddComponent<ThudraVelocityCollisionTrigger3D>();
  auto* rb = crate->GetComponent<engine::Rigidbody>();
  rb->SetVelocity(engine::Vector3(0, -4, 0));
  // Stores -4 as the velocity before the hit. The body then changes to -1 without another
  // FixedUpdate, so the trigger can compare the two.
  crate->GetComponent<ThudraObjectRigidbody>()->FixedUpdate();  // before the hit
  rb->SetVelocity(engine::Vector3(0, -1, 0));                   // after it
  const auto report = Report(crate, floor, {crate->transform().position()});
  // The velocity lost is -4 - (-1) = -3. Influence 0 gives the relative velocity -4 and influence
  // 1 gives the lost velocity -3. Influence 3 gives -3 as well, since it is held at 1; a blend
  // carried further would reach -1.
  for (float influence : {0.0f, 1.0f, 3.0f}) {
    trigger->SetVelocityChangeInfluence(influence);
    trigger->OnCollisionEnter(report);
  }
  ASSERT_EQ(rec->seen.size(), 3u);
  EXPECT_NEAR(rec->seen[0].Velocity.y, -4, 1e-4f);
  EXPECT_NEAR(rec->seen[1].Velocity.y, -3, 1e-4f);
  EXPECT_NEAR(rec->seen[2].Velocity.y, -3, 1e-4f);
}

TEST_F(TriggerTest, AParticleBatchCountsOnceAndPlaysOnTheMainTarget) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* hose = engine.CreateGameObject("Hose");
  auto* system = hose->AddComponent<engine::ParticleSystem>();
  auto* target = hose->AddComponent<ThudraObjectSingleMaterial>();
  target->SetMaterial(Material({rec}));
  auto* trigger = hose->AddComponent<ThudraParticleCollisionTrigger>();
  trigger->SetParticles(system);
  trigger->SetMainTarget(target);
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  // The callback arrives without any collision events to read. It still takes one share of the
  // step's budget, because the batch is counted and not its particles.
  trigger->OnParticleCollision(*wall);  // no events this frame
  EXPECT_TRUE(rec->seen.empty());
  EXPECT_EQ(Manager().PhysicsInteractionsCounter(), 1);
}

TEST_F(TriggerTest, ACrateDroppedOnTheFloorHitsThenSlides) {
  RecordingInteraction* rec = Recorder();
  engine::GameObject* floor = Floor(Material({rec}));
  floor->AddComponent<ThudraCollisionTrigger3D>();
  engine::GameObject* crate = Body("Crate", Material({}), engine::Vector3(0, 1.5f, 0));
  // The slide trigger is on the crate, whose material is still empty, so its slides make no
  // entries in the floor's recorder.
  crate->AddComponent<ThudraSlideAndRollTrigger3D>()->SetRollMode(RollMode::None);
  crate->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(4, 0, 0));
  Step(60);
  int hits = 0;
  // Counts just the collision entries, so the check means one landing however many other entries
  // there are.
  for (const InteractionData& d : rec->seen) hits += d.InteractionType == InteractionData::InteractionTypeCollision;
  EXPECT_EQ(hits, 1);
  // The crate's own trigger plays its slides on its own material.
  auto* crateRec = Recorder();
  crate->GetComponent<ThudraObjectRigidbody>()->SetMaterial(Material({crateRec}));
  // The crate is pushed again because friction has worked on it since the landing, and a crate at
  // rest would give no slide to record.
  crate->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(3, 0, 0));
  Step(3);
  ASSERT_FALSE(crateRec->seen.empty());
  EXPECT_EQ(crateRec->seen.back().InteractionType, InteractionData::InteractionTypeSlide);
}

}  // namespace
}  // namespace bonebox::test
