// Particles, decals and sounds: thresholds, continuous lifetimes, ownership, placement and return.
#include <glm/geometric.hpp>

#include "EffectsFixture.h"
#include "game/effects/interactions/AudioInteractionResult.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraDecal.h"
#include "game/effects/interactions/ThudraDecalManager.h"
#include "game/effects/interactions/ThudraDecalPool.h"
#include "game/effects/interactions/ThudraParticlePool.h"

namespace bonebox::test {
namespace {

// Adds helpers to describe a contact between two objects and to count the particle copies in use.
// The decal and audio fixtures build on it.
class InteractionTest : public EffectsFixture {
 protected:
  InteractionData On(InteractionData d, engine::GameObject* self, engine::GameObject* other,
                     engine::Vector3 point = engine::Vector3(0)) {
    d.ThisObject = self;
    d.OtherObject = other;
    d.Point = point;
    return d;
  }
  // Counts the copies that are not available. A template that has no pool yet counts as 0, so a
  // test may ask before anything has played.
  int BusyCopies(engine::GameObject* templateRoot) {
    ThudraParticlePool* pool = nullptr;
    if (!ThudraParticlePool::poolGroup().GetPool(templateRoot, pool)) return 0;
    int busy = 0;
    for (size_t i = 0; i < pool->CopyCount(); ++i) busy += pool->CopyAt(i)->IsAvailable() ? 0 : 1;
    return busy;
  }
};

TEST_F(InteractionTest, ParticlesNeedTheMinimumIntensityAndAServedType) {
  engine::GameObject* dust = ParticleTemplate();
  auto* surface = Surface("Floor", Material({ParticleInteraction(dust)}));
  // 1.9 lies just under the default minimum and 2.0 exactly on it, so the two calls show that the
  // limit itself is enough.
  ThudraManagerInstance::ProcessInteraction(Hit(1.9f), surface);
  EXPECT_EQ(BusyCopies(dust), 0);
  ThudraManagerInstance::ProcessInteraction(Hit(2.0f), surface);
  EXPECT_EQ(BusyCopies(dust), 1);
  // Speed 9 is far above the minimum, so the count stays at 1 because of the type alone.
  ThudraManagerInstance::ProcessInteraction(Hit(9, InteractionData::InteractionTypeSimple), surface);
  EXPECT_EQ(BusyCopies(dust), 1);
  // A slide is not served by default and takes no slot.
  ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(9, 1), engine.CreateGameObject("Crate"), &surface->gameObject()), surface);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 0);
}

TEST_F(InteractionTest, AHitBurstReturnsItsCopyWhenItsParticlesAreGone) {
  engine::GameObject* dust = ParticleTemplate();
  auto* surface = Surface("Floor", Material({ParticleInteraction(dust)}));
  ThudraManagerInstance::ProcessInteraction(Hit(5), surface);
  EXPECT_EQ(BusyCopies(dust), 1);
  // 40 steps are 0.8 s, longer than the template's 0.2 s of emission plus 0.3 s of particle life.
  // The copy comes back by itself, without a call from the test.
  Step(40);
  EXPECT_EQ(BusyCopies(dust), 0);
}

TEST_F(InteractionTest, ALoopingSlideFollowsTheContactAndStopsAfterItsLastReport) {
  engine::GameObject* dust = ParticleTemplate();
  // The template is changed before an interaction takes it, so the copies made from it loop as
  // well.
  dust->GetComponent<engine::ParticleSystem>()->loop = true;
  dust->GetComponent<engine::ParticleSystem>()->rateOverTime = 50;
  ThudraParticleInteraction* interaction = ParticleInteraction(dust);
  interaction->SetEmitOnSlide(true);
  interaction->SetIsParticleLooped(true);
  auto* surface = Surface("Floor", Material({interaction}));
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  // The same pair of objects is reported in each frame, so one effect goes on instead of five
  // starting. The last report has i = 4, which puts the copy at x = 0.4.
  for (int i = 0; i < 5; ++i) {
    ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(4, 1), crate, &surface->gameObject(), {0.1f * i, 0, 0}), surface);
    Step();
  }
  ThudraParticlePool* pool = nullptr;
  ASSERT_TRUE(ThudraParticlePool::poolGroup().GetPool(dust, pool));
  ThudraParticlesBase* copy = pool->CopyAt(0);
  EXPECT_NEAR(copy->transform().position().x, 0.4f, 1e-5f);
  EXPECT_EQ(BusyCopies(dust), 1);
  Step();  // not reported: released here, its system stops emitting
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 0);
  // Emission is checked, not availability: particles already in the air live up to 0.3 s and can
  // keep the copy busy after the slide has ended.
  EXPECT_FALSE(copy->gameObject().GetComponent<engine::ParticleSystem>()->isEmitting());
}

