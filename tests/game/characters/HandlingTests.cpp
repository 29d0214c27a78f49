// The character's hand on the real humanoid and the shipped crate: grabbing fills the inventory
// and parents the crate to the hand, letting go gives it back to physics and, once it is clear of
// the holder, its collisions with it; a throw pushes it toward the look point at the throw event,
// and a throw whose crate was let go first still runs its action and leaves the hand free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterHandling.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/UserControlThirdPerson.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/IInteractable.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

constexpr const char* kCrateRecord = "f691dca3f69988ce1c0cc2d0cdbe0b72";

// Fixture shared by the throw, grab and release tests. It holds plain pointers into objects that
// the scene keeps, and a journal that the event handlers append to, so a test can compare the
// order of events as well as their effects.
class HandlingTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // The fatal assertions run in order of need: the character first, then its components, then the
  // crate. A failure stops the setup before a null pointer is used and skips the test body.
  void SetUp() override {
    character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(character);
    engine::GameObject& root = character->gameObject();
    // The shipped character's own hand and inventory.
    inventory = root.GetComponent<CharacterInventory>();
    handling = root.GetComponent<CharacterHandling>();
    own = root.GetComponent<CollidersContainer>();
    ASSERT_TRUE(inventory && handling && own);
    // The order of this list matters, because TearDown unsubscribes by index: 0 is the inventory's
    // event, 1 is Grabbed and 2 is Ungrabbed. A new subscription needs its own line there.
    _tokens = {inventory->HandedObjectChanged.Subscribe([this] { journal.push_back("hand changed"); }),
               handling->Grabbed.Subscribe([this](GrabData) { journal.push_back("grabbed"); }),
               handling->Ungrabbed.Subscribe([this](GrabData) { journal.push_back("ungrabbed"); })};
    crate = Await(_factory.CreateProp(kCrateRecord, Vector3(1.5f, 0.3f, 0), engine::Quaternion(1, 0, 0, 0), nullptr));
    ASSERT_TRUE(crate);
    grabbable = crate->GetInteractive<IGrabbable>();
    ASSERT_TRUE(grabbable);
    RunFor(0.5f);
  }
  // Raises the clip's throw event by hand, so a test decides when the crate leaves the hand
  // instead of waiting for the animation. The event stores only a pointer to the text, so the
  // string has to live until TriggerEvent returns.
  void ThrowEvent() {
    const std::string text = CharacterAnimator::kThrowEvent;
    engine::AnimationEvent e;
    e.stringParameter = &text;
    e.weight = 1;
    character->GetCharacterAnimator()->TriggerEvent(e);
  }
  // The engine tears the character down after this fixture's journal is gone.
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp. The list is then still empty
    // if the components were missing, and returning here avoids using null pointers.
    if (_tokens.empty()) return;
    inventory->HandedObjectChanged.Unsubscribe(_tokens[0]);
    handling->Grabbed.Unsubscribe(_tokens[1]);
    handling->Ungrabbed.Unsubscribe(_tokens[2]);
  }
  engine::Rigidbody* CrateBody() const { return grabbable->GrabbableRigidbody(); }
  // Looks at one pair only, the first collider of the crate's first container against the holder's
  // first collider, and takes it as the sign for the rest. Each of these lists must have at least
  // one entry.
  bool CrateIgnoresHolder() const {
    const auto& mine = crate->CollidersContainers().front()->CollidersInContainer();
    const auto& theirs = own->CollidersInContainer();
    return engine::Physics::GetIgnoreCollision(*mine.front(), *theirs.front());
  }

  RagdollCharacterController* character = nullptr;
  CharacterInventory* inventory = nullptr;
  CharacterHandling* handling = nullptr;
  CollidersContainer* own = nullptr;
  InteractableObject* crate = nullptr;
  IGrabbable* grabbable = nullptr;
  std::vector<std::string> journal;
  std::vector<engine::SubscriptionToken> _tokens;
};

TEST_F(HandlingTest, GrabHoldsTheCrateInTheHandAndAnnouncesIt) {
  character->Grab(grabbable);  // the controller hands the request to its hand
  // The whole sequence is compared, so both the number of hand changes and their place before the
  // grab event are fixed. A listener to Grabbed can count on the inventory being up to date.
  EXPECT_EQ(journal, (std::vector<std::string>{"hand changed", "hand changed", "hand changed", "grabbed"}));
  EXPECT_EQ(handling->CurentGrabbable(), grabbable);
  EXPECT_EQ(inventory->GrabbableInHand(), grabbable);
  EXPECT_TRUE(grabbable->IsGrabbed());
  engine::Rigidbody* body = CrateBody();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->detectCollisions());
  EXPECT_EQ(body->transform().parent()->gameObject().name(), "RightHandMuscle");
  EXPECT_TRUE(CrateIgnoresHolder());
  RunFor(0.5f);
  EXPECT_EQ(handling->CurentGrabbable(), grabbable) << "held while standing";
}

