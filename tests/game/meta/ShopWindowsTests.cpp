// The shop over the shipped templates and catalogue: tabs, cards built once, buying with coins,
// coin packs for ads, the notices they lead to, and the coin pop-up's cycle.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/meta/shop/UICoinsShopCard.h"
#include "game/meta/shop/UIEntityShopCard.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICatchCoinButtonAnimator.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/meta/shop/UIItemPurshasedWindow.h"
#include "game/meta/shop/UINotEnoughCurrencyWindow.h"
#include "game/meta/shop/UIShopPanel.h"
#include "game/meta/shop/UIShopWindow.h"
#include "game/meta/tasks/UITasksWindow.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

using Names = std::vector<std::string>;

// A catalogue thing written in code.
class TestThing : public CharacterSkin {
 public:
  // Fills the record's fields directly, in place of loading them. The icon path follows from the
  // name: "Pistol" gives "Icons/Pistol", which the card test looks for.
  TestThing(const std::string& name, EntityStatus status) {
    _name = name;
    _uiIcon = "Icons/" + name;
    _entityStatus = status;
  }
};

// Shared lookups for the shop tests. Cards are found by the text they show and not by index, so
// the tests do not depend on the order in which the catalogue lists its things.
class ShopWindowsTest : public MetaWindowsFixture {
 protected:
  template <class T>
  T* Made(engine::Task<T*> task) {
    // Waits for the card and reads the result only if the task succeeded; a timeout or a failed
    // build comes back as null for the caller's ASSERT.
    return Await(task) && task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }
  std::string SpriteOf(engine::GameObject& root, const std::string& name) {
    return testing::FindChild(root, name)->GetComponent<engine::Image>()->sprite();
  }
  UIShopPanel* Panel(UIShopWindow* shop, const std::string& name) {
    return testing::FindChild(shop->gameObject(), name)->GetComponent<UIShopPanel>();
  }
  // The first card below `panelName` whose name label reads `thing`.
  engine::GameObject* Card(UIShopWindow* shop, const std::string& panelName, const std::string& thing) {
    // Things for sale are matched by their name label and coin packs by their count label, so one
    // helper serves both kinds. The text must be as displayed, such as "PIANO" or "100".
    engine::GameObject* panel = testing::FindChild(shop->gameObject(), panelName);
    for (engine::Transform* cards : testing::FindChild(*panel, "Cards")->transform().children())
      if (TextOf(cards->gameObject(), "Name") == thing || TextOf(cards->gameObject(), "Count") == thing)
        return &cards->gameObject();
    return nullptr;
  }
};

TEST_F(ShopWindowsTest, OpeningCountsOnceShowsTheFirstTabAndBuildsEachTabsCardsOnce) {
  UIShopWindow* shop = Open<UIShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(_analytics.shopOpened, 1);
  auto* weaponsTab = testing::FindChild(shop->gameObject(), "WeaponsTab")->GetComponent<UIHighlightedButton>();
  EXPECT_EQ(shop->CurentActivePanelButton(), weaponsTab);
  EXPECT_TRUE(weaponsTab->IsHighlighted());
  EXPECT_TRUE(Shown(shop, "WeaponsPanel"));
  EXPECT_FALSE(Shown(shop, "PropsPanel"));
  ASSERT_NE(Card(shop, "WeaponsPanel", "MINIGUN"), nullptr);
  // Held by value, so that the comparison after the round trip through the other tab is made with
  // the cards as they were at the first showing.
  const auto firstCards = Panel(shop, "WeaponsPanel")->Cards();

  Click(shop, "PropsTab");
  EXPECT_FALSE(weaponsTab->IsHighlighted());
  EXPECT_TRUE(Shown(shop, "PropsPanel"));
  EXPECT_NE(Card(shop, "PropsPanel", "PIANO"), nullptr);
  Click(shop, "WeaponsTab");
  EXPECT_EQ(Panel(shop, "WeaponsPanel")->Cards(), firstCards);  // reused, not built again
  EXPECT_EQ(_analytics.shopOpened, 1);
}

