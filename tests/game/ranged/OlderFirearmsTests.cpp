// The older guns: the shooting sequence's cadence, the ray gun's hit rules along the view, the
// projectile gun's launch, and the capsule that removes itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/gore/OldLimb.h"
#include "game/combat/ranged/older/ProjectileFirearm.h"
#include "game/combat/ranged/older/RaycastFirearm.h"
#include "tests/game/ranged/RangedFixture.h"

namespace bonebox::test {
namespace {

// Supplies the view, the damage and force presets and a ray gun whose shots are logged in hits.
// The projectile tests build on the same setup.
class OlderFirearmTest : public RangedFixture {
 protected:
  OlderFirearmTest() {
    // The view the older guns aim along: from the origin along +z.
    engine::GameObject* view = engine.CreateGameObject("Main Camera");
    // The guns are never handed a camera, so this tagged one is the view they have.
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>();
    Preset<DamageParameters>("Damage", R"({"_damageCount": 30, "_damageType": 2})");
    // The two presets differ in both amount and mode, which lets the push tests tell which of them
    // each value was taken from.
    Preset<ForceParameters>("Physical", R"({"_force": 10, "_forceMode": 3})");
    Preset<ForceParameters>("Ragdoll", R"({"_force": 50, "_forceMode": 0})");
  }

  older::RaycastFirearm* RayGun(float rate) {
    // The fixture's engine member shares its name with the namespace. Before :: the compiler
    // ignores variables, so both uses work on one line.
    engine::GameObject* gun = engine.CreateGameObject("Old Rifle");
    // Below the view's origin, so the gun's own position and the line it aims along are not the
    // same.
    gun->transform().SetPosition(engine::Vector3(0, -0.3f, 0));
    auto* firearm = gun->AddComponent<older::RaycastFirearm>();
    firearm->SetFireRate(rate);
    firearm->SetHit(static_cast<DamageParameters*>(assets["Damage"].get()), static_cast<ForceParameters*>(assets["Physical"].get()),
                    static_cast<ForceParameters*>(assets["Ragdoll"].get()), 3);
    firearm->Shot.Subscribe([this](const older::IShotData& shot) {
      auto* ray = dynamic_cast<const older::FirearmRaycastShot*>(&shot);
      // A miss logs 0 and a shot of another kind logs -1, so the two cannot be confused.
      hits.push_back(ray ? static_cast<int>(ray->RayHits.size()) : -1);
    });
    return firearm;
  }
  std::vector<int> hits;  // per shot, how many hits it reported
};

// At 600 rounds a minute shots are 0.1 s apart, which the counts below place at five steps:
// nothing after four, a shot on the fifth.
TEST_F(OlderFirearmTest, SixHundredRoundsAMinuteFireEveryTenthOfASecondFirstAtOnce) {
  older::RaycastFirearm* gun = RayGun(600);
  Step();
  gun->StartShooting();
  EXPECT_EQ(hits.size(), 1u) << "the first shot at once";
  Step(4);
  EXPECT_EQ(hits.size(), 1u);
  Step();
  EXPECT_EQ(hits.size(), 2u);
  Step(2);
  // Two steps into the interval the old cadence would fire next after three more. Restarting fires
  // at once and then waits a full five, so the four steps that follow must add nothing.
  gun->StartShooting();  // starting again restarts the cadence from now
  EXPECT_EQ(hits.size(), 3u);
  Step(4);
  EXPECT_EQ(hits.size(), 3u);
  Step();
  EXPECT_EQ(hits.size(), 4u);
  gun->StopShooting();
  // Twenty steps would hold four more shots if the sequence were still running.
  Step(20);
  EXPECT_EQ(hits.size(), 4u);
  EXPECT_FALSE(gun->IsShooting());
}

// Nothing stands in front of the view, yet the shot event must still be raised, with an empty list
// of hits.
TEST_F(OlderFirearmTest, AMissIsStillReported) {
  older::RaycastFirearm* gun = RayGun(600);
  Step();
  gun->TryShot(nullptr);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], 0);
}

TEST_F(OlderFirearmTest, DamageIsAlwaysAHitWhateverTheParametersName) {
  older::RaycastFirearm* gun = RayGun(600);
  engine::GameObject* target = Wall("Target", 5);
  std::vector<Damage> taken;
  target->AddComponent<DamageSender>()->OnDamageTaked.Subscribe([&](Damage d, DamageSender*) { taken.push_back(d); });
  Step();
  gun->TryShot(nullptr);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].DamageType, DamageType::Hit);
  EXPECT_FLOAT_EQ(taken[0].DamageCount, 30);
  // The sender is the gun's own transform, not the camera the ray is cast along.
  EXPECT_EQ(taken[0].DamageSender.Get(), &gun->transform());
  EXPECT_EQ(hits[0], 1);
}

// One target and the speed it should gain: a plain body, or the same body marked as a limb.
struct PushCase {
  const char* name;
  bool limb;
  float speed;  // the physical mode is a velocity change, so the amount is the speed gained
};
class OlderFirearmPush : public OlderFirearmTest, public ::testing::WithParamInterface<PushCase> {};

