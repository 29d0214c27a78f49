// The save window: a typed name becomes a save with its picture; a refused or failed save keeps
// the window open with the reason and counts as nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/InputField.h"
#include "game/saves/loader/LocationLoader.h"
#include "game/saves/ui/UISaveLocationWindow.h"
#include "tests/game/saves/SaveWindowsFixture.h"

namespace bonebox::savewindows {
namespace {

// The constructor makes the playground the current location, because the window refuses to save
// without one; the NoCurrentLocation case below takes it away again.
class SaveLocationWindowTest : public SaveWindowsFixture {
 protected:
  SaveLocationWindowTest() { _locations->SetCurrentLocation(Location(kPlayground)); }

  // Stands for a player who opens the window and types: the text is put straight into the
  // NameField, replacing what the window offered. EXPECT_NE does not leave the function, so the
  // explicit null return keeps the lines after it from using a window that did not open.
  UISaveLocationWindow* OpenTyped(const std::string& name) {
    UISaveLocationWindow* window = Open<UISaveLocationWindow>();
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    auto* field = testing::FindChild(window->gameObject(), "NameField")->GetComponent<engine::InputField>();
    field->SetText(name);
    return window;
  }
  std::string Typed(UISaveLocationWindow* window) {
    return testing::FindChild(window->gameObject(), "NameField")->GetComponent<engine::InputField>()->text();
  }
};

TEST_F(SaveLocationWindowTest, SavesUnderTheTypedNameWithItsPictureAndCountsIt) {
  UISaveLocationWindow* window = OpenTyped("Castle");
  Click(window, "SaveButton");

  ASSERT_EQ(_persistance.handed.size(), 1u);
  EXPECT_EQ(_persistance.handed[0].first.SaveName, "Castle");
  EXPECT_EQ(_persistance.handed[0].first.LocationResourceID, kPlayground);
  EXPECT_TRUE(_persistance.handed[0].second) << "a named save has its picture";
  const auto saves = _files.GetLocationSaveFiles(kPlayground);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].SaveName(), "Castle");
  EXPECT_TRUE(saves[0].PreviewPicture().has_value());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{});
  EXPECT_EQ(_tasks.increased, std::vector<TaskID>{TaskID::IRememberEverything});
  ASSERT_EQ(_analytics.saved.size(), 1u);
  EXPECT_EQ(_analytics.saved[0], std::make_pair(LocationSaveType::FromPauseMenu, std::string("Playground")));
}

TEST_F(SaveLocationWindowTest, SavingTwiceUnderOneNameKeepsTheLaterSave) {
  Click(OpenTyped("Castle"), "SaveButton");
  Click(OpenTyped("Castle"), "SaveButton");
  EXPECT_EQ(_files.GetLocationSaveFiles(kPlayground).size(), 1u);
  EXPECT_EQ(_persistance.handed.size(), 2u);
}

struct Refusal {
  const char* name;
  const char* typed;
  bool writeFails;
  bool noLocation;
  const char* notice;
};

class SaveRefusalTest : public SaveLocationWindowTest, public ::testing::WithParamInterface<Refusal> {};

// Nothing is written, the window stays open and says why, and no progress or event is counted.
TEST_P(SaveRefusalTest, KeepsTheWindowOpenAndCountsNothing) {
  const Refusal& refusal = GetParam();
  _persistance.refuse = refusal.writeFails;
  // Undoes what the fixture's constructor set, and must come before the window is opened and the
  // button clicked.
  if (refusal.noLocation) _locations->SetCurrentLocation(nullptr);
  UISaveLocationWindow* window = OpenTyped(refusal.typed);
  Click(window, "SaveButton");

  EXPECT_EQ(_files.GetLocationSaveFiles(kPlayground).size(), 0u);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"UISaveLocationWindow"});
  EXPECT_NE(TextOf(window, "Notice").find(refusal.notice), std::string::npos) << TextOf(window, "Notice");
  EXPECT_TRUE(_tasks.increased.empty());
  EXPECT_TRUE(_analytics.saved.empty());
}