TEST_F(InteractionTest, DistanceIntervalsEmitAgainOnTheThirdReport) {
  engine::GameObject* dust = ParticleTemplate();
  ThudraParticleInteraction* interaction = ParticleInteraction(dust);
  interaction->SetEmitOnSlide(true);
  // Equal ends leave nothing to chance, so the report that emits again is known beforehand.
  interaction->SetEmissionInterval(Range(0.5f, 0.5f));
  interaction->SetEmissionIntervalType(InteractionIntervalType::Distance);
  auto* surface = Surface("Floor", Material({interaction}));
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  std::vector<int> busyAfter;
  for (int i = 0; i <= 3; ++i) {
    // The engine is not stepped in this loop, so a copy once taken stays busy and the count equals
    // the number of emissions so far.
    ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(4, 1), crate, &surface->gameObject(), {0.2f * i, 0, 0}), surface);
    busyAfter.push_back(BusyCopies(dust));
  }
  EXPECT_EQ(busyAfter, (std::vector<int>{1, 1, 1, 2}));  // 0.2, 0.4 wait; 0.6 emits
}

TEST_F(InteractionTest, ASameOrLowerPriorityRequestGetsNoBusyCopy) {
  engine::GameObject* dust = ParticleTemplate(2);
  // Two copies and a surface priority of 5: the next two hits fill the pool with requests of equal
  // rank.
  auto* surface = Surface("Floor", Material({ParticleInteraction(dust)}), 5);
  ThudraManagerInstance::ProcessInteraction(Hit(5), surface);
  ThudraManagerInstance::ProcessInteraction(Hit(5), surface);
  ThudraParticlePool* pool = nullptr;
  ThudraParticlePool::poolGroup().GetPool(dust, pool);
  // The search resumes at the last free copy found (index 1): that is the first one met.
  const uint64_t serial1 = pool->CopyAt(1)->RetrievalSerial();
  // The pool is full and the priority is again 5, so the request is dropped. A copy's serial
  // changes when it is handed out, and here it must not.
  ThudraManagerInstance::ProcessInteraction(Hit(5), surface);
  EXPECT_EQ(pool->CopyAt(1)->RetrievalSerial(), serial1);
  InteractionData urgent = Hit(5);
  urgent.Point = engine::Vector3(3, 0, 0);
  // The override replaces the surface's 5. One step higher is enough to take a busy copy.
  urgent.PriorityOverride = 6;
  ThudraManagerInstance::ProcessInteraction(urgent, surface);
  EXPECT_NE(pool->CopyAt(1)->RetrievalSerial(), serial1);
  EXPECT_EQ(pool->CopyAt(1)->transform().position(), engine::Vector3(3, 0, 0));
}

TEST_F(InteractionTest, AContinuousResultNeverStopsACopyHandedToAnotherRequest) {
  // With a single copy, the slide and the shot must compete for it.
  engine::GameObject* dust = ParticleTemplate(1, ObjectPoolFallbackMode::LowerPriority);
  dust->GetComponent<engine::ParticleSystem>()->loop = true;
  ThudraParticleInteraction* interaction = ParticleInteraction(dust);
  interaction->SetEmitOnSlide(true);
  interaction->SetIsParticleLooped(true);
  auto* surface = Surface("Floor", Material({interaction}), 0);
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  // The slide takes the copy first, at the surface's priority of 0.
  ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(4, 1), crate, &surface->gameObject()), surface);
  // A shot of higher priority takes the only copy.
  InteractionData shot = Hit(5);
  shot.PriorityOverride = 100;
  shot.Point = engine::Vector3(7, 0, 0);
  ThudraManagerInstance::ProcessInteraction(shot, surface);
  ThudraParticlePool* pool = nullptr;
  ThudraParticlePool::poolGroup().GetPool(dust, pool);
  ThudraParticlesBase* copy = pool->CopyAt(0);
  // The slide goes on: it must neither move nor stop the shot's copy.
  ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(4, 1), crate, &surface->gameObject(), {1, 0, 0}), surface);
  Step();
  Step();  // the slide ends and is disposed
  // The slide reported x = 0 and x = 1, the shot x = 7. Any other position than 7 would mean that
  // the slide still steers a copy it has lost.
  EXPECT_EQ(copy->transform().position(), engine::Vector3(7, 0, 0));
  // The template loops, so the copy goes on emitting unless it is stopped. This catches a disposal
  // that stops a copy without checking that it is still its own.
  EXPECT_TRUE(copy->gameObject().GetComponent<engine::ParticleSystem>()->isEmitting());
}

