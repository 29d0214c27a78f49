// The developers' testing window over its shipped template: each button asks the testing service
// for its own action, the two switches drive the workshop's test mode and the frame-rate overlay,
// and the menu shows the testing button only in developer mode.
#include <gtest/gtest.h>

#if !defined(BONEBOX_RELEASE)
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/services/ITestingService.h"
#include "game/core/testing/FPScount.h"
#include "game/meta/devtools/UITestingWindow.h"
#include "game/saves/workshop/IWorkshopService.h"
#include "game/meta/menus/UIMainMenuWindow.h"
#include "tests/game/meta/MenuWindowsFixture.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// Remembers the operations it is asked for, by name.
class RecordingTesting final : public ITestingService {
 public:
  // Kept in order of arrival, so comparing the whole list catches an extra or a wrong call as well
  // as a lost one.
  std::vector<std::string> asked;
  // Kept apart from the names above because this operation carries a value, and so that mode
  // changes never disturb the check of the plain buttons.
  std::vector<bool> workshopModes;
  void DropAllData() override { asked.push_back("DropAllData"); }
  void ResetInterCD() override { asked.push_back("ResetInterCD"); }
  void ResetAdsCD() override { asked.push_back("ResetAdsCD"); }
  void ResetTasks() override { asked.push_back("ResetTasks"); }
  void Get100000Money() override { asked.push_back("Get100000Money"); }
  void ResetMoney() override { asked.push_back("ResetMoney"); }
  void ResetAllLockedItems() override { asked.push_back("ResetAllLockedItems"); }
  void ReloadLocation() override { asked.push_back("ReloadLocation"); }
  void ClearLocationSaves() override { asked.push_back("ClearLocationSaves"); }
  void OpenAllLockedItems() override { asked.push_back("OpenAllLockedItems"); }
  void ResetPlayerSkin() override { asked.push_back("ResetPlayerSkin"); }
  void SetWorkshopTestMode(bool testMode) override { workshopModes.push_back(testMode); }
};

// Holds nothing but the mode, which the window reads to set its switch. The map calls return
// finished tasks with an empty list and no file, so nobody has to wait for them.
class ModeWorkshop final : public IWorkshopService {
 public:
  bool testMode = false;
  bool TestMode() const override { return testMode; }
  void SetTestMode(bool mode) override { testMode = mode; }
  engine::Task<std::vector<WorkshopMapSavePreview>> GetMapSavesPreviews() override {
    return engine::Task<std::vector<WorkshopMapSavePreview>>::FromResult({});
  }
  engine::Task<std::optional<LocationSaveFile>> DownloadWorkshopMapSave(WorkshopMapSavePreview) override {
    return engine::Task<std::optional<LocationSaveFile>>::FromResult(std::nullopt);
  }
};

class TestingWindowTest : public MetaWindowsFixture {
 protected:
  // Both services are bound before any window is opened. The casts bind them as the interfaces
  // that the window asks for and not as the recording classes.
  TestingWindowTest() {
    _container.Bind<ITestingService>().FromInstance(static_cast<ITestingService*>(&_testing));
    _container.Bind<IWorkshopService>().FromInstance(static_cast<IWorkshopService*>(&_workshop));
    // The overlay as the project context carries it: hidden until asked for.
    _overlay = _engine.CreateGameObject("FrameRateCounter");
    _overlay->AddComponent<FPScount>();
    // Hidden only after the component is added, so the overlay exists and can be found while it is
    // inactive.
    _overlay->SetActive(false);
  }
  // Null if the child is missing or carries no toggle, so that a test can assert on it before use.
  engine::Toggle* ToggleOf(UIWindow* window, const std::string& name) {
    engine::GameObject* object = bonebox::testing::FindChild(window->gameObject(), name);
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
  }

  RecordingTesting _testing;
  ModeWorkshop _workshop;
  engine::GameObject* _overlay = nullptr;
};

// A table pairs each button with its operation. The names do not always match: ResetShopButton
// asks for ResetAllLockedItems, and DropAllButton for DropAllData.
TEST_F(TestingWindowTest, EachButtonAsksForItsOwnAction) {
  UITestingWindow* window = Open<UITestingWindow>();
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* button;
    const char* operation;
  };
  for (const Case c : {Case{"DropAllButton", "DropAllData"}, Case{"ResetInterCDButton", "ResetInterCD"},
                       Case{"ResetAdsCDButton", "ResetAdsCD"}, Case{"ResetTasksButton", "ResetTasks"},
                       Case{"Get100000MoneyButton", "Get100000Money"}, Case{"ResetMoneyButton", "ResetMoney"},
                       Case{"ResetShopButton", "ResetAllLockedItems"}, Case{"ReloadLocationButton", "ReloadLocation"},
                       Case{"ClearSavesButton", "ClearLocationSaves"}, Case{"OpenAllButton", "OpenAllLockedItems"}}) {
    SCOPED_TRACE(c.button);
    // Emptied before each press, so the comparison below sees this button's calls alone and
    // demands exactly one.
    _testing.asked.clear();
    Click(window, c.button);
    EXPECT_EQ(_testing.asked, std::vector<std::string>{c.operation});
  }
}

