// The main menu and the windows it opens: the location selection, the workshop and the vote,
// each driven through its buttons as a player would.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/menus/UIThanksForSupportDev.h"
#include "game/saves/menuwindows/UIVotingLoadFailedWindow.h"
#include "game/meta/menus/UILocationButton.h"
#include "game/meta/menus/UIMainMenuWindow.h"
#include "game/saves/menuwindows/UILocationsPanel.h"
#include "game/saves/menuwindows/UILocationsPreviewPanel.h"
#include "game/saves/menuwindows/UIMapSavesPanel.h"
#include "game/saves/menuwindows/UISandboxSelectionWindow.h"
#include "game/saves/menuwindows/UIVotingWindow.h"
#include "game/saves/menuwindows/UIWorkshopWindow.h"
#include "game/saves/menuwindows/VoteShares.h"
#include "game/saves/ui/UIMapSaveButton.h"
#include "tests/game/meta/MenuWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// ---------------------------------------------------------------------------------------------
// Main menu

TEST_F(MenuWindowsTest, MenuButtonsOpenTheirWindowsOverTheMenu) {
  // The menu stays open beneath the windows it opens, so two clicks leave three windows and the
  // third click leaves four.
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  Click(menu, "PlayButton");
  Click(menu, "WorkshopButton");
  // Windows open through tasks, so a few frames pass before the list is compared.
  Step(3);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMainMenuWindow", "UISandboxSelectionWindow", "UIWorkshopWindow"}));
  Click(menu, "FileManagerButton");
  Step(3);
  // The names are compared in alphabetical order, not in opening order: the file manager was
  // opened last and stands first.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIFileManagerWindow", "UIMainMenuWindow", "UISandboxSelectionWindow",
                                                     "UIWorkshopWindow"}));
}

TEST_F(MenuWindowsTest, TheVersionPanelShowsTheVersionInUpperCase) {
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Shown(menu, "VersionPanel"));
  EXPECT_EQ(TextOf(menu, "Version"), items::UpperCase(_application->ApplicationVersion()));
  // Without this check the comparison above would also pass with both texts empty.
  EXPECT_FALSE(TextOf(menu, "Version").empty());
}

TEST_F(MenuWindowsTest, SupportingTheDeveloperThanksOnceWhateverTheAd) {
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  Click(menu, "SupportDevButton");
  // The thanks are already open before the ad has reported anything, which is why its failure
  // below cannot take them back.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMainMenuWindow", "UIThanksForSupportDev"}));
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  _ads.Fail();  // the ad fails: nothing is owed, the thanks stand
  Step(2);
  // The support is counted once, and the failed ad neither removes nor repeats it.
  EXPECT_EQ(_analytics.devSupported, 1);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMainMenuWindow", "UIThanksForSupportDev"}));
  Click(Window<UIThanksForSupportDev>(), "OkButton");
  Step(2);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIMainMenuWindow"});
}

// Both counters are set up because the voting window reads the two of them, and a missing one ends
// in the load failure window instead.
TEST_F(MenuWindowsTest, TheVotingBannerOpensTheVote) {
  Counter(UIVotingWindow::kCamaro, 1);
  Counter(UIVotingWindow::kAventador, 3);
  UIMainMenuWindow* menu = Open<UIMainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  Click(menu, "VotingBanner");
  Step(3);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"UIMainMenuWindow", "UIVotingWindow"}));
}

// ---------------------------------------------------------------------------------------------
// Location selection

// The missions have a selection of their own, reached through the game modes.
TEST_F(MenuWindowsTest, SelectionListsEverySandboxAndChallengeLocationButHiddenOnesAndPreviewsTheFirst) {
  // Hidden before the selection opens, so there is at least one location for the list to leave
  // out.
  _catalogue.GetLocationData(kCity)->SetState(LocationState::Hidden);
  UISandboxSelectionWindow* selection = Open<UISandboxSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  Step(3);
  auto* panel = selection->gameObject().GetComponentInChildren<UILocationsPanel>(true);
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> expected;
  // The order is part of the check: all sandbox locations first, then the challenges, each group
  // as the catalogue returns it.
  for (LocationType type : {LocationType::Sandbox, LocationType::Challenge})
    for (LocationEntity* location : _catalogue.GetAllLocationsDataByType(type))
      if (location->State() != LocationState::Hidden) expected.push_back(location->ID());
  std::vector<std::string> listed;
  for (const auto& button : panel->LocationButtons()) listed.push_back(button->SceneID());
  EXPECT_EQ(listed, expected);
  // Stops here on an empty list, since front() below needs at least one button.
  ASSERT_FALSE(listed.empty());
  // Nothing has been clicked yet, so the first button's selection, its highlight and the previewed
  // name all come from opening the window.
  EXPECT_EQ(panel->SelectedButton(), panel->LocationButtons().front().Get());
  EXPECT_TRUE(panel->LocationButtons().front()->IsHighlighted());
  LocationEntity* first = panel->LocationButtons().front()->Location();
  EXPECT_EQ(TextOf(selection, "LocationName"), items::UpperCase(first->SceneName));
}

