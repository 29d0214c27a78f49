/*
 * Drives the window service through opening, fetching and closing windows built from JSON
 * templates that the tests write to a temporary content folder. Templates load on later frames, so
 * a test starts a task, steps the engine until it ends, and only then looks at the window. The
 * test window counts its openings and keeps the int it was given, which shows whether a call was
 * dropped, repeated or met by a new window. The service's register, the container's binding and
 * the engine's objects are checked together, since they must agree. The last tests cover the
 * button component and template addresses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/core/ui/UIWindow.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {

// A window that counts its openings and closes itself through the service.
class UITestWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  // The open check has to come before the base call, after which the window may already count as
  // open. An opening without an int parameter leaves lastValue as it was, 0 on a new window.
  engine::Task<void> Open(const WindowParameters& parameters) override {
    if (!IsOpen()) {
      ++opens;
      if (const int* value = FindParameter<int>(parameters)) lastValue = *value;
    }
    return UIWindow::Open(parameters);
  }
  // Goes through the service, not the window's own close, so that the window is also taken off the
  // register.
  void CloseWindowButtonClicked(UIButton*) override { _uiService->CloseWindow<UITestWindow>(); }

  int opens = 0;
  int lastValue = 0;

 private:
  IUIService* _uiService = nullptr;
};

// A window type whose template does not exist until a test writes it.
class UIMissingWindow : public UIWindow {
 public:
  void CloseWindowButtonClicked(UIButton*) override {}
};

// A dialog that must be answered first, opened before the window that would cover it.
class UIOnTopWindow : public UIWindow {
 public:
  void CloseWindowButtonClicked(UIButton*) override {}
};

// These names must match the "$type" strings in the templates below, which is how a template names
// the component to create.
ENGINE_REGISTER_COMPONENT(UITestWindow, "bonebox.tests.UITestWindow")
ENGINE_REGISTER_COMPONENT(UIOnTopWindow, "bonebox.tests.UIOnTopWindow")
ENGINE_REGISTER_COMPONENT(UIMissingWindow, "bonebox.tests.UIMissingWindow")

namespace {

// The root starts inactive, so a window found active was made so by its opening. The close button
// field refers by id 2 to the child that carries both button components.
constexpr const char* kWindowTemplate = R"({"name": "Window", "active": false, "components": [
  {"$type": "bonebox.tests.UITestWindow", "_closeWindowButton": {"$ref": 2}}],
  "children": [{"name": "Close", "$id": 2, "components": [{"$type": "engine.Button"}, {"$type": "bonebox.UIButton"}]}]})";

class UIServiceTest : public ::testing::Test {
 protected:
  UIServiceTest() {
    _content.Write("UITestWindow", kWindowTemplate);
    _container.Bind<IUIService>().FromInstance(&_service);
    _root = _engine.CreateGameObject("Windows");
  }

  // Steps frames until the task ends (template loads complete on later frames).
  template <class T>
  void Finish(const engine::Task<T>& task) {
    // The limit of 20 frames makes a task that never ends fail in the checks that follow instead
    // of hanging the run.
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) _engine.Step(0.02f);
  }

  UITestWindow* Registered() {
    // The register is asked first because GetWindow creates a window that isn't there, and this
    // helper must only look.
    if (!_service.IsRegistered(typeid(UITestWindow))) return nullptr;
    engine::Task<UIWindow*> window = _service.GetWindow<UITestWindow>();
    return window.IsCompleted() ? dynamic_cast<UITestWindow*>(window.Result()) : nullptr;
  }

  // The order of these members matters: each is built from ones above it, the store from the
  // content folder, the assets from the store, the factory from the container and assets, and the
  // service from the factory.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  engine::DiContainer _container;
  AssetProviderService _assets{_store};
  UIFactory _factory{_container, _assets, nullptr};
  engine::GameObject* _root = nullptr;
  UIService _service{_factory, nullptr};
};

TEST_F(UIServiceTest, AWindowThatStaysOnTopIsDrawnAboveWindowsOpenedAfterIt) {
  _content.Write("UIOnTopWindow", R"({"name": "OnTop", "active": false, "components": [
    {"$type": "bonebox.tests.UIOnTopWindow", "_staysOnTop": true}]})");
  // This service gets a parent for its windows, unlike the fixture's own, so both windows end up
  // as siblings whose order can be compared.
  UIService service{_factory, &_root->transform()};
  engine::Task<void> dialog = service.OpenWindow<UIOnTopWindow>();
  Finish(dialog);
  engine::Task<void> menu = service.OpenWindow<UITestWindow>();
  Finish(menu);
  ASSERT_TRUE(dialog.IsCompletedSuccessfully() && menu.IsCompletedSuccessfully());
  const auto& windows = _root->transform().children();
  ASSERT_EQ(windows.size(), 2u);
  // Later siblings are drawn over earlier ones. The dialog was opened first but must still come
  // last.
  EXPECT_EQ(windows.back()->gameObject().name(), "OnTop");
}

TEST_F(UIServiceTest, TwoOpeningsInOneFrameCreateOneWindowAndOpenItOnce) {
  engine::Task<void> first = _service.OpenWindow<UITestWindow>(7);
  engine::Task<void> second = _service.OpenWindow<UITestWindow>(8);
  EXPECT_TRUE(second.IsCompleted());  // dropped: the window is still being created
  Finish(first);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  UITestWindow* window = Registered();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->opens, 1);
  // The value 7 belongs to the first call; the dropped call's 8 must not reach the window.
  EXPECT_EQ(window->lastValue, 7);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_EQ(_container.TryResolve<UITestWindow>(), window);  // bound under its class while it exists
  EXPECT_EQ(_engine.FindObjectsOfType<UITestWindow>().size(), 1u);
}

TEST_F(UIServiceTest, OpeningAnOpenWindowRaisesWindowOpenOnce) {
  Finish(_service.OpenWindow<UITestWindow>());
  UITestWindow* window = Registered();
  int raised = 0;
  // Subscribed after the first opening has finished, so only events from the second call are
  // counted, and there must be none.
  window->WindowOpen.Subscribe([&](UIWindow*) { ++raised; });
  Finish(_service.OpenWindow<UITestWindow>());
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(window->opens, 1);
}

TEST_F(UIServiceTest, ClosingUnbindsAndDestroysAndTheNextOpeningBuildsANewWindow) {
  Finish(_service.OpenWindow<UITestWindow>(1));
  UITestWindow* first = Registered();
  // The handle can still be asked about the window once it is destroyed, when the plain pointer
  // must no longer be followed. Until the next step the object exists, which is why IsOpen can be
  // read right after closing.
  engine::Handle<UITestWindow> firstHandle(first);
  _service.CloseWindow<UITestWindow>();
  EXPECT_FALSE(_service.IsRegistered(typeid(UITestWindow)));
  EXPECT_FALSE(first->IsOpen());
  EXPECT_EQ(_container.TryResolve<UITestWindow>(), nullptr);
  _engine.Step(0.02f);
  EXPECT_FALSE(firstHandle.IsAlive());

  Finish(_service.OpenWindow<UITestWindow>());
  UITestWindow* second = Registered();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->opens, 1);
  EXPECT_EQ(second->lastValue, 0);  // fresh state
  _service.CloseWindow<UITestWindow>();
  _service.CloseWindow<UITestWindow>();  // closing a closed window is harmless
}

TEST_F(UIServiceTest, AWindowWhoseObjectIsDestroyedFromOutsideIsBuiltAnewAtTheNextOpening) {
  // Reopened in the same frame (the old one is still going) and after it is gone.
  for (bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "after the window is gone" : "while the window is going");
    Finish(_service.OpenWindow<UITestWindow>());
    UITestWindow* first = Registered();
    ASSERT_NE(first, nullptr);
    engine::Handle<UITestWindow> firstHandle(first);
    _engine.Destroy(&first->gameObject());  // a scene or parent going takes the object, not the component
    if (gone) _engine.Step(0.02f);
    // In the first round the old window still exists and is only marked to go, so the service must
    // not take it for a usable one and reopen it.
    Finish(_service.OpenWindow<UITestWindow>(3));
    UITestWindow* second = Registered();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->lastValue, 3);
    EXPECT_TRUE(second->IsOpen());
    // The old window's end must not take the new window's binding with it.
    EXPECT_EQ(_container.TryResolve<UITestWindow>(), second);
    // Closes the new window so that the next round starts with nothing registered.
    _service.CloseWindow<UITestWindow>();
    _engine.Step(0.02f);
    EXPECT_FALSE(firstHandle.IsAlive());
  }
}

TEST_F(UIServiceTest, TheCloseButtonClosesTheWindowThroughTheService) {
  Finish(_service.OpenWindow<UITestWindow>());
  UITestWindow* window = Registered();
  // Child 0 is the template's Close object. Its click travels from the toolkit button through
  // UIButton to the window's handler, and from there to the service.
  auto* close = window->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(close, nullptr);
  close->onClick.Invoke();
  EXPECT_FALSE(_service.IsRegistered(typeid(UITestWindow)));
}

TEST_F(UIServiceTest, AFailedCreationFaultsAndTheWindowCanBeOpenedLater) {
  engine::log::LogCapture log;
  engine::Task<void> failed = _service.OpenWindow<UIMissingWindow>();
  Finish(failed);
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_NE(failed.ErrorMessage().find("UIMissingWindow"), std::string::npos);
  // The failed creation must be cleared from the ones under way, or the retry below would be
  // dropped like a second opening in the same frame.
  EXPECT_FALSE(_service.IsInProcess(typeid(UIMissingWindow)));

  _content.Write("UIMissingWindow", R"({"name": "W", "components": [{"$type": "bonebox.tests.UIMissingWindow"}]})");
  engine::Task<void> retried = _service.OpenWindow<UIMissingWindow>();
  Finish(retried);
  EXPECT_TRUE(retried.IsCompletedSuccessfully());
  EXPECT_TRUE(_service.IsRegistered(typeid(UIMissingWindow)));
}

TEST_F(UIServiceTest, ATemplateWithoutTheWindowOnItsRootFailsAndLeavesNothing) {
  // The component sits on a child here, so the template loads but its root has no window to hand
  // back.
  _content.Write("UIMissingWindow", R"({"name": "W", "children": [{"name": "Inner", "components": [
    {"$type": "bonebox.tests.UIMissingWindow"}]}]})");
  engine::Task<void> failed = _service.OpenWindow<UIMissingWindow>();
  Finish(failed);
  EXPECT_TRUE(failed.IsFaulted());
  // Destruction takes effect on a step, so one more frame passes before the search, which also
  // covers inactive objects.
  _engine.Step(0.02f);
  EXPECT_TRUE(_engine.FindObjectsOfType<UIMissingWindow>(true).empty());
  EXPECT_EQ(_container.TryResolve<UIMissingWindow>(), nullptr);
}

TEST_F(UIServiceTest, GetWindowSharesTheCreationUnderWayAndDoesNotOpen) {
  engine::Task<UIWindow*> fetched = _service.GetWindow<UITestWindow>();
  engine::Task<UIWindow*> shared = _service.GetWindow<UITestWindow>();
  Finish(fetched);
  // Only the first task was waited for. The second is done as well because both wait on the same
  // creation.
  ASSERT_TRUE(shared.IsCompletedSuccessfully());
  EXPECT_EQ(fetched.Result(), shared.Result());
  EXPECT_FALSE(fetched.Result()->IsOpen());
  EXPECT_EQ(_engine.FindObjectsOfType<UITestWindow>(true).size(), 1u);
}

TEST_F(UIServiceTest, CloseAllWindowsClosesEachOnce) {
  _service.CloseAllWindows();  // nothing to close
  _content.Write("UIMissingWindow", R"({"name": "W", "components": [{"$type": "bonebox.tests.UIMissingWindow"}]})");
  Finish(_service.OpenWindow<UITestWindow>());
  // A second window of another class is open too, so a close that stopped after the first one
  // would be noticed.
  Finish(_service.OpenWindow<UIMissingWindow>());
  int closed = 0;
  Registered()->WindowClosed.Subscribe([&](UIWindow*) { ++closed; });
  _service.CloseAllWindows();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(_service.IsRegistered(typeid(UITestWindow)));
  EXPECT_FALSE(_service.IsRegistered(typeid(UIMissingWindow)));
}

TEST(UIButtonTest, DisablingRemovesOnlyItsOwnListenerAndReEnablingLeavesOne) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateGameObject("Button");
  auto* toolkit = object->AddComponent<engine::Button>();
  int others = 0;
  toolkit->onClick.AddListener([&] { ++others; });
  auto* button = object->AddComponent<UIButton>();
  int clicked = 0;
  button->ButtonClicked.Subscribe([&](UIButton* pressed) { clicked += pressed == button; });
  // One listener is the lambda above, the other was added by UIButton itself when it was attached.
  EXPECT_EQ(toolkit->onClick.ListenerCount(), 2u);
  button->SetEnabled(false);
  EXPECT_EQ(toolkit->onClick.ListenerCount(), 1u);  // the other listener stays
  button->SetEnabled(true);
  // Enabling again must bring the count back to 2 and not 3; a listener left over would make one
  // click count twice.
  EXPECT_EQ(toolkit->onClick.ListenerCount(), 2u);
  toolkit->onClick.Invoke();
  EXPECT_EQ(clicked, 1);  // no tween without _scaleWhenPressed, and the event still comes
  EXPECT_EQ(others, 1);
}

TEST(UIFactoryTest, TheAddressIsTheClassNameWithoutNamespaces) {
  // What follows the last "::" is kept, and a name without one is unchanged. The window tests rely
  // on this rule when they write a template under the bare class name.
  EXPECT_EQ(ClassAddress("bonebox::UILoadingWindow"), "UILoadingWindow");
  EXPECT_EQ(ClassAddress("UILoadingWindow"), "UILoadingWindow");
  EXPECT_EQ(ClassAddressOf<UITestWindow>(), "UITestWindow");
}

}  // namespace
}  // namespace bonebox
