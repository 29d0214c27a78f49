#pragma once
// Drives a window fixture's windows as a player would: opens them through the window service and
// lets their lists build, clicks their toolkit buttons, reads their texts and which windows are
// open. The fixture owns the engine and the window service and hands them over by the two
// accessors; the frame counts say how long an opening and a click take to settle there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIService.h"
#include "game/core/ui/UIWindow.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::testing {

class WindowDriving {
 protected:
  WindowDriving(int openFrames, int clickFrames) : _openFrames(openFrames), _clickFrames(clickFrames) {}
  virtual ~WindowDriving() = default;

  virtual engine::Engine& DrivenEngine() = 0;
  virtual UIService& DrivenUI() = 0;

  template <class T>
  bool Await(const engine::Task<T>& task) {
    return DrivenEngine().StepUntil([&] { return task.IsCompleted(); }, 120);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) DrivenEngine().Step(0.02f);
  }
  template <class T>
  T* Window() {
    if (!DrivenUI().IsRegistered(typeid(T))) return nullptr;
    engine::Task<UIWindow*> window = DrivenUI().GetWindow<T>();
    return window.IsCompleted() ? dynamic_cast<T*>(window.Result()) : nullptr;
  }
  template <class T, class... Parameters>
  T* Open(Parameters&&... parameters) {
    engine::Task<void> opening = DrivenUI().OpenWindow<T>(std::forward<Parameters>(parameters)...);
    EXPECT_TRUE(Await(opening) && opening.IsCompletedSuccessfully()) << opening.ErrorMessage();
    Step(_openFrames);  // lists built after the opening
    return Window<T>();
  }
  // The names of the open windows that are not on their way out, sorted.
  std::vector<std::string> OpenWindows() {
    std::vector<std::string> names;
    for (UIWindow* window : DrivenEngine().FindObjectsOfType<UIWindow>(true))
      if (window->IsOpen() && !window->gameObject().IsBeingDestroyed()) names.push_back(window->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Clicks the toolkit button of the object `name` below `root`, as a player would.
  void Click(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    ASSERT_NE(object, nullptr) << "no \"" << name << "\" in " << root.name();
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name << " has no button";
    ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
    button->onClick.Invoke();
    Step(_clickFrames);
  }
  void Click(UIWindow* window, const std::string& name) { Click(window->gameObject(), name); }
  std::string TextOf(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text " + name + ">";
  }
  std::string TextOf(UIWindow* window, const std::string& name) { return TextOf(window->gameObject(), name); }
  bool Shown(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    return object && object->activeInHierarchy();
  }
  bool Shown(UIWindow* window, const std::string& name) { return Shown(window->gameObject(), name); }

 private:
  int _openFrames;
  int _clickFrames;
};

}  // namespace bonebox::testing
