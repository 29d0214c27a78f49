#pragma once
// A screen of 800 x 600 pixels with one canvas, and helpers to add elements to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    events.SetScreenSize(Vector2(800, 600));
    events.SetReadsInputDevices(false);
    canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>();
  }

  // An element at `min` (bottom left, pixels) of `size`, under `parent` (the canvas when null).
  template <class T = Image>
  T* Add(const char* name, Vector2 min, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateGameObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(Vector2(0), Vector2(0));
    rt->SetPivot(Vector2(0));
    rt->SetAnchoredPosition(min);
    rt->SetSizeDelta(size);
    if constexpr (!std::is_base_of_v<Graphic, T>) o->AddComponent<Image>();
    return o->AddComponent<T>();
  }

  void Click(int pointer, Vector2 at) {
    events.PointerDown(pointer, at);
    events.PointerUp(pointer, at);
  }

  // Declared before the engine: teardown still disables widgets, whose events may write here.
  std::vector<std::string> journal;
  std::vector<Vector2> values;
  Engine engine;
  EventSystem& events = EventSystem::Of(engine);
  Canvas* canvas = nullptr;
};

}  // namespace engine
