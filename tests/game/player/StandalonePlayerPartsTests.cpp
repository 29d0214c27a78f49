// The player parts that stand on their own on templates: a driver model that follows the
// festive-skin setting, and the keyboard walker with its ground test, jump cool-down and speed cap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialization/Template.h"
#include "game/core/services/GameSettingsService.h"
#include "game/player/standalone/PlayerDriverSantaSkin.h"
#include "game/player/standalone/PlayerMovementTutorial.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Both containers are referenced before they are declared, and their renderers sit on the two
// children. Each container holds one renderer, so Cap alone stands for the standard look and Hat
// for the festive one.
constexpr const char* kDriverModel = R"({"name": "Driver", "$id": 1, "components": [
    {"$type": "bonebox.PlayerDriverSantaSkin", "_standartMeshRenderersContainer": {"$ref": 2},
     "_santaMeshRenderersContainer": {"$ref": 3}},
    {"$type": "bonebox.MeshRenderersContainer", "$id": 2, "_renderers": [{"$ref": 10}]},
    {"$type": "bonebox.MeshRenderersContainer", "$id": 3, "_renderers": [{"$ref": 11}]}],
  "children": [{"name": "Cap", "components": [{"$type": "engine.MeshRenderer", "$id": 10}]},
               {"name": "Hat", "components": [{"$type": "engine.MeshRenderer", "$id": 11}]}]})";

class DriverSantaSkinTest : public ::testing::Test {
 protected:
  // QualitySettings is reset without an instance, so its state outlives a test. Resetting on both
  // sides keeps earlier changes out and this test's changes in.
  DriverSantaSkinTest() { engine::QualitySettings::Reset(); }
  ~DriverSantaSkinTest() override { engine::QualitySettings::Reset(); }

  PlayerDriverSantaSkin* Model() {
    auto source = engine::Template::FromText(kDriverModel, "Driver.json", {});
    EXPECT_TRUE(source.ok()) << (source.ok() ? "" : source.error());
    engine::GameObject* model = engine::Instantiate(*source.value());
    // The fixture keeps the template for as long as the models are in use. The move comes after
    // the last read of source.
    _templates.push_back(std::move(source).value());
    auto* skin = model->GetComponent<PlayerDriverSantaSkin>();
    // The component came up during Instantiate without its service, so the service has to be set
    // before the off and on below.
    skin->Construct(&_service);
    skin->SetEnabled(false);  // enabled again with its settings, as the container builds it
    skin->SetEnabled(true);
    return skin;
  }
  // Reads the renderer's own enabled flag. The part must name a child that has a MeshRenderer,
  // since neither lookup is checked.
  static bool Shown(PlayerDriverSantaSkin* skin, const char* part) {
    return skin->transform().Find(part)->gameObject().GetComponent<engine::MeshRenderer>()->enabled();
  }

  engine::Engine _engine;
  testing::TempContent _folder;
  // Built after the folder whose path it takes and before the service that refers to it, so the
  // order of these members matters.
  engine::Preferences _preferences{_folder.root() / "prefs.json"};
  GameSettingsService _service{_preferences};
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(DriverSantaSkinTest, EveryEnabledDriverModelFollowsTheSettingAtOnce) {
  PlayerDriverSantaSkin* first = Model();
  PlayerDriverSantaSkin* second = Model();
  PlayerDriverSantaSkin* disabled = Model();
  // Switched off while the setting is still 0, so its Hat is hidden from here on.
  disabled->SetEnabled(false);
  struct Case {
    const char* what;
    bool festive;
  };
  const std::vector<Case> cases{{"the setting starts at 0", false}, {"switched to 1", true}, {"back to 0", false}};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    // The first case checks the starting state without a switch; the next two go 0 to 1 and back
    // to 0.
    if (i > 0) _service.PlayerSettings().SwitchPlayerSantaSkin();
    // The fallback of -1 matches neither expected value, so a key that was not stored fails even
    // in the first case.
    EXPECT_EQ(_preferences.GetInt("ID_PREFS_PLAYER_SANTA_SKIN", -1), cases[i].festive ? 1 : 0);
    for (PlayerDriverSantaSkin* skin : {first, second}) {
      EXPECT_EQ(Shown(skin, "Hat"), cases[i].festive);
      EXPECT_EQ(Shown(skin, "Cap"), !cases[i].festive);
    }
  }
  // The setting goes to 1 once more, which would show the Hat on an enabled model.
  _service.PlayerSettings().SwitchPlayerSantaSkin();
  EXPECT_FALSE(Shown(disabled, "Hat")) << "a disabled model does not follow";
}