// Goes through four states of the same location and expects exactly one of the three buttons for
// each. Unlocked and completed both give the play button, while locked and in development each
// have a button of their own.
TEST_F(MenuWindowsTest, SelectingALocationShowsPlayOrWhyNot) {
  struct Case {
    LocationState state;
    bool play, locked, developing;
  };
  for (const Case c : {Case{LocationState::Unlocked, true, false, false}, Case{LocationState::Completed, true, false, false},
                       Case{LocationState::Locked, false, true, false},
                       Case{LocationState::InDevelopment, false, false, true}}) {
    // Adds the state's number to failure messages, since every pass runs the same checks.
    SCOPED_TRACE(static_cast<int>(c.state));
    // Set before the window opens, so the list and the preview are built from this state.
    _catalogue.GetLocationData(kCity)->SetState(c.state);
    UISandboxSelectionWindow* selection = Open<UISandboxSelectionWindow>();
    ASSERT_NE(selection, nullptr);
    Step(3);
    auto* panel = selection->gameObject().GetComponentInChildren<UILocationsPanel>(true);
    UILocationButton* city = nullptr;
    // Found by its scene id, because its place in the list depends on the catalogue.
    for (const auto& button : panel->LocationButtons())
      if (button->SceneID() == kCity) city = button.Get();
    ASSERT_NE(city, nullptr);
    // The lock mark belongs to the list entry itself, so it is checked before the entry is
    // pressed.
    EXPECT_EQ(testing::FindChild(city->gameObject(), "Locked")->activeSelf(), c.state == LocationState::Locked);
    city->Press();
    Step(2);
    EXPECT_EQ(panel->SelectedButton(), city);
    // Pressing moves the highlight: the city's button has it and every other one, including the
    // button selected at opening, has not.
    for (const auto& button : panel->LocationButtons()) EXPECT_EQ(button->IsHighlighted(), button.Get() == city);
    EXPECT_EQ(Shown(selection, "PlayButton"), c.play);
    EXPECT_EQ(Shown(selection, "LockedButton"), c.locked);
    EXPECT_EQ(Shown(selection, "InDevelopmentButton"), c.developing);
    // Closed so that the next pass opens the selection after its own state has been set.
    _ui.CloseWindow<UISandboxSelectionWindow>();
    Step(2);
  }
}

TEST_F(MenuWindowsTest, PlayWithoutSavesClosesEveryWindowShowsTheLoadingWindowAndLoadsTheLocation) {
  // The menu is opened as well, so that play has more than its own window to close.
  Open<UIMainMenuWindow>();
  UISandboxSelectionWindow* selection = Open<UISandboxSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  Step(3);
  auto* preview = selection->gameObject().GetComponentInChildren<UILocationsPreviewPanel>(true);
  ASSERT_NE(preview, nullptr);
  preview->SetPreviewLocation(_catalogue.GetLocationData(kCity));
  // The handler is called directly because it returns a task to wait on, which a click on the
  // button would not give the test.
  engine::Task<void> play = preview->OnPlayButtonClicked();
  ASSERT_TRUE(Await(play));
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UILoadingWindow"});
  ASSERT_FALSE(_loads.empty());  // then the menu, for want of a scene
  EXPECT_EQ(_loads.front(), (std::pair<std::string, std::string>{kCity, ""}));
}

