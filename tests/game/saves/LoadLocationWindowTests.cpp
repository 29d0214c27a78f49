// The load window: a location's saves as buttons (the automatic save on top and chosen first)
// beside the chosen save's preview; a damaged save or one of an unknown location is shown as
// such and cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ui/UILoadingWindow.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/SaveNames.h"
#include "game/saves/ui/UILoadLocationWindow.h"
#include "game/saves/ui/UILocationSaveDataButton.h"
#include "game/saves/ui/UISavePreviewPanel.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

namespace fs = std::filesystem;

// Opens the load window for one location and reads its buttons and preview. OpenFor comes first in
// a test, after the saves it needs are on disk, because the window lists them while it opens.
class LoadLocationWindowTest : public SaveWindowsFixture {
 protected:
  UILoadLocationWindow* OpenFor(const std::string& location) {
    UILoadLocationWindow* window = Open<UILoadLocationWindow>(location);
    EXPECT_NE(window, nullptr);
    if (window) {
      // The list is filled asynchronously; reading the buttons before Filling has finished could
      // find only some of them, or none.
      EXPECT_TRUE(Await(window->Filling()));
    }
    Step(2);
    return window;
  }
  // The names of the listed saves, top to bottom on screen.
  static std::vector<std::string> OnScreen(UILoadLocationWindow* window) {
    std::vector<std::pair<int, std::string>> listed;
    // The place on screen is the sibling index, which need not follow the order of DataButtons.
    // Pairs sort by their first part, so an AUTOSAVE at index 0 comes before an Alpha at index 1.
    for (UILocationSaveDataButton* button : window->DataButtons())
      listed.emplace_back(button->gameObject().transform().GetSiblingIndex(), button->LocationSave()->SaveName());
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> names;
    for (auto& entry : listed) names.push_back(entry.second);
    return names;
  }
  static UISavePreviewPanel* Preview(UILoadLocationWindow* window) {
    return testing::FindChild(window->gameObject(), "PreviewPanel")->GetComponent<UISavePreviewPanel>();
  }
  static engine::Image* PreviewImage(UILoadLocationWindow* window) {
    return testing::FindChild(window->gameObject(), "Preview")->GetComponent<engine::Image>();
  }
  UILocationSaveDataButton* ButtonOf(UILoadLocationWindow* window, const std::string& name) {
    for (UILocationSaveDataButton* button : window->DataButtons())
      if (button->LocationSave()->SaveName() == name) return button;
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller gets null and runs
    // on.
    ADD_FAILURE() << "no button for " << name;
    return nullptr;
  }
};

TEST_F(LoadLocationWindowTest, ALocationWithoutSavesShowsOnlyTheNoSavesObject) {
  UILoadLocationWindow* window = OpenFor(kPlayground);
  EXPECT_TRUE(window->DataButtons().empty());
  EXPECT_TRUE(Shown(window, "NoSaves"));
  EXPECT_FALSE(Shown(window, "PreviewPanel"));
}

TEST_F(LoadLocationWindowTest, TheAutomaticSaveIsOnTopChosenAndShowsTheLocationIcon) {
  // Beta is saved before Alpha, so the order expected below cannot come from the order of saving.
  Save(kPlayground, "Beta");
  Save(kPlayground, "Alpha");
  SaveAutosave(kPlayground);
  // A save of another location, which must not turn up in this list.
  Save(kCity, "Elsewhere");

  UILoadLocationWindow* window = OpenFor(kPlayground);
  EXPECT_EQ(OnScreen(window), (std::vector<std::string>{"AUTOSAVE", "Alpha", "Beta"}));
  ASSERT_NE(window->SelectedSaveButton(), nullptr);
  EXPECT_EQ(window->SelectedSaveButton()->LocationSave()->SaveName(), "AUTOSAVE");
  EXPECT_TRUE(window->SelectedSaveButton()->IsHighlighted());
  EXPECT_FALSE(Shown(window, "NoSaves"));
  EXPECT_TRUE(Shown(window, "PreviewPanel"));
  EXPECT_EQ(TextOf(window, "Description"), "AUTOSAVE");
  // The autosave has no picture of its own, so the preview falls back to the icon of the location.
  EXPECT_EQ(PreviewImage(window)->sprite(), Location(kPlayground)->Icon);
  EXPECT_TRUE(_log.Contains("TRY SAVE PREVIEW: AUTOSAVE"));
}

