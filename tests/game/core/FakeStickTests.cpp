/*
 * Drives an on-screen stick with hand-made pointer events and reads back where its knob ends up.
 * The fixture builds a 200 by 200 panel with the knob inside it, then steps the engine once before
 * a test sends any event. Each test presses at the middle value (100, 100), drags, and compares
 * the knob with its rest position of (10, 10).
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/FakeStick.h"

namespace bonebox {
namespace {

class FakeStickTest : public ::testing::Test {
 protected:
  FakeStickTest() {
    engine::GameObject* panel = _engine.CreateGameObject("Panel");
    panel->AddComponent<engine::RectTransform>()->SetSize({200, 200});
    engine::GameObject* knob = _engine.CreateGameObject("Knob", &panel->transform());
    _knob = knob->AddComponent<engine::RectTransform>();
    _knob->SetAnchoredPosition({10, 10});
    _stick = knob->AddComponent<FakeStick>();
    _engine.Step(0.02f);  // Start remembers the rest position
  }

  void Press(engine::Vector2 at) {
    _event.position = at;
    _stick->OnPointerDown(_event);
  }
  void DragTo(engine::Vector2 at) {
    _event.position = at;
    _stick->OnDrag(_event);
  }

  engine::Engine _engine;
  engine::RectTransform* _knob = nullptr;
  FakeStick* _stick = nullptr;
  engine::PointerEventData _event;
};

TEST_F(FakeStickTest, ALongDragStopsAtTheRangeAndReleaseSpringsBack) {
  Press({100, 100});
  DragTo({200, 100});
  // The pointer travels 100 to the right but the knob just 35, from its rest x of 10 to 45.
  EXPECT_NEAR(_knob->anchoredPosition().x, 45.0f, 1e-4f);
  EXPECT_NEAR(_knob->anchoredPosition().y, 10.0f, 1e-4f);
  _stick->OnPointerUp(_event);
  EXPECT_EQ(_knob->anchoredPosition(), engine::Vector2(10, 10));
}

TEST_F(FakeStickTest, LockedYIgnoresVerticalDrags) {
  _stick->SetLockY(true);
  Press({100, 100});
  DragTo({100, 180});
  EXPECT_EQ(_knob->anchoredPosition(), engine::Vector2(10, 10));
}

TEST_F(FakeStickTest, DisablingReturnsTheKnob) {
  Press({100, 100});
  DragTo({110, 100});
  // No pointer release is sent, so the return has to come from the disabling itself.
  _stick->SetEnabled(false);
  EXPECT_EQ(_knob->anchoredPosition(), engine::Vector2(10, 10));
}

}  // namespace
}  // namespace bonebox
