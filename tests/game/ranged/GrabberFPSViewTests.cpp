// The first-person arms' moves for what the shipped character holds: a held gun's shots play the
// fire move while a view is shown; after a second grab, or after the gun is put down, the first
// gun's shots no longer move the arms; a release empties the arms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "game/characters/CharacterHandling.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/fpp/CharacterGrabberFPSView.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Ids that Gun() gives to the factory to create the two props.
constexpr const char* kPistolRecord = "e5bc370924697b8e40a8b1ef55257057";
constexpr const char* kRifleRecord = "bf77800763e080741d9a8051f2b17ae2";

// Arms whose base layer holds the view states and whose overlay layer the moves.
void WriteArms(const assettest::ContentFolder& content) {
  content.Write("Arms/Still.json", R"({"$type": "engine.AnimationClip", "length": 1, "loop": true})");
  // At 0.4 s the move lasts twenty test frames, so it is still playing when Playing looks one
  // frame after a shot.
  content.Write("Arms/Move.json", R"({"$type": "engine.AnimationClip", "length": 0.4})");
  content.Write("Arms/Arms.json", R"({"$type": "engine.AnimatorController", "parameters": [],
    "layers": [
      {"name": "Base", "weight": 1, "defaultState": "EMPTY", "states": [
        {"name": "EMPTY", "clip": "Arms/Still"}, {"name": "UNHOLSTER", "clip": "Arms/Still"}]},
      {"name": "Moves", "weight": 1, "defaultState": "NONE", "states": [
        {"name": "NONE", "clip": "Arms/Still"}, {"name": "FIRE[NOT AIM]", "clip": "Arms/Move"},
        {"name": "HIT", "clip": "Arms/Move"}]}]})");
}

// Joins a real spawned character and two real guns to a bare set of arms. The tests act on the
// character and raise the guns' shots, then read the result from the arms' animator.
class GrabberFPSViewTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    // The files must exist before the store below loads the controller from that folder.
    WriteArms(_arms);
    _armsStore = std::make_unique<engine::AssetStore>(_arms.root);
    auto* controller = _armsStore->Load<engine::RuntimeAnimatorController>("Arms/Arms");
    ASSERT_NE(controller, nullptr);
    character = Spawn(testing::kDummyRecord, Vector3(0), false);
    ASSERT_TRUE(character);
    handling = character->gameObject().GetComponent<CharacterHandling>();
    ASSERT_NE(handling, nullptr);
    engine::GameObject* arms = _engine.CreateGameObject("Arms");
    animator = arms->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    view.AnimatorOverrideController = engine::AssetRef<engine::RuntimeAnimatorController>(controller, "Arms/Arms");
    view.ViewObject = _engine.CreateGameObject("GunView");
    // Starts hidden, so finding it active later proves that ApplyFPSView showed it.
    view.ViewObject->SetActive(false);
    fps = arms->AddComponent<CharacterGrabberFPSView>();
    fps->SetAnimator(animator);
    // Links the arms to the character's handling before any grab. When a test lets go it tells
    // only the character, and the arms must follow through this link.
    fps->Init(handling);
    pistol = Gun(kPistolRecord, Vector3(0.6f, 0.3f, 0));
    rifle = Gun(kRifleRecord, Vector3(-0.6f, 0.3f, 0));
    RunFor(0.5f);
  }
  // Gives null when the prop could not be created or cannot be grabbed, so each test asserts the
  // guns it uses before touching them.
  IGrabbable* Gun(const char* record, const Vector3& at) {
    InteractableObject* gun = Await(_factory.CreateProp(record, at, engine::Quaternion(1, 0, 0, 0), nullptr));
    return gun ? gun->GetInteractive<IGrabbable>() : nullptr;
  }
  // Goes from the grabbable side of a gun to its shootable side by way of the entity that owns
  // both. Null if the grabbable is not tied to an entity or the entity cannot shoot.
  static IShootable* ShootableOf(IGrabbable* grabbable) {
    auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(grabbable);
    return interactive ? interactive->Interactable()->GetInteractive<IShootable>() : nullptr;
  }
  // Raises the gun's shot as a trigger pull does, without waiting on its fire rate.
  static void Fire(IGrabbable* gun) {
    IShootable* shootable = ShootableOf(gun);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(shootable, nullptr);
    shootable->Shoted.Raise(ShotData());
  }
  // Steps one frame before looking, so that a state requested just now has become the current one.
  // Each call therefore also moves time on by 0.02 s.
  bool Playing(const char* state, int layer) {
    _engine.Step(0.02f);
    return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
  }
  // Puts the moves layer back to NONE, so a fire move seen afterwards can only come from a later
  // shot.
  void Settle() {
    animator->Play("NONE", 1, 0);
    _engine.Step(0.02f);
  }

  // Declared before the store, so it is destroyed after it.
  assettest::ContentFolder _arms;
  std::unique_ptr<engine::AssetStore> _armsStore;
  RagdollCharacterController* character = nullptr;
  CharacterHandling* handling = nullptr;
  engine::Animator* animator = nullptr;
  GrabberFPSView view;
  CharacterGrabberFPSView* fps = nullptr;
  IGrabbable* pistol = nullptr;
  IGrabbable* rifle = nullptr;
};

