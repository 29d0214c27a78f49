// The reactors that ignore what a blast reaches: the fireball from the particle pool and the bang
// from the audio pool, both at the centre, built once at Init; and the blast's knock-down of a
// real ragdoll.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/explosions/ExplosionReactors.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "game/effects/interactions/ThudraParticles.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/combat/ExplosionFixture.h"

namespace bonebox::test {
namespace {

// Builds by hand the templates that the effect and audio reactors draw pooled copies from. A test
// finds what was played by looking for live components that don't sit on the template.
class BlastEffectsTest : public ExplosionFixture {
 protected:
  // Pool templates stay inactive so they never play themselves.
  engine::GameObject* FireballTemplate() {
    engine::GameObject* t = engine.CreateGameObject("Fireball");
    // Switched off before the components are added, so that they are never active on the template.
    t->SetActive(false);
    auto* system = t->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->playOnAwake = false;
    // With looping off and no steady rate, the single burst is the one source of particles, and a
    // count above zero shows that the system was played.
    system->rateOverTime = 0;
    system->bursts = {engine::ParticleBurst{0, 5, 1, 0.01f}};
    t->AddComponent<ThudraParticles>()->SetPoolSize(4);
    return t;
  }
  engine::GameObject* SpeakerTemplate() {
    engine::GameObject* t = engine.CreateGameObject("Speaker");
    t->SetActive(false);
    t->AddComponent<engine::AudioSource>()->playOnAwake = false;
    t->AddComponent<ThudraAudioSource>()->SetPoolSize(4);
    return t;
  }
  template <class T>
  std::vector<T*> LiveCopies(const engine::GameObject* except) {
    // Collects the copies in use, leaving out the template itself.
    std::vector<T*> live;
    for (T* c : engine.FindObjectsOfType<T>())
      if (&c->gameObject() != except) live.push_back(c);
    return live;
  }
};

TEST_F(BlastEffectsTest, TheFireballAndTheBangComeFromThePoolsAtTheCentre) {
  // The charge has no reactors of its own, so whatever plays comes from the two made by hand
  // below.
  InteractableObject* charge = Explosive("[]");
  IExplodeable* explosive = ExplosiveOf(charge);
  engine::GameObject* fireball = FireballTemplate();
  engine::GameObject* speaker = SpeakerTemplate();
  // 4000 samples at 8000 a second last half a second, long enough for the source to be still
  // playing when it is checked.
  auto clip = std::make_shared<engine::AudioClip>("Bang", std::vector<int16_t>(4000, 100), 1, 8000);
  explosions::PlayEffect effect;
  effect.SetEffect(EffectTemplate(fireball));
  // Init ties the reactor to the charge and builds its pool, so it has to come before the blast.
  effect.Init(explosive);
  explosions::PlayAudio audio;
  audio.SetAudio(EffectTemplate(speaker), clip.get(), 0.8f, 1.2f);
  audio.Init(explosive);
  Step();
  explosive->Explode();
  Step();
  auto particles = LiveCopies<engine::ParticleSystem>(fireball);
  // The pool holds four, yet one explosion brings out one copy; the idle ones must not show up as
  // live.
  ASSERT_EQ(particles.size(), 1u);
  EXPECT_LT(glm::length(particles[0]->transform().position() - centre), 1e-4f);
  EXPECT_GT(particles[0]->particleCount(), 0);
  auto sources = LiveCopies<engine::AudioSource>(speaker);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_LT(glm::length(sources[0]->transform().position() - centre), 1e-4f);
  EXPECT_TRUE(sources[0]->isPlaying());
  // Both reactors are locals that the charge doesn't own, so the test itself has to dispose of
  // them before they go out of scope.
  effect.Dispose();
  audio.Dispose();
}

TEST_F(BlastEffectsTest, WithoutTemplatesTheyPlayNothing) {
  // These reactors are named in the data but given neither effect nor clip. The blast must pass
  // quietly and leave no particle system or audio source behind.
  InteractableObject* charge = Explosive(R"([{"$type": "bonebox.explosions.PlayEffect"}, {"$type": "bonebox.explosions.PlayAudio"}])");
  Step();
  ExplosiveOf(charge)->Explode();
  Step();
  EXPECT_TRUE(engine.FindObjectsOfType<engine::ParticleSystem>().empty());
  EXPECT_TRUE(engine.FindObjectsOfType<engine::AudioSource>().empty());
}

// Sets off a charge built in code among real ragdolls. The knock-down reactor is optional, so the
// same blast can be tried with and without it.
class RagdollBlastTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  IExplodeable* Charge(const engine::Vector3& at, const std::string& reactors) {
    reach.Set(4, -5, -5, 1);
    // Assigning here destroys the charge before it. A test that needs a second one disposes of the
    // first beforehand.
    charge = std::make_unique<SphericalExplosion>();
    engine::GameObject* centre = _engine.CreateGameObject("Centre");
    centre->transform().SetPosition(at);
    charge->SetExplodePosition(&centre->transform());
    charge->SetParameters(&reach);
    // Any text other than "relax" leaves the charge without reactors. The reactor is added before
    // Init so that it is set up along with the charge.
    if (reactors == "relax") charge->AddReactor(std::make_unique<explosions::RelaxRagdoll>());
    charge->Init(nullptr);
    return charge.get();
  }
  void TearDown() override {
    // Runs while the engine and the characters still exist, before any member of the fixture is
    // destroyed.
    if (charge) charge->Dispose();
  }
  ExplosionParameters reach;
  std::unique_ptr<SphericalExplosion> charge;
};

TEST_F(RagdollBlastTest, ABlastBesideACharacterKnocksItDownAndAQuietOneDoesNot) {
  RagdollCharacterController* near = Spawn(testing::kDummyRecord, engine::Vector3(0, 0, 0));
  // Twenty metres apart, so that the first blast can't upset the second character. Each charge
  // then stands at the same offset from its own victim, one metre to the side and one up.
  RagdollCharacterController* quiet = Spawn(testing::kDummyRecord, engine::Vector3(20, 0, 0));
  ASSERT_TRUE(near && quiet);
  RunFor(1);
  ASSERT_TRUE(near->IsBalanced());
  Charge(engine::Vector3(1, 1, 0), "relax")->Explode();
  RunFor(0.5f);
  EXPECT_FALSE(near->IsBalanced());
  charge->Dispose();
  Charge(engine::Vector3(21, 1, 0), "none")->Explode();
  RunFor(0.5f);
  EXPECT_TRUE(quiet->IsBalanced()) << "a blast without the knock-down reactor leaves it standing";
}

TEST_F(RagdollBlastTest, EachCharacterInReachFallsOnceAndHearsItWhileStillStanding) {
  std::vector<RagdollCharacterController*> ring;
  for (int i = 0; i < 3; ++i) {
    // 2.0944 radians is a third of a turn. The three stand on a circle of radius 1.5 around the
    // charge, all equally far from it.
    const float angle = static_cast<float>(i) * 2.0944f;
    ring.push_back(Spawn(testing::kDummyRecord, engine::Vector3(std::sin(angle), 0, std::cos(angle)) * 1.5f));
    ASSERT_TRUE(ring.back());
  }
  RunFor(1);
  std::vector<bool> balancedWhenHeard;
  // Notes the balance as it reads inside the signal, which shows whether listeners are called
  // before or after the state changes.
  for (RagdollCharacterController* c : ring)
    c->LoseBalance.Subscribe([&balancedWhenHeard, c] { balancedWhenHeard.push_back(c->IsBalanced()); });
  Charge(engine::Vector3(0, 1, 0), "relax")->Explode();
  // Checked before any step, so the falls have to happen inside Explode itself. Three entries, all
  // true, mean one signal from each character.
  EXPECT_EQ(balancedWhenHeard, std::vector<bool>(3, true)) << "each heard its fall before its state changed";
  for (RagdollCharacterController* c : ring) EXPECT_FALSE(c->IsBalanced());
  // The extra half second would let a second signal from a body already falling show up in the
  // count.
  RunFor(0.5f);
  EXPECT_EQ(balancedWhenHeard.size(), 3u) << "once each";
  for (RagdollCharacterController* c : ring) EXPECT_FALSE(c->IsBalanced());
}

}  // namespace
}  // namespace bonebox::test