class WalkerTest : public ::testing::Test {
 protected:
  WalkerTest() {
    engine::GameObject* floor = _engine.CreateGameObject("Floor");
    // A box 1 high centred at -0.5 has its top at y = 0, so the walker's y is its height above the
    // floor.
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(50, 1, 50));
    _walker = _engine.CreateGameObject("Walker");
    _walker->SetLayer(2);  // the ground test looks for the floor only
    _walker->AddComponent<engine::CapsuleCollider>();
    _body = _walker->AddComponent<engine::Rigidbody>();
    _movement = _walker->AddComponent<PlayerMovementTutorial>();
    // The tests below rely on the speed limit of 5 and the 0.5 s cool-down set here.
    _movement->SetTuning(5, 5, 6, 0.5f, 0.4f);
    // Height 2 gives the 1.3 ray checked below. Mask 1 holds layer 0 alone, so the walker on layer
    // 2 cannot be its own ground.
    _movement->SetGround(2, 1);
    _movement->SetOrientation(&_walker->transform());
  }
  // A frame is 0.02 s, so Step(25) runs half a second.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(0.02f);
  }

  engine::Engine _engine;
  engine::GameObject* _walker = nullptr;
  engine::Rigidbody* _body = nullptr;
  PlayerMovementTutorial* _movement = nullptr;
};

TEST_F(WalkerTest, TheGroundRayReachesThreeTenthsBelowHalfTheHeight) {
  EXPECT_FLOAT_EQ(PlayerMovementTutorial::GroundRayLength(2), 1.3f);
  // A kinematic body stays at the height it is given; otherwise gravity would shift it during the
  // step.
  _body->SetIsKinematic(true);
  struct Case {
    float height;
    bool grounded;
  };
  // The ray is 2 / 2 + 0.3 = 1.3 long, so 1.25 reaches the floor and 1.35 misses it, each by 0.05.
  for (const Case c : {Case{1.25f, true}, Case{1.35f, false}}) {
    SCOPED_TRACE(c.height);
    _walker->transform().SetPosition(Vector3(0, c.height, 0));
    Step();
    EXPECT_EQ(_movement->Grounded(), c.grounded);
  }
}

TEST_F(WalkerTest, HoldingJumpJumpsAgainOnlyAfterTheCooldownAndOnlyFromTheGround) {
  _walker->transform().SetPosition(Vector3(0, 1, 0));
  Step(25);
  ASSERT_TRUE(_movement->Grounded());
  // The key is not released in this test, so later jumps come from holding it.
  engine::InputSystem::Of(_engine).QueueKey("space", true);
  Step();
  EXPECT_FALSE(_movement->ReadyToJump());
  Step();  // the impulse takes effect in the next physics step
  EXPECT_GT(_body->velocity().y, 0.5f);
  Step(9);  // 0.2 s: still cooling down, and in the air
  EXPECT_FALSE(_movement->ReadyToJump());
  Step(20);  // past 0.5 s: ready, but a jump waits for the ground
  int jumps = 0;
  // A jump shows as readiness going from true to false between two frames, so the last frame's
  // value is carried along.
  bool wasReady = _movement->ReadyToJump();
  for (int i = 0; i < 100; ++i) {
    Step();
    if (wasReady && !_movement->ReadyToJump()) {
      ++jumps;
      // Grounded still holds in the frame that takes the jump, because the impulse moves the body
      // only in the next physics step.
      EXPECT_TRUE(_movement->Grounded());
    }
    wasReady = _movement->ReadyToJump();
  }
  EXPECT_GE(jumps, 1);
}

TEST_F(WalkerTest, HorizontalSpeedAboveTheLimitIsCutAndTheVerticalKept) {
  // At height 5 the ground is far out of the ray's reach, so the walker is falling freely.
  _walker->transform().SetPosition(Vector3(0, 5, 0));
  Step();
  _body->SetVelocity(Vector3(8, -3, 6));  // 10 across, limit 5
  Step();
  const Vector3 v = _body->velocity();
  EXPECT_NEAR(std::hypot(v.x, v.z), 5, 1e-3f);
  // Scaling 10 down to 5 turns (8, 6) into (4, 3); the unchanged ratio shows that the direction is
  // kept.
  EXPECT_NEAR(v.x / v.z, 8.0f / 6.0f, 1e-3f);
  EXPECT_NEAR(v.y, -3, 0.25f) << "only one step of gravity on it";
}

}  // namespace
}  // namespace bonebox
