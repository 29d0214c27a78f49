/*
 * Checks the input service and the player's input actions, from queued device events to the values
 * that game code reads. A counting fake stands in for the actions where just the switching on and
 * off matters; the other tests load the shipped input document. Device events are queued on the
 * engine's input system and take effect when the engine steps, so each check follows a step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "game/core/services/InputService.h"
#include "game/core/services/PlayerInputData.h"

namespace bonebox {
namespace {

// Reads the document from the source tree, so the tests cover the bindings the game ships with and
// not a copy of them.
std::unique_ptr<PlayerInputData> ShippedInput() {
  return PlayerInputData::FromFile(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content" / PlayerInputData::kDocumentPath);
}

// Counts instead of setting a flag: enabling adds one and disabling takes one away, so a doubled
// call would show as 2 or -1.
class FakeInput : public IPlayerInputData {
 public:
  explicit FakeInput(int* enabled) : _enabled(enabled) {}
  void Enable() override { ++*_enabled; }
  void Disable() override { --*_enabled; }
  engine::InputAction& TouchPress() override { return _press; }
  engine::Vector2 TouchPosition() const override { return {10, 20}; }
  engine::Vector2 Drag() const override { return {0, 0}; }
  const PlayerActions& Player() const override { return _actions; }

 private:
  // Points at a counter in the test, because the service takes ownership of the fake and the test
  // keeps no pointer to it.
  int* _enabled;
  engine::InputAction _press{"TouchPress", engine::InputActionType::Button};
  PlayerActions _actions{{}};
};

TEST(InputServiceTest, EnablesTheActionsAtConstructionAndSwitchesThem) {
  int enabled = 0;
  engine::Engine engine;
  InputService service(std::make_unique<FakeInput>(&enabled));
  EXPECT_EQ(enabled, 1);
  service.DisableInput();
  EXPECT_EQ(enabled, 0);
  service.EnableInput();
  EXPECT_EQ(enabled, 1);
}

TEST(InputServiceTest, NoTouchRayWithoutAMainCameraOrActions) {
  int enabled = 0;
  engine::Engine engine;
  // The engine has no camera, so even a service with working actions has no ray to give. The
  // second case has no actions at all and must return empty rather than fail.
  EXPECT_FALSE(InputService(std::make_unique<FakeInput>(&enabled)).GetCurrentTouchRay3D());
  EXPECT_FALSE(InputService(nullptr).GetCurrentTouchRay3D());
}

TEST(PlayerInputDataTest, TouchPositionFollowsThePointer) {
  engine::Engine engine;
  InputService service(ShippedInput());
  engine::InputSystem::Of(engine).QueueMousePosition({120, 45});
  engine.Step(0.02f);
  EXPECT_EQ(service.InputPlayerData()->TouchPosition(), engine::Vector2(120, 45));
  // The pointer has not moved, but a disabled action reads as zero instead of keeping its last
  // value.
  service.DisableInput();
  EXPECT_EQ(service.InputPlayerData()->TouchPosition(), engine::Vector2(0, 0));
}

// The press phases the sandbox tools subscribe to, and the drag they read while pressed, from a
// mouse and from a finger alike.
TEST(PlayerInputDataTest, ThePrimaryPointerPressesDragsAndReleases) {
  using Phase = engine::TouchPhase;
  struct Pointer {
    const char* name;
    std::function<void(engine::InputSystem&)> press, move, release;
  };
  // Both pointers go from (100, 100) to (110, 95), a drag of (10, -5). The mouse queues that delta
  // itself, while the touch queues positions alone, so its drag has to come from their difference.
  const std::vector<Pointer> pointers{
      {"mouse", [](engine::InputSystem& in) { in.QueueMousePosition({100, 100}); in.QueueMouseButton(0, true); },
       [](engine::InputSystem& in) { in.QueueMousePosition({110, 95}); in.QueueMouseDelta({10, -5}); },
       [](engine::InputSystem& in) { in.QueueMouseButton(0, false); }},
      {"touch", [](engine::InputSystem& in) { in.QueueTouch(7, Phase::Began, {100, 100}); },
       [](engine::InputSystem& in) { in.QueueTouch(7, Phase::Moved, {110, 95}); },
       [](engine::InputSystem& in) { in.QueueTouch(7, Phase::Ended, {110, 95}); }},
  };
  for (const Pointer& pointer : pointers) {
    SCOPED_TRACE(pointer.name);
    // A new engine and service for each pointer keep the mouse's state out of the touch pass.
    engine::Engine engine;
    InputService service(ShippedInput());
    IPlayerInputData& input = *service.InputPlayerData();
    std::vector<std::string> phases;
    input.TouchPress().started.Subscribe([&](const auto&) { phases.push_back("started"); });
    input.TouchPress().canceled.Subscribe([&](const auto&) { phases.push_back("canceled"); });
    engine::InputSystem& system = engine::InputSystem::Of(engine);

    pointer.press(system);
    engine.Step(0.02f);
    EXPECT_EQ(phases, std::vector<std::string>{"started"});
    EXPECT_EQ(input.TouchPosition(), engine::Vector2(100, 100));
    pointer.move(system);
    engine.Step(0.02f);
    EXPECT_EQ(input.Drag(), engine::Vector2(10, -5));
    EXPECT_EQ(input.TouchPosition(), engine::Vector2(110, 95));
    // Nothing is queued for this frame, so the drag must fall back to zero although the pointer is
    // still pressed.
    engine.Step(0.02f);
    EXPECT_EQ(input.Drag(), engine::Vector2(0, 0)) << "movement since the previous frame only";
    pointer.release(system);
    engine.Step(0.02f);
    // Comparing the whole list also shows that the frames in which the pointer was held raised no
    // further phase.
    EXPECT_EQ(phases, (std::vector<std::string>{"started", "canceled"}));
  }
}

}  // namespace
}  // namespace bonebox