// A limb takes its amount from the ragdoll preset, 50, but its mode from the physical one. As that
// mode is a velocity change, the limb gains 50 whatever its mass, and a plain body gains 10.
TEST_P(OlderFirearmPush, ALimbTakesTheRagdollAmountInThePhysicalMode) {
  const PushCase& c = GetParam();
  older::RaycastFirearm* gun = RayGun(600);
  engine::GameObject* target = Wall("Target", 5, true);
  if (c.limb) target->AddComponent<OldLimb>();
  Step();
  gun->TryShot(nullptr);
  Step();
  EXPECT_NEAR(target->GetComponent<engine::Rigidbody>()->velocity().z, c.speed, 0.5f);
}

// The last argument names each case after its name field, which must therefore hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OlderFirearmPush,
                         ::testing::Values(PushCase{"PhysicalObject", false, 10}, PushCase{"OlderLimb", true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

class ProjectileFirearmTest : public OlderFirearmTest {
 protected:
  // Builds a gun that launches copies of the given template and collects what it reports as
  // launched. The template text decides whether the projectile has a body to push.
  older::ProjectileFirearm* Launcher(const char* projectile) {
    engine::Template* source = Read("Projectile", projectile);
    engine::GameObject* gun = engine.CreateGameObject("Launcher");
    gun->transform().SetPosition(engine::Vector3(1, 0, 0));
    engine::GameObject* muzzle = engine.CreateGameObject("Muzzle");
    // Passing false keeps the muzzle's local pose, so it moves to the gun's place at (1, 0, 0).
    // Keeping its world pose would leave it at the origin.
    muzzle->transform().SetParent(&gun->transform(), false);
    auto* firearm = gun->AddComponent<older::ProjectileFirearm>();
    firearm->SetProjectilePosition(&muzzle->transform());
    Preset<ForceParameters>("Launch", R"({"_force": 20, "_forceMode": 3})");
    firearm->SetProjectile(source, static_cast<ForceParameters*>(assets["Launch"].get()));
    firearm->Shot.Subscribe([this](const older::IShotData& shot) {
      if (auto* launched = dynamic_cast<const older::ProjectileShot*>(&shot)) projectiles.push_back(launched->Projectile.Get());
    });
    return firearm;
  }
  std::vector<engine::GameObject*> projectiles;
};

TEST_F(ProjectileFirearmTest, TheProjectileFliesAtWhatTheViewReaches) {
  older::ProjectileFirearm* gun = Launcher(R"({"name": "Bolt", "components": [
    {"$type": "engine.Rigidbody", "useGravity": false}, {"$type": "engine.SphereCollider", "radius": 0.05}]})");
  Wall("Target", 10);
  Step();
  gun->TryShot(nullptr);
  ASSERT_EQ(projectiles.size(), 1u);
  engine::GameObject* bolt = projectiles[0];
  // The projectile must not hang under the muzzle, or it would be carried along when the gun
  // moves.
  EXPECT_EQ(bolt->transform().parent(), nullptr);
  // From the muzzle at (1, 0, 0) towards the view's hit at (0, 0, 10).
  const engine::Vector3 expected = glm::normalize(engine::Vector3(-1, 0, 10));
  EXPECT_NEAR(glm::length(bolt->transform().forward() - expected), 0, 1e-3f);
  Step();
  // The launch force is also a velocity change, so its 20 is the speed. The direction (-1, 0, 10)
  // has length about 10.05, which gives a velocity near (-1.99, 0, 19.9).
  EXPECT_NEAR(glm::length(bolt->GetComponent<engine::Rigidbody>()->velocity() - expected * 20.0f), 0, 0.5f);
}

// The projectile is created before the push is tried. With no body the push and the shot event are
// skipped, but the object remains in the scene at the muzzle.
TEST_F(ProjectileFirearmTest, AProjectileWithoutABodyStaysWhereItAppeared) {
  older::ProjectileFirearm* gun = Launcher(R"({"name": "Dud", "components": []})");
  Step();
  gun->TryShot(nullptr);
  EXPECT_TRUE(projectiles.empty()) << "no push, no report";
  engine::GameObject* dud = engine.Find("Dud");
  ASSERT_NE(dud, nullptr);
  EXPECT_EQ(dud->transform().position(), engine::Vector3(1, 0, 0));
}

TEST_F(OlderFirearmTest, TheCapsuleRemovesItselfWhenEnabled) {
  engine::GameObject* box = engine.CreateGameObject("Ammo");
  box->AddComponent<older::ProjectilesCapsule>();
  // Checked after a step, by which time the component has been enabled and its removal carried
  // out.
  Step();
  EXPECT_EQ(box->GetComponent<older::ProjectilesCapsule>(), nullptr);
  EXPECT_NE(engine.Find("Ammo"), nullptr) << "its object stays";
}

}  // namespace
}  // namespace bonebox::test