// ---------------------------------------------------------------- decals

class DecalTest : public InteractionTest {
 protected:
  // Gives null while the template has no pool, so it is called after the first mark has been made.
  ThudraDecalPool* PoolOf(engine::GameObject* t) {
    ThudraDecalPool* pool = nullptr;
    ThudraDecalPool::poolGroup().GetPool(t, pool);
    return pool;
  }
};

TEST_F(DecalTest, AMarkSitsAboveThePointAndAttachesToTheObjectHit) {
  engine::GameObject* mark = DecalTemplate();
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}));
  engine::GameObject* child = engine.CreateGameObject("Panel", &wall->transform());
  InteractionData hit = On(Hit(5), nullptr, child, {0, 1, 0});
  ThudraManagerInstance::ProcessInteraction(hit, wall);
  ThudraDecalBase* decal = PoolOf(mark)->CopyAt(0);
  // The point is at y = 1 and the normal points up, so the mark is lifted 0.01 along the normal.
  EXPECT_NEAR(decal->transform().position().y, 1.01f, 1e-5f);
  // The parent is the object named in the hit, although the material came from the wall above it.
  EXPECT_EQ(decal->transform().parent(), &child->transform());
  ASSERT_NE(child->GetComponent<ThudraDecalManager>(), nullptr);
  // A second mark on a child of an object that has a manager uses the ancestor's.
  engine::GameObject* grandchild = engine.CreateGameObject("Bolt", &child->transform());
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, grandchild), wall);
  EXPECT_EQ(grandchild->GetComponent<ThudraDecalManager>(), nullptr);
  // Both marks are counted by the panel's manager, the one on the bolt included.
  EXPECT_EQ(child->GetComponent<ThudraDecalManager>()->AttachedDecalCount(), 2u);
}

TEST_F(DecalTest, AMarkOnAnUnevenlyScaledGroundKeepsItsSizeInTheWorld) {
  engine::GameObject* mark = DecalTemplate();
  mark->GetComponent<ThudraDecal>()->SetAxis(AlignmentAxis::ZDown);  // the blood splat's: turned onto the surface
  auto* ground = Surface("Ground", Material({DecalInteraction(mark)}));
  // A child takes on its parent's scale: without correction a mark of 0.3 would be 0.3 * 60 = 18 m
  // long on one side and 12 m on the other.
  ground->transform().SetLocalScale(engine::Vector3(60, 1, 40));
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, &ground->gameObject(), {0, 1, 0}), ground);
  engine::Transform& decal = PoolOf(mark)->CopyAt(0)->transform();
  ASSERT_EQ(decal.parent(), &ground->transform());
  // Every axis of the mark is 0.3 m long in the world, not 0.3 m times the ground's side.
  for (const engine::Vector3& axis : {engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)})
    EXPECT_NEAR(glm::length(decal.TransformVector(axis)), 0.3f, 1e-3f) << axis.x << axis.y << axis.z;
}

TEST_F(DecalTest, WithoutAnOtherObjectTheMarkRestsUnderItsPool) {
  engine::GameObject* mark = DecalTemplate();
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}));
  ThudraManagerInstance::ProcessInteraction(Hit(5), wall);
  ThudraDecalPool* pool = PoolOf(mark);
  // Free copies rest under the pool too, so the parent does not show whether a mark is in use; the
  // next check does.
  EXPECT_EQ(pool->CopyAt(0)->transform().parent(), &pool->transform());
  EXPECT_FALSE(pool->CopyAt(0)->IsAvailable());
}

