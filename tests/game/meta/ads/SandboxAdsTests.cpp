// The schedule that offers the ad-free window: nothing before its first timer starts, then
// 180 s, 60 s, 60 s to the offer, and after each answer 1200 s or 60 s to the next.
#include <gtest/gtest.h>

#include "game/meta/ads/SandboxAds.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "tests/game/meta/ads/AdWindowsFixture.h"

namespace bonebox::adwindows {
namespace {

using Names = std::vector<std::string>;

class SandboxAdsTest : public AdWindowsFixture {
 protected:
  SandboxAdsTest() {
    Ready();
    engine::GameObject* object = Instantiate(R"({"name": "SandboxAds", "components": [{"$type": "bonebox.SandboxAds"}]})");
    _sandboxAds = object ? object->GetComponent<SandboxAds>() : nullptr;
  }
  bool OfferOpen() { return OpenWindows() == Names{"UIDisableAdsWindow"}; }
  // Seconds until the offer opens, up to `limit`; -1 when it does not.
  int SecondsToOffer(int limit) {
    for (int s = 1; s <= limit; ++s) {
      Seconds(1.0f);
      if (OfferOpen()) return s;
    }
    return -1;
  }

  SandboxAds* _sandboxAds = nullptr;
};

TEST_F(SandboxAdsTest, NothingOpensUntilTheFirstTimerStarts) {
  ASSERT_NE(_sandboxAds, nullptr);
  EXPECT_EQ(SecondsToOffer(400), -1);
  EXPECT_FALSE(_sandboxAds->IsCounting());
  EXPECT_EQ(_sandboxAds->CurrentState(), SandboxAds::AdsState::First);
}

TEST_F(SandboxAdsTest, TheOfferOpensAfterThreeTimersAndComesBackSoonerWhenAdsAreKept) {
  ASSERT_NE(_sandboxAds, nullptr);
  _sandboxAds->StartFirstTimer();
  EXPECT_EQ(SecondsToOffer(400), 180 + 60 + 60);
  EXPECT_EQ(_sandboxAds->CurrentState(), SandboxAds::AdsState::Third);
  Seconds(2.1f);
  Click(Window<UIDisableAdsWindow>(), "KeepAdsButton");
  EXPECT_EQ(SecondsToOffer(70), 60);
  // Watching the ad puts the next offer 1200 s away.
  Click(Window<UIDisableAdsWindow>(), "DisableAdsButton");
  ASSERT_TRUE(_sdk->IsShowing());
  _sdk->FinishShowing(true);
  Seconds(1.0f);
  _ui.CloseAllWindows();
  EXPECT_TRUE(_sandboxAds->IsCounting());
  EXPECT_EQ(SecondsToOffer(70), -1);
  EXPECT_EQ(_sandboxAds->CurrentState(), SandboxAds::AdsState::Third);
}

TEST_F(SandboxAdsTest, DisablingStopsTheCountdownAndKeepsTheState) {
  ASSERT_NE(_sandboxAds, nullptr);
  _sandboxAds->StartFirstTimer();
  Seconds(181.0f);
  EXPECT_EQ(_sandboxAds->CurrentState(), SandboxAds::AdsState::Second);
  _sandboxAds->SetEnabled(false);
  EXPECT_FALSE(_sandboxAds->IsCounting());
  EXPECT_EQ(SecondsToOffer(200), -1);
  EXPECT_EQ(_sandboxAds->CurrentState(), SandboxAds::AdsState::Second);
}

}  // namespace
}  // namespace bonebox::adwindows
