#include <gtest/gtest.h>

#include "engine/core/CachedComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct Wheel : Component {};
struct Seat : Component {};

}  // namespace

TEST(CachedComponent, AnswersAsALookUpThroughAttachDestroyAndAnotherObject) {
  Engine engine;
  GameObject* car = engine.CreateGameObject("car");
  CachedComponent<Wheel> wheel;
  EXPECT_EQ(wheel.Get(*car), nullptr);

  Wheel* first = car->AddComponent<Wheel>();
  EXPECT_EQ(wheel.Get(*car), first);
  car->AddComponent<Seat>();
  EXPECT_EQ(wheel.Get(*car), first);

  // Marked for destruction it is gone at once for look-ups, before the end of the frame.
  Wheel* second = car->AddComponent<Wheel>();
  engine.Destroy(first);
  EXPECT_EQ(wheel.Get(*car), second);
  engine.Step(1.0f / 60);
  EXPECT_EQ(wheel.Get(*car), second);
  engine.Destroy(second);
  engine.Step(1.0f / 60);
  EXPECT_EQ(wheel.Get(*car), nullptr);

  GameObject* van = engine.CreateGameObject("van");
  Wheel* vanWheel = van->AddComponent<Wheel>();
  EXPECT_EQ(wheel.Get(*van), vanWheel);
  EXPECT_EQ(wheel.Get(*car), nullptr);
}

TEST(CachedComponent, AChildMovedOutOfADestroyedParentKeepsWhatItKeeps) {
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* child = engine.CreateGameObject("child", &parent->transform());
  Wheel* dropped = child->AddComponent<Wheel>();
  Wheel* kept = child->AddComponent<Wheel>();
  CachedComponent<Wheel> wheel;
  EXPECT_EQ(wheel.Get(*child), dropped);
  // A destroy callback of the parent takes the child out: the child lives on, and so does every
  // component of it but the one destroyed on its own.
  struct Rescuer : Component {
    Transform* child = nullptr;
    void OnDestroy() override { child->SetParent(nullptr); }
  };
  parent->AddComponent<Rescuer>()->child = &child->transform();
  engine.Destroy(parent);
  engine.Destroy(dropped);
  EXPECT_EQ(wheel.Get(*child), kept);
  engine.Step(1.0f / 60);
  EXPECT_EQ(wheel.Get(*child), kept);
  EXPECT_EQ(child->GetComponents<Wheel>().size(), 1u);
}
