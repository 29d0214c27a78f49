// Contact turned into blows: the struck side is the other collider's body, struck at the first
// contact with the applyer's force; a static collider or a body that cannot be struck is not.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/hits/HitCollisionApplyer.h"
#include "game/characters/hits/HitSender.h"

namespace bonebox::hits {
namespace {

using engine::Vector3;

// One row of the table: how the other object is built, and whether a blow is expected to arrive.
struct ContactCase {
  const char* name;
  bool body;
  bool hittable;
  bool struck;
};

class HitCollision : public ::testing::TestWithParam<ContactCase> {
 protected:
  engine::Engine _engine;
};

TEST_P(HitCollision, StrikesTheOtherBodyAtTheFirstContact) {
  const ContactCase& c = GetParam();
  auto* applyer = _engine.CreateGameObject("Fist")->AddComponent<HitCollisionApplyer>();
  applyer->SetHitForce(HitForce::Strong);
  engine::GameObject* other = _engine.CreateGameObject("Other");
  auto* collider = other->AddComponent<engine::BoxCollider>();
  // The body is what separates the static case from the others: that row has a sender but no body,
  // and still expects no blow.
  if (c.body) other->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  std::optional<HitData> got;
  // Without a sender nothing can fill the result, so that row checks that the applyer copes with a
  // body that has none.
  HitSender* sender = c.hittable ? other->AddComponent<HitSender>() : nullptr;
  engine::SubscriptionToken token{};
  if (sender) token = sender->Hitted.Subscribe([&](IHittable*, const HitData& d) { got = d; });
  engine::Collision collision;
  collision.collider = collider;
  // The two contacts differ in both point and normal, so taking the second would give (9, 9, 9)
  // and fail the checks below.
  collision.contacts = {{Vector3(1, 2, 3), Vector3(0, 0, -1)}, {Vector3(9), Vector3(1, 0, 0)}};
  // The collision is built by hand and passed in directly, so no simulation step is needed.
  applyer->OnCollision(collision);
  ASSERT_EQ(got.has_value(), c.struck);
  if (got) {
    EXPECT_EQ(got->HitForce, HitForce::Strong);
    EXPECT_EQ(got->HitPoint, Vector3(1, 2, 3));
    EXPECT_EQ(got->HitNormal, Vector3(0, 0, -1));
  }
  // The handler refers to a local variable, while the engine outlives this function, so the
  // subscription ends here.
  if (sender) sender->Hitted.Unsubscribe(token);
}

// Each row's name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Contacts, HitCollision,
                         ::testing::Values(ContactCase{"ABodyThatCanBeStruck", true, true, true},
                                           ContactCase{"AStaticCollider", false, true, false},
                                           ContactCase{"ABodyThatCannotBeStruck", true, false, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bonebox::hits
