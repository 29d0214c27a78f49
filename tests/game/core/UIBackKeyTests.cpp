/*
 * Drives the back key through the real window service, with windows built from JSON prefabs by the
 * real factory. The key goes to the window on top, whose close button is pressed as if clicked,
 * and the window then closes itself through the service. HandleBackKey answers true when the key
 * was used up, even if nothing closed, and false when the caller should carry out its own back
 * action. Windows are opened with the fixture's Open, which steps the engine until the
 * asynchronous opening is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/core/ui/UIService.h"
#include "game/core/ui/UIWindow.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {

// A menu window whose close button closes it through the service, as the game's windows do.
class UIBackMenuWindow : public UIWindow {
 public:
  // No test calls this itself: the fixture binds IUIService in the container that the window
  // factory holds.
  void Construct(IUIService* uiService) { _uiService = uiService; }
  // The service finds a window by its class, so the template argument has to name this very class.
  void CloseWindowButtonClicked(UIButton*) override { _uiService->CloseWindow<UIBackMenuWindow>(); }

 private:
  IUIService* _uiService = nullptr;
};

// A second menu, opened over the first.
class UIBackDialogWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  void CloseWindowButtonClicked(UIButton*) override { _uiService->CloseWindow<UIBackDialogWindow>(); }

 private:
  IUIService* _uiService = nullptr;
};

// A HUD: no close button, always there.
class UIBackHudWindow : public UIWindow {
 public:
  void CloseWindowButtonClicked(UIButton*) override {}
};

// A question the player must answer: stays on top, with a button of its own.
class UIBackConsentWindow : public UIWindow {
 public:
  // Counts and stays open, so a press that wrongly reached this button would show in `answered`.
  void CloseWindowButtonClicked(UIButton*) override { ++answered; }
  int answered = 0;
};

// The names must equal "bonebox.tests." plus the class name, because WindowWithCloseButton builds
// the "$type" of its JSON that way.
ENGINE_REGISTER_COMPONENT(UIBackMenuWindow, "bonebox.tests.UIBackMenuWindow")
ENGINE_REGISTER_COMPONENT(UIBackDialogWindow, "bonebox.tests.UIBackDialogWindow")
ENGINE_REGISTER_COMPONENT(UIBackHudWindow, "bonebox.tests.UIBackHudWindow")
ENGINE_REGISTER_COMPONENT(UIBackConsentWindow, "bonebox.tests.UIBackConsentWindow")

namespace {

// The window's "_closeWindowButton" refers by "$ref": 2 to the child marked "$id": 2. `extra` is
// spliced in directly after that field, so it must start with a comma, as the consent window's
// does.
std::string WindowWithCloseButton(const std::string& type, const std::string& extra = "") {
  return R"({"name": ")" + type + R"(", "active": false, "components": [
    {"$type": "bonebox.tests.)" + type + R"(", "_closeWindowButton": {"$ref": 2})" + extra + R"(}],
    "children": [{"name": "Close", "$id": 2, "components": [{"$type": "engine.Button"},
      {"$type": "bonebox.UIButton"}]}]})";
}

class UIBackKeyTest : public ::testing::Test {
 protected:
  // Each prefab is stored at an address equal to its window's class name.
  UIBackKeyTest() {
    _content.Write("UIBackMenuWindow", WindowWithCloseButton("UIBackMenuWindow"));
    _content.Write("UIBackDialogWindow", WindowWithCloseButton("UIBackDialogWindow"));
    _content.Write("UIBackHudWindow",
                   R"({"name": "Hud", "active": false, "components": [{"$type": "bonebox.tests.UIBackHudWindow"}]})");
    _content.Write("UIBackConsentWindow", WindowWithCloseButton("UIBackConsentWindow", R"(, "_staysOnTop": true)"));
    _content.Write("UILoadingWindow",
                   R"({"name": "Loading", "active": false, "components": [{"$type": "bonebox.UILoadingWindow"}]})");
    _container.Bind<IUIService>().FromInstance(&_service);
  }

  template <class T>
  T* Open() {
    // Opening takes several frames, so the engine is stepped up to 20 times, 0.4 s of game time in
    // all; a window that never finishes then fails the test instead of hanging it. The result can
    // be null, so callers that use the window check it first.
    engine::Task<void> opening = _service.OpenWindow<T>();
    for (int i = 0; i < 20 && !opening.IsCompleted(); ++i) _engine.Step(0.02f);
    EXPECT_TRUE(opening.IsCompletedSuccessfully()) << (opening.IsFaulted() ? opening.ErrorMessage() : "not completed");
    engine::Task<UIWindow*> window = _service.GetWindow<T>();
    return window.IsCompleted() ? dynamic_cast<T*>(window.Result()) : nullptr;
  }

  template <class T>
  bool IsOpen() {
    // A window counts as open while the service has it registered, whatever its object's active
    // flag says.
    return _service.IsRegistered(typeid(T));
  }

  // Later members are built from earlier ones: the factory needs the container and the asset
  // provider, and the service needs the factory and the root's transform. The service itself can
  // only be bound in the constructor's body, once it exists.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  engine::DiContainer _container;
  AssetProviderService _assets{_store};
  UIFactory _factory{_container, _assets, nullptr};
  engine::GameObject* _root = _engine.CreateGameObject("Windows");
  UIService _service{_factory, &_root->transform()};
};

TEST_F(UIBackKeyTest, TheKeyPressesTheCloseButtonOfTheWindowOnTopAndLeavesTheHudUnderIt) {
  Open<UIBackHudWindow>();
  UIBackMenuWindow* menu = Open<UIBackMenuWindow>();
  ASSERT_NE(menu, nullptr);
  int clicks = 0;
  // "Close" is the name of the child object in the prefab JSON.
  engine::Handle<UIButton> button = menu->transform().Find("Close")->gameObject().GetComponent<UIButton>();
  button->ButtonClicked.Subscribe([&clicks](UIButton*) { ++clicks; });

  EXPECT_TRUE(_service.HandleBackKey());
  EXPECT_EQ(clicks, 1) << "the same click a pointer would make";
  EXPECT_FALSE(IsOpen<UIBackMenuWindow>());
  EXPECT_TRUE(IsOpen<UIBackHudWindow>());

  // A window without a close button neither closes nor takes the key.
  EXPECT_FALSE(_service.HandleBackKey()) << "only the HUD is left: the caller's own back action runs";
  EXPECT_TRUE(IsOpen<UIBackHudWindow>());
}

TEST_F(UIBackKeyTest, WindowsCloseFromTheTopOnePressAtATime) {
  Open<UIBackMenuWindow>();
  Open<UIBackDialogWindow>();
  EXPECT_TRUE(_service.HandleBackKey());
  EXPECT_FALSE(IsOpen<UIBackDialogWindow>());
  EXPECT_TRUE(IsOpen<UIBackMenuWindow>());
  EXPECT_TRUE(_service.HandleBackKey());
  EXPECT_FALSE(IsOpen<UIBackMenuWindow>());
  // With no window left the key is not used up.
  EXPECT_FALSE(_service.HandleBackKey());
}

TEST_F(UIBackKeyTest, NothingIsDismissedUnderTheConsentOrTheLoadingScreen) {
  Open<UIBackMenuWindow>();
  UIBackConsentWindow* consent = Open<UIBackConsentWindow>();
  ASSERT_NE(consent, nullptr);
  // True although nothing closes: a false here would let the caller run its own back action behind
  // the question.
  EXPECT_TRUE(_service.HandleBackKey()) << "the key is taken, so the location is not left either";
  EXPECT_EQ(consent->answered, 0);
  EXPECT_TRUE(IsOpen<UIBackConsentWindow>());
  EXPECT_TRUE(IsOpen<UIBackMenuWindow>());

  // The consent window has to go first, or it would still be blocking the key and the loading
  // screen would not be tested.
  _service.CloseWindow<UIBackConsentWindow>();
  Open<UILoadingWindow>();
  EXPECT_TRUE(_service.HandleBackKey());
  EXPECT_TRUE(IsOpen<UILoadingWindow>());
  EXPECT_TRUE(IsOpen<UIBackMenuWindow>());
}

TEST_F(UIBackKeyTest, AWindowWhoseCloseButtonCannotBePressedNowStays) {
  // Pairs a way of making the button unpressable with its name for the trace. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*disable)(engine::GameObject& closeButton);
  };
  const Case cases[] = {
      {"hidden", [](engine::GameObject& b) { b.SetActive(false); }},
      {"not interactable", [](engine::GameObject& b) { b.GetComponent<engine::Button>()->SetInteractable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIBackMenuWindow* menu = Open<UIBackMenuWindow>();
    ASSERT_NE(menu, nullptr);
    c.disable(menu->transform().Find("Close")->gameObject());
    // The key is still used up, so a menu that cannot close at the moment also keeps the caller
    // from leaving.
    EXPECT_TRUE(_service.HandleBackKey());
    EXPECT_TRUE(IsOpen<UIBackMenuWindow>());
    // Closed through the service, since the button has just been disabled; the next case then
    // opens the menu again.
    _service.CloseWindow<UIBackMenuWindow>();
  }
}

}  // namespace
}  // namespace bonebox
