#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/core/services/InputService.h"
#include "game/core/services/PlayerInputData.h"

namespace bonebox {
namespace {

class FakeInput : public IPlayerInputData {
 public:
  explicit FakeInput(int* enabled) : _enabled(enabled) {}
  void Enable() override { ++*_enabled; }
  void Disable() override { --*_enabled; }
  engine::Vector2 TouchPosition() const override { return {10, 20}; }

 private:
  int* _enabled;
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
  EXPECT_FALSE(InputService(std::make_unique<FakeInput>(&enabled)).GetCurrentTouchRay3D());
  EXPECT_FALSE(InputService(nullptr).GetCurrentTouchRay3D());
}

TEST(PlayerInputDataTest, TouchPositionFollowsThePointer) {
  engine::Engine engine;
  InputService service(std::make_unique<PlayerInputData>());
  engine::InputSystem::Of(engine).QueueMousePosition({120, 45});
  engine.Step(0.02f);
  EXPECT_EQ(service.InputPlayerData()->TouchPosition(), engine::Vector2(120, 45));
  service.DisableInput();
  EXPECT_EQ(service.InputPlayerData()->TouchPosition(), engine::Vector2(0, 0));
}

}  // namespace
}  // namespace bonebox