TEST_F(MenuWindowsTest, PlayWithSavesOffersThemInTheLoadWindowFirst) {
  // One save for the same location is enough to change what play does: it offers the saves instead
  // of loading at once.
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named(kCity, "Mine"), nullptr));
  UISandboxSelectionWindow* selection = Open<UISandboxSelectionWindow>();
  ASSERT_NE(selection, nullptr);
  auto* preview = selection->gameObject().GetComponentInChildren<UILocationsPreviewPanel>(true);
  preview->SetPreviewLocation(_catalogue.GetLocationData(kCity));
  engine::Task<void> play = preview->OnPlayButtonClicked();
  ASSERT_TRUE(Await(play));
  Step(3);
  const std::vector<std::string> open = OpenWindows();
  // Searches for the one window instead of comparing the whole list, so the test does not fix
  // which others stay open.
  EXPECT_NE(std::find(open.begin(), open.end(), "UILoadLocationWindow"), open.end());
  EXPECT_TRUE(_loads.empty());  // the player picks a save or starts afresh there
}

// ---------------------------------------------------------------------------------------------
// Workshop

class WorkshopWindowTest : public MenuWindowsTest {
 protected:
  // Returns null if the window did not open, since a function with a result cannot use ASSERT; the
  // callers check the pointer. The steps give the listing time to arrive.
  UIMapSavesPanel* OpenWorkshop() {
    UIWorkshopWindow* workshop = Open<UIWorkshopWindow>();
    EXPECT_NE(workshop, nullptr);
    Step(3);
    return workshop ? workshop->SavesPanel() : nullptr;
  }
  // Takes the first entry with this save name, or null if there is none, so tests that look up
  // entries publish each name once.
  UIMapSaveButton* Entry(UIMapSavesPanel& panel, const std::string& name) {
    for (const auto& entry : panel.MapSaveButtons())
      if (entry->MapSave()->SaveName() == name) return entry.Get();
    return nullptr;
  }
};

TEST_F(WorkshopWindowTest, AnEmptyListingShowsTheFailedAndNoDataMarks) {
  // Offline before the window opens, so even the first listing comes back empty.
  _connection.online = false;
  UIMapSavesPanel* panel = OpenWorkshop();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->MapSaveButtons().empty());
  UIWindow* window = Window<UIWorkshopWindow>();
  // The waiting mark must be gone as well: the listing has ended, only without maps.
  EXPECT_FALSE(Shown(window, "Waiting"));
  EXPECT_TRUE(Shown(window, "LoadingFailed"));
  EXPECT_TRUE(Shown(window, "NoData"));
  // The opening is counted even though nothing could be listed.
  EXPECT_EQ(_analytics.workshopOpened, 1);
}

TEST_F(WorkshopWindowTest, ListsTheMapsFirstSelectedAndOffersDownloadOrPlay) {
  Publish("CrateTower", kPlayground);
  Publish("Mine", kCity);
  // Gives one of the two published maps a local save with the same name and location. That map
  // therefore offers play, while the other one still has to be downloaded.
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named(kCity, "Mine"), nullptr));
  UIMapSavesPanel* panel = OpenWorkshop();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->MapSaveButtons().size(), 2u);
  // Checks whichever entry comes first, so the test does not depend on the order of the maps.
  EXPECT_TRUE(panel->MapSaveButtons().front()->IsHighlighted());
  EXPECT_TRUE(Shown(Entry(*panel, "CrateTower")->gameObject(), "DownloadButton"));
  EXPECT_TRUE(Shown(Entry(*panel, "Mine")->gameObject(), "PlayButton"));
}

