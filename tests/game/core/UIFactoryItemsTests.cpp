// The UI factory's list items, built from the shipped templates at their class names: each item
// comes out under its parent with its data set up, and is bound nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/sandbox/ui/UIActionButton.h"
#include "game/core/ui/items/UIEntityItemButton.h"
#include "game/core/ui/items/UIFileManagerFolderButton.h"
#include "game/saves/ui/UIMapSaveButton.h"
#include "game/core/ui/items/UIMissionButton.h"
#include "game/core/ui/items/UIModesButton.h"
#include "game/core/ui/items/UITaskButton.h"
#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/meta/menus/UILocationButton.h"
#include "tests/game/core/UIFactoryFixture.h"
#include "tests/game/core/UIItemTexts.h"

namespace bonebox {
namespace {

// A catalogue thing written in code.
class TestThing : public CharacterSkin {
 public:
  // Fills the inherited catalogue fields directly. The icon path comes from the name, so "Crate"
  // gets "Icons/Crate", which is what the tests expect to find on the avatar's sprite.
  TestThing(const std::string& name, EntityStatus status, std::vector<EntityPossibilities> possibilities = {}) {
    _name = name;
    _uiIcon = "Icons/" + name;
    _entityStatus = status;
    _entityPossibilities = std::move(possibilities);
  }
};

// An action that always reports itself allowed and counts its runs, so a test can tell one run
// from none or two.
class CountingAction : public IInteractiveAction {
 public:
  ActionState CurrentState() const override { return ActionState::Allowed; }
  std::string_view ActionName() const override { return "Open door"; }
  void DoAction() override { ++done; }
  void Init() override {}
  void Dispose() override {}
  int done = 0;
};

// Gives null when the item has no child of that name. Callers that go straight on to a component
// therefore rely on the shipped template having that child.
engine::GameObject* Child(engine::Component& item, const std::string& name) {
  engine::Transform* child = item.transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

// A missing child is recorded as a failure and not just read as hidden. Without that, a renamed
// child in a template would let every EXPECT_FALSE on it pass unnoticed.
bool Shown(engine::Component& item, const std::string& name) {
  engine::GameObject* child = Child(item, name);
  EXPECT_NE(child, nullptr) << name;
  return child && child->activeSelf();
}

class UIFactoryItemsTest : public testing::UIFactoryFixture {
 protected:
  // The base fixture's engine and container are already built when this body runs, so the
  // locations service is bound before a test creates its first item.
  UIFactoryItemsTest() {
    _locations = _engine.CreateGameObject("Locations")->AddComponent<LocationsService>();
    _container.Bind<LocationsService>().FromInstance(_locations);
  }

  std::vector<std::string> Texts(engine::Component& item) { return testing::TextsUnder(item.gameObject()); }
  // What the item's name label reads (catalogue tiles and skins also carry a SOON badge's text).
  static std::string NameOf(engine::Component& item) {
    // A missing label gives a marker text, so the comparison fails with a readable message instead
    // of following a null pointer.
    engine::GameObject* name = Child(item, "Name");
    return name ? name->GetComponent<engine::Text>()->text() : "<no Name>";
  }

  LocationsService* _locations = nullptr;
};

// One row of expectations: the status given to the record, and how the item made from it must
// look.
struct EntityLook {
  EntityStatus status;
  bool outlined;
  bool lockShown;
  bool developmentShown;
  float iconAlpha;
};

TEST_F(UIFactoryItemsTest, EntityItemShowsTheRecordByItsStatus) {
  // A locked record keeps its icon, outlined and dimmed to 0.6. One in development still has its
  // sprite set, since the sprite check runs for each row, but at alpha 0 the icon can't be seen.
  const EntityLook looks[] = {
      {EntityStatus::Unlocked, false, false, false, 1.0f},
      {EntityStatus::Locked, true, true, false, 0.6f},
      {EntityStatus::InDevelopment, false, false, true, 0.0f},
  };
  for (const EntityLook& look : looks) {
    SCOPED_TRACE(static_cast<int>(look.status));
    // The only possibility has the value 1 and sits at list position 0. Feature1 must show and
    // Feature0 must not, so the mark is picked by the value and not by the position.
    TestThing thing("Crate", look.status, {EntityPossibilities{1}});
    UIEntityItemButton* item = Made(_factory.CreateEntityItem(&thing, &_parent->transform()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetResourceEntity(), &thing);
    // The label is upper-cased from the record's name, "Crate" to "CRATE", while the icon path
    // keeps the original case.
    EXPECT_EQ(NameOf(*item), "CRATE");
    auto* avatar = Child(*item, "Avatar")->GetComponent<engine::Image>();
    EXPECT_EQ(avatar->sprite(), "Icons/Crate");
    EXPECT_EQ(avatar->outline(), look.outlined);
    EXPECT_FLOAT_EQ(avatar->color().a, look.iconAlpha);
    EXPECT_EQ(Shown(*item, "Lock"), look.lockShown);
    EXPECT_EQ(Shown(*item, "InDevelopment"), look.developmentShown);
    EXPECT_FALSE(Shown(*item, "Feature0"));
    EXPECT_TRUE(Shown(*item, "Feature1"));
  }
}

TEST_F(UIFactoryItemsTest, EntityItemRaisesItemClickedUntilDisposed) {
  TestThing thing("Barrel", EntityStatus::Unlocked);
  UIEntityItemButton* item = Made(_factory.CreateEntityItem(&thing, &_parent->transform()));
  ASSERT_NE(item, nullptr);
  int clicked = 0;
  // The comparison adds 1 only when the event carries this very item, so a click reported with
  // another sender leaves the count at 0 and fails.
  item->ItemClicked.Subscribe([&](UIEntityItemButton* which) { clicked += which == item; });
  item->button()->Press();
  EXPECT_EQ(clicked, 1);
  item->Dispose();
  // The component still exists after Dispose and its button can still be pressed. The count
  // staying at 1 shows that the item has let go of the click, and the null entity that it no
  // longer refers to the record.
  item->button()->Press();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(item->GetResourceEntity(), nullptr);
}

TEST_F(UIFactoryItemsTest, CreatingTheSameItemTwiceGivesTwoIndependentItems) {
  // The two records differ in name and status, so a second creation that reused or overwrote the
  // first item would show up in the labels below.
  TestThing crate("Crate", EntityStatus::Unlocked), barrel("Barrel", EntityStatus::Locked);
  UIEntityItemButton* first = Made(_factory.CreateEntityItem(&crate, &_parent->transform()));
  UIEntityItemButton* second = Made(_factory.CreateEntityItem(&barrel, &_parent->transform()));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(NameOf(*first), "CRATE");
  EXPECT_EQ(NameOf(*second), "BARREL");
  EXPECT_EQ(_parent->transform().children().size(), 2u);
}

TEST_F(UIFactoryItemsTest, LocationAndMissionButtonsShowTheirLocations) {
  LocationEntity playground;
  playground.SceneName = "Playground";
  UILocationButton* location = Made(CreateSandboxLocationButton(_factory, &playground, &_parent->transform()));
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->Location(), &playground);
  // The text list ignores whether an object is active, so the badge texts "LOCKED" and "IN
  // DEVELOPMENT" appear here although the next two checks require both badges to be hidden.
  EXPECT_EQ(Texts(*location), (std::vector<std::string>{"PLAYGROUND", "LOCKED", "IN DEVELOPMENT"}));
  EXPECT_FALSE(Shown(*location, "Locked"));
  EXPECT_FALSE(Shown(*location, "InDevelopment"));

  struct MissionLook {
    LocationState state;
    bool locked;
    bool completed;
  };
  // A completed mission also counts as not locked: it shows LockOpened together with Completed,
  // and only the Reward mark goes away. Locked and unlocked missions both still show the reward.
  for (const MissionLook look : {MissionLook{LocationState::Locked, true, false},
                                 MissionLook{LocationState::Unlocked, false, false},
                                 MissionLook{LocationState::Completed, false, true}}) {
    SCOPED_TRACE(static_cast<int>(look.state));
    MissionLocationEntity mission;
    mission.SceneName = "Bridge";
    mission.SetState(look.state);
    UIMissionButton* button = Made(_factory.CreateMissionLocationButton(&mission, &_parent->transform()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetMissionLocationEntity(), &mission);
    // The button has two name labels, and both must be filled. Setting only one of them would
    // leave a shorter list or a different text here.
    EXPECT_EQ(Texts(*button), (std::vector<std::string>{"BRIDGE", "BRIDGE"}));
    EXPECT_EQ(Shown(*button, "LockClosed"), look.locked);
    EXPECT_EQ(Shown(*button, "LockClosedHighlighted"), look.locked);
    EXPECT_EQ(Shown(*button, "LockOpened"), !look.locked);
    EXPECT_EQ(Shown(*button, "Completed"), look.completed);
    EXPECT_EQ(Shown(*button, "Reward"), !look.completed);
    EXPECT_FALSE(button->IsHighlighted());
  }
}

TEST_F(UIFactoryItemsTest, TaskButtonShowsStateNameAndProgress) {
  struct TaskLook {
    GameplayTaskState state;
    int current, max;
    const char* shown;
    float progress;
  };
  // Progress is the current value over the maximum, held to the range 0 to 1: 2 of 5 gives 0.4,
  // and 9 of 5 would be 1.8 but gives 1. With a maximum of 0 there is nothing to divide by, and
  // the bar stays at 0 even though the current value is 3.
  for (const TaskLook look : {TaskLook{GameplayTaskState::InProgress, 2, 5, "InProgress", 0.4f},
                              TaskLook{GameplayTaskState::Completed, 5, 5, "Completed", 1.0f},
                              TaskLook{GameplayTaskState::Rewarded, 9, 5, "Rewarded", 1.0f},
                              TaskLook{GameplayTaskState::InProgress, 3, 0, "InProgress", 0.0f}}) {
    SCOPED_TRACE(look.shown);
    GameplayTask task;
    task.TaskName = "Spawn props";
    task.GameplayTaskState = look.state;
    task.CurrentValue = look.current;
    task.MaxValue = look.max;
    UITaskButton* button = Made(_factory.CreateTaskButton(&task, &_parent->transform()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGameplayTask(), &task);
    EXPECT_EQ(Texts(*button), (std::vector<std::string>{"SPAWN PROPS", "SPAWN PROPS"}));
    // The state marks are children named after the states, so the expected name also picks the
    // child. One mark must be on and the other two off.
    for (const char* mark : {"InProgress", "Completed", "Rewarded"})
      EXPECT_EQ(Shown(*button, mark), std::string(mark) == look.shown) << mark;
    EXPECT_EQ(Shown(*button, "RewardedBack"), look.state == GameplayTaskState::Rewarded);
    // Over the goal the first bar stops at its end, and the second shows what the first holds.
    EXPECT_FLOAT_EQ(Child(*button, "Progress")->GetComponent<engine::Slider>()->value(), look.progress);
    EXPECT_FLOAT_EQ(Child(*button, "ProgressHighlighted")->GetComponent<engine::Slider>()->value(), look.progress);
  }
}

TEST_F(UIFactoryItemsTest, FolderButtonShowsTheLocationAndItsSavesCount) {
  LocationEntity playground;
  playground.SceneName = "Playground";
  struct Folder {
    int saves;
    const char* name;
  };
  // The count is added in brackets only when there are saves: 3 gives "Playground (3)", 0 gives
  // the bare name. The same zero test chooses between the open and the closed folder picture, and
  // the name keeps its case, unlike on the location button.
  for (const Folder folder : {Folder{3, "Playground (3)"}, Folder{0, "Playground"}}) {
    UIFileManagerFolderButton* button =
        Made(_factory.CreateFileManagerFolderButton(&playground, folder.saves, &_parent->transform()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLocationEntity(), &playground);
    EXPECT_EQ(Texts(*button), std::vector<std::string>{folder.name});
    EXPECT_EQ(Shown(*button, "FolderOpen"), folder.saves > 0);
    EXPECT_EQ(Shown(*button, "FolderClosed"), folder.saves == 0);
  }
}

TEST_F(UIFactoryItemsTest, ActionButtonNamesItsActionAndRunsItWhenClicked) {
  CountingAction action;
  // The button refers to the caller's action and makes no copy, as the address check below
  // requires, so the action must live as long as the button can be pressed.
  UIActionButton* button = Made(CreateActionButton(_factory, &action, &_parent->transform()));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->InteractiveAction(), &action);
  EXPECT_EQ(Texts(*button), std::vector<std::string>{"OPEN DOOR"});
  button->button()->Press();
  EXPECT_EQ(action.done, 1);
}

TEST_F(UIFactoryItemsTest, WardrobeAndModesButtonsShowTheirData) {
  TestThing skin("Zombie", EntityStatus::Locked);
  UIWardrobeCharacterSkinButton* wardrobe =
      Made(_factory.CreateWardroveCharacterSkinButton(&skin, &_parent->transform()));
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_EQ(wardrobe->SkinEntity(), &skin);
  EXPECT_EQ(NameOf(*wardrobe), "ZOMBIE");
  EXPECT_EQ(Child(*wardrobe, "Avatar")->GetComponent<engine::Image>()->sprite(), "Icons/Zombie");
  EXPECT_TRUE(Shown(*wardrobe, "Lock"));
  EXPECT_FALSE(Shown(*wardrobe, "InDevelopment"));

  // The view type selects which child picture is shown, here Rocket, with Bullets hidden.
  UIModesButton* modes = Made(_factory.CreateModesButton(UIShotButtonViewType::Rocket, &_parent->transform()));
  ASSERT_NE(modes, nullptr);
  EXPECT_TRUE(Shown(*modes, "Rocket"));
  EXPECT_FALSE(Shown(*modes, "Bullets"));
  // Highlighting colours whatever image() returns, so that has to be the picture on show. The
  // assertion stops the test here if it is another one, since the colour checks would then say
  // nothing about what the player sees.
  ASSERT_EQ(modes->image(), Child(*modes, "Rocket")->GetComponent<engine::Image>());
  modes->Highlight();
  EXPECT_EQ(modes->image()->color(), engine::Color(1.0f, 0.8f, 0.0f, 1.0f));
  // Taking the highlight off puts the tint back to opaque white.
  modes->Unhighlight();
  EXPECT_EQ(modes->image()->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(UIFactoryItemsTest, MapSaveButtonOffersDownloadOrPlay) {
  // The same map is offered in both states: not loaded shows only the download button, loaded
  // shows only the play button.
  for (const bool isLoaded : {false, true}) {
    SCOPED_TRACE(isLoaded);
    const WorkshopMapSavePreview map("Castle", false, {}, {});
    UIMapSaveButton* button = Made(CreateWorkbanchMapSaveButton(_factory, map, isLoaded, &_parent->transform()));
    ASSERT_NE(button, nullptr);
    // The button may hold no save, so this is checked before the save is read through it.
    ASSERT_TRUE(button->MapSave());
    EXPECT_EQ(button->MapSave()->SaveName(), "Castle");
    EXPECT_EQ(Child(*button, "SaveName")->GetComponent<engine::Text>()->text(), "Castle");
    EXPECT_EQ(Shown(*button, "DownloadButton"), !isLoaded);
    EXPECT_EQ(Shown(*button, "PlayButton"), isLoaded);
    std::string played;
    button->PlayButtonClicked.Subscribe([&](const WorkshopMapSavePreview& save) { played = save.SaveName(); });
    // The click event is invoked directly, which works even in the round where PlayButton is
    // hidden. The handler must therefore be attached whatever the loaded state, and must pass on
    // the save the button was made with.
    Child(*button, "PlayButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(played, "Castle");
  }
}

TEST_F(UIFactoryItemsTest, AMissingTemplateFaultsTheCreation) {
  // Nothing in this test creates the folder, so the store has no template to find. The test
  // depends on that path staying without one.
  engine::AssetStore empty{std::filesystem::temp_directory_path() / "bonebox-no-content"};
  AssetProviderService assets{empty};
  UIFactory factory{_container, assets, nullptr};
  TestThing thing("Crate", EntityStatus::Unlocked);
  engine::Task<UIEntityItemButton*> task = factory.CreateEntityItem(&thing, &_parent->transform());
  // Made can't be used here because it expects the creation to succeed; the task is stepped to its
  // end by hand instead.
  StepUntilDone(task);
  EXPECT_TRUE(task.IsFaulted());
  // A failed creation must not leave a half-built object in the list.
  EXPECT_TRUE(_parent->transform().children().empty());
}

}  // namespace
}  // namespace bonebox
