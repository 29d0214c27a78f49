// Entering and leaving the sandbox mode, and switching the tools.
#include "tests/game/sandbox/SandboxFixture.h"

namespace bonebox::sandboxtests {
namespace {

using SandboxModeTest = SandboxFixture;

TEST_F(SandboxModeTest, EnteringStopsTheEntityBindsTheCameraAndPlacesItAtTheUnscaledOffset) {
  _character->Root()->SetPosition(engine::Vector3(4, 1, 2));
  _character->Root()->SetLocalScale(engine::Vector3(2));  // no camera preset: the scale is not applied
  _sandbox->ActivateSandboxMode();

  EXPECT_EQ(_player->BindedInteractable(), _sandbox->SandboxCamera());
  EXPECT_EQ(_sandbox->Player()->LastInteractable(), _character);
  EXPECT_EQ(_sandbox->LastPlayerInteractable(), _character);
  EXPECT_EQ(_character->GetInteractive<TestWalker>()->stops, 1);
  const engine::Vector3 at = _camera->position();
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, 3);
  EXPECT_FLOAT_EQ(at.z, -1);
}

TEST_F(SandboxModeTest, LeavingGivesTheEntityBackAndSwitchesEveryToolOff) {
  _sandbox->ActivateSandboxMode();
  for (SandboxTool* active : std::vector<SandboxTool*>{_spawner, _destroyer, _welder}) {
    _sandbox->ActivateSandboxMode();  // already there: ignored
    _sandbox->ActivateSandboxTool(active);
    _sandbox->ActivateCharacterMode();
    EXPECT_EQ(_player->BindedInteractable(), _character);
    EXPECT_EQ(_sandbox->Player()->LastInteractable(), _sandbox->SandboxCamera());
    EXPECT_FALSE(_spawner->IsActive() || _destroyer->IsActive() || _welder->IsActive());
    _sandbox->ActivateSandboxMode();
  }
}

// Regression: a second entry used to remember the sandbox camera itself, so leaving lost the
// character; with nothing bound it read a missing entity.
TEST_F(SandboxModeTest, EnteringTwiceOrWithNothingBoundIsLoggedAndIgnored) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxMode();
  EXPECT_EQ(_sandbox->LastPlayerInteractable(), _character);
  EXPECT_GE(testing::IndexOfLine(_log, "[SANDBOX] Already in the sandbox mode"), 0);
  _sandbox->ActivateCharacterMode();
  EXPECT_EQ(_player->BindedInteractable(), _character);

  _player->BindInteractable(nullptr);
  _sandbox->ActivateSandboxMode();
  EXPECT_EQ(_player->BindedInteractable(), nullptr);
  EXPECT_GE(testing::IndexOfLine(_log, "[SANDBOX] The player controls nothing"), 0);
}

TEST_F(SandboxModeTest, ActivatingAToolLeavesExactlyThatOneActive) {
  _sandbox->ActivateSandboxTool(_destroyer);
  EXPECT_TRUE(_destroyer->IsActive());
  EXPECT_FALSE(_spawner->IsActive() || _welder->IsActive());

  auto* stranger = _engine.CreateGameObject("Stranger")->AddComponent<SpawnerTool>();  // not one of the tools
  _sandbox->ActivateSandboxTool(stranger);
  EXPECT_FALSE(stranger->IsActive() || _spawner->IsActive() || _destroyer->IsActive() || _welder->IsActive());

  EXPECT_EQ(_sandbox->GetSandboxToolByType<SpawnerTool>(), _spawner);
  EXPECT_EQ(_sandbox->GetSandboxToolByType<SandboxTool>(), _spawner);  // the first of the list
  EXPECT_EQ(_sandbox->GetSandboxToolByType<EntitiesWelder>(), _welder);
}

}  // namespace
}  // namespace bonebox::sandboxtests