TEST_F(GrabberFPSViewTest, AHeldGunsShotsPlayTheFireMoveWhileAViewIsShown) {
  ASSERT_TRUE(pistol && rifle);
  character->Grab(pistol);
  ASSERT_EQ(handling->CurentGrabbable(), pistol);
  // The pistol is held but no view has been applied, so this shot must leave the arms alone; the
  // same shot after ApplyFPSView plays the move.
  Fire(pistol);
  EXPECT_FALSE(Playing("FIRE[NOT AIM]", 1)) << "no view shown yet";
  fps->ApplyFPSView(view);
  EXPECT_TRUE(view.ViewObject->activeSelf());
  EXPECT_TRUE(Playing("UNHOLSTER", 0));
  Fire(pistol);
  EXPECT_TRUE(Playing("FIRE[NOT AIM]", 1));
}

TEST_F(GrabberFPSViewTest, TheFirstGunNoLongerMovesTheArmsAfterASecondGrab) {
  ASSERT_TRUE(pistol && rifle);
  character->Grab(pistol);
  fps->ApplyFPSView(view);
  // Letting go hides the view, so it has to be applied again once the rifle is in hand.
  character->Ungrab();
  character->Grab(rifle);
  ASSERT_EQ(handling->CurentGrabbable(), rifle);
  fps->ApplyFPSView(view);
  Settle();
  // The arms show a view and could play the move, so silence here means that the pistol's
  // subscription is gone. The rifle's shot then proves the arms still respond.
  Fire(pistol);
  EXPECT_FALSE(Playing("FIRE[NOT AIM]", 1)) << "the pistol lies on the ground";
  Fire(rifle);
  EXPECT_TRUE(Playing("FIRE[NOT AIM]", 1));
  EXPECT_EQ(fps->CurentShootable(), ShootableOf(rifle));
}

TEST_F(GrabberFPSViewTest, LettingGoHidesTheViewAndEmptiesTheArms) {
  ASSERT_TRUE(pistol);
  character->Grab(pistol);
  fps->ApplyFPSView(view);
  ASSERT_TRUE(Playing("UNHOLSTER", 0));
  // Only the character is told to let go. Hiding the view, returning the base layer to EMPTY and
  // forgetting the shootable must all follow from that.
  character->Ungrab();
  EXPECT_FALSE(view.ViewObject->activeSelf());
  EXPECT_TRUE(Playing("EMPTY", 0));
  EXPECT_EQ(fps->CurentShootable(), nullptr);
  Settle();
  Fire(pistol);
  EXPECT_FALSE(Playing("FIRE[NOT AIM]", 1));
}

}  // namespace
}  // namespace bonebox
