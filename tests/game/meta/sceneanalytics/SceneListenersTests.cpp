// The listeners that report presses of the menu's voting banner and of the spawn panel's
// category tabs, only while they are enabled.
#include <gtest/gtest.h>

#include "game/meta/menus/UIVotingBanner.h"
#include "game/sandbox/ui/EntityCategory.h"
#include "game/sandbox/ui/UISpawnPanel.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/meta/ads/AdWindowsFixture.h"

namespace bonebox::adwindows {
namespace {

using SceneListenersTest = AdWindowsFixture;

// Raises the banner's event directly, once while the menu is active and once after it is switched
// off. The count staying at 1 shows that the listener lets go of the event when it is disabled.
TEST_F(SceneListenersTest, TheVotingBannerIsReportedWhileTheMenuIsShown) {
  engine::GameObject* menu = Instantiate(R"({"name": "Menu", "components": [
    {"$type": "bonebox.UIVotingBanner", "$id": 2},
    {"$type": "bonebox.MainMenuWindowAnalytics", "_votingBanner": {"$ref": 2}}]})");
  ASSERT_NE(menu, nullptr);
  auto* banner = menu->GetComponent<UIVotingBanner>();
  banner->BannerClicked.Raise();
  EXPECT_EQ(_analytics.votingBannerClicks, 1);
  EXPECT_TRUE(_log.Contains("VotingBanner clicked!"));
  menu->SetActive(false);
  banner->BannerClicked.Raise();
  EXPECT_EQ(_analytics.votingBannerClicks, 1);
}

// The listener sits on the window and the panel on its child, joined by reference 3. Switching the
// window off must end the reports even though the panel's event can still be raised.
TEST_F(SceneListenersTest, EachCategoryTabIsReportedByItsEntityTypeWhileTheWindowIsShown) {
  locationwindows::FakePersistance persistance;
  // Bound before the window is created, since that is when components get their dependencies from
  // the container.
  _container.Bind<IPersistanceDataService>().FromInstance(static_cast<IPersistanceDataService*>(&persistance));
  // The numbers in the template are entity types: 2 is read as Firearm and 6 as Vehicle, which are
  // the values expected in the reports below.
  engine::GameObject* window = Instantiate(R"({"name": "Window", "components": [
    {"$type": "bonebox.SandboxWindowAnalytics", "_uiEntitiesPanel": {"$ref": 3}}],
    "children": [{"name": "Panel", "components": [{"$type": "bonebox.UISpawnPanel", "$id": 3,
      "_categoryPanels": [{"_name": "Guns", "_entityType": 2}, {"_name": "Cars", "_entityType": 6}]}]}]})");
  ASSERT_NE(window, nullptr);
  auto* panel = window->GetComponentInChildren<UISpawnPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Categories().size(), 2u);
  // The event carries a pointer to the panel's own category, and the report is made from its type
  // and not from its name.
  panel->EntityCategoryChanged.Raise(&panel->Categories()[0]);
  panel->EntityCategoryChanged.Raise(&panel->Categories()[1]);
  EXPECT_EQ(_analytics.categories, (std::vector<EntityType>{EntityType::Firearm, EntityType::Vehicle}));
  EXPECT_TRUE(_log.Contains("EntityCategory button pressed! " + std::string(NameOf(EntityType::Firearm))));
  window->SetActive(false);
  panel->EntityCategoryChanged.Raise(&panel->Categories()[0]);
  // Still the two reports from before, so the third raise was not heard.
  EXPECT_EQ(_analytics.categories.size(), 2u);
}

}  // namespace
}  // namespace bonebox::adwindows