TEST_F(WorkshopWindowTest, DownloadTurnsTheEntryToPlayWithTheWorkshopsLogLines) {
  Publish("CrateTower", kPlayground);
  UIMapSavesPanel* panel = OpenWorkshop();
  ASSERT_NE(panel, nullptr);
  UIMapSaveButton* entry = Entry(*panel, "CrateTower");
  ASSERT_NE(entry, nullptr);
  Click(entry->gameObject(), "DownloadButton");
  Step(3);
  // The same entry is used before and after the download: it changes in place, and the list is not
  // built again.
  EXPECT_TRUE(entry->DownloadedSave());
  EXPECT_TRUE(Shown(entry->gameObject(), "PlayButton"));
  EXPECT_FALSE(Shown(entry->gameObject(), "DownloadButton"));
  EXPECT_FALSE(Shown(entry->gameObject(), "LoadingButton"));
  EXPECT_EQ(_analytics.downloadsStarted, std::vector<std::string>{"CrateTower"});
  EXPECT_EQ(_analytics.downloadsFinished, std::vector<std::string>{"CrateTower"});
  // Carries the place of the last match into the next search, so the lines must appear in this
  // order and not merely somewhere in the log.
  int at = 0;
  for (const char* line : {"[WORKSHOP] Try download map save...", "[WORKSHOP] Try find required document...",
                           "[WORKSHOP] Required document was found!", "[WORKSHOP] Try find existed file duplicate...",
                           "[WORKSHOP] File duplicate not exist!", "[WORKSHOP] File reference exist: ",
                           "[WORKSHOP] Trying to start download bytes..", "[WORKSHOP] File loaded! Unpacking...",
                           "[WORKSHOP] Unpacked!", "[WORKSHOP] Downloaded zip deleted!"}) {
    at = testing::IndexOfLine(_log, line, at);
    EXPECT_GE(at, 0) << line;
  }
}

TEST_F(WorkshopWindowTest, DownloadWhileOfflineDoesNothing) {
  Publish("CrateTower", kPlayground);
  UIMapSavesPanel* panel = OpenWorkshop();
  UIMapSaveButton* entry = Entry(*panel, "CrateTower");
  ASSERT_NE(entry, nullptr);
  // The connection goes only after the map has been listed; going offline earlier would leave no
  // entry to click.
  _connection.online = false;
  _application->GetInternetConnection();  // recorded, no listener told: the list stays
  Click(entry->gameObject(), "DownloadButton");
  Step(3);
  EXPECT_TRUE(_analytics.downloadsStarted.empty());
  // This is the first line a download writes, so its absence shows that the click stopped before
  // any download step.
  EXPECT_EQ(testing::IndexOfLine(_log, "[WORKSHOP] Try download map save..."), -1);
  EXPECT_TRUE(Shown(entry->gameObject(), "DownloadButton"));
  EXPECT_FALSE(entry->DownloadedSave());
}

TEST_F(WorkshopWindowTest, AChangeOfConnectivityListsTheMapsAgain) {
  Publish("CrateTower", kPlayground);
  UIMapSavesPanel* panel = OpenWorkshop();
  ASSERT_EQ(panel->MapSaveButtons().size(), 1u);
  _connection.online = false;
  // Unlike the plain query in the test above, this call tells the listeners about the change, and
  // the panel answers with a fresh listing.
  _application->UpdateInternetConnection();
  Step(3);
  EXPECT_TRUE(panel->MapSaveButtons().empty());  // the fresh listing is empty offline
  EXPECT_TRUE(Shown(Window<UIWorkshopWindow>(), "LoadingFailed"));
  // The way back is checked too: the map returns and the failure mark is cleared without reopening
  // the window.
  _connection.online = true;
  _application->UpdateInternetConnection();
  Step(3);
  EXPECT_EQ(panel->MapSaveButtons().size(), 1u);
  EXPECT_FALSE(Shown(Window<UIWorkshopWindow>(), "LoadingFailed"));
}

TEST_F(WorkshopWindowTest, AMapWhoseFilesAreMissingIsRemovedWithTheNotice) {
  Publish("CrateTower", kPlayground);
  // Only the archive is removed and the map's listing stays, so the entry appears as usual and the
  // loss shows up when the download is tried.
  _storage.Remove(kMain, WorkshopService::ArchivePath("CrateTower"));
  UIMapSavesPanel* panel = OpenWorkshop();
  UIMapSaveButton* entry = Entry(*panel, "CrateTower");
  ASSERT_NE(entry, nullptr);
  Click(entry->gameObject(), "DownloadButton");
  Step(3);
  EXPECT_TRUE(panel->MapSaveButtons().empty());
  EXPECT_TRUE(Shown(Window<UIWorkshopWindow>(), "FileDamaged"));
  // The start event is not sent for missing files, so the files are checked before a download
  // counts as started.
  EXPECT_TRUE(_analytics.downloadsStarted.empty());
}