TEST_F(DecalTest, OldestRecyclesTheFirstMarkAndDetachesIt) {
  engine::GameObject* mark = DecalTemplate(2);
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}));
  engine::GameObject* a = engine.CreateGameObject("A");
  engine::GameObject* b = engine.CreateGameObject("B");
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, a), wall);
  // A step between the marks lets time pass, so the two differ in age.
  Step();
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, a), wall);
  Step();
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, b), wall);
  // A had two marks. Recycling the first must also remove it from A's manager, or the count would
  // stay at 2 and include a mark that now belongs to B.
  EXPECT_EQ(a->GetComponent<ThudraDecalManager>()->AttachedDecalCount(), 1u);
  EXPECT_EQ(PoolOf(mark)->CopyAt(0)->transform().parent(), &b->transform());
}

TEST_F(DecalTest, LowerPriorityDecalsStopOnceEveryCopyIsBusy) {
  engine::GameObject* mark = DecalTemplate(1, ObjectPoolFallbackMode::LowerPriority);
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}), 50);
  ThudraManagerInstance::ProcessInteraction(Hit(5), wall);
  const uint64_t serial = PoolOf(mark)->CopyAt(0)->RetrievalSerial();
  // The second hit has the same priority, 50, as the one holding the copy. It has to be higher to
  // win, so the serial stays the same.
  ThudraManagerInstance::ProcessInteraction(Hit(5), wall);
  EXPECT_EQ(PoolOf(mark)->CopyAt(0)->RetrievalSerial(), serial);
}

TEST_F(DecalTest, DestroyingTheHostReturnsItsMarks) {
  engine::GameObject* mark = DecalTemplate(3);
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}));
  engine::GameObject* prop = engine.CreateGameObject("Prop");
  // All three copies of the pool end up on the prop, so losing them with it would empty the pool
  // for good.
  for (int i = 0; i < 3; ++i) ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, prop), wall);
  engine.Destroy(prop);
  Step();
  ThudraDecalPool* pool = PoolOf(mark);
  for (size_t i = 0; i < 3; ++i) {
    // The marks hung under the prop. This checks that they were taken back and not destroyed along
    // with it.
    ASSERT_NE(pool->CopyAt(i), nullptr);
    EXPECT_TRUE(pool->CopyAt(i)->IsAvailable());
    EXPECT_EQ(pool->CopyAt(i)->transform().parent(), &pool->transform());
  }
}

TEST_F(DecalTest, ClearAndSceneLoadReturnEveryMark) {
  engine::GameObject* mark = DecalTemplate(2);
  auto* wall = Surface("Wall", Material({DecalInteraction(mark)}));
  // One mark on an object and one resting under the pool, so the return is tested from both
  // places.
  ThudraManagerInstance::ProcessInteraction(On(Hit(5), nullptr, engine.CreateGameObject("A")), wall);
  ThudraManagerInstance::ProcessInteraction(Hit(5), wall);
  ThudraDecalPool::ReturnAllDecalsToPools();
  ThudraDecalPool* pool = PoolOf(mark);
  EXPECT_TRUE(pool->CopyAt(0)->IsAvailable());
  EXPECT_TRUE(pool->CopyAt(1)->IsAvailable());
  ThudraManagerInstance::ProcessInteraction(Hit(5), wall);
  // The event is raised by hand, so the test shows that the pool reacts to it without loading a
  // scene.
  engine.SceneLoaded.Raise(engine.activeScene());
  EXPECT_TRUE(pool->CopyAt(0)->IsAvailable());
}

