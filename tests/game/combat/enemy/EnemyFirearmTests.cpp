// The enemy firearm's timing (first shot one interval in, bursts and their pause, restarts and
// stops), what one shot launches, and the noise maker's pool.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Template.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/enemy/EnemyBullet.h"
#include "game/combat/enemy/EnemyFirearm.h"
#include "game/combat/enemy/NoiceCreator.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Runs a gun, or a noise maker in the derived fixture, against the shipped content. Time moves
// only through RunFor, which keeps its own clock beside the engine's, and each shot a gun reports
// is stamped with that clock.
class EnemyFirearmTest : public ::testing::Test {
 protected:
  // A gun on its own, muzzle 1 m up looking along +Z, firing the shipped bullet and shot sound.
  EnemyFirearm* Gun(const std::string& fields) {
    // The extra fields are spliced into the firearm component, with a comma only when there are
    // some, since JSON allows none before the closing brace. The references 2 and 3 point at the
    // muzzle child and the audio source through their ids.
    const std::string text = R"({"name": "Gun", "components": [
      {"$type": "engine.AudioSource", "$id": 3, "playOnAwake": false},
      {"$type": "bonebox.EnemyFirearm", "_projectile": "Entities/Weapons/Enemy/EnemyBullet",
       "_projectilePosition": {"$ref": 2}, "_shootAudioSource": {"$ref": 3}, "_audioClip": "Sounds/Weapons/Rifle",
       "_force": 3, "_forceMode": 2)" + (fields.empty() ? "" : ", " + fields) + R"(}],
      "children": [{"name": "Muzzle", "$id": 2, "position": [0, 1, 0]}]})";
    auto tpl = engine::Template::FromText(text, "Gun.json", _store.Resolver());
    EXPECT_TRUE(tpl.ok()) << (tpl.ok() ? "" : tpl.error());
    if (!tpl.ok()) return nullptr;
    _template = std::move(tpl).value();
    engine::GameObject* object = engine::Instantiate(*_template);
    EnemyFirearm* gun = object ? object->GetComponent<EnemyFirearm>() : nullptr;
    // The clock advances after each engine step, so a shot fired during a step bears the time at
    // which the step began. It can read 0.01 s early, which the tolerances of 0.015 s allow for.
    if (gun) gun->OnShot.Subscribe([this] { _shotTimes.push_back(_time); });
    return gun;
  }
  void RunFor(float seconds) {
    // Rounded, not truncated: a float quotient a hair under 35 must still give 35 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
      _engine.Step(kStep);
      _time += kStep;
    }
  }
  int CountBullets() const { return static_cast<int>(_engine.FindObjectsOfType<EnemyBullet>().size()); }
  engine::GameObject* Named(const std::string& name) const {
    // Passing true includes inactive objects. The pooled noises start inactive and would not be
    // found otherwise.
    for (engine::Transform* t : _engine.FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }

  static constexpr float kStep = 0.01f;
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  std::unique_ptr<engine::Template> _template;
  std::vector<float> _shotTimes;
  float _time = 0;
};

TEST_F(EnemyFirearmTest, TheFirstShotComesOneIntervalAfterTheStart) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  // 600 rounds a minute is 60 / 600 = 0.1 s between shots.
  EXPECT_FLOAT_EQ(gun->SecondsBetweenShots(), 0.1f);
  gun->StartShooting();
  RunFor(0.08f);
  EXPECT_TRUE(_shotTimes.empty());
  // Brings the clock to 0.48 s, short of a fifth shot at about 0.5 s.
  RunFor(0.4f);
  ASSERT_EQ(_shotTimes.size(), 4u) << "about 0.1, 0.2, 0.3 and 0.4 s";
  EXPECT_NEAR(_shotTimes[0], 0.1f, 0.015f);
}

TEST_F(EnemyFirearmTest, BurstsOfThreeThenNothingUntilThePauseHasPassed) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600, "_burstFire": true, "_bulletsCountInBurst": 3, "_timeBetweenBurst": 1)");
  ASSERT_NE(gun, nullptr);
  gun->StartShooting();
  // The burst fires at about 0.1, 0.2 and 0.3 s and the pause lasts until about 1.3 s, so 1.6 s
  // leaves room for the fourth shot. The upper bound of 1.15 s below is the pause plus one
  // interval of 0.1 s and some slack for the step.
  RunFor(1.6f);
  ASSERT_GE(_shotTimes.size(), 4u);
  EXPECT_NEAR(_shotTimes[1] - _shotTimes[0], 0.1f, 0.015f);
  EXPECT_NEAR(_shotTimes[2] - _shotTimes[1], 0.1f, 0.015f);
  EXPECT_GE(_shotTimes[3] - _shotTimes[2], 1.0f - 0.015f) << "the pause holds the fourth shot";
  EXPECT_LT(_shotTimes[3] - _shotTimes[2], 1.15f) << "the first tick after the pause fires";
}