// The last argument names each case after its `name` field. GoogleTest accepts only letters,
// digits and underscores there, so the typed text, such as "a/b", could not serve as the name. The
// two autosave rows differ in case to show that the reserved name is matched without regard to it.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SaveRefusalTest,
    ::testing::Values(Refusal{"WriteFails", "Castle", true, false, "could not be written"},
                      Refusal{"NameWithASlash", "a/b", false, false, "cannot be empty"},
                      Refusal{"NameWithABackslash", "a\\b", false, false, "cannot be empty"},
                      Refusal{"DotDot", "..", false, false, "cannot be empty"},
                      Refusal{"Empty", "", false, false, "cannot be empty"},
                      Refusal{"AutosaveName", "AUTOSAVE", false, false, "kept for the automatic save"},
                      Refusal{"AutosaveNameInOtherCase", "AutoSave", false, false, "kept for the automatic save"},
                      Refusal{"NoCurrentLocation", "Castle", false, true, "no current location"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLocationWindowTest, OffersTheNameOfTheSaveTheLocationWasEnteredFrom) {
  EXPECT_EQ(Typed(Open<UISaveLocationWindow>()), "MY SAVE") << "the template's text";
  _ui.CloseWindow<UISaveLocationWindow>();
  Step(2);

  // LoadFromSave has to be set before the window opens, since the offered name is read back right
  // after opening.
  auto named = std::make_shared<LocationSaveData>(Named(kPlayground, "Castle"));
  _locations->LoadFromSave = named;
  UISaveLocationWindow* window = Open<UISaveLocationWindow>();
  EXPECT_EQ(Typed(window), "Castle");
  Click(window, "SaveButton");
  ASSERT_EQ(_persistance.handed.size(), 1u);
  EXPECT_EQ(_persistance.handed[0].first.SaveName, "Castle") << "saving at once replaces that save";

  // Autosave() leaves SaveName empty and sets only the flag, so there is no name to offer and the
  // default appears instead.
  _locations->LoadFromSave = std::make_shared<LocationSaveData>(Autosave(kPlayground));
  EXPECT_EQ(Typed(Open<UISaveLocationWindow>()), UISaveLocationWindow::kDefaultSaveName);
}

// Before, a location entered from a save whose ad then failed offered that save's name, and
// saving wrote the unrestored location over the save.
TEST_F(SaveLocationWindowTest, NothingIsSavedWhileTheChosenSaveWaitsForItsRestore) {
  // `castle` is the handle of a first, empty save. The write below under the same name puts one
  // object into it, and the last check reads through this handle: a count of 1 means the
  // unrestored location did not replace it.
  const LocationSaveFile castle = Save(kPlayground, "Castle");
  LocationSaveData chosen = Named(kPlayground, "Castle");
  chosen.InteractableObjectsSaveDatas.resize(1);
  chosen.InteractableObjectsSaveDatas[0].ResourceID = "crate";
  ASSERT_TRUE(_files.CreateLocationSaveFile(chosen, nullptr));
  _locations->LoadFromSave = std::make_shared<LocationSaveData>(chosen);
  auto* loader = _engine.CreateGameObject("LocationLoader")->AddComponent<LocationLoader>();
  loader->Construct(nullptr, _locations, &_catalogue, &_persistance, _registry.get(), &_ads, &_analytics, &_ui);
  // Gives the loader frames to start and ask for its rewarded ad, which FakeAds holds until the
  // test answers.
  Step(2);
  ASSERT_EQ(_ads.rewarded.size(), 1u) << "the restore waits for its ad";
  // The failed ad leaves the restore undone while LoadFromSave still names the chosen save, which
  // is why "Castle" is offered below.
  _ads.Fail();
  Step(5);
  _ui.CloseAllWindows();
  Step(2);

  UISaveLocationWindow* window = Open<UISaveLocationWindow>();
  EXPECT_EQ(Typed(window), "Castle");
  Click(window, "SaveButton");
  // Unlike the WriteFails case, the request never reaches persistence: the window itself turns it
  // down.
  EXPECT_TRUE(_persistance.handed.empty());
  EXPECT_EQ(TextOf(window, "Notice"), "Not saved: the chosen save is not restored yet");
  EXPECT_EQ(castle.GetLocationSaveData()->InteractableObjectsSaveDatas.size(), 1u) << "the save keeps what it held";
}

}  // namespace
}  // namespace bonebox::savewindows