TEST_F(DecalTest, ASlideLeavesAMarkEveryHalfMetre) {
  // 20 copies are more than the marks expected, so none is recycled and busy copies equal marks
  // made.
  engine::GameObject* mark = DecalTemplate(20);
  ThudraDecalInteraction* interaction = DecalInteraction(mark);
  interaction->SetCreateOnSlide(true);
  auto* floor = Surface("Floor", Material({interaction}));
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  // Eleven reports, 0.25 m apart, and every second one reaches the default spacing. Multiples of
  // 0.25 are exact as floats, so rounding cannot delay a mark by one report.
  for (int i = 0; i <= 10; ++i) {
    ThudraManagerInstance::ProcessContinuousInteraction(On(Hit(4, 1), crate, &floor->gameObject(), {0.25f * i, 0, 0}), floor);
    Step();
  }
  int busy = 0;
  for (size_t i = 0; i < 20; ++i) busy += PoolOf(mark)->CopyAt(i)->IsAvailable() ? 0 : 1;
  EXPECT_EQ(busy, 6);  // at 0, 0.5, 1.0, 1.5, 2.0, 2.5
}

// ---------------------------------------------------------------- audio

class AudioTest : public InteractionTest {
 protected:
  // Names the hit clips hit0, hit1 and so on, so a test can tell by name which one the strength
  // picked.
  ThudraAudioInteraction* Sound(engine::GameObject* source, int clips = 4) {
    ThudraAudioInteraction* a = AudioInteraction(source);
    std::vector<std::shared_ptr<engine::AudioClip>> hits;
    for (int i = 0; i < clips; ++i) hits.push_back(Clip("hit" + std::to_string(i)));
    a->SetCollisionAudioClips(hits);
    a->SetSlideAudioClip(Clip("slide", 2));
    return a;
  }
  AudioInteractionResult* Result(ThudraAudioInteraction* a, const InteractionData& d) {
    // Null when there is no result, and also when it is of another type. Tests that expect a sound
    // read its fields directly.
    return dynamic_cast<AudioInteractionResult*>(a->GetInteractionResult(d));
  }
};

TEST_F(AudioTest, VolumeFollowsTheStrengthAndTheComposition) {
  ThudraAudioInteraction* a = Sound(AudioTemplate());
  EXPECT_EQ(Result(a, Hit(1.9f)), nullptr);
  // Exactly at the minimum there is a result, but its strength is 0, so it is not valid: nothing
  // would be heard.
  AudioInteractionResult* atMin = Result(a, Hit(2));
  ASSERT_NE(atMin, nullptr);
  EXPECT_FALSE(atMin->IsValid());
  // The result came straight from the interaction, with no manager to end it, so the test disposes
  // of it.
  atMin->Dispose();
  AudioInteractionResult* mid = Result(a, Hit(5.5f));
  // The strength at 5.5 is 0.5, and the default random factor spreads the volume around it, hence
  // a band and not one value.
  EXPECT_GE(mid->Volume, 0.45f - 1e-5f);
  EXPECT_LE(mid->Volume, 0.55f + 1e-5f);
  // Half strength over the indices 0 to 3 is 1.5, which is cut down to 1.
  EXPECT_EQ(mid->AudioClip->name(), "hit1");
  mid->Dispose();
  AudioInteractionResult* top = Result(a, Hit(12));
  // Speed 12 is beyond the top of the range. The strength stops at 1, so the last clip is chosen
  // and not one past the end.
  EXPECT_EQ(top->AudioClip->name(), "hit3");
  top->Dispose();
  // With speed scaling off and the random factor fixed at 1, the composition value is the one
  // factor left: 1 * 0.005.
  a->SetScaleVolumeWithVelocity(false);
  a->SetRandomVolumeRange(Range(1, 1));
  InteractionData faint = Hit(9);
  faint.CompositionValue = 0.005f;
  AudioInteractionResult* quiet = Result(a, faint);
  EXPECT_FLOAT_EQ(quiet->Volume, 0.005f);
  EXPECT_FALSE(quiet->IsValid());
  quiet->Dispose();
  // Sound sets clips for hits and slides only, so this type gets a result without a clip.
  EXPECT_EQ(Result(a, Hit(9, InteractionData::InteractionTypeSimple))->AudioClip, nullptr);
}

