// The crosshair follows what the player controls: its stand mode, its aim and, for a creature,
// its combat mode; anything else shows none.
#include <gtest/gtest.h>

#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/player/ui/UIPlayerCrosshairPanel.h"
#include "tests/game/player/PlayerFixture.h"

namespace bonebox {
namespace {

// Puts a real crosshair panel in front of a character whose combat part is a stub, and judges it
// by which kinds it reports as showing. The fixture's constructor makes one switched-off image for
// each kind listed here and gives the panel its views, then the player. A test arms a character,
// binds it to the player, shows the panel and changes stand mode or aim; whether the binding comes
// before or after Show is part of what is tested. ShowsOnly walks the same list, so a kind left
// out here gets no view and no check.
constexpr CrosshairType kKinds[] = {CrosshairType::Dot, CrosshairType::Round, CrosshairType::Cross};

// A gun's aim as the character's combat part reports it, with the aim event that comes with it.
class AimingCombat : public testing::FakeCombat, public IAimable {
 public:
  // Read afresh at every call, so a test can disarm the character midway by clearing `armed`; null
  // then means there is nothing to aim. The cast is needed because a const getter hands out a
  // mutable pointer to this same object.
  IAimable* CurentAimable() const override { return armed ? const_cast<AimingCombat*>(this) : nullptr; }
  const bonebox::AimableParameters& AimableParameters() const override { return parameters; }
  // Sets the flag before raising the event, so a listener reading it back sees the new value.
  // While `armed` is false the event carries a null aimable.
  void Aim(bool aim) override {
    aiming = aim;
    Aimed.Raise(this, CurentAimable(), aim);
  }
  bonebox::AimableParameters parameters;
  bool armed = true;
};

class CrosshairPanelTest : public testing::PlayerFixture {
 protected:
  CrosshairPanelTest() {
    _object = _engine.CreateGameObject("Crosshair");
    _object->SetActive(false);  // a window shows it once it is set up
    _panel = _object->AddComponent<UIPlayerCrosshairPanel>();
    std::vector<CrosshairView> views;
    for (CrosshairType type : kKinds) {
      CrosshairView view;
      engine::GameObject* image = _engine.CreateGameObject("Image", &_object->transform());
      image->SetActive(false);
      view._crosshair = image;
      view._crosshairType = type;
      views.push_back(view);
    }
    _panel->SetCrosshairViews(std::move(views));
    _panel->Construct(_player);
  }
  RagdollCharacterController* ArmedCharacter(CrosshairType crosshair, bool armed = true) {
    RagdollCharacterController* character = Spawn(testing::kDummyRecord);
    _combat = character->gameObject().AddComponent<AimingCombat>();
    _combat->parameters.CrosshairType = crosshair;
    _combat->armed = armed;
    // The part is swapped while the controller is off, so that its enabling runs with the new
    // combat part in place.
    character->SetEnabled(false);
    character->SetCharacterCombat(_combat);
    character->SetEnabled(true);
    return character;
  }
  // Fails when the wanted kind is hidden and also when a second one is lit. With Dot wanted and
  // both Dot and Cross showing, Dot and Round match, but Cross gives true against false and the
  // answer is false.
  bool ShowsOnly(CrosshairType type) const {
    for (CrosshairType other : kKinds)
      if (_panel->IsShowing(other) != (other == type)) return false;
    return true;
  }

  engine::GameObject* _object = nullptr;
  UIPlayerCrosshairPanel* _panel = nullptr;
  AimingCombat* _combat = nullptr;
};

TEST_F(CrosshairPanelTest, StandModeAndAimChooseTheCrosshair) {
  RagdollCharacterController* character = ArmedCharacter(CrosshairType::Cross);
  _player->BindInteractable(character->Interactable());
  _panel->Show();
  EXPECT_FALSE(_panel->IsShowingAny()) << "binding shows nothing by itself";

  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  EXPECT_TRUE(ShowsOnly(CrosshairType::Cross)) << "combat shows the held gun's crosshair";
  character->Aim(true);
  EXPECT_FALSE(_panel->IsShowingAny()) << "aiming hides it";
  character->Aim(false);
  EXPECT_TRUE(ShowsOnly(CrosshairType::Cross)) << "the stand mode's crosshair comes back";
  character->ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  EXPECT_TRUE(ShowsOnly(CrosshairType::Dot));
  // Raises no event, so the panel can notice only at the next setup. Dot is on screen from
  // Concentrated and must stay, although the parameters still name Cross.
  _combat->armed = false;
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  EXPECT_TRUE(ShowsOnly(CrosshairType::Dot)) << "combat with nothing aimable keeps what is shown";
  character->ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  EXPECT_FALSE(_panel->IsShowingAny());
}

TEST_F(CrosshairPanelTest, APropShowsNoneAndAHiddenPanelBindsOnlyWhenShown) {
  RagdollCharacterController* character = ArmedCharacter(CrosshairType::Round);
  _player->BindInteractable(character->Interactable());  // while hidden: nothing heard
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  _panel->Show();
  // The Combat setup came before Show, and Show does not make up for it: Round stays hidden until
  // a further setup arrives.
  EXPECT_FALSE(_panel->IsShowingAny());
  character->ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  EXPECT_TRUE(ShowsOnly(CrosshairType::Dot)) << "showing the panel bound the current character";

  _player->BindInteractable(SpawnProp());
  EXPECT_FALSE(_panel->IsShowingAny()) << "a prop leaves every crosshair hidden";
  character->ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  EXPECT_FALSE(_panel->IsShowingAny()) << "the character left behind is no longer heard";
}

TEST_F(CrosshairPanelTest, ACharacterRemovedWhileBoundLeavesThePanelSafe) {
  RagdollCharacterController* character = ArmedCharacter(CrosshairType::Cross);
  _player->BindInteractable(character->Interactable());
  _panel->Show();
  character->ApplyCharacterSetup(CharacterStandMode::Combat, CharacterMoveMode::Strafe);
  // Destroys the whole entity from its root while the player is still bound to it.
  _engine.Destroy(&character->Interactable()->Root()->gameObject());
  RunFor(0.1f);
  // Hiding and showing again makes the panel drop and renew its ties after the character has gone;
  // getting through both calls is as much the test as the check below.
  _panel->Hide();
  _panel->Show();
  EXPECT_FALSE(_panel->IsShowingAny());
}

}  // namespace
}  // namespace bonebox