// The same card is bought twice, first without coins and then with five. What the refused try must
// leave untouched is checked between the two, so a later success can't hide an early change.
TEST_F(ShopWindowsTest, ARefusedSpendLeadsToTheNotEnoughNoticeAndAGrantedOneStoresTheThingUnlocked) {
  UIShopWindow* shop = Open<UIShopWindow>();
  Click(shop, "PropsTab");
  engine::GameObject* piano = Card(shop, "PropsPanel", "PIANO");
  ASSERT_NE(piano, nullptr);
  Click(*piano, "BuyButton");
  // The shop stays open together with the notice, which is why the card found earlier can be
  // pressed again once the notice is closed.
  EXPECT_EQ(OpenWindows(), (Names{"UINotEnoughCurrencyWindow", "UIShopWindow"}));
  EXPECT_TRUE(_persistance.statuses.empty());
  EXPECT_FALSE(Shown(*piano, "Purchased"));

  _ui.CloseWindow<UINotEnoughCurrencyWindow>();
  _economy.balance = 5;
  Click(*piano, "BuyButton");
  // One entry after two presses: the refused one stored nothing.
  ASSERT_EQ(_persistance.statuses.size(), 1u);
  EXPECT_EQ(_persistance.statuses[0].second, EntityStatus::Unlocked);
  // The piano costs 2, so 5 coins leave 3. The purchase report below must carry the same price.
  EXPECT_EQ(_economy.balance, 3);
  EXPECT_TRUE(Shown(*piano, "Purchased"));
  ASSERT_EQ(_analytics.purchases.size(), 1u);
  EXPECT_EQ(_analytics.purchases[0], (std::pair<std::string, int>{"Piano", 2}));
  // The item notice is looked for only after a few frames, whereas the card's own mark had to
  // change within the click.
  Step(3);
  ASSERT_NE(Window<UIItemPurshasedWindow>(), nullptr);
  EXPECT_EQ(TextOf(Window<UIItemPurshasedWindow>(), "ItemName"), "PIANO");
}

// Runs the same pack through a failed ad and then a watched one. The balance is read after the
// request, after the failure and after the success, so coins paid at any earlier point would show
// up.
TEST_F(ShopWindowsTest, ACoinPackIsGrantedOnlyAfterAWatchedAdAndAFailedAdGrantsNothing) {
  UIShopWindow* shop = Open<UIShopWindow>();
  Click(shop, "CoinsTab");
  engine::GameObject* pack = Card(shop, "CoinsPanel", "100");
  ASSERT_NE(pack, nullptr);
  Click(*pack, "BuyButton");
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  EXPECT_EQ(_economy.balance, 0);
  _ads.Fail();
  Step(3);
  EXPECT_EQ(_economy.balance, 0);
  EXPECT_NE(Window<UIFailedToLoadAdsWindow>(), nullptr);

  Click(*pack, "BuyButton");
  // The second press made a second request, so the one to finish is number 1; number 0 has already
  // failed.
  _ads.Watch(1);
  Step(3);
  EXPECT_EQ(_economy.balance, 100);
  ASSERT_EQ(_analytics.coins.size(), 1u);
  EXPECT_EQ(_analytics.coins[0], (std::pair<int, CoinsReceivedType>{100, CoinsReceivedType::Shop}));
  UICoinsPurshasedWindow* notice = Window<UICoinsPurshasedWindow>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(TextOf(notice, "Count"), "100 COINS");
  // A pack of 100 shows the small picture, while the notice test further down asks for the big one
  // with its own flag.
  EXPECT_TRUE(Shown(notice, "LowCoins"));
  EXPECT_FALSE(Shown(notice, "BigCoins"));
}

TEST_F(ShopWindowsTest, TheNotEnoughNoticeClosesAtOnceForItsAdAndPaysAHundredOrLeadsToTheTasks) {
  UINotEnoughCurrencyWindow* notice = Open<UINotEnoughCurrencyWindow>();
  Click(notice, "AdButton");
  // Checked without a Step, so the notice must close within the click. The ad is still running at
  // this point, and its reward has to arrive although the window that asked for it has gone.
  EXPECT_EQ(OpenWindows(), Names{});
  _ads.Watch();
  Step(3);
  // The balance is compared with the window's constant and the notice with the written text, so
  // changing the amount means changing the text here too.
  EXPECT_EQ(_economy.balance, UINotEnoughCurrencyWindow::kAdCoins);
  EXPECT_EQ(TextOf(Window<UICoinsPurshasedWindow>(), "Count"), "100 COINS");
  _ui.CloseWindow<UICoinsPurshasedWindow>();

  notice = Open<UINotEnoughCurrencyWindow>();
  Click(notice, "TasksButton");
  Step(5);
  // The whole list is compared, so the notice must have closed as well as the tasks window opened.
  EXPECT_EQ(OpenWindows(), Names{"UITasksWindow"});
}

TEST_F(ShopWindowsTest, NoticesSkipParametersOfOtherKinds) {
  // The string and the float are of no use to this window. It has to pick out the int as the count
  // and the bool as the choice of the big picture, wherever they stand among the parameters.
  UICoinsPurshasedWindow* coins = Open<UICoinsPurshasedWindow>(std::string("ignored"), 200, true, 1.5f);
  EXPECT_EQ(TextOf(coins, "Count"), "200 COINS");
  EXPECT_TRUE(Shown(coins, "BigCoins"));
  EXPECT_FALSE(Shown(coins, "LowCoins"));
}