// The player's own save of the same name in another location is not what the download brought.
TEST_F(WorkshopWindowTest, PlayLoadsTheDownloadedSaveNotAnotherOfTheSameName) {
  // The downloaded map belongs to the city, while the player's own save made further down has the
  // same name in the playground.
  Publish("Shared", kCity);
  UIMapSavesPanel* panel = OpenWorkshop();
  UIMapSaveButton* entry = Entry(*panel, "Shared");
  ASSERT_NE(entry, nullptr);
  Click(entry->gameObject(), "DownloadButton");
  Step(3);
  // The entry must hold its downloaded save before the second one exists; from then on the name
  // alone no longer tells the two apart.
  ASSERT_TRUE(entry->DownloadedSave());
  // The player's own save of the same name, in a location the saves list first.
  ASSERT_TRUE(_service.CreateLocationSaveFile(Named(kPlayground, "Shared"), nullptr));
  Open<UIMainMenuWindow>();
  // Called directly for its task, so the test can wait until playing has gone through.
  engine::Task<void> play = panel->Play(entry);
  ASSERT_TRUE(Await(play));
  ASSERT_FALSE(_loads.empty());  // then the menu, for want of a scene
  // A search by name could have picked the playground's save; the city here shows that the entry's
  // own save was used.
  EXPECT_EQ(_loads.front(), (std::pair<std::string, std::string>{kCity, kCity}));
  // Every window but the loading one is closed, the workshop and the menu with the rest.
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UILoadingWindow"});
}

TEST_F(WorkshopWindowTest, PlayOfAMapOfAnUnknownLocationShowsTheNoticeAndLoadsNothing) {
  // The map names a location that the catalogue is not given, so it can be listed and downloaded
  // but not played.
  Publish("Elsewhere", "no-such-location");
  _locations.push_back("no-such-location");
  UIMapSavesPanel* panel = OpenWorkshop();
  UIMapSaveButton* entry = Entry(*panel, "Elsewhere");
  ASSERT_NE(entry, nullptr);
  Click(entry->gameObject(), "DownloadButton");
  Step(3);
  ASSERT_TRUE(entry->DownloadedSave());
  engine::Task<void> play = panel->Play(entry);
  ASSERT_TRUE(Await(play));
  EXPECT_TRUE(_loads.empty());
  // No save is left waiting, so a later location load cannot pick this one up.
  EXPECT_EQ(_locationsService->LoadFromSave, nullptr);
  EXPECT_TRUE(Shown(Window<UIWorkshopWindow>(), "FileDamaged"));
  // The workshop stays open with its notice, and no loading window is left over it.
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIWorkshopWindow"});
}

// ---------------------------------------------------------------------------------------------
// Community vote

TEST(VoteSharesTest, SharesBarsAndTexts) {
  // A share is the count divided by the sum, rounded to two decimals, and a bar is the share but
  // at least 0.45. For 1 and 3 the shares are 0.25 and 0.75, so the first bar is raised to 0.45
  // and the second stays at 0.75. Bars need not add up to one.
  struct Case {
    std::int32_t first, second;
    double firstShare, secondShare;
    float firstBar, secondBar;
    const char* firstText;
    const char* secondText;
  };
  // In the second case 1/8 is 0.125 and 7/8 is 0.875, which round to 0.12 and 0.88. With no votes
  // at all the shares are zero, so there is no division by a zero sum. The case of 29 guards the
  // text: 0.29 times 100 falls just below 29 in floating point, and cutting it off would show 28.
  for (const Case c : {Case{1, 3, 0.25, 0.75, 0.45f, 0.75f, "25%", "75%"},
                       Case{1, 7, 0.12, 0.88, 0.45f, 0.88f, "12%", "88%"},  // halves to even
                       Case{0, 0, 0.0, 0.0, 0.45f, 0.45f, "0%", "0%"},
                       Case{29, 71, 0.29, 0.71, 0.45f, 0.71f, "29%", "71%"},  // 0.29 shows 29, not 28
                       Case{-5, 5, 0.0, 1.0, 0.45f, 1.0f, "0%", "100%"},    // a negative counts as none
                       Case{-1, -1, 0.0, 0.0, 0.45f, 0.45f, "0%", "0%"},
                       Case{2147483647, 2147483647, 0.5, 0.5, 0.5f, 0.5f, "50%", "50%"}}) {  // no overflow
    // Names the pair of counts in failure messages.
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
    const VoteSharesOfTwo shares = VoteShares(c.first, c.second);
    EXPECT_DOUBLE_EQ(shares.first.share, c.firstShare);
    EXPECT_DOUBLE_EQ(shares.second.share, c.secondShare);
    EXPECT_FLOAT_EQ(shares.first.bar, c.firstBar);
    EXPECT_FLOAT_EQ(shares.second.bar, c.secondBar);
    EXPECT_EQ(shares.first.text, c.firstText);
    EXPECT_EQ(shares.second.text, c.secondText);
  }
  // The sum of two largest 32-bit counts does not fit into 32 signed bits, so it has to be added
  // in a wider type.
  EXPECT_EQ(VoteShares(2147483647, 2147483647).sum, 4294967294LL);
}

