/*
 * Boots the shipped game anew for each test, walks it into the flat sandbox and drives it frame by
 * frame. Construction only boots; a test calls EnterFlatSandbox first, which waits for the menu,
 * requests the location, waits for its scene and HUD and then fills the controller, player and HUD
 * pointers, null until that point. Pointer input is queued on the engine's input system and a step
 * follows at once, so the game has reacted when the call returns.
 */
#pragma once
// The real game on the shipped content, stepped headless, brought from the main menu into the
// flat sandbox; with the pointer moved and pressed as the mouse would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPlayer.h"
#include "game/core/ui/UIWindow.h"
#include "game/sandbox/hud/UISandboxHUDWindow.h"
#include "game/sandbox2d/Sandbox2DPlane.h"
#include "game/sandbox2d/SandboxController2D.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::sandbox2dtests {

inline constexpr const char* kFlatSandboxID = "5f3b2d7c9a1e4b60a8d2c4e6f8a0b1c3";
inline constexpr const char* kBarrelID = "20fd048ba1948696605d529c63e8a24c";
inline constexpr const char* kDummyID = "0bfc20859dcb7f9369815d506b67a331";

class Sandbox2DFixture : public ::testing::Test, public testing::ShippedGame {
 protected:
  // ASSERT macros return from their function and cannot stand in a constructor, so a failed boot
  // is recorded and the test body still runs.
  Sandbox2DFixture() { EXPECT_TRUE(Boot()); }

  UIWindow* OpenWindow(const std::string& name) const {
    // A closed window or one marked for destruction can still be found among the objects, so both
    // are skipped.
    for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>())
      if (window->IsOpen() && !window->gameObject().IsBeingDestroyed() && window->gameObject().name() == name) return window;
    return nullptr;
  }
  ::testing::AssertionResult EnterFlatSandbox() {
    if (!StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading() && OpenWindow("UIMainMenuWindow"); }))
      return ::testing::AssertionFailure() << "the main menu did not come up";
    Locations().LoadSandboxLocationByID(kFlatSandboxID);
    if (!StepUntil([&] { return SceneName() == "Sandbox2D" && OpenWindow("UISandboxHUDWindow"); }))
      return ::testing::AssertionFailure() << "the flat sandbox did not come up with its HUD";
    _controller = SceneContainer().TryResolve<SandboxController2D>();
    _player = SceneContainer().TryResolve<IPlayer>();
    // Null too when a window of that name has another type.
    _hud = dynamic_cast<UISandboxHUDWindow*>(OpenWindow("UISandboxHUDWindow"));
    if (!_controller || !_player || !_hud) return ::testing::AssertionFailure() << "the scene lacks its controller or player";
    return ::testing::AssertionSuccess();
  }
  ResourceEntity* Record(const std::string& id) { return Catalogue().GetEntityData(id); }

  // The pointer over the plane point (x, y); `button` 1 presses, -1 releases, 0 leaves it.
  void Pointer(float x, float y, int button = 0) {
    // The projection uses the camera's present position and zoom, so the result is stale once
    // either changes.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({x, y, kSandbox2DPlaneZ});
    engine::InputSystem& input = engine::InputSystem::Of(_engine);
    input.QueueMousePosition({screen.x, screen.y});
    // Queued after the position and before the step, so the press lands at the new place within
    // one frame.
    if (button != 0) input.QueueMouseButton(0, button > 0);
    Frames(1);
  }
  void Frames(int count) {
    // Game time, not wall time: 30 frames are half a second.
    for (int i = 0; i < count; ++i) _engine.Step(1.0f / 60.0f);
  }

  SandboxController2D* _controller = nullptr;
  IPlayer* _player = nullptr;
  UISandboxHUDWindow* _hud = nullptr;
};

}  // namespace bonebox::sandbox2dtests
