// The weld gun: nothing to catch is logged and shows nothing; held on a body it draws the link
// and the beam to the aim; released on another body it joins the two with a sandbox connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ranged/WeldGun.h"
#include "game/sandbox/connections/PhysicalConnection.h"
#include "tests/game/ranged/RangedFixture.h"

namespace bonebox::test {
namespace {

// Each test gets a fresh weld gun whose muzzle sits half a unit ahead of its root. The constructor
// looks its parts up once, and the tests read the outcome of Shot and StopShooting from those
// parts.
class WeldGunTest : public RangedFixture {
 protected:
  WeldGunTest() {
    Preset<PhysicalConnectionParameters>("Rope", R"({"ID": "rope", "PhysicalConnectionPrefab": "Sandbox/Connections/Rope",
      "ConfigurableJointParameters": "Physics/Joints/Rope", "Material": "Sandbox/Materials/RopeLine"})");
    // Two line renderers are in play: number 3 on the root draws the link, number 6 belongs to the
    // Bezier beam. The points 11 to 14 are shared, as the gun's Ray fields and as the beam's
    // control points, so a point the gun moves also shapes the beam.
    entity = Spawn(Read("WeldGun", R"({"name": "Weld Gun", "$id": 1, "components": [
      {"$type": "engine.LineRenderer", "$id": 3, "enabled": false},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
        {"$type": "bonebox.WeldGun", "ShotPosition": {"$ref": 2}, "FirearmParameters": {"ShotDistance": 30},
         "_connectRenderer": {"$ref": 3}, "_ropeConnectParameters": "Rope", "_shotParticle": {"$ref": 4},
         "Ray": {"$ref": 5}, "RayStart": {"$ref": 11}, "RayNear": {"$ref": 12}, "RayMiddle": {"$ref": 13}, "RayEnd": {"$ref": 14}}]}],
      "children": [
        {"name": "Muzzle", "$id": 2, "position": [0, 0, 0.5]},
        {"name": "Spark", "active": false, "components": [{"$type": "engine.ParticleSystem", "$id": 4}]},
        {"name": "Beam", "components": [{"$type": "engine.LineRenderer", "$id": 6, "enabled": false},
          {"$type": "bonebox.BezierLine", "$id": 5, "_lineRenderer": {"$ref": 6},
           "_controlPoints": [{"$ref": 11}, {"$ref": 12}, {"$ref": 13}, {"$ref": 14}]}],
         "children": [{"name": "P0", "$id": 11}, {"name": "P1", "$id": 12}, {"name": "P2", "$id": 13}, {"name": "P3", "$id": 14}]}]})"));
    gun = entity->GetInteractive<WeldGun>();
    gun->Shoted.Subscribe([this](ShotData) { ++shoted; });
    link = entity->GetComponent<engine::LineRenderer>();
    spark = &entity->transform().Find("Spark")->gameObject();
    beam = entity->transform().Find("Beam")->gameObject().GetComponent<BezierLine>();
    // Gravity is off so that a crate stays where it is put while the tests step.
    crateTemplate = Read("Crate", R"({"name": "Crate", "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false}, {"$type": "engine.BoxCollider", "size": [2, 2, 0.5]},
      {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": []}]})");
  }
  InteractableObject* Crate(float z) {
    InteractableObject* crate = Spawn(crateTemplate);
    // z is the near face, not the centre: the box is 0.5 deep, so Crate(5) puts the centre at 5.25
    // and the face at 5.
    crate->transform().SetPosition(engine::Vector3(0, 0, z + 0.25f));
    return crate;
  }
  void AimAt(float x) {
    // Turns the gun so its muzzle looks at the point (x, 0, 5).
    const engine::Vector3 to = glm::normalize(engine::Vector3(x, 0, 4.5f));
    entity->transform().SetRotation(engine::math::LookRotation(to));
  }

  engine::AssetStore store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  InteractableObject* entity = nullptr;
  WeldGun* gun = nullptr;
  engine::LineRenderer* link = nullptr;
  engine::GameObject* spark = nullptr;
  BezierLine* beam = nullptr;
  engine::Template* crateTemplate = nullptr;
  int shoted = 0;
};

