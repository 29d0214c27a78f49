// The developers' knock-out tester: a body part it hits is knocked over and pushed back along the
// contact; anything that cannot be relaxed is left alone.
#include <gtest/gtest.h>

#if !defined(BONEBOX_RELEASE)  // developer components exist only in developer builds

#include "EntityTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/relax/RelaxSender.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/dev/TestCharacterKnockOuter.h"
#include "game/entities/interactive/CollisionRelays.h"

namespace bonebox::test {
namespace {

// Contacts are built by hand and passed straight to the tester's listener, so no test has to bring
// two bodies into collision.
class KnockOuter : public ::testing::Test {
 protected:
  KnockOuter() {
    ReadAssetFields(_push, R"({"_force": 4, "_forceMode": 3})");  // a velocity change of 4 m/s
    // The resolver ignores the address it is asked for and hands out the fixture's own _push,
    // whose values were read just above. _push is declared before the templates, so it is still
    // there when they are destroyed.
    _tester = ReadTemplate(R"({"name": "Tester", "components": [{"$type": "bonebox.CollisionListener", "$id": 2},
      {"$type": "bonebox.TestCharacterKnockOuter", "_collisionObserver": {"$ref": 2}, "_forceParameters": "Push"}]})",
                           [this](const std::string&, std::type_index, std::string&) -> engine::Asset* { return &_push; });
    // Gravity is off, so whatever velocity the part has after a step comes from the push.
    _part = ReadTemplate(R"({"name": "Part", "components": [{"$type": "engine.Rigidbody", "useGravity": false},
      {"$type": "engine.BoxCollider"}]})");
  }
  // A contact of the tester with `other`, whose normal points from the tester into the other.
  static engine::Collision ContactWith(engine::GameObject& other) {
    engine::Collision collision;
    collision.collider = other.GetComponent<engine::BoxCollider>();
    collision.rigidbody = other.GetComponent<engine::Rigidbody>();
    collision.gameObject = &other;
    collision.contacts.push_back({engine::Vector3(0), engine::Vector3(-1, 0, 0)});
    return collision;
  }

  engine::Engine engine;
  ForceParameters _push;
  std::unique_ptr<engine::Template> _tester;
  std::unique_ptr<engine::Template> _part;
};

TEST_F(KnockOuter, APartItHitsIsKnockedOverAndPushedAway) {
  engine::GameObject* tester = engine::Instantiate(*_tester);
  engine::GameObject* part = engine::Instantiate(*_part);
  // This component makes the part one that can be relaxed; the crate in the next test goes without
  // it.
  auto* sender = part->AddComponent<RelaxSender>();
  // Starts at a value other than the expected -1, so the check proves that the handler ran.
  float relaxed = 0;
  sender->Relaxed.Subscribe([&](IRelaxable*, RelaxInfo info) { relaxed = info.RelaxValue; });
  tester->GetComponent<CollisionListener>()->OnCollisionEnter(ContactWith(*part));
  EXPECT_EQ(relaxed, -1.0f);
  engine.Step(0.02f);
  // The normal is (-1, 0, 0) and the velocity ends at +4 in x, so the push runs against the
  // normal. As a velocity change it does not depend on the part's mass.
  EXPECT_NEAR(part->GetComponent<engine::Rigidbody>()->velocity().x, 4.0f, 1e-3f);
}

TEST_F(KnockOuter, APropThatCannotBeRelaxedIsLeftAloneAndADisabledTesterHearsNothing) {
  engine::GameObject* tester = engine::Instantiate(*_tester);
  engine::GameObject* crate = engine::Instantiate(*_part);
  tester->GetComponent<CollisionListener>()->OnCollisionEnter(ContactWith(*crate));
  engine.Step(0.02f);
  // An exact comparison works because neither gravity nor a push acts on the crate.
  EXPECT_EQ(crate->GetComponent<engine::Rigidbody>()->velocity(), engine::Vector3(0));

  engine::GameObject* part = engine::Instantiate(*_part);
  int relaxes = 0;
  part->AddComponent<RelaxSender>()->Relaxed.Subscribe([&](IRelaxable*, RelaxInfo) { ++relaxes; });
  // Only the tester is disabled. The listener still receives the contact, so a count of zero shows
  // that the tester no longer reacts to it.
  tester->GetComponent<TestCharacterKnockOuter>()->SetEnabled(false);
  tester->GetComponent<CollisionListener>()->OnCollisionEnter(ContactWith(*part));
  EXPECT_EQ(relaxes, 0);
}

}  // namespace
}  // namespace bonebox::test

#endif
