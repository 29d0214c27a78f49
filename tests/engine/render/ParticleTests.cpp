/*
 * Puts particle systems through whole engine steps or direct Simulate calls, then checks particle
 * counts, liveness, children, limits and collisions. MakeSystem returns a system that emits
 * nothing by itself, so a test turns on just the emission it needs. In the collision test, Journal
 * components append to the fixture's list of names, which shows who was told and in what order.
 * The collision query and the quality level are static state, so they have to be put back after
 * use.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

class Journal : public Component, public IParticleCollisionHandler {
 public:
  // Must be set before a collision can arrive, as the handler uses it unchecked.
  std::vector<std::string>* names = nullptr;
  // The receiver is written first: "Hose<-Wall" means that Hose was told about Wall.
  void OnParticleCollision(GameObject& other) override { names->push_back(gameObject().name() + "<-" + other.name()); }
};

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem* MakeSystem(const char* name = "Sparks") {
    auto* go = engine.CreateGameObject(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    // With no steady rate, particles come just from bursts or Emit, which makes exact counts
    // possible.
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    ps->loop = false;
    ps->duration = 0.5f;
    return ps;
  }
  // The query is static and outlives the test, while the lambda given to it captures locals by
  // reference. Clearing it here, before the members are destroyed, keeps the engine's teardown
  // from calling into variables that are gone.
  void TearDown() override { ParticleSystem::SetCollisionQuery(nullptr); }

  std::vector<std::string> names;  // before the engine: handlers write into it at teardown
  Engine engine;
};

TEST_F(ParticleTest, BurstThenDeathThenNotAlive) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {ParticleBurst{0, 30, 1, 0}};
  // Restarts the system so that the burst just assigned belongs to the run under test.
  ps->Stop();
  ps->Play();
  engine.Step(0.02f);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->IsAlive());
  // 200 steps are 4 s, ample for 0.5 s of duration plus 1 s of lifetime.
  EXPECT_TRUE(engine.StepUntil([&] { return !ps->IsAlive(); }, 200, 0.02f));
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RateEmitsPerSecondAndLoopsKeepGoing) {
  ParticleSystem* ps = MakeSystem();
  // 50 per second is one particle per 0.02 s step, so 100 steps give about 100; the tolerance of 1
  // absorbs rounding. Without loop, emission would end after 0.5 s, and the long lifetime keeps
  // any from dying before the count.
  ps->rateOverTime = 50;
  ps->loop = true;
  ps->startLifetime = 100;
  for (int i = 0; i < 100; ++i) ps->Simulate(0.02f);
  EXPECT_NEAR(ps->particleCount(), 100, 1);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  ParticleSystem* a = MakeSystem("A");
  ParticleSystem* b = MakeSystem("B");
  // Neither system is given a seed, so the test relies on new systems starting from the same one.
  for (auto* ps : {a, b}) {
    ps->shape = ParticleShapeType::Sphere;
    ps->gravityModifier = 1;
    ps->Stop();
    ps->Play();
    ps->Emit(20);
  }
  // Stepping the two in turn would expose a random stream shared between them.
  for (int i = 0; i < 10; ++i) {
    a->Simulate(0.02f);
    b->Simulate(0.02f);
  }
  // Fatal on a mismatch, because the loop below indexes both lists by a's count.
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i)
    EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position, b->particles()[static_cast<size_t>(i)].position);
}

TEST_F(ParticleTest, MaxParticlesAndQualityBudgetCapEmission) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 5;
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 5);
  QualitySettings::SetQualityLevel(0);
  // Raised far out of the way, so that the budget of the lowest quality level becomes the limit
  // that counts.
  ps->maxParticles = 100000;
  ps->Clear();
  ps->Emit(100000);
  EXPECT_EQ(ps->particleCount(), QualitySettings::particleBudget());
  QualitySettings::Reset();
}

TEST_F(ParticleTest, StopWithClearEmptiesAndStopAloneLetsParticlesLive) {
  ParticleSystem* ps = MakeSystem();
  ps->Emit(10);
  ps->Stop(true, ParticleStopBehavior::StopEmitting);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ChildrenFollowPlayAndStop) {
  ParticleSystem* parent = MakeSystem("Parent");
  ParticleSystem* child = MakeSystem("Child");
  child->transform().SetParent(&parent->transform());
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  // The false keeps the call from reaching the child; the plain Play below reaches it although the
  // parent is already playing.
  parent->Play(false);
  EXPECT_FALSE(child->isEmitting());
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
}

TEST_F(ParticleTest, CollisionsReachBothObjectsAndCarryTheHit) {
  ParticleSystem* ps = MakeSystem("Hose");
  ps->collisionEnabled = true;
  ps->collidesWith = 1 << 3;
  ps->startSpeed = 10;
  ps->gravityModifier = 0;
  ps->shape = ParticleShapeType::Box;
  // A box of no size starts every particle at the origin. At speed 10 without gravity, one 0.02 s
  // step moves them from z = 0 to z = 0.2, across the wall at 0.1.
  ps->boxSize = Vector3(0);
  ps->gameObject().AddComponent<Journal>()->names = &names;
  GameObject* wall = engine.CreateGameObject("Wall");
  wall->AddComponent<Journal>()->names = &names;
  int maskSeen = 0;
  // A wall across z = 0.1, facing the hose.
  ParticleSystem::SetCollisionQuery([&](Vector3 from, Vector3 to, int mask, ParticleCollisionHit& hit) {
    maskSeen = mask;
    // A hit needs the segment to start at or before the wall and end at or past it.
    if (from.z > 0.1f || to.z < 0.1f) return false;
    hit.point = Vector3(from.x, from.y, 0.1f);
    hit.normal = Vector3(0, 0, -1);
    hit.colliderId = 42;
    hit.object = wall;
    return true;
  });
  ps->Stop();
  ps->Emit(3);
  ps->Simulate(0.02f);
  EXPECT_EQ(maskSeen, 1 << 3);
  std::vector<ParticleCollisionEvent> events;
  // One event per particle, unlike the messages, which come once per object.
  ASSERT_EQ(ps->GetCollisionEvents(*wall, events), 3);
  EXPECT_EQ(events[0].intersection, Vector3(0, 0, 0.1f));
  EXPECT_EQ(events[0].normal, Vector3(0, 0, -1));
  // The event holds the velocity from before the bounce; the particle itself has -5 by then.
  EXPECT_EQ(events[0].velocity, Vector3(0, 0, 10));
  EXPECT_EQ(events[0].colliderId, 42);
  // One message each way, however many particles hit.
  EXPECT_EQ(names, (std::vector<std::string>{"Hose<-Wall", "Wall<-Hose"}));
  // Bounced back off the wall at half speed.
  EXPECT_LT(ps->particles()[0].velocity.z, 0);
  EXPECT_NEAR(ps->particles()[0].velocity.z, -5, 1e-4f);
}

}  // namespace
}  // namespace engine