struct NothingCase {
  const char* name;
  bool wall;
  const char* line;
};
class WeldGunNothing : public WeldGunTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(WeldGunNothing, LogsWhyAndShowsNothing) {
  const NothingCase& c = GetParam();
  if (c.wall) Wall("Wall", 5);
  Step();
  engine::log::LogCapture log;
  gun->Shot();
  EXPECT_TRUE(log.Contains(c.line));
  EXPECT_FALSE(gun->CatchBody());
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_FALSE(beam->IsActive());
  // Spark and beam are checked straight after the call, but the link only after another frame, as
  // in the test that holds a body.
  Step();
  EXPECT_FALSE(link->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, WeldGunNothing,
                         ::testing::Values(NothingCase{"EmptySpace", false, "Nothing to catch! Null RB"},
                                           NothingCase{"StaticCollider", true, "Nothing to catch! Collider has null RB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The spark and the beam are switched on by hand because no shot was made. With no body caught,
// StopShooting must still hide both, and must not go on to search for a second body.
TEST_F(WeldGunTest, ReleasingWhileIdleOnlyHidesTheSparkAndTheBeam) {
  spark->SetActive(true);
  beam->Activate();
  Step();
  engine::log::LogCapture log;
  gun->StopShooting();
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_FALSE(beam->IsActive());
  // Both catch messages begin with this text, so either one would fail the check.
  EXPECT_FALSE(log.Contains("Nothing to catch")) << "no second point is looked for";
}

TEST_F(WeldGunTest, HeldOnABodyItDrawsTheLinkAndReleasedOnAnotherItJoinsThem) {
  InteractableObject* left = Crate(5);
  // The crates are 2 wide, so this one spans x -2.5 to -0.5 and the other 0.5 to 2.5, leaving a
  // gap of 1 around x = 0. Keeping z at 5.25 leaves both near faces at 5.
  left->transform().SetPosition(engine::Vector3(-1.5f, 0, 5.25f));
  InteractableObject* right = Crate(5);
  right->transform().SetPosition(engine::Vector3(1.5f, 0, 5.25f));
  Step();
  AimAt(-1.5f);
  gun->Shot();
  ASSERT_TRUE(gun->CatchBody());
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_TRUE(beam->IsActive());
  AimAt(1.5f);
  Step();
  ASSERT_TRUE(link->enabled());
  // Both ends on the crates' near faces, the first on the left crate, the aim on the right one.
  EXPECT_NEAR(link->GetPosition(0).z, 5, 1e-3f);
  EXPECT_LT(link->GetPosition(0).x, -0.25f) << "from the first point";
  EXPECT_NEAR(link->GetPosition(1).z, 5, 1e-3f);
  EXPECT_GT(link->GetPosition(1).x, 0.25f) << "to the aim";
  // P3 is the gun's RayEnd and the beam's last control point, so beam and link must end at the
  // same spot.
  EXPECT_NEAR(glm::length(entity->transform().Find("Beam")->Find("P3")->position() - link->GetPosition(1)), 0, 1e-4f);
  gun->StopShooting();
  EXPECT_FALSE(gun->CatchBody());
  EXPECT_FALSE(beam->IsActive());
  // The gun hands back no connection, so the scene is searched for it. The body caught by Shot is
  // the first end, the one aimed at on release the second.
  std::vector<PhysicalConnection*> joined = engine.FindObjectsOfType<PhysicalConnection>();
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0]->FirstConnectPoint().InteractableObject.Get(), left);
  EXPECT_EQ(joined[0]->SecondConnectPoint().InteractableObject.Get(), right);
  Step();
  EXPECT_FALSE(link->enabled());
  EXPECT_EQ(shoted, 0) << "the weld gun never reports a shot";
}

// The aim does not change between Shot and StopShooting, so both ends fall on the one crate. No
// connection is made, yet the caught body must still be let go.
TEST_F(WeldGunTest, ReleasedOnTheSameBodyJoinsNothing) {
  Crate(5);
  Step();
  gun->Shot();
  ASSERT_TRUE(gun->CatchBody());
  gun->StopShooting();
  EXPECT_TRUE(engine.FindObjectsOfType<PhysicalConnection>().empty());
  EXPECT_FALSE(gun->CatchBody());
}

}  // namespace
}  // namespace bonebox::test
