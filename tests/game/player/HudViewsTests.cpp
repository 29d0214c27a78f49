// The player window's input panel shows the view of what the player controls, chosen again at
// every binding, and the character view shows the buttons of what the character can do now.
#include <gtest/gtest.h>

#include "tests/game/player/HudFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Opens the player window from the fixture, binds different things to the player and checks by
// object path what is active below the input panel. These names serve both as path parts and as
// the expected results, so ShownViews lists its findings in this order. Most tests bind first and
// open afterwards, then rebind with the window open to see the choice made again. Held weapons
// come from a stub combat part whose flags a test sets before binding. A path that does not exist
// is reported as a failure by the fixture's Find, so a misspelt name cannot pass as a hidden
// button.
constexpr const char* kViews[] = {"CharacterView", "VehicleView", "HelicopterView", "SkibidiView"};

class HudViewsTest : public testing::HudFixture {
 protected:
  // The views whose buttons show, by name.
  std::vector<std::string> ShownViews() const {
    // Looks at each view's Root child, not at the view object itself; an empty list means that no
    // view has its buttons up.
    std::vector<std::string> shown;
    for (const char* view : kViews)
      if (Shown(std::string("InputPanel/") + view + "/Root")) shown.push_back(view);
    return shown;
  }
  bool Button(const std::string& name) const { return Shown("InputPanel/CharacterView/Root/" + name); }
};

TEST_F(HudViewsTest, EachBindingShowsTheViewOfItsKindOnly) {
  AddView();
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  InteractableObject* car = Entity("Car", R"({"$type": "bonebox.player_test.TestVehicle"})", Vector3(3, 0.3f, 0));
  InteractableObject* creature = Entity("Creature", R"({"$type": "bonebox.player_test.TestCreature"})", Vector3(-3, 0.3f, 0));
  InteractableObject* prop = SpawnProp();
  _player->BindInteractable(character->Interactable());
  Open();
  struct Case {
    const char* name;
    IInteractable* entity;
    std::vector<std::string> views;
  };
  // The order of the rows matters, as each starts from the view the previous one left. The
  // character comes back after the prop so that unbinding has a visible view to take down;
  // straight after the prop, an empty result would prove nothing.
  const Case cases[] = {
      {"character", character->Interactable(), {"CharacterView"}},
      {"vehicle", car, {"VehicleView"}},
      {"creature", creature, {"SkibidiView"}},
      {"plain prop", prop, {}},
      {"character again", character->Interactable(), {"CharacterView"}},
      {"unbound", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _player->BindInteractable(c.entity);
    EXPECT_EQ(ShownViews(), c.views);
  }
}

TEST_F(HudViewsTest, AHelicopterGetsTheHelicopterViewThoughItIsAVehicleToo) {
  constexpr const char* kHelicopterRecord = "f03a1ecbe7b35b06afd9949b870b0a65";
  InteractableObject* helicopter =
      Await(_factory.CreateVehicle(kHelicopterRecord, Vector3(3, 0.05f, 0), engine::Quaternion(1, 0, 0, 0), "", nullptr));
  ASSERT_NE(helicopter, nullptr);
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  _player->BindInteractable(character->Interactable());
  Open();
  // The window is already open on the character, so this checks a switch from one view to another,
  // with the character's view going away.
  _player->BindInteractable(helicopter);
  EXPECT_EQ(ShownViews(), std::vector<std::string>{"HelicopterView"});
  // The shipped helicopter carries no gun: no shot buttons, no fire modes.
  EXPECT_FALSE(Shown("InputPanel/HelicopterView/Root/ShotButton"));
  EXPECT_FALSE(Shown("InputPanel/HelicopterView/ModesPanel"));
  // Shows that the view's Root is active, so the shot button above is hidden on its own account
  // and not because its parent is off.
  EXPECT_TRUE(Shown("InputPanel/HelicopterView/Root/UpButton"));
}

TEST_F(HudViewsTest, ClosingTheWindowHidesEveryViewAndStopsFollowingThePlayer) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  _player->BindInteractable(character->Interactable());
  Open();
  _window->Close();
  // Unbinding and binding again would bring the character's view up in an open window; after Close
  // it must change nothing.
  _player->BindInteractable(nullptr);
  _player->BindInteractable(character->Interactable());
  EXPECT_FALSE(Shown("InputPanel/CharacterView/Root"));
}