TEST_F(HandlingTest, ReleaseGivesTheCrateBackAndRestoresCollisionsOnceClear) {
  // Read before the grab, so the later comparison shows that the crate's own value is back after
  // the release.
  const float depenetration = CrateBody()->maxDepenetrationVelocity();
  handling->Grab(grabbable);
  // Drops the entries of the grab, which leaves only those of the release for the next comparison
  // and for the count of 4 at the end.
  journal.clear();
  handling->Ungrab();
  EXPECT_EQ(journal, (std::vector<std::string>{"hand changed", "hand changed", "hand changed", "ungrabbed"}));
  EXPECT_EQ(inventory->GrabbableInHand(), nullptr);
  EXPECT_FALSE(handling->HasGrabbable());
  engine::Rigidbody* body = CrateBody();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->detectCollisions());
  EXPECT_EQ(body->transform().parent(), nullptr);
  EXPECT_EQ(body->maxDepenetrationVelocity(), depenetration);
  EXPECT_EQ(grabbable->VisualRoot()->parent(), &body->transform()) << "the visual part is back on its body";
  EXPECT_TRUE(CrateIgnoresHolder()) << "still inside the holder's hand";
  // The extra 0.2 s carries the run past the timeout, so the check does not fall on its very edge.
  RunFor(CharacterHandling::kIgnoreReleaseTimeout + 0.2f);
  EXPECT_FALSE(CrateIgnoresHolder()) << "collisions with the former holder come back";
  handling->Ungrab();
  EXPECT_EQ(journal.size(), 4u) << "letting go of nothing does nothing";
}

TEST_F(HandlingTest, ThrowPushesTheCrateTowardTheLookPointAtTheThrowEvent) {
  handling->Grab(grabbable);
  // The point lies 20 m along z while the crate is near the origin, so a push toward it shows
  // almost wholly in the z velocity checked below.
  character->CharacterControlls()->state.lookPos = Vector3(0, 1, 20);
  int after = 0;
  handling->Throw([&] { ++after; });
  EXPECT_TRUE(handling->ThrowPending());
  EXPECT_EQ(handling->CurentGrabbable(), grabbable) << "held until the clip's event";
  ThrowEvent();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(handling->HasGrabbable());
  EXPECT_FALSE(handling->ThrowPending());
  // One step of 0.02 s runs before the velocity is read, so the push has gone through the
  // simulation.
  _engine.Step(0.02f);
  EXPECT_GT(CrateBody()->velocity().z, 5.0f) << "toward the look point";
}

TEST_F(HandlingTest, AThrowWhoseCrateWasLetGoRunsItsActionAndLeavesTheHandFree) {
  handling->Grab(grabbable);
  int after = 0;
  handling->Throw([&] { ++after; });
  handling->Ungrab();  // a fall lets go before the clip's event
  // Taken after the release and before the event. No step runs in between, so gravity cannot
  // change it and exact equality is a fair test.
  const Vector3 velocity = CrateBody()->velocity();
  ThrowEvent();
  EXPECT_EQ(after, 1) << "the follow-up still runs";
  EXPECT_EQ(CrateBody()->velocity(), velocity) << "nothing is pushed";
  // A second full grab and throw shows that the first one left no pending state behind to block
  // it.
  handling->Grab(grabbable);
  int second = 0;
  handling->Throw([&] { ++second; });
  ThrowEvent();
  EXPECT_EQ(second, 1) << "the character can throw again";
}

TEST_F(HandlingTest, AThrowCutShortByAFallLeavesTheCharacterAbleToThrowAgain) {
  handling->Grab(grabbable);
  handling->Throw([] {});
  // Dropping the callbacks must also end the pending throw. The second Throw follows without
  // another Grab, and only its own action is counted.
  character->GetCharacterAnimator()->ClearPendingCallbacks();  // what losing balance does
  EXPECT_FALSE(handling->ThrowPending());
  int after = 0;
  handling->Throw([&] { ++after; });
  ThrowEvent();
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace bonebox
