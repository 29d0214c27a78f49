// The catalogue tab of the sandbox window: its items and tabs, the selection the spawner previews,
// unlocking by rewarded ads, the destroyer mode and spawning through its buttons.
#include <gtest/gtest.h>

#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/SpawnerTool.h"
#include "engine/math/Euler.h"
#include "tests/game/sandbox/SandboxWindowsFixture.h"

namespace bonebox::sandboxtests {
namespace {

// Starts each test with the sandbox window open and the catalogue built, and with the minigun as
// the thing to unlock. The helpers read the window by object name, so the tests check what the
// player would see as well as the panel's own state.
class SpawnPanelTest : public SandboxWindowsFixture {
 protected:
  // A fatal failure in here keeps the test body from running, which is why the tests use these
  // pointers without checking them again.
  void SetUp() override {
    _window = OpenSandbox();
    ASSERT_NE(_window, nullptr);
    _panel = SpawnPanel(_window);
    ASSERT_NE(_panel, nullptr);
    _minigun = _catalogue.GetEntityData(kMinigunID);
    ASSERT_NE(_minigun, nullptr);
    // The sale entry is found through the record it points to: the comparison is by address, as
    // both lists refer to the same record objects.
    for (SalableEntity* entry : _catalogue.GetAllSalableEntities())
      if (entry->GetSalableResourceEntity() == _minigun) _minigunEntry = entry;
    ASSERT_NE(_minigunEntry, nullptr);
    // The catalogue's records are shared for the whole run: every test starts with the minigun locked.
    _minigunEntry->SetCurentState(0);
    // The unlock state is kept in two places, the entry's count and the record's status, and both
    // have to be reset together.
    _minigun->SetStatus(EntityStatus::Locked);
  }
  // Also resets after the test, because tests of other fixtures in the same run read the same
  // records.
  void TearDown() override {
    _minigunEntry->SetCurentState(0);
    _minigun->SetStatus(EntityStatus::Locked);
  }
  std::string Text(const std::string& name) {
    engine::GameObject* object = Find(_window, name);
    auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "<none>";
  }
  bool Shown(const std::string& name) {
    engine::GameObject* object = Find(_window, name);
    return object && object->activeInHierarchy();
  }
  // A missing object or button reads as not highlighted.
  bool Highlighted(const std::string& name) {
    engine::GameObject* object = Find(_window, name);
    auto* button = object ? object->GetComponent<UIHighlightedButton>() : nullptr;
    return button && button->IsHighlighted();
  }
  // Uses activeSelf, so it reports which items the current tab has switched on even when a parent
  // is hidden. The names come in the order of the panel's items.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const auto& item : _panel->Items())
      if (item.Get() && item->gameObject().activeSelf()) names.push_back(item->GetResourceEntity()->ResourceName());
    return names;
  }
  engine::RectTransform* Items() { return Find(_window, "Items")->GetComponent<engine::RectTransform>(); }
  // The tab has to come first, as Click refuses an item that is not on screen. While the minigun
  // is locked, pressing its item also requests a rewarded ad, so one request is pending
  // afterwards.
  void SelectMinigun() {
    Click(_window, "TabFirearms");
    Click(_window, "Item Minigun");
  }