TEST_F(AudioTest, ASlideFadesOutOverTheStepsAfterItsLastReport) {
  ThudraAudioInteraction* a = Sound(AudioTemplate());
  // Fixed volume and pitch make each value of the fade predictable.
  a->SetRandomVolumeRange(Range(0.8f, 0.8f));
  a->SetScaleVolumeWithVelocity(false);
  a->SetRandomPitchRange(Range(1, 1));
  auto* floor = Surface("Floor", Material({a}));
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  const InteractionData slide = On(Hit(4, 1), crate, &floor->gameObject());
  ThudraManagerInstance::ProcessContinuousInteraction(slide, floor);
  ThudraAudioPool* pool = nullptr;
  ASSERT_TRUE(ThudraAudioPool::poolGroup().GetPool(a->AudioSourceTemplate(), pool));
  // The pool hands out its base type. The cast holds because the template carries a
  // ThudraAudioSource.
  engine::AudioSource* source = static_cast<ThudraAudioSource*>(pool->CopyAt(0))->Source();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  std::vector<float> volumes;
  for (int i = 0; i < 11; ++i) {
    Step();
    volumes.push_back(source->volume);
  }
  // The first step still belongs to the report, so the volume stays at 0.8. From then on each step
  // takes off 0.1, which reaches 0 on the ninth.
  const std::vector<float> expected{0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-4f) << i;
  // Silence is not enough: the source must really stop, since a looping clip would play on at
  // volume 0.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 0);
}

TEST_F(AudioTest, SlidingSpeedRaisesThePitchAtMostOneTenthPerStep) {
  ThudraAudioInteraction* a = Sound(AudioTemplate());
  a->SetRandomPitchRange(Range(1, 1));
  auto* floor = Surface("Floor", Material({a}));
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  InteractionData slide = On(Hit(4, 1), crate, &floor->gameObject());
  ThudraManagerInstance::ProcessContinuousInteraction(slide, floor);
  ThudraManagerInstance::ProcessContinuousInteraction(slide, floor);  // target pitch 1 + 4 * 0.025
  ThudraAudioPool* pool = nullptr;
  ThudraAudioPool::poolGroup().GetPool(a->AudioSourceTemplate(), pool);
  // The target of 1.1 is one tenth above the starting pitch of 1, so a single step reaches it
  // exactly.
  Step();
  EXPECT_NEAR(static_cast<ThudraAudioSource*>(pool->CopyAt(0))->Source()->pitch, 1.1f, 1e-4f);
}

TEST_F(AudioTest, TheSourceTemplatesOwnVolumeScalesEverySound) {
  // The template's 0.5 is multiplied by the sound's own volume of 1, and the source must end at
  // 0.5.
  ThudraAudioInteraction* a = Sound(AudioTemplate(20, 0.5f));
  a->SetScaleVolumeWithVelocity(false);
  a->SetRandomVolumeRange(Range(1, 1));
  ThudraManagerInstance::ProcessInteraction(Hit(9), Surface("Floor", Material({a})));
  ThudraAudioPool* pool = nullptr;
  ThudraAudioPool::poolGroup().GetPool(a->AudioSourceTemplate(), pool);
  EXPECT_FLOAT_EQ(static_cast<ThudraAudioSource*>(pool->CopyAt(0))->Source()->volume, 0.5f);
}

TEST_F(AudioTest, EqualPriorityGetsNoBusySourceAHigherOneTakesTheFirst) {
  engine::GameObject* source = AudioTemplate(2);
  ThudraAudioInteraction* a = Sound(source);
  auto* floor = Surface("Floor", Material({a}));
  // The first two hits fill the pool; the third has equal priority and gets nothing.
  for (int i = 0; i < 3; ++i) ThudraManagerInstance::ProcessInteraction(Hit(9), floor);
  ThudraAudioPool* pool = nullptr;
  ThudraAudioPool::poolGroup().GetPool(source, pool);
  // Read after the dropped hit, so a later change can only come from the louder one. Copy 1 was
  // the last free one found, and the search for a busy copy starts there.
  const uint64_t serial = pool->CopyAt(1)->RetrievalSerial();
  EXPECT_EQ(pool->CopyAt(1)->Priority(), 0);
  InteractionData loud = Hit(9);
  // The surface has the default priority of 0, so 1 is enough to take over a playing source.
  loud.PriorityOverride = 1;
  ThudraManagerInstance::ProcessInteraction(loud, floor);
  EXPECT_NE(pool->CopyAt(1)->RetrievalSerial(), serial);
}

}  // namespace
}  // namespace bonebox::test
