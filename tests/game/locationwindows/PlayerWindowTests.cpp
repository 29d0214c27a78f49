// The player window's opening parameters, over a template whose hidden objects are its children.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/player/ui/UIPlayerWindow.h"
#include "tests/game/core/TempContent.h"

namespace bonebox::locationwindows {
namespace {

using P = PlayerWindowParameters;

// Each "$ref" in the component points to the child with the same "$id". The order of the children
// matters too: Shown reads them by index, and the expected lists below follow that order.
constexpr const char* kTemplate = R"({"name": "UIPlayerWindow", "components": [
  {"$type": "bonebox.UIPlayerWindow", "_timeController": {"$ref": 2}, "_changeCameraViewButton": {"$ref": 3},
   "_mindControllButton": {"$ref": 4}, "_stopMindControllButton": {"$ref": 5}}],
  "children": [{"name": "TimeController", "$id": 2}, {"name": "CameraView", "$id": 3},
               {"name": "MindControl", "$id": 4}, {"name": "StopMindControl", "$id": 5}]})";

class PlayerWindowTest : public ::testing::Test {
 protected:
  PlayerWindowTest() { _content.Write("UIPlayerWindow", kTemplate); }

  // Steps the engine until the opening is done or the limit runs out, then asks the service for
  // the window. Returns null if the service has no window ready or it is of another type.
  UIPlayerWindow* Open(WindowParameters parameters) {
    engine::Task<void> opening = _ui.OpenWindowOfType(WindowType::Of<UIPlayerWindow>(), std::move(parameters));
    EXPECT_TRUE(_engine.StepUntil([&] { return opening.IsCompleted(); }, 60));
    engine::Task<UIWindow*> window = _ui.GetWindow<UIPlayerWindow>();
    return window.IsCompleted() ? dynamic_cast<UIPlayerWindow*>(window.Result()) : nullptr;
  }
  // Which of the four objects are shown, in template order.
  static std::vector<bool> Shown(UIPlayerWindow* window) {
    std::vector<bool> shown;
    // The loop has no count of its own and ends at the first index for which GetChild gives null.
    // It reads each child's own flag, whatever the state of the window above it.
    for (size_t i = 0; engine::Transform* child = window->transform().GetChild(i); ++i)
      shown.push_back(child->gameObject().activeSelf());
    return shown;
  }

  engine::log::LogCapture _log;
  // Members are built in the order they are declared, and each one below takes those above it: the
  // store needs this root, the assets the store, the factory the container and the assets, and the
  // service the factory. They must keep this order.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  AssetProviderService _assets{_store};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, nullptr};
  UIService _ui{_factory, nullptr};
};

// Hiding mind control takes away both of its buttons, the start and the stop, so that case expects
// {true, true, false, false}. A string spelling a parameter's name, a number and a bool must hide
// nothing: only values of the parameter type count.
TEST_F(PlayerWindowTest, EachParameterHidesItsControls) {
  struct Case {
    const char* name;
    WindowParameters parameters;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"none", {}, {true, true, true, true}},
      {"time controller", {P::HideTimeController}, {false, true, true, true}},
      {"camera view", {P::HideCameraModeChangeViewButton}, {true, false, true, true}},
      {"mind control", {P::HideMindControllButton}, {true, true, false, false}},
      {"a mission's three", {P::HideTimeController, P::HideCameraModeChangeViewButton, P::HideMindControllButton},
       {false, false, false, false}},
      {"other kinds are ignored", {std::string("HideTimeController"), 1, true}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIPlayerWindow* window = Open(c.parameters);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Shown(window), c.shown);
    // The window has to be gone before the next case, because opening one that is already open
    // ignores the new parameters, as the next test shows.
    _ui.CloseWindow<UIPlayerWindow>();
    _engine.Step(0.02f);
  }
}

TEST_F(PlayerWindowTest, OpeningItAgainWhileOpenChangesNothingWhateverTheParameters) {
  UIPlayerWindow* window = Open({});
  int opened = 0;
  // Subscribed after the first opening, so the count takes in only what the second call raises,
  // which must be nothing.
  window->WindowOpen.Subscribe([&](UIWindow*) { ++opened; });
  EXPECT_EQ(Open({P::HideTimeController, P::HideMindControllButton}), window);
  EXPECT_EQ(Shown(window), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(opened, 0);
  // The log covers both calls, so a count of one belongs to the first opening alone.
  EXPECT_EQ(_log.Count("Open player window!"), 1u);
}

}  // namespace
}  // namespace bonebox::locationwindows
