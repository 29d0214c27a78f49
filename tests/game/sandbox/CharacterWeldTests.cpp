// A weld to a character lets the limb turn and relaxes the ragdoll.
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/CharacterPuppet.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"
#include "game/sandbox/connections/PhysicalConnection.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

// Joins a crate to a ragdoll character with the shipped weld parameters and checks both sides of
// the result. The character and the crate are made first, then each is described by a connect
// point naming its entity and rigidbody, and the connector makes the joint from the two. The joint
// must turn freely yet hold its position, and the puppet's pin weight must drop.
class CharacterWeldTest : public ::testing::Test, public testing::CharacterFixture {};

TEST_F(CharacterWeldTest, WeldingAPropToACharacterFreesTheTurnsAndRelaxesThePin) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord, {0, 0, 0});
  ASSERT_NE(character, nullptr);
  auto* body = character->GetComponentInParent<InteractableObject>();
  InteractableObject* crate =
      Await(_factory.CreateProp("f691dca3f69988ce1c0cc2d0cdbe0b72", {2, 0.5f, 0}, engine::Quaternion(1, 0, 0, 0), nullptr));
  ASSERT_TRUE(body && crate && crate->Rigidbody());
  engine::Rigidbody* limb = nullptr;
  // There is no break, so the last body that still exists is the one welded.
  for (const auto& candidate : body->Rigidbodies())
    if (candidate.Get()) limb = candidate.Get();
  ASSERT_NE(limb, nullptr);
  std::string error;
  auto* weld = _store.Load<PhysicalConnectionParameters>("StaticData/PhysicalConnections/Weld", &error);
  ASSERT_NE(weld, nullptr) << error;

  ConnectPoint first;
  first.InteractableObject = crate;
  first.Rigidbody = crate->Rigidbody();
  ConnectPoint second;
  second.InteractableObject = body;
  second.Rigidbody = limb;
  InteractableObjectPhysicalConnector::Connect(first, second, *weld);
  // The connection is looked up in the engine; exactly one proves that Connect() made it and made
  // no second one.
  auto connections = _engine.FindObjectsOfType<PhysicalConnection>();
  ASSERT_EQ(connections.size(), 1u);
  engine::ConfigurableJoint* joint = connections[0]->Joint();
  ASSERT_NE(joint, nullptr);
  // Indices 3 to 5 are the turning axes and must all be free, while index 0, a sliding axis, stays
  // locked.
  for (int axis = 3; axis < 6; ++axis) EXPECT_EQ(joint->motion(axis), engine::ConfigurableJointMotion::Free);
  EXPECT_EQ(joint->motion(0), engine::ConfigurableJointMotion::Locked);
  EXPECT_FLOAT_EQ(character->GetCharacterPuppet()->puppet()->puppet()->pinWeight(), 0.8f);
}

}  // namespace
}  // namespace bonebox
