// The disable-ads offer, the ad-free time left and the "cannot play" notice over their shipped
// templates, with the real advertising service on the stand-in SDK.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/meta/ads/AdTimeText.h"
#include "game/meta/ads/UIAdsDisabledWindow.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/telemetry/ads/Rewarded.h"
#include "tests/game/meta/ads/AdWindowsFixture.h"

namespace bonebox::adwindows {
namespace {

using Names = std::vector<std::string>;

class AdWindowsTest : public AdWindowsFixture {
 protected:
  // Opens the offer with the given parameters and waits until it is open. The result can be null
  // when the opening fails, so the tests assert on it before using it.
  UIDisableAdsWindow* Offer(WindowParameters parameters = {}) {
    engine::Task<void> opening = _ui.OpenWindowOfType(WindowType::Of<UIDisableAdsWindow>(), std::move(parameters));
    EXPECT_TRUE(Await(opening) && opening.IsCompletedSuccessfully());
    return Window<UIDisableAdsWindow>();
  }
};

TEST_F(AdWindowsTest, KeepAdsAppearsOnlyAfterTwoSecondsOfGameTime) {
  Ready();
  UIDisableAdsWindow* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(Shown(offer, "DisableAdsButton"));
  EXPECT_FALSE(Shown(offer, "KeepAdsButton"));
  Seconds(1.8f);
  EXPECT_FALSE(Shown(offer, "KeepAdsButton"));
  Seconds(0.4f);
  EXPECT_TRUE(Shown(offer, "KeepAdsButton"));
}

TEST_F(AdWindowsTest, AWatchedAdDisablesAdsOnceAndTheTimeLeftCountsDownFromTwentyMinutes) {
  // The reward report comes after the hidden one, as some networks send them: still one grant.
  _sdk->SetRewardAfterHidden(true);
  Ready();
  UIDisableAdsWindow* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Click(offer, "DisableAdsButton");
  EXPECT_EQ(OpenWindows(), Names{});  // the offer closes at once; the ad is on screen
  ASSERT_TRUE(_sdk->IsShowing());
  _sdk->FinishShowing(true);
  // Stops at the first step that finds the window, within 60 steps. Stepping a fixed longer time
  // instead would let the countdown leave 20:0 before it is read below.
  ASSERT_TRUE(_engine.StepUntil([&] { return Window<UIAdsDisabledWindow>() != nullptr; }, 60));
  EXPECT_EQ(OpenWindows(), Names{"UIAdsDisabledWindow"});
  EXPECT_TRUE(_ads->AdsDisabled());
  EXPECT_EQ(_analytics.adsDisabled, 1);
  EXPECT_EQ(_analytics.rewards, Names{"DisableAds"});
  EXPECT_EQ(_analytics.windowEvents, std::vector<DisableAdsWindowEvent>{DisableAdsWindowEvent::DisableAds});
  UIAdsDisabledWindow* left = Window<UIAdsDisabledWindow>();
  ASSERT_NE(left, nullptr);
  // The period began with the reward, a moment ago.
  EXPECT_EQ(TextOf(left, "Timer"), "20:0");
  // Passes one whole second but not two: 1200 - 1 = 1199 s, which is 19 * 60 + 59 and reads 19:59.
  Seconds(1.1f);
  EXPECT_EQ(TextOf(left, "Timer"), "19:59");
  // Later reports of the same ad grant nothing more.
  Seconds(2.0f);
  EXPECT_EQ(_analytics.adsDisabled, 1);
  EXPECT_EQ(_analytics.rewards, Names{"DisableAds"});
}

TEST_F(AdWindowsTest, AnAdThatCannotPlayShowsTheNoticeAndDisablesNothing) {
  // Set before Ready(), because the ads load during those two seconds and one already loaded could
  // still be shown.
  _sdk->SetFillRate(0.0f);
  Ready();
  UIDisableAdsWindow* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Click(offer, "DisableAdsButton");
  EXPECT_FALSE(_sdk->IsShowing());
  Seconds(1.0f);
  EXPECT_EQ(OpenWindows(), Names{"UIFailedToLoadAdsWindow"});
  EXPECT_FALSE(_ads->AdsDisabled());
  EXPECT_EQ(_analytics.adsDisabled, 0);
  EXPECT_EQ(_analytics.rewards, Names{});
}

// Covers an ad that starts but never reports. The player gets the notice instead of waiting for
// ever, and the late end of that ad must neither grant the period nor stop the next offer from
// working.
TEST_F(AdWindowsTest, AnAdThatNeverEndsFailsAfterTheTimeOutAndTheNextOfferCanBeWatched) {
  Ready();
  UIDisableAdsWindow* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Click(offer, "DisableAdsButton");
  ASSERT_TRUE(_sdk->IsShowing());
  // Taken from the constant plus a second, so the test still fits when the time-out is changed.
  Seconds(Rewarded::kOutcomeTimeoutSeconds + 1.0f);  // the ad is lost: it never reports
  EXPECT_EQ(OpenWindows(), Names{"UIFailedToLoadAdsWindow"});
  EXPECT_FALSE(_ads->AdsDisabled());
  _ui.CloseWindow<UIFailedToLoadAdsWindow>();
  _sdk->FinishShowing(false);  // the lost ad finally goes away; too late to count
  // Leaves time for another ad to load before the second offer asks for one.
  Seconds(2.0f);
  offer = Offer();
  ASSERT_NE(offer, nullptr);
  Click(offer, "DisableAdsButton");
  ASSERT_TRUE(_sdk->IsShowing());
  _sdk->FinishShowing(true);
  Seconds(1.0f);
  EXPECT_EQ(OpenWindows(), Names{"UIAdsDisabledWindow"});
  // The one grant comes from the second ad; the lost one added nothing.
  EXPECT_EQ(_analytics.adsDisabled, 1);
}

// One way of opening the offer, and whether keeping ads must then bring up an interstitial.
struct KeepCase {
  const char* name;
  WindowParameters parameters;
  bool interstitial;
};

TEST_F(AdWindowsTest, KeepingAdsClosesTheOfferAndAsksForAnInterstitialOnlyWhenOpenedWithTrue) {
  // The first parameter decides, and it must hold a bool. In the last case an int 1 comes first:
  // it isn't taken as true, and the true behind it isn't looked for.
  const KeepCase cases[] = {{"no parameters", {}, false},
                            {"true", {std::any(true)}, true},
                            {"false", {std::any(false)}, false},
                            {"an int first", {std::any(1), std::any(true)}, false}};
  Ready();
  for (const KeepCase& c : cases) {
    // The first cooldown is dropped so that an interstitial request may pass.
    _ads->DropInterCooldown();
    Seconds(1.5f);
    // Makes sure an interstitial could be shown in every case. Without this, the cases that expect
    // none would also pass when no ad was ready.
    ASSERT_TRUE(_ads->ReadyToShowInter()) << c.name;
    UIDisableAdsWindow* offer = Offer(c.parameters);
    ASSERT_NE(offer, nullptr) << c.name;
    // The Keep button appears two seconds after the opening, so the click has to wait for it.
    Seconds(2.1f);
    Click(offer, "KeepAdsButton");
    EXPECT_EQ(OpenWindows(), Names{}) << c.name;
    EXPECT_EQ(_sdk->IsShowing(), c.interstitial) << c.name;
    EXPECT_EQ(_analytics.windowEvents.back(), DisableAdsWindowEvent::KeepAds) << c.name;
    // Ends the interstitial of the "true" case, so that it isn't still on screen when the next
    // case checks IsShowing().
    if (_sdk->IsShowing()) _sdk->FinishShowing(true);
    Seconds(1.0f);
  }
  EXPECT_EQ(_analytics.windowEvents.size(), 4u);
}

// Opens the window before any period runs, so it has to pick up a period that starts while it is
// open.
TEST_F(AdWindowsTest, TheAdsDisabledWindowReadsZeroWhenNoPeriodRunsAndIsSubscribedOnce) {
  Ready();
  engine::Task<void> opening = _ui.OpenWindow<UIAdsDisabledWindow>();
  ASSERT_TRUE(Await(opening));
  UIAdsDisabledWindow* left = Window<UIAdsDisabledWindow>();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(TextOf(left, "Timer"), "0:0");
  ASSERT_TRUE(Await(_ui.OpenWindow<UIAdsDisabledWindow>()));  // opening again changes nothing
  _ads->DisableAds(false);
  // Read without a step in between, so the start of the period itself must refresh the text.
  EXPECT_EQ(TextOf(left, "Timer"), "20:0");
  Seconds(1.1f);
  EXPECT_EQ(TextOf(left, "Timer"), "19:59");
  Click(left, "OkButton");
  EXPECT_EQ(OpenWindows(), Names{});
}

// The components are linked by id: the engine button is 2, the UIButton that wraps it is 3, and
// the component under test refers to 3. A click on the engine button thus travels through both.
const char* kDisableAdsButton = R"({"name": "NoAds", "components": [
  {"$type": "engine.RectTransform"}, {"$type": "engine.Button", "$id": 2},
  {"$type": "bonebox.UIButton", "$id": 3, "_button": {"$ref": 2}},
  {"$type": "bonebox.UIDisableAdsButton", "uiButton": {"$ref": 3}}]})";