TEST_F(MenuWindowsTest, TheVoteShowsSharesAndAWatchedAdCountsOneVote) {
  Counter(UIVotingWindow::kCamaro, 1);
  Counter(UIVotingWindow::kAventador, 3);
  UIVotingWindow* vote = Open<UIVotingWindow>();
  ASSERT_NE(vote, nullptr);
  // The counters are read by a task after the window is created, so the texts are compared only
  // once that has finished.
  ASSERT_TRUE(Await(vote->Initialized()));
  Step(2);
  EXPECT_EQ(TextOf(vote, "CamaroPercent"), "25%");
  EXPECT_EQ(TextOf(vote, "AventadorPercent"), "75%");
  // One vote of four is a share of 0.25, below the smallest bar, so the slider stands at that
  // minimum while the text still says 25%.
  EXPECT_FLOAT_EQ(vote->gameObject().transform().Find("Panel/Camaro/Share")->gameObject().GetComponent<engine::Slider>()->value(),
                  kSmallestVoteBar);
  EXPECT_GE(testing::IndexOfLine(_log, "camaro 1 Aventodor 3 Summ 4"), 0);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIVotingWindow"});  // the loading window has gone
  // Looks below the Aventador panel, so the button found belongs to that choice.
  Click(vote->gameObject().transform().Find("Panel/Aventador")->gameObject(), "VoteButton");
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  _ads.Watch();
  Step(3);
  EXPECT_EQ(_analytics.votes, std::vector<std::string>{"Aventador"});
  EXPECT_EQ(_analytics.rewards, std::vector<std::string>{"Voted"});
  // The stored counter goes from 3 to 4, one vote for one watched ad.
  EXPECT_EQ(Cloud().Find(VotingService::kCollection, "Aventador"), (engine::CloudFields{{"Count", std::int64_t{4}}}));
  // The thanks take the place of the voting window, which is closed by then.
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIThanksForVotingWindow"});
}

TEST_F(MenuWindowsTest, AFailedAdCountsNoVote) {
  Counter(UIVotingWindow::kCamaro, 1);
  Counter(UIVotingWindow::kAventador, 3);
  UIVotingWindow* vote = Open<UIVotingWindow>();
  ASSERT_NE(vote, nullptr);
  ASSERT_TRUE(Await(vote->Initialized()));
  // Votes without a click, as this test is about what follows the ad.
  vote->Vote(UIVotingWindow::kCamaro);
  ASSERT_EQ(_ads.rewarded.size(), 1u);
  _ads.Fail();
  Step(3);
  EXPECT_TRUE(_analytics.votes.empty());
  // The counter keeps its 1, and no vote reached the analytics either.
  EXPECT_EQ(Cloud().Find(VotingService::kCollection, "Camaro"), (engine::CloudFields{{"Count", std::int64_t{1}}}));
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIFailedToLoadAdsWindow"});
}

TEST_F(MenuWindowsTest, AnUnreadableCounterShowsWhyAndStopsBeforeTheSecondRead) {
  Counter(UIVotingWindow::kAventador, 3);  // no Camaro counter
  // Opened without waiting for a result, because the failed read ends with a different window than
  // the one asked for.
  _ui.OpenWindow<UIVotingWindow>();
  Step(10);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UIVotingLoadFailedWindow"});
  EXPECT_EQ(TextOf(Window<UIVotingLoadFailedWindow>(), "Reason"), items::UpperCase("There is no vote counter for \"Camaro\""));
  // The Aventador counter exists but is read second, so no request may name it once the first read
  // has failed.
  for (const std::string& request : Cloud().Requests()) EXPECT_EQ(request.find("Aventador"), std::string::npos);
}

}  // namespace
}  // namespace bonebox::metawindows
