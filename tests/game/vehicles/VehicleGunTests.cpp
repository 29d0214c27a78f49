// A vehicle's gun: the first shot at once and then one per 60 / Firerate seconds, one firing
// sequence however often Shot is pressed, misses reported, nothing beyond its 100 m reach, and a
// turret that turns to its aim.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox {
namespace {

// The gun is a plain member, not a component; it gets its link to the car through Init and fires
// from the muzzle's transform.
class VehicleGunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    car = engine.CreateGameObject("Car");
    entity = car->AddComponent<InteractableObject>();
    muzzle = engine.CreateGameObject("Muzzle", &car->transform());
    gun.SetShotPosition(&muzzle->transform());
    // 600 rounds a minute is one shot per 60 / 600 = 0.1 s, or five steps of 0.02 s.
    gun.SetFirerate(600);
    gun.Init(entity);
    gun.Shoted.Subscribe([this](ShotData shot) { shots.push_back(shot); });
    gun.StopShoting.Subscribe([this] { ++stops; });
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.02f);
  }

  engine::Engine engine;
  engine::GameObject* car = nullptr;
  engine::GameObject* muzzle = nullptr;
  InteractableObject* entity = nullptr;
  VehicleStaticGun gun;
  std::vector<ShotData> shots;
  int stops = 0;
};

TEST_F(VehicleGunTest, ItFiresAtOnceThenAtItsRateAndStopsOnce) {
  gun.Shot();
  EXPECT_EQ(shots.size(), 1u);  // the first shot leaves at once
  gun.Shot();                   // held: no second sequence
  Step(25);                     // half a second at 600 rounds a minute
  // One shot at once and five more in 0.5 s make 6. The tolerance of 1 allows for rounding in the
  // summed step times.
  EXPECT_NEAR(static_cast<int>(shots.size()), 6, 1);
  gun.StopShooting();
  // Stopping a gun that is not firing must raise no second event.
  gun.StopShooting();
  EXPECT_EQ(stops, 1);
  const size_t fired = shots.size();
  // 0.2 s, long enough for two more shots if the sequence were still running.
  Step(10);
  EXPECT_EQ(shots.size(), fired);
}

TEST_F(VehicleGunTest, AMissIsStillReportedAndNothingPast100MetresIsReached) {
  engine::GameObject* far = engine.CreateGameObject("Far");
  // The box's near face is at z = 145, past the reach.
  far->transform().SetPosition(engine::Vector3(0, 0, 150));
  far->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10));
  engine::GameObject* near = engine.CreateGameObject("Near");
  // The box spans y = 15 to 25, so a shot along y = 0 passes below it and misses both targets.
  near->transform().SetPosition(engine::Vector3(0, 20, 50));
  near->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10));
  Step(1);
  gun.Shot();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ShotCollider, nullptr);
  EXPECT_EQ(shots[0].ShotPoint, engine::Vector3(0));
  // Needed before the next Shot, which would otherwise only continue the running sequence and not
  // fire at once.
  gun.StopShooting();
  // Level with the nearer box, whose face at z = 45 is within reach.
  muzzle->transform().SetPosition(engine::Vector3(0, 20, 0));
  gun.Shot();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1].ShotCollider, near->GetComponent<engine::BoxCollider>());
}

TEST_F(VehicleGunTest, AFireRateOfZeroFiresOnceUntilStopped) {
  gun.SetFirerate(0);
  gun.Shot();
  Step(50);
  EXPECT_EQ(shots.size(), 1u);
  // A rate of 0 gives no interval for a second shot, yet the gun counts as firing until
  // StopShooting is called.
  EXPECT_TRUE(gun.Firing());
}

TEST_F(VehicleGunTest, TheTurretTurnsItsMountTowardTheAimPoint) {
  engine::GameObject* horizontal = engine.CreateGameObject("Yaw", &car->transform());
  engine::GameObject* vertical = engine.CreateGameObject("Pitch", &horizontal->transform());
  VehicleTurret turret;
  // The pitch part is a child of the yaw part, so its forward combines both turns.
  turret.SetMount(&car->transform(), &horizontal->transform(), &vertical->transform(), 50);
  Step(1);
  // To the side and above: about 90 degrees of yaw from the starting +z direction and some 14
  // degrees of pitch.
  const engine::Vector3 aim(20, 5, 0);
  for (int i = 0; i < 20; ++i) {
    // The aim is given again before each step, for 0.4 s in all, so the mount can turn over
    // several steps.
    turret.LookAt(aim);
    Step(1);
  }
  const engine::Vector3 toAim = glm::normalize(aim - horizontal->transform().position());
  // A dot product above 0.99 leaves less than about 8 degrees between the barrel and the aim.
  EXPECT_GT(glm::dot(vertical->transform().forward(), toAim), 0.99f);
  EXPECT_NEAR(horizontal->transform().forward().y, 0, 1e-3f);  // the yaw stays level
}

}  // namespace
}  // namespace bonebox