TEST_F(EnemyFirearmTest, StartingAgainWhileFiringRestartsInsteadOfDoublingTheRate) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  gun->StartShooting();
  RunFor(0.05f);
  // Restarted halfway through the first wait: 0.05 + 0.1 puts the first shot at about 0.15 s.
  gun->StartShooting();
  RunFor(0.6f);
  ASSERT_GE(_shotTimes.size(), 5u);
  EXPECT_NEAR(_shotTimes[0], 0.15f, 0.015f) << "the second start begins the wait again";
  // Two firings running side by side, started 0.05 s apart, would leave gaps of about 0.05 s,
  // which this bound catches.
  for (size_t i = 1; i < _shotTimes.size(); ++i)
    EXPECT_GT(_shotTimes[i] - _shotTimes[i - 1], 0.09f) << "one firing at 10 shots a second";
}

TEST_F(EnemyFirearmTest, StoppingDuringAPauseLetsTheNextStartFireAFullBurst) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600, "_burstFire": true, "_bulletsCountInBurst": 3, "_timeBetweenBurst": 1)");
  ASSERT_NE(gun, nullptr);
  gun->StartShooting();
  RunFor(0.35f);
  ASSERT_EQ(_shotTimes.size(), 3u);
  ASSERT_TRUE(gun->Waiting());
  gun->StopShooting();
  EXPECT_FALSE(gun->Waiting());
  EXPECT_FALSE(gun->IsShooting());
  RunFor(0.5f);
  EXPECT_EQ(_shotTimes.size(), 3u) << "stopped";
  gun->StartShooting();
  // This run covers 0.85 to 1.2 s on the clock, while the pause that was cut short would have
  // lasted until about 1.3 s. Had it survived the stop, no shot would come here.
  RunFor(0.35f);
  EXPECT_EQ(_shotTimes.size(), 6u) << "a whole burst, at once after the restart";
}

TEST_F(EnemyFirearmTest, StoppingMidBurstForgetsTheShotsAlreadyCounted) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600, "_burstFire": true, "_bulletsCountInBurst": 3, "_timeBetweenBurst": 1)");
  ASSERT_NE(gun, nullptr);
  gun->StartShooting();
  RunFor(0.25f);
  ASSERT_EQ(gun->ShootedBurstBullets(), 2);
  gun->StopShooting();
  EXPECT_EQ(gun->ShootedBurstBullets(), 0);
  gun->StartShooting();
  // Time enough for three shots. Had the count of two been kept, the first of them would have
  // completed the burst and the total would stop at three.
  RunFor(0.35f);
  EXPECT_EQ(_shotTimes.size(), 5u) << "two, then three of a fresh burst";
  EXPECT_TRUE(gun->Waiting());
}

TEST_F(EnemyFirearmTest, DisablingTheGunStopsIt) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  gun->StartShooting();
  RunFor(0.15f);
  gun->SetEnabled(false);
  // The count is taken after disabling. At ten shots a second, a gun still firing would add about
  // five in the half second that follows.
  const size_t fired = _shotTimes.size();
  RunFor(0.5f);
  EXPECT_EQ(_shotTimes.size(), fired);
}

TEST_F(EnemyFirearmTest, AShotWithoutSpreadFliesAlongTheMuzzleAndIsGoneFiveSecondsLater) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  // Called directly and not through StartShooting, so this is the one bullet in the scene and the
  // counts below are about it alone.
  gun->Shot();
  RunFor(0.05f);
  const auto bullets = _engine.FindObjectsOfType<EnemyBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->transform().parent(), nullptr) << "a bullet of its own, not a child of the gun";
  engine::Rigidbody* bullet = bullets[0]->gameObject().GetComponent<engine::Rigidbody>();
  ASSERT_NE(bullet, nullptr);
  const Vector3 direction = glm::normalize(bullet->velocity());
  // A limit of 0.9999 leaves about 0.8 degrees between the flight and the +Z axis.
  EXPECT_GT(direction.z, 0.9999f);
  EXPECT_NEAR(glm::length(bullet->velocity()), 3.0f / 0.05f, 1.0f) << "impulse 3 on a 50 g bullet";
  // Checked at 4.85 s and again at 5.15 s, either side of the five-second lifetime.
  RunFor(4.8f);
  EXPECT_EQ(CountBullets(), 1);
  RunFor(0.3f);
  EXPECT_EQ(CountBullets(), 0);
}