// The same button is clicked twice, before and during an ad-free period, and has to choose its
// window at each click.
TEST_F(AdWindowsTest, TheDisableAdsButtonOffersThePeriodOrShowsWhatIsLeftOfIt) {
  Ready();
  engine::GameObject* button = Instantiate(kDisableAdsButton);
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  Step(3);
  EXPECT_EQ(OpenWindows(), Names{"UIDisableAdsWindow"});
  _ui.CloseWindow<UIDisableAdsWindow>();
  _ads->DisableAds(false);
  Step(2);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  Step(3);
  EXPECT_EQ(OpenWindows(), Names{"UIAdsDisabledWindow"});
}

// A timer view by its type name, and whether an ad-free period is started before it is created.
struct ViewCase {
  const char* view;
  bool adFree;
};

TEST_F(AdWindowsTest, TimerViewsFollowTheirCountdownWhileEnabledAndReadReadyAtZero) {
  Ready();
  // The case that starts a period comes last, since the period would still be running in a case
  // after it and the view expected to read RDY would show a time.
  const ViewCase cases[] = {{"UIInterTimerView", false}, {"UIDisableAdsTimerView", false}, {"UIDisableAdsTimerView", true}};
  for (const ViewCase& c : cases) {
    if (c.adFree) _ads->DisableAds(false);
    const bool inter = std::string(c.view) == "UIInterTimerView";
    // Reads the countdown the view should follow straight from the service, so the expected text
    // moves along with it.
    auto left = [&] { return inter ? _ads->InterstitialTimer() : _ads->AdsDisabledTimer(); };
    engine::GameObject* view = Instantiate(std::string(R"({"name": "View", "components": [
      {"$type": "engine.Text", "$id": 2, "text": "?"}, {"$type": "bonebox.)") + c.view + R"(", "_timer": {"$ref": 2}}]})");
    ASSERT_NE(view, nullptr) << c.view;
    auto* text = view->GetComponent<engine::Text>();
    // Taken before any step. The template's text is "?", so a match with the label shows that the
    // view wrote it as soon as it was created.
    const std::string atOnce = text->text();
    EXPECT_EQ(atOnce, AdTimerLabelText(left())) << c.view;
    Seconds(1.1f);
    EXPECT_EQ(text->text(), AdTimerLabelText(left())) << c.view;
    // A running countdown must have changed after 1.1 s, while one at zero has nothing to count
    // and stays at RDY.
    if (left() > 0) EXPECT_NE(text->text(), atOnce) << c.view;
    else EXPECT_EQ(text->text(), "RDY") << c.view;
    // The countdown goes on in the service, so a view still following it would change its text in
    // the next 1.1 s.
    view->SetActive(false);  // no longer follows
    const std::string frozen = text->text();
    Seconds(1.1f);
    EXPECT_EQ(text->text(), frozen) << c.view;
  }
  // With the cooldown dropped, a new view must read RDY from the start, without a step.
  _ads->DropInterCooldown();
  engine::GameObject* inter = Instantiate(R"({"name": "Inter", "components": [
    {"$type": "engine.Text", "$id": 2}, {"$type": "bonebox.UIInterTimerView", "_timer": {"$ref": 2}}]})");
  EXPECT_EQ(inter->GetComponent<engine::Text>()->text(), "RDY");
}

}  // namespace
}  // namespace bonebox::adwindows
