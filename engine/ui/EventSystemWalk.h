#pragma once
// The draw-order walk behind EventSystem::ForEachElement (kept apart to keep the header short).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

template <class F, class L>
void EventSystem::Walk(GameObject& object, bool root, F& fn, L& leave) {
  if (!object.activeSelf()) return;
  // A nested canvas draws as a root of its own.
  if (!root && object.GetComponent<Canvas>()) return;
  fn(object);
  for (size_t i = 0; i < object.transform().childCount(); ++i)
    Walk(object.transform().GetChild(i)->gameObject(), false, fn, leave);
  leave(object);
}

template <class F>
void EventSystem::Walk(GameObject& object, bool root, F& fn) {
  auto nothing = [](GameObject&) {};
  Walk(object, root, fn, nothing);
}

template <class F, class L>
void EventSystem::ForEachElement(F fn, L leave) {
  for (Canvas* canvas : SortedCanvases())
    if (canvas->gameObject().activeInHierarchy() && canvas->isVisible()) Walk(canvas->gameObject(), true, fn, leave);
}

template <class F>
void EventSystem::ForEachElement(F fn) {
  ForEachElement(fn, [](GameObject&) {});
}

}  // namespace engine