TEST_F(HudViewsTest, TheCharacterShowsTheButtonsOfWhatItHolds) {
  struct Case {
    const char* name;
    bool gun, melee;
    // Neither list is complete: a button named in neither is not checked for that case.
    std::vector<const char*> shown, hidden;
  };
  // A melee weapon alone replaces the punch with the hit button, while a gun held beside it wins:
  // the shot buttons show and both hit and punch are gone.
  const Case cases[] = {
      {"empty hands", false, false, {"PunchButton", "JumpButton", "CrouchButton", "KickButton", "RagdollButton"},
       {"HitButton", "ShotButton", "ShotAdditionalButton", "CombatButton", "AimRoot", "ThrowButton", "TitanGrabButton"}},
      {"a melee weapon", false, true, {"HitButton"}, {"PunchButton", "ShotButton"}},
      {"a gun and a melee weapon", true, true,
       {"ShotButton", "ShotAdditionalButton", "CombatButton", "AimRoot", "AimRoot/AimButton"},
       {"HitButton", "PunchButton", "AimRoot/RelaxButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeldWeapons* weapons = nullptr;
    RagdollCharacterController* character = ArmedCharacter(weapons);
    // The flags raise no event when they change, so they are set before the binding at which the
    // view reads them.
    weapons->gun = c.gun;
    weapons->melee = c.melee;
    _player->BindInteractable(character->Interactable());
    // Only the first round opens the window; the later ones reach the view through the rebinding
    // alone.
    if (!_window->IsOpen()) Open();
    for (const char* name : c.shown) EXPECT_TRUE(Button(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(Button(name)) << name;
  }
}

TEST_F(HudViewsTest, AimAndRelaxFollowTheCharactersAim) {
  testing::HeldWeapons* weapons = nullptr;
  RagdollCharacterController* character = ArmedCharacter(weapons);
  weapons->gun = true;
  _player->BindInteractable(character->Interactable());
  Open();
  // No rebinding and no engine step comes between this and the checks, so the buttons have to
  // change in answer to the Aimed event itself.
  weapons->Aim(true);
  EXPECT_FALSE(Button("AimRoot/AimButton"));
  EXPECT_TRUE(Button("AimRoot/RelaxButton"));
  weapons->Aim(false);
  EXPECT_TRUE(Button("AimRoot/AimButton"));
  EXPECT_FALSE(Button("AimRoot/RelaxButton"));
}

TEST_F(HudViewsTest, ATitanIsACharacterScaledAboveTwo) {
  struct Case {
    float scale;
    bool titan;
  };
  // The two scales sit on either side of the limit: exactly 2.0 still has the jump and ragdoll
  // buttons, 2.01 trades them for the titan's grab.
  for (const Case c : {Case{2.0f, false}, Case{2.01f, true}}) {
    SCOPED_TRACE(c.scale);
    RagdollCharacterController* character = Spawn(testing::kDummyRecord);
    ASSERT_NE(character->AnimatorRoot(), nullptr);
    // Scaled before the binding, since that is when the view picks its buttons.
    character->AnimatorRoot()->SetLocalScale(Vector3(c.scale));
    _player->BindInteractable(character->Interactable());
    if (!_window->IsOpen()) Open();
    EXPECT_EQ(Button("TitanGrabButton"), c.titan);
    EXPECT_EQ(Button("JumpButton"), !c.titan);
    EXPECT_EQ(Button("RagdollButton"), !c.titan);
  }
}

TEST_F(HudViewsTest, AMissionsParametersHideTheirControlsAfterTheViewShowedThem) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  _player->BindInteractable(character->Interactable());
  Open({PlayerWindowParameters::HideTimeController, PlayerWindowParameters::HideCameraModeChangeViewButton,
        PlayerWindowParameters::HideMindControllButton});
  // The character view is up, so what is missing below was hidden by the parameters and not by a
  // closed view.
  EXPECT_TRUE(Shown("InputPanel/CharacterView/Root"));
  EXPECT_FALSE(Shown("InputPanel/CameraViewSlot/ViewModeButton"));
  // Rebinding shows the view's buttons again, but not what the window hid.
  _player->BindInteractable(nullptr);
  _player->BindInteractable(character->Interactable());
  EXPECT_FALSE(Shown("InputPanel/CameraViewSlot/ViewModeButton"));
  // Reads the slot's own switch, because an inactive parent would make Shown false whether or not
  // the parameter had worked.
  EXPECT_FALSE(Find("InputPanel/CharacterView/Root/PlayerActions/MainActions/Entries/MindControlSlot")->activeSelf());
  EXPECT_FALSE(Find("InputPanel/CharacterView/Root/StopMindControlSlot")->activeSelf());
}

}  // namespace
}  // namespace bonebox