TEST_F(LoadLocationWindowTest, ClickingASaveChoosesItAndShowsItsPicture) {
  Save(kPlayground, "Alpha");
  Save(kPlayground, "Beta");
  UILoadLocationWindow* window = OpenFor(kPlayground);
  EXPECT_EQ(window->SelectedSaveButton(), ButtonOf(window, "Alpha")) << "the first of the listing";

  UILocationSaveDataButton* beta = ButtonOf(window, "Beta");
  // Raising the button's event stands in for a click and hands over the button itself, which tells
  // the window which save was chosen.
  beta->ButtonClicked.Raise(beta);
  EXPECT_EQ(window->SelectedSaveButton(), beta);
  EXPECT_TRUE(beta->IsHighlighted());
  EXPECT_FALSE(ButtonOf(window, "Alpha")->IsHighlighted());
  EXPECT_EQ(TextOf(window, "Description"), "Beta");
  EXPECT_TRUE(_log.Contains("FOUND SAVE PREVIEW: big_preview.png"));
  EXPECT_TRUE(PreviewImage(window)->sprite().empty()) << "the picture, not the icon";

  // The second click must not act as a toggle that clears the highlight or the preview.
  beta->ButtonClicked.Raise(beta);
  EXPECT_TRUE(beta->IsHighlighted()) << "clicking the chosen save again keeps it chosen";
  EXPECT_EQ(TextOf(window, "Description"), "Beta");
}

TEST_F(LoadLocationWindowTest, ASaveWhosePictureWasDeletedShowsTheLocationIcon) {
  const LocationSaveFile save = Save(kPlayground, "Alpha");
  // Removed before the window opens, so the save is listed without a picture and gets the same
  // fallback as an autosave.
  fs::remove(save.Directory() / saves::kPreviewFileName);
  UILoadLocationWindow* window = OpenFor(kPlayground);
  EXPECT_EQ(PreviewImage(window)->sprite(), Location(kPlayground)->Icon);
}

TEST_F(LoadLocationWindowTest, LoadingClosesEveryWindowAndEntersTheLocationWithTheSave) {
  Save(kPlayground, "Alpha");
  // The fixture loads no scenes: what the load was started with is seen as it fails.
  std::vector<std::string> loads;
  // Subscribed before the click, since the failure arrives while the load runs. Each failure adds
  // the location and the save it was to restore.
  _locations->LocationLoadFailed.Subscribe([&](LocationEntity* location, const std::string&) {
    loads.push_back(location->ID() + " with " + (_locations->LoadFromSave ? _locations->LoadFromSave->SaveName : "no save"));
    // Taken only at the first failure, so loads[1] is the front window at that moment, or empty
    // text if none is open. Failures after that append behind it.
    if (loads.size() == 1) loads.push_back(OpenWindows().empty() ? "" : OpenWindows().front());
  });
  UILoadLocationWindow* window = OpenFor(kPlayground);
  Click(window, "LoadButton");
  Step(10);

  // At least two and not exactly two, because a further failure would add another entry; only the
  // first two matter.
  ASSERT_GE(loads.size(), 2u);
  EXPECT_EQ(loads[0], std::string(kPlayground) + " with Alpha");
  EXPECT_EQ(loads[1], "UILoadingWindow") << "every other window is closed";
}