// Builds the pop-up by hand instead of from a template: an outer object with the animator and a
// child that is shown and hidden. The animator must not sit on the child, since hiding that would
// switch off the component that has to show it again.
class CoinPopUpTest : public MetaWindowsFixture {
 protected:
  // The object is active from the start, so Construct, Root and Button are all set here, before a
  // test runs the first frame.
  void SetUp() override {
    engine::GameObject* object = _engine.CreateGameObject("CoinPopUp");
    _root = _engine.CreateGameObject("Root");
    _root->transform().SetParent(&object->transform());
    _root->AddComponent<engine::Button>();
    auto* button = _root->AddComponent<UIButton>();
    _animator = object->AddComponent<UICatchCoinButtonAnimator>();
    _animator->Construct(&_ui, &_economy, &_ads, &_analytics);
    _animator->Root = &_root->transform();
    _animator->Button = button;
  }
  void Seconds(float seconds) {
    // Adding 0.1 over and over is not exact in float, so a long wait may run one step more or
    // less. The tests keep their checks at least half a second away from each edge for this
    // reason.
    for (float t = 0; t < seconds; t += 0.1f) _engine.Step(0.1f);
  }
  engine::GameObject* _root = nullptr;
  UICatchCoinButtonAnimator* _animator = nullptr;
};

// The checks fall at about 1, 29.5, 30.5, 39.5 and 41 seconds, on both sides of the showing at 30
// and the hiding at 40.
TEST_F(CoinPopUpTest, ItShowsThirtySecondsAfterEnablingForTenAndItsClickCountsEvenWhenTheAdFails) {
  Seconds(1);
  EXPECT_FALSE(_root->activeSelf());
  Seconds(28.5f);
  EXPECT_FALSE(_root->activeSelf());
  Seconds(1);
  EXPECT_TRUE(_root->activeSelf());
  Seconds(9);
  EXPECT_TRUE(_root->activeSelf());
  Seconds(1.5f);
  EXPECT_FALSE(_root->activeSelf());

  // From about 41 to 71 seconds. The button went at 40 and is due again at 70, so this also shows
  // that the cycle repeats.
  Seconds(30);
  ASSERT_TRUE(_root->activeSelf());
  _root->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  // The report is made at the click, before the ad has ended, so it stands even though the ad then
  // fails and the balance stays at 0.
  ASSERT_EQ(_analytics.coins.size(), 1u);
  EXPECT_EQ(_analytics.coins[0], (std::pair<int, CoinsReceivedType>{200, CoinsReceivedType::PopUp}));
  _ads.Fail();
  Seconds(1);
  EXPECT_FALSE(_root->activeSelf());
  EXPECT_EQ(_economy.balance, 0);
  EXPECT_NE(Window<UIFailedToLoadAdsWindow>(), nullptr);
}

TEST_F(ShopWindowsTest, CardsShowTheirRecords) {
  // Unlocked is the status a purchase stores, so the card must show its Purchased mark as soon as
  // it is made, without any press.
  TestThing thing("Pistol", EntityStatus::Unlocked);
  engine::GameObject* parent = _engine.CreateGameObject("Cards");
  SalableEntity salable;
  // Refers to the object made above, so the card is tested on known values and not on a shipped
  // record.
  salable.SalableResourceEntity = engine::AssetRef<ResourceEntity>(&thing, "Test/Pistol");
  salable.Price = 250;
  salable.PromoImage = "Promo/Pistol";
  UIEntityShopCard* card = Made(CreateShopCard(_factory, &salable, &parent->transform()));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->BindedSalableEntity(), &salable);
  EXPECT_EQ(SpriteOf(card->gameObject(), "Promo"), "Promo/Pistol");
  EXPECT_EQ(SpriteOf(card->gameObject(), "Icon"), "Icons/Pistol");
  EXPECT_EQ(TextOf(card->gameObject(), "Name"), "PISTOL");
  // Both name fields of the card are one label: the card reads the name once, not twice.
  int names = 0;
  // The argument true takes in hidden labels as well, so a second copy of the name would be
  // counted even if it were not visible. Each match adds one.
  for (engine::Text* text : card->gameObject().GetComponentsInChildren<engine::Text>(true)) names += text->text() == "PISTOL";
  EXPECT_EQ(names, 1);
  EXPECT_EQ(TextOf(card->gameObject(), "Price"), "250");
  EXPECT_EQ(SpriteOf(card->gameObject(), "PriceCoin"), "UI/Shop/LowCoins") << "the price is in coins";
  EXPECT_TRUE(Shown(card->gameObject(), "Purchased"));

  // Coin packs have a record and a card of their own, with a count in place of a name and a price.
  CurrencyEntity coins;
  coins.Count = 1500;
  coins.PromoImage = "Promo/Coins";
  UICoinsShopCard* coinCard = Made(CreateCoinsShopCard(_factory, &coins, &parent->transform()));
  ASSERT_NE(coinCard, nullptr);
  EXPECT_EQ(coinCard->BindedCurrencyEntity(), &coins);
  EXPECT_EQ(TextOf(coinCard->gameObject(), "Count"), "1500");
  EXPECT_EQ(SpriteOf(coinCard->gameObject(), "Promo"), "Promo/Coins");
}

}  // namespace
}  // namespace bonebox::metawindows
