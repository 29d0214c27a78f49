// A body that loosens the ragdoll muscles it strikes: away from the contact, harder for a harder
// contact, and never the muscles of its own puppet.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/combat/enemy/UnpinPuppetByCollision.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Indices into the puppet's muscles, used both to fetch a body and to ask for its PinLoss.
constexpr int kChest = 8;
constexpr int kHead = 12;

// The striker is an object of its own, outside the character's puppet; the last test puts the
// component on one of the puppet's own bodies instead.
class UnpinByCollisionTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    _character = Spawn(testing::kDummyRecord);
    ASSERT_NE(_character, nullptr);
    // Lets the puppet settle first, so that velocity changes read later come from the strike.
    RunFor(0.5f);
    _balance = _character->PuppetRig()->gameObject().GetComponent<engine::BehaviourPuppet>();
    engine::GameObject* striker = _engine.CreateGameObject("Striker");
    _unpinner = striker->AddComponent<UnpinPuppetByCollision>();
  }
  engine::Rigidbody* Muscle(int index) { return _character->PuppetRig()->GetMuscle(index)->body(); }
  // A contact with the muscle whose normal points along +Z, of impulse `strength`.
  void Strike(UnpinPuppetByCollision& unpinner, int muscle, float strength) {
    // The collision is filled in by hand and passed straight to the handler, so no striking body
    // has to move and the strength is exact.
    engine::Rigidbody* body = Muscle(muscle);
    engine::Collision c;
    c.rigidbody = body;
    c.collider = body->gameObject().GetComponentInChildren<engine::Collider>();
    c.gameObject = &body->gameObject();
    c.transform = &body->transform();
    c.impulse = Vector3(0, 0, strength);
    c.contacts.push_back(engine::ContactPoint{body->position(), Vector3(0, 0, 1), nullptr, c.collider, 0});
    unpinner.OnCollisionEnter(c);
  }

  RagdollCharacterController* _character = nullptr;
  engine::BehaviourPuppet* _balance = nullptr;
  UnpinPuppetByCollision* _unpinner = nullptr;
};

TEST_F(UnpinByCollisionTest, AStruckMuscleIsLoosenedAndPushedAgainstTheNormalHarderForHarderHits) {
  const float before = Muscle(kChest)->velocity().z;
  Strike(*_unpinner, kChest, 20);
  // One physics step turns the push into a velocity that can be read.
  _engine.Step(0.02f);
  EXPECT_GT(_balance->PinLoss(kChest), 0);
  // Old minus new: a push towards -Z makes this positive.
  const float soft = before - Muscle(kChest)->velocity().z;
  EXPECT_GT(soft, 0) << "pushed opposite to the contact normal";
  RunFor(1.0f);
  // A fresh baseline after a second of rest, so the first strike does not count towards the
  // second.
  const float rest = Muscle(kHead)->velocity().z;
  Strike(*_unpinner, kHead, 200);
  _engine.Step(0.02f);
  EXPECT_GT(rest - Muscle(kHead)->velocity().z, soft);
}

TEST_F(UnpinByCollisionTest, AMuscleOfItsOwnPuppetIsLeftAlone) {
  auto* own = Muscle(kHead)->gameObject().AddComponent<UnpinPuppetByCollision>();
  // Ten times the impulse that loosened the chest in the other test, so a zero loss cannot be put
  // down to a weak hit.
  Strike(*own, kChest, 200);
  EXPECT_EQ(_balance->PinLoss(kChest), 0);
}

}  // namespace
}  // namespace bonebox