// Before, a location once saved could only be entered with one of its saves: Play always led
// here and the list had no way in with nothing restored, even after a save had been chosen.
TEST_F(LoadLocationWindowTest, NewGameEntersTheLocationWithNothingRestored) {
  Save(kPlayground, "Alpha");
  SaveAutosave(kPlayground);
  // A leftover choice that New Game has to clear; if it stayed, the entry recorded below would end
  // in "with a save".
  _locations->LoadFromSave = std::make_shared<LocationSaveData>();  // a save chosen on an earlier visit
  std::vector<std::string> loads;
  _locations->LocationLoadFailed.Subscribe([&](LocationEntity* location, const std::string&) {
    loads.push_back(location->ID() + " with " + (_locations->LoadFromSave ? "a save" : "no save"));
    if (loads.size() == 1) loads.push_back(OpenWindows().empty() ? "" : OpenWindows().front());
  });
  UILoadLocationWindow* window = OpenFor(kPlayground);
  EXPECT_TRUE(Shown(window, "NewGameButton"));
  Click(window, "NewGameButton");
  Step(10);

  ASSERT_GE(loads.size(), 2u);
  EXPECT_EQ(loads[0], std::string(kPlayground) + " with no save");
  EXPECT_EQ(loads[1], "UILoadingWindow") << "every other window is closed";
}

// Before, a damaged save took the window down with a parse error, and a save of an unknown
// location left the player on the loading screen.
struct BadSave {
  // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // The whole content of the save file, written as it stands.
  const char* text;
  const char* notice;
  // A part of the expected log line, looked up with Contains, so the rest of the message may
  // change.
  const char* logged;
};

// Takes the window helpers from one base and GetParam from the other, so the plain tests above are
// not repeated for each bad save.
class BadSaveTest : public LoadLocationWindowTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSaveTest, IsShownWithANoticeAndCannotBeLoaded) {
  const LocationSaveFile save = Save(kPlayground, "Broken", false);
  // The save is created properly and then overwritten, so its folder and file name are valid and
  // only the content is at fault.
  WriteText(save.SaveFile(), GetParam().text);
  UILoadLocationWindow* window = OpenFor(kPlayground);

  // The name has to come from the file here, since the first case holds no JSON to read one from.
  EXPECT_EQ(TextOf(window, "Description"), "Broken");
  EXPECT_TRUE(Shown(window, "Notice"));
  EXPECT_EQ(TextOf(window, "Notice"), GetParam().notice);
  EXPECT_FALSE(Shown(window, "LoadButton"));
  EXPECT_TRUE(_log.Contains(GetParam().logged));
  // Calls the handler directly, past the hidden button: the panel must refuse by itself, without
  // closing the window or setting LoadFromSave.
  EXPECT_FALSE(Preview(window)->LoadLocationButtonClicked(nullptr));
  Step(5);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UILoadLocationWindow"});
  EXPECT_EQ(_locations->LoadFromSave, nullptr);
  EXPECT_EQ(_locations->CurrentLocation(), nullptr);
}

// The first case cannot be parsed at all, while the second parses and fails only on its location
// ID, so each has its own notice and log text.
INSTANTIATE_TEST_SUITE_P(
    Saves, BadSaveTest,
    ::testing::Values(BadSave{"NotJson", "{ this is not", UISavePreviewPanel::kDamagedNotice, "is damaged"},
                      BadSave{"UnknownLocation", R"({"LocationResourceID": "no-such-place", "SaveName": "Broken"})",
                              UISavePreviewPanel::kUnknownLocationNotice, "which the game does not have"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLocationWindowTest, ClosingDestroysTheButtons) {
  Save(kPlayground, "Alpha");
  UILoadLocationWindow* window = OpenFor(kPlayground);
  // The handle gives null once its button is destroyed, where a plain pointer would dangle. It is
  // taken while the window is still open, because the button is reached through it.
  engine::Handle<UILocationSaveDataButton> button(window->DataButtons().front());
  _ui.CloseWindow<UILoadLocationWindow>();
  Step(2);
  EXPECT_EQ(button.Get(), nullptr);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bonebox::savewindows
