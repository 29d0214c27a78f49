// The player's detector on a real character: how far it looks, what it offers (never the entity
// the player controls), what it keeps while switched off, and grabbing and throwing what it
// offers with the keys.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/entities/interactive/GrabContracts.h"
#include "tests/game/player/PlayerFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

constexpr const char* kCrateRecord = "f691dca3f69988ce1c0cc2d0cdbe0b72";

class PlayerDetectorTest : public testing::PlayerFixture {
 protected:
  InteractableObject* Crate(const Vector3& at) {
    return Await(_factory.CreateProp(kCrateRecord, at, engine::Quaternion(1, 0, 0, 0), nullptr));
  }
  // The player's own character, standing, looked down at, with the camera settled behind it.
  RagdollCharacterController* StandingPlayerCharacter() {
    AddView();
    RagdollCharacterController* character = Spawn(testing::kDummyRecord);
    if (!character) return nullptr;
    RunFor(1.0f);
    _player->BindInteractable(Entity(character));
    LookDown();
    RunFor(0.6f);
    return character;
  }
};

TEST_F(PlayerDetectorTest, TheRayReachesAsFarBeyondTheFollowedEntityAsTheEntityIsBig) {
  AddView();
  InteractableObject* small = Entity("Small", "", Vector3(0, 0, 20));
  InteractableObject* giant = Entity("Giant", "", Vector3(0, 0, 30));
  ASSERT_TRUE(small && giant);
  giant->Root()->SetLocalScale(Vector3(3));
  _camera->CameraRoot()->SetLocalPosition(Vector3(0.5f, 1, -3.5f));
  const struct {
    const char* what;
    IInteractable* bound;
    float length;
  } cases[] = {{"bound to nothing", nullptr, 5.5f}, {"an entity of scale 1", small, 5.5f}, {"an entity of scale 3", giant, 16.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    _player->BindInteractable(c.bound);
    _camera->CameraRoot()->SetLocalPosition(Vector3(0.5f, 1, -3.5f));
    EXPECT_NEAR(_detector->RayLength(), c.length, 1e-4f);
  }
}

// The collector catches the controlled character too (it stands inside the sphere), but only
// the crate is offered; switched off, the detector keeps offering it after it went away.
TEST_F(PlayerDetectorTest, TheNearestEntityOtherThanTheControlledOneIsOfferedAndKeptWhileOff) {
  RagdollCharacterController* character = StandingPlayerCharacter();
  ASSERT_TRUE(character);
  InteractableObject* crate = Crate(Vector3(0.3f, 0.5f, 1.2f));
  ASSERT_TRUE(crate);
  RunFor(0.5f);
  EXPECT_TRUE(_detector->IsActive()) << "a character controller switches the detector on";
  EXPECT_EQ(_detector->NearestObject(), crate);

  _detector->Deactivate();
  EXPECT_FALSE(_detector->IsActive());
  crate->Root()->SetPosition(Vector3(30, 0.5f, 30));
  RunFor(0.5f);
  EXPECT_EQ(_detector->NearestObject(), crate) << "an inactive detector keeps the last entity";

  _detector->Activate();
  RunFor(0.5f);
  EXPECT_EQ(_detector->NearestObject(), nullptr) << "only the controlled character is left near";
}

// G takes the crate the detector offers into the hands; F throws it ahead of the character.
TEST_F(PlayerDetectorTest, GrabTakesTheOfferedCrateAndThrowSendsItAway) {
  RagdollCharacterController* character = StandingPlayerCharacter();
  ASSERT_TRUE(character);
  InteractableObject* crate = Crate(Vector3(0.3f, 0.5f, 1.2f));
  ASSERT_TRUE(crate);
  IGrabbable* grabbable = crate->GetInteractive<IGrabbable>();
  RunFor(0.5f);
  ASSERT_EQ(_detector->NearestObject(), crate);

  Press("g");
  EXPECT_EQ(character->CurentGrabbable(), grabbable);
  RunFor(1.0f);

  Press("f");
  ASSERT_TRUE(RunUntil([&] { return !character->HasGrabbable(); }, 3.0f)) << "the throw lets go";
  RunFor(1.0f);
  const Vector3 away = crate->Root()->position() - character->Driver()->position();
  EXPECT_GT(glm::length(Vector3(away.x, 0, away.z)), 2.0f) << "the crate flew off";
}

}  // namespace
}  // namespace bonebox