  UISandboxWindow* _window = nullptr;
  UISpawnPanel* _panel = nullptr;
  ResourceEntity* _minigun = nullptr;
  SalableEntity* _minigunEntry = nullptr;
};

TEST_F(SpawnPanelTest, TheFirstShowBuildsAnItemPerRecordAndOpensTheFirstTabWithItsFirstThingPreviewed) {
  // Hidden records count as well: each record has an item, and the tabs only choose which of them
  // are switched on.
  ASSERT_EQ(_panel->Items().size(), _catalogue.GetAllEntitiesData().size());
  for (const auto& item : _panel->Items()) {
    SCOPED_TRACE(item->GetResourceEntity()->ResourceName());
    auto* avatar = testing::FindChild(item->gameObject(), "Avatar")->GetComponent<engine::Image>();
    EXPECT_EQ(avatar->sprite(), item->GetResourceEntity()->UIIcon());
  }
  EXPECT_EQ(Text("CategoryName"), "CHARACTERS");
  EXPECT_TRUE(Highlighted("TabCharacters"));
  // Hidden records get an item that no tab lists.
  std::vector<std::string> characters;
  // The expected names are worked out from the catalogue rather than written down, so adding a
  // character to it does not break this check.
  for (ResourceEntity* record : _catalogue.GetAllEntitiesData())
    if (record->Type() == EntityType::Character && record->Status() != EntityStatus::Hidden)
      characters.push_back(record->ResourceName());
  EXPECT_EQ(ListedNames(), characters);
  ResourceEntity* first = _panel->CurentSelectedEntity()->GetResourceEntity();
  EXPECT_EQ(first->ResourceName(), "Dummy");
  EXPECT_TRUE(_panel->CurentSelectedEntity()->button()->IsHighlighted());
  EXPECT_TRUE(_panel->Spawner()->IsActive());
  // The selection must reach the spawner without any press: opening the panel is enough to make
  // the first thing the one to be spawned.
  EXPECT_EQ(_panel->Spawner()->SpawningResource(), first);
  EXPECT_TRUE(Shown("EntitiesContent"));
  EXPECT_TRUE(Shown("HideContentButton"));
  EXPECT_FALSE(Shown("ShowContentButton"));
}

TEST_F(SpawnPanelTest, EveryShownRecordOfTheCatalogueHasATabThatListsIt) {
  for (ResourceEntity* record : _catalogue.GetAllEntitiesData()) {
    if (record->Status() == EntityStatus::Hidden) continue;
    bool listed = false;
    // A tab counts by its entity type alone, so a new type in the catalogue fails here until some
    // tab shows it.
    for (EntityCategory& tab : _panel->Categories()) listed = listed || tab.EntityType() == record->Type();
    EXPECT_TRUE(listed) << record->ResourceName() << " is of a type no tab shows";
  }
}

TEST_F(SpawnPanelTest, EachTabListsItsTypeSelectsItsFirstThingAndIsReported) {
  struct Case {
    const char* tab;
    const char* label;
    EntityType type;
  };
  // The characters tab is left out because it is already open at the start. Each of the ten
  // presses therefore changes the tab, and each must be reported exactly once and in this order.
  const Case cases[] = {
      {"TabProps", "PROPS", EntityType::Prop},
      {"TabFirearms", "FIREARMS", EntityType::Firearm},
      {"TabMelee", "MELEE", EntityType::MeleeWeapon},
      {"TabVehicles", "VEHICLES", EntityType::Vehicle},
      {"TabAircraft", "AIRCRAFT", EntityType::Aircraft},
      {"TabCreatures", "CREATURES", EntityType::Creatures},
      {"TabBuildings", "BUILDINGS", EntityType::Building},
      {"TabMechanisms", "MECHANISMS", EntityType::Mechanism},
      {"TabDecor", "DECOR", EntityType::Decor},
      {"TabTools", "TOOLS", EntityType::Tool},
  };
  // What each tab must list: the catalogue's records of its type that are not hidden, in order.
  auto listedOf = [this](EntityType type) {
    std::vector<std::string> names;
    for (ResourceEntity* record : _catalogue.GetAllEntitiesData())
      if (record->Type() == type && record->Status() != EntityStatus::Hidden) names.push_back(record->ResourceName());
    return names;
  };
  std::vector<EntityType> reported;
  // Subscribed after the window has opened, so the selection of the first tab is not among the
  // reports.
  _panel->EntityCategoryChanged.Subscribe([&](EntityCategory* tab) { reported.push_back(tab->EntityType()); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    Items()->SetAnchoredPosition(engine::Vector2(0, 250));  // scrolled down
    Click(_window, c.tab);
    EXPECT_EQ(Text("CategoryName"), c.label);
    const std::vector<std::string> listed = listedOf(c.type);
    // Fatal, because front() below needs at least one name.
    ASSERT_FALSE(listed.empty()) << "the shipped catalogue has things of every tab";
    EXPECT_EQ(ListedNames(), listed);
    EXPECT_EQ(_panel->CurentSelectedEntity()->GetResourceEntity()->ResourceName(), listed.front());
    // The offset of 250 set before the press must be gone, or the new tab would open in the middle
    // of its list.
    EXPECT_EQ(Items()->anchoredPosition(), engine::Vector2(0));
    EXPECT_TRUE(Highlighted(c.tab));
  }
  std::vector<EntityType> pressed;
  for (const Case& c : cases) pressed.push_back(c.type);
  EXPECT_EQ(reported, pressed);
  EXPECT_FALSE(Highlighted("TabCharacters"));
}

TEST_F(SpawnPanelTest, EachWatchedAdAddsOneAndThePriceUnlocksTheThing) {
  // Pressing the item requests ad 1. Its reward makes the count 1 and the unlock press requests ad
  // 2, whose reward makes it 2, and the next press requests ad 3. The third reward reaches the
  // price of 3 and unlocks the minigun.
  SelectMinigun();
  EXPECT_EQ(Text("UnlockProgress"), "0/3");
  EXPECT_TRUE(Shown("UnlockButton"));
  EXPECT_FALSE(Highlighted("SpawnButton"));
  EXPECT_TRUE(testing::FindChild(_panel->CurentSelectedEntity()->gameObject(), "Lock")->activeSelf());
  for (int watched = 1; watched <= 3; ++watched) {
    ASSERT_EQ(_ads.rewarded.size(), static_cast<size_t>(watched));  // the item press and each unlock press ask for one
    // The fake keeps the callbacks instead of running them, so the test decides when an ad ends
    // and calls the reward itself.
    _ads.rewarded.back().afterReward();
    EXPECT_EQ(_minigunEntry->CurentState(), watched);
    // After the third reward the unlock button is gone, and clicking it would fail the test.
    if (watched < 3) {
      EXPECT_EQ(Text("UnlockProgress"), std::to_string(watched) + "/3");
      Click(_window, "UnlockButton");
    }
  }
  EXPECT_EQ(_minigun->Status(), EntityStatus::Unlocked);
  EXPECT_FALSE(Shown("UnlockButton"));
  EXPECT_TRUE(Highlighted("SpawnButton"));
  EXPECT_FALSE(testing::FindChild(_panel->CurentSelectedEntity()->gameObject(), "Lock")->activeSelf());
  EXPECT_EQ(_persistance.salableSaves.back(), (std::pair<std::string, int>{_minigunEntry->ID(), 3}));
  // Comparing the whole list shows that the status was saved once, at the third reward, and not
  // after the first two.
  EXPECT_EQ(_persistance.statusSaves, (std::vector<std::pair<std::string, EntityStatus>>{{kMinigunID, EntityStatus::Unlocked}}));
  EXPECT_EQ(_analytics.rewards, (std::vector<std::string>{"Minigun", "Minigun", "Minigun"}));
  // Bought: neither the item nor the unlock button asks for another ad.
  Click(_window, "Item Minigun");
  EXPECT_EQ(_ads.rewarded.size(), 3u);
}

TEST_F(SpawnPanelTest, TheRewardGoesToTheThingTheAdWasForAndOneAdRunsAtATime) {
  SelectMinigun();
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  Click(_window, "UnlockButton");  // while the first ad is on screen
  // The second press is dropped, not queued: the number of requests stays at 1.
  EXPECT_EQ(_ads.rewarded.size(), 1u);
  Click(_window, "Item Pistol");  // the selection moves on before the reward arrives
  _ads.rewarded.front().afterReward();
  // The reward must be tied to the thing chosen when the ad was requested. Crediting the current
  // selection would leave the minigun at 0.
  EXPECT_EQ(_minigunEntry->CurentState(), 1);
  EXPECT_EQ(_panel->CurentSelectedEntity()->GetResourceEntity()->ResourceName(), "Pistol");
  EXPECT_FALSE(Shown("UnlockButton"));

  // A failed ad counts nothing and frees the way for the next request.
  Click(_window, "Item Minigun");
  // The minigun is still locked at 1 of 3, so pressing its item requests an ad again, now that the
  // first one has ended.
  ASSERT_EQ(_ads.rewarded.size(), 2u);
  _ads.rewarded.back().afterFailure();
  EXPECT_EQ(_minigunEntry->CurentState(), 1);
  // If the failed ad still counted as running, this press would be dropped and the number of
  // requests would stay at 2.
  Click(_window, "UnlockButton");
  EXPECT_EQ(_ads.rewarded.size(), 3u);
}

TEST_F(SpawnPanelTest, ALockedThingNoAdCanUnlockShowsNoCountOfAnother) {
  SelectMinigun();
  // The minigun's "0/3" has to be on screen first, because the test is about that count not
  // staying behind when another locked thing is selected.
  ASSERT_TRUE(Shown("UnlockButton"));
  UIEntityItemButton* item = nullptr;
  for (const auto& candidate : _panel->Items())
    if (candidate->GetResourceEntity()->ResourceName() == "Pistol") item = candidate.Get();
  ASSERT_NE(item, nullptr);
  // The pistol is locked by hand only for the press below.
  item->GetResourceEntity()->SetStatus(EntityStatus::Locked);
  Click(_window, "Item Pistol");
  // Restored at once because the records are shared by the whole run. The checks below therefore
  // look at what the press left on screen.
  item->GetResourceEntity()->SetStatus(EntityStatus::Unlocked);
  EXPECT_FALSE(Shown("UnlockButton"));
  EXPECT_FALSE(Shown("UnlockProgress"));
  EXPECT_EQ(_ads.rewarded.size(), 1u);  // only the minigun's
}

TEST_F(SpawnPanelTest, TheInHandButtonLightsOnlyForAnUnlockedGrabbableThingAndNoGiant) {
  struct Case {
    const char* tab;
    const char* item;
    float scale;
    bool lit;
  };
  const Case cases[] = {
      {"TabMelee", "Item Bat", 1.0f, true},         // grabbable
      {"TabCharacters", "Item Dummy", 1.0f, false},  // not grabbable
      {"TabFirearms", "Item Minigun", 1.0f, false},  // locked
      {"TabMelee", "Item Bat", 2.5f, false},        // the character left behind is a giant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " at scale " + std::to_string(c.scale));
    // The scale is set before the presses, since the selection is what the button's light is
    // checked after. The two bat cases differ only in scale, 1 against 2.5, so they show that size
    // alone puts the light out without fixing the exact limit.
    _character->Root()->SetLocalScale(engine::Vector3(c.scale));
    Click(_window, c.tab);
    Click(_window, c.item);
    EXPECT_EQ(Highlighted("SpawnInHandButton"), c.lit);
  }
}

TEST_F(SpawnPanelTest, TheDestroyerModeHidesTheCatalogueAndLightsDeleteOnlyWithATarget) {
  Click(_window, "DestroyerToolButton");
  EXPECT_TRUE(_panel->Destroyer()->IsActive());
  EXPECT_FALSE(_panel->Spawner()->IsActive());
  // Both the hide and the show button are listed: outside the destroyer mode one of them is
  // visible, but in it neither may remain.
  for (const char* hidden : {"EntitiesContent", "Categories", "Rotate", "SpawnButton", "SpawnInHandButton", "HideContentButton", "ShowContentButton"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_TRUE(Shown("DeleteButton"));
  EXPECT_FALSE(Highlighted("DeleteButton"));
  // Raised by hand, so no entity has to stand in front of the camera for the button's reaction to
  // be tested.
  _panel->Destroyer()->HasEntityToDestroyChanged.Raise(true);
  EXPECT_TRUE(Highlighted("DeleteButton"));
  _panel->Destroyer()->HasEntityToDestroyChanged.Raise(false);
  EXPECT_FALSE(Highlighted("DeleteButton"));

  Click(_window, "SpawnerToolButton");
  EXPECT_TRUE(_panel->Spawner()->IsActive());
  EXPECT_TRUE(Shown("EntitiesContent"));
  EXPECT_FALSE(Shown("DeleteButton"));
}

TEST_F(SpawnPanelTest, ClicksPlaceAThingWhereThePreviewStandsAndTheDestroyerRemovesIt) {
  // From (6, 6, 0) and looking straight down, the view meets the floor at x = 6, z = 0, clear of
  // the crate that stands at the origin.
  _sandbox->SandboxCamera()->Root()->SetPosition(engine::Vector3(6, 6, 0));
  _sandbox->SandboxCamera()->Root()->SetRotation(engine::EulerToQuaternion(engine::Vector3(90, 0, 0)));  // straight down
  Click(_window, "TabProps");
  Click(_window, "Item Barrel");
  // The preview appears some frames after the selection, so spawning has to wait for it.
  ASSERT_TRUE(_engine.StepUntil([&] { return _panel->Spawner()->EntityView() != nullptr; }, 120));
  Step(2);
  // Counted with the crate and the preview already in the scene, so only the difference made by
  // the press matters: one more after spawning, and the same number again after deleting.
  const size_t before = testing::LiveEntities(_engine).size();
  Click(_window, "SpawnButton");
  ASSERT_TRUE(_engine.StepUntil([&] { return testing::LiveEntities(_engine).size() == before + 1; }, 240));
  // Relies on the newest entity being the last in the list.
  InteractableObject* barrel = testing::LiveEntities(_engine).back();
  EXPECT_NEAR(barrel->Root()->position().x, 6.0f, 0.05f);
  EXPECT_NEAR(barrel->Root()->position().z, 0.0f, 0.05f);

  Click(_window, "DestroyerToolButton");
  // The camera has not moved, so it still looks down on the barrel. The target is found while the
  // engine steps, hence the wait before the delete button can light up.
  ASSERT_TRUE(_engine.StepUntil([&] { return _panel->Destroyer()->EntityForDeleteDetected(); }, 60));
  EXPECT_TRUE(Highlighted("DeleteButton"));
  Click(_window, "DeleteButton");
  Step(2);
  EXPECT_EQ(testing::LiveEntities(_engine).size(), before);
}

TEST_F(SpawnPanelTest, HidingTheCatalogueSwitchesBothToolsOffAndDropsThePreview) {
  // The preview must exist before the tab changes, or finding none at the end would prove nothing.
  ASSERT_TRUE(_engine.StepUntil([&] { return _panel->Spawner()->EntityView() != nullptr; }, 120));
  Click(_window, "WeldTab");
  EXPECT_FALSE(_panel->IsShowed());
  EXPECT_FALSE(_panel->Spawner()->IsActive());
  EXPECT_FALSE(_panel->Destroyer()->IsActive());
  EXPECT_EQ(_panel->Spawner()->EntityView(), nullptr);
}

// A show arriving while the first build still loads its items waits for that build, and a hide
// meanwhile keeps the panel hidden.
TEST_F(SandboxWindowsFixture, AShowDuringTheFirstBuildBuildsEveryItemOnce) {
  // This test uses the plain fixture because SpawnPanelTest opens the window through OpenSandbox,
  // which already waits for the first build to finish.
  _sandbox->ActivateSandboxMode();
  UISandboxWindow* window = Open<UISandboxWindow>();
  ASSERT_NE(window, nullptr);
  UISpawnPanel* panel = SpawnPanel(window);
  ASSERT_FALSE(panel->IsInitialized());  // the opening does not wait for the items
  panel->Hide();
  EXPECT_FALSE(panel->IsShowed());
  // Two shows in a row while the build is still running: both must join that build, and the last
  // request, to show, must win over the earlier hide.
  panel->Show();
  panel->Show();
  ASSERT_TRUE(Await(panel->Showing()));
  EXPECT_TRUE(panel->IsShowed());
  EXPECT_EQ(panel->Items().size(), _catalogue.GetAllEntitiesData().size());
  // Counts the buttons in the scene as well as the panel's own list, because a second build could
  // leave extra buttons under "Items" while the list still had the right size.
  size_t built = 0;
  for (engine::Transform* child : Find(window, "Items")->transform().children())
    if (child->gameObject().GetComponent<UIEntityItemButton>()) ++built;
  EXPECT_EQ(built, _catalogue.GetAllEntitiesData().size());
}

}  // namespace
}  // namespace bonebox::sandboxtests