TEST_F(TestingWindowTest, OpeningAgainWiresNothingTwiceAndClosingUnwiresEverything) {
  UITestingWindow* window = Open<UITestingWindow>();
  // Opened a second time while still open. If opening added its listeners again, the single click
  // below would be recorded twice.
  Open<UITestingWindow>();
  Click(window, "OpenAllButton");
  EXPECT_EQ(_testing.asked.size(), 1u);
  // Found while the window is still open, since the press after closing needs the button itself.
  engine::GameObject* button = bonebox::testing::FindChild(window->gameObject(), "OpenAllButton");
  window->Close();
  // Raised straight after Close, with no Step in between, while the button can still be reached.
  // The count staying at one shows that closing removed the listener.
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(_testing.asked.size(), 1u);
}

TEST_F(TestingWindowTest, TheWorkshopSwitchShowsTheModeAndSwitchesItThroughTheTestingService) {
  // Set before the window opens, so the switch has to take its first position from the workshop
  // service.
  _workshop.testMode = true;
  UITestingWindow* window = Open<UITestingWindow>();
  engine::Toggle* workshop = ToggleOf(window, "WorkshopToggle");
  ASSERT_NE(workshop, nullptr);
  EXPECT_TRUE(workshop->isOn());
  engine::GameObject& switchObject = workshop->gameObject();
  EXPECT_TRUE(Shown(switchObject, "Check"));
  // Drops whatever opening may have reported, so that only the change made by the switch is
  // compared.
  _testing.workshopModes.clear();
  workshop->SetIsOn(false);
  // The change goes to the testing service, which here only records it; the workshop's own flag is
  // not touched. The check mark must therefore follow the switch and not the service.
  EXPECT_EQ(_testing.workshopModes, std::vector<bool>{false});
  EXPECT_FALSE(Shown(switchObject, "Check"));
}

TEST_F(TestingWindowTest, TheStatsSwitchShowsAndHidesTheFrameRateOverlay) {
  // Opening with the switch off hides an overlay left on.
  _overlay->SetActive(true);
  UITestingWindow* window = Open<UITestingWindow>();
  // The switch starts off, and opening brings the overlay into line with it, not the other way
  // round.
  EXPECT_FALSE(_overlay->activeSelf());
  engine::Toggle* stats = ToggleOf(window, "StatsToggle");
  ASSERT_NE(stats, nullptr);
  stats->SetIsOn(true);
  EXPECT_TRUE(_overlay->activeSelf());
  // Switched both ways, because the overlay was already hidden after opening and a single change
  // to off would prove nothing.
  stats->SetIsOn(false);
  EXPECT_FALSE(_overlay->activeSelf());
}

TEST_F(TestingWindowTest, WithoutAnOverlayTheStatsSwitchChangesNothing) {
  _engine.Destroy(_overlay);
  // Lets a frame pass after Destroy, so that the overlay is gone before the window opens and looks
  // for it.
  Step();
  UITestingWindow* window = Open<UITestingWindow>();
  // There is nothing to show or hide. The point is that the switch copes with the missing overlay
  // and the window stays open.
  ToggleOf(window, "StatsToggle")->SetIsOn(true);
  EXPECT_TRUE(window->IsOpen());
}

TEST_F(TestingWindowTest, TheCloseButtonClosesTheWindow) {
  UITestingWindow* window = Open<UITestingWindow>();
  Click(window, "CloseButton");
  EXPECT_EQ(Window<UITestingWindow>(), nullptr);
}

// Uses the menu fixture instead of the meta one, and binds the testing service itself so that the
// testing window can be opened from the menu.
class MenuTestingButtonTest : public MenuWindowsTest {
 protected:
  MenuTestingButtonTest() { _container.Bind<ITestingService>().FromInstance(static_cast<ITestingService*>(&_testing)); }
  RecordingTesting _testing;
};

TEST_F(MenuTestingButtonTest, TheMenuShowsTheTestingButtonOnlyInDeveloperModeAndItOpensTheTestingWindow) {
  // The mode is set before each opening of the menu, never while it is open, so the test covers
  // what the menu decides on opening. The first menu is closed and a frame passes before the
  // second one opens.
  _application->SetTest(false);
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  EXPECT_FALSE(Shown(menu, "TestingButton"));
  _ui.CloseWindow<UIMainMenuWindow>();
  Step();

  _application->SetTest(true);
  menu = Open<UIMainMenuWindow>();
  // Fatal, as the press that follows makes sense only if the button is there to be seen.
  ASSERT_TRUE(Shown(menu, "TestingButton"));
  Click(menu, "TestingButton");
  // Gives the testing window a few frames to open after the press.
  Step(3);
  ASSERT_NE(Window<UITestingWindow>(), nullptr);
  EXPECT_TRUE(Window<UITestingWindow>()->IsOpen());
}

}  // namespace
}  // namespace bonebox::metawindows
#endif