TEST_F(EnemyFirearmTest, ABulletPassesAWalkingCapsuleAndHurtsTheBodyBehindIt) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  engine::GameObject* capsule = _engine.CreateGameObject("Capsule");
  capsule->SetLayer(2);
  capsule->transform().SetPosition(Vector3(0, 0.1f, 3));
  capsule->AddComponent<engine::CapsuleCollider>()->SetHeight(1.8f);
  auto tpl = engine::Template::FromText(R"({"name": "Target", "position": [0, 1, 6], "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true}, {"$type": "engine.BoxCollider", "size": [0.2, 0.2, 0.2]},
    {"$type": "bonebox.DamageSender"}]})", "Target.json", _store.Resolver());
  ASSERT_TRUE(tpl.ok());
  auto target = std::move(tpl).value();
  engine::GameObject* body = engine::Instantiate(*target);
  // Damage is summed, so a bullet that hit twice would show 8 and not 4.
  float taken = 0;
  body->GetComponent<DamageSender>()->OnDamageTaked.Subscribe([&](Damage damage, DamageSender*) { taken += damage.DamageCount; });
  gun->Shot();
  // At about 60 m/s the bullet needs roughly 0.1 s to cover the 6 m to the target.
  RunFor(0.3f);
  EXPECT_EQ(taken, 4) << "the shipped bullet's damage, once";
  EXPECT_EQ(CountBullets(), 0) << "spent on the hit";
}

TEST_F(EnemyFirearmTest, TheShotSoundFollowsSlowMotion) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600)");
  ASSERT_NE(gun, nullptr);
  auto* source = gun->gameObject().GetComponent<engine::AudioSource>();
  engine::Time::SetTimeScale(0.5f);
  // The accepted range is the time scale of 0.5 times 0.8 to 1.2. Each shot sets the pitch, so it
  // is checked after every one.
  for (int i = 0; i < 20; ++i) {
    gun->Shot();
    EXPECT_GE(source->pitch, 0.4f - 1e-5f);
    EXPECT_LE(source->pitch, 0.6f + 1e-5f);
  }
}

TEST_F(EnemyFirearmTest, AShotOfNoBulletsStillSoundsAndIsReported) {
  EnemyFirearm* gun = Gun(R"("_fireRate": 600, "_bulletsAmount": 0)");
  ASSERT_NE(gun, nullptr);
  gun->Shot();
  EXPECT_EQ(_shotTimes.size(), 1u);
  EXPECT_EQ(gun->gameObject().GetComponent<engine::AudioSource>()->oneShotCount(), 1);
  // Two steps pass before counting, so a bullet that appeared late would be seen as well.
  RunFor(0.02f);
  EXPECT_EQ(CountBullets(), 0);
}

// Borrows the firearm fixture for its engine, asset store and lookup by name; no gun is made.
class NoiceCreatorTest : public EnemyFirearmTest {
 protected:
  NoiceCreator* Maker() {
    auto tpl = engine::Template::FromText(R"({"name": "Maker", "position": [5, 0, 0], "components": [
      {"$type": "bonebox.NoiceCreator", "_noises": [{"$ref": 2}, {"$ref": 3}]}],
      "children": [{"name": "NoiseA", "$id": 2, "active": false}, {"name": "NoiseB", "$id": 3, "active": false}]})",
                                          "Maker.json", _store.Resolver());
    EXPECT_TRUE(tpl.ok());
    _template = std::move(tpl).value();
    engine::GameObject* object = engine::Instantiate(*_template);
    return object ? object->GetComponent<NoiceCreator>() : nullptr;
  }
};

TEST_F(NoiceCreatorTest, MoreNoisesThanThePoolReuseTheOldest) {
  NoiceCreator* maker = Maker();
  ASSERT_NE(maker, nullptr);
  engine::GameObject* a = Named("NoiseA");
  engine::GameObject* b = Named("NoiseB");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform().parent(), nullptr) << "the pool leaves the maker";
  maker->MakeNoise();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  a->SetActive(false);  // a noise switches itself off when it has played
  // Moved between uses, so the position checked at the end shows that a noise is placed where the
  // maker stands at each call, not where it stood when the pool was made.
  maker->transform().SetPosition(Vector3(0, 0, 7));
  maker->MakeNoise();
  // With two noises in the pool, the second and third calls take B and then A again.
  maker->MakeNoise();
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf()) << "the third noise is the first one again";
  EXPECT_EQ(a->transform().position(), Vector3(0, 0, 7));
}

TEST_F(NoiceCreatorTest, EnablingAgainKeepsOneEntryPerNoise) {
  NoiceCreator* maker = Maker();
  ASSERT_NE(maker, nullptr);
  maker->SetEnabled(false);
  maker->SetEnabled(true);
  // If enabling added the noises again without dropping the old entries, four would be queued.
  EXPECT_EQ(maker->QueuedNoises(), 2u);
}

}  // namespace
}  // namespace bonebox
