// A prop that knocks a ragdoll's muscle loose when it strikes it fast enough, and the plain
// target role an entity offers NPC target collectors.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Template.h"
#include "game/characters/Target.h"
#include "game/characters/UnpinPuppetWhenCollided.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Feeds hand-made contact events to a spawned striker and reads the pin loss off the character's
// balance behaviour, so each strike has an exact speed and no real impact has to be staged. SetUp
// has to finish first: it lets the character settle, creates the striker and hands it its
// parameters. A strike then enters at the striker's collision observer, and the tests compare the
// loss recorded per muscle. The last test needs none of this and takes a bare target through its
// life cycle.
constexpr int kChest = 8;
constexpr float kMinMagnitude = 4;
constexpr float kUnpin = 3000;
constexpr float kPush = 5;  // N·s along the striker's forward axis

// A bat-like prop: a box body that reports contacts on every layer to its unpinner.
constexpr const char* kStriker = R"({"name": "Striker", "components": [
  {"$type": "engine.Rigidbody", "mass": 2},
  {"$type": "engine.BoxCollider", "size": [0.1, 0.1, 0.8]},
  {"$type": "bonebox.CollisionObserver", "collidingLayerMask": -1, "_useCooldown": false},
  {"$type": "bonebox.UnpinPuppetWhenCollided"}]})";

class UnpinTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    _character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(_character);
    RunFor(0.5f);
    auto tpl = engine::Template::FromText(kStriker, "Striker", _store.Resolver());
    ASSERT_TRUE(tpl) << tpl.error();
    _template = std::move(tpl).value();
    engine::InstantiateOptions options;
    options.position = Vector3(0, 1.3f, -3);
    _striker = engine::Instantiate(*_template, options);
    ASSERT_TRUE(_striker);
    // The asset text is built from the constants above, so the limits the unpinner works with and
    // the values the tests expect cannot drift apart.
    const std::string text = "{\"$type\": \"bonebox.UnpinParameters\", \"_minMagnitude\": " + std::to_string(kMinMagnitude) +
                             ", \"_unpin\": " + std::to_string(kUnpin) + ", \"_force\": " + std::to_string(kPush) + "}";
    auto parameters = engine::LoadDataAsset(text, "Strike", _store.Resolver());
    ASSERT_TRUE(parameters) << parameters.error();
    // Ownership moves from the loaded result into the fixture through a downcast. An asset of
    // another type gives null here, which the next assertion reports.
    _parameters.reset(dynamic_cast<UnpinParameters*>(std::move(parameters).value().release()));
    ASSERT_TRUE(_parameters);
    // The reference is made from a raw pointer while the fixture stays the owner, so _parameters
    // has to live as long as strikes are made.
    _striker->GetComponent<UnpinPuppetWhenCollided>()->SetParameters(engine::AssetRef<UnpinParameters>(_parameters.get(), ""));
    _balance = _character->PuppetRig()->gameObject().GetComponent<engine::BehaviourPuppet>();
  }
  engine::Rigidbody* Muscle(int index) { return _character->PuppetRig()->GetMuscle(index)->body(); }
  // A contact begin of the striker with `body` at `speed`, as the physics reports it.
  void Strike(engine::Rigidbody* body, float speed) {
    engine::Collision c;
    c.rigidbody = body;
    c.collider = body->gameObject().GetComponentInChildren<engine::Collider>();
    c.gameObject = &body->gameObject();
    c.transform = &body->transform();
    c.thisCollider = _striker->GetComponent<engine::Collider>();
    // The vector lies along one axis, so its length is exactly the given speed and can be set
    // against kMinMagnitude directly.
    c.relativeVelocity = Vector3(0, 0, -speed);
    c.contacts.push_back(engine::ContactPoint{body->position(), Vector3(0, 0, -1), c.thisCollider, c.collider, 0});
    // The handler is called directly, so the loss can be read straight away, without a physics
    // step that could alter it.
    _striker->GetComponent<CollisionObserver>()->OnCollisionEnter(c);
  }

  RagdollCharacterController* _character = nullptr;
  std::unique_ptr<engine::Template> _template;
  engine::GameObject* _striker = nullptr;
  std::unique_ptr<UnpinParameters> _parameters;
  engine::BehaviourPuppet* _balance = nullptr;
};

struct StrikeCase {
  const char* name;
  float speed;
  bool unpins;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

class StrikeSpeeds : public UnpinTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeSpeeds, UnpinTheStruckMuscleOnlyAboveTheMinimum) {
  const StrikeCase& c = GetParam();
  Strike(Muscle(kChest), c.speed);
  // The resistance is read from the behaviour, so the expected value follows its setting: a
  // resistance of 6000 would make it 3000 / 6000 = 0.5.
  EXPECT_NEAR(_balance->PinLoss(kChest), c.unpins ? kUnpin / _balance->collisionResistance : 0.0f, 1e-4f);
  // The struck muscle's neighbours lose a share; the far ones nothing.
  EXPECT_EQ(_balance->PinLoss(3), 0.0f) << "a foot";
}

// The speeds are 3, 4 and 4.01, so the limit itself must not unpin. The names become test name
// suffixes and have to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Unpin, StrikeSpeeds,
                         ::testing::Values(StrikeCase{"Slower", kMinMagnitude - 1, false},
                                           StrikeCase{"ExactlyTheMinimum", kMinMagnitude, false},
                                           StrikeCase{"Faster", kMinMagnitude + 0.01f, true}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

TEST_F(UnpinTest, ABodyThatIsNoMuscleOrAMuscleCutOffIsLeftAlone) {
  engine::GameObject* crate = _engine.CreateGameObject("Crate");
  crate->transform().SetPosition(Vector3(3, 0.5f, 0));
  crate->AddComponent<engine::BoxCollider>();
  engine::Rigidbody* body = crate->AddComponent<engine::Rigidbody>();
  _engine.Step(0.02f);
  // Twenty is five times the minimum, so low speed cannot be the reason that nothing is unpinned.
  Strike(body, 20);
  for (int i = 0; i < _character->PuppetRig()->muscleCount(); ++i) EXPECT_EQ(_balance->PinLoss(i), 0.0f) << i;

  constexpr int kLeftHand = 11;
  _character->PuppetRig()->DisconnectMuscleRecursive(kLeftHand, engine::MuscleDisconnectMode::Sever);
  // Read after the cut, because only a change made by the strike matters here, whatever loss the
  // severing itself leaves.
  const float lossBefore = _balance->PinLoss(kLeftHand);
  Strike(Muscle(kLeftHand), 20);
  EXPECT_EQ(_balance->PinLoss(kLeftHand), lossBefore);
}

TEST(Target, DetectableFromInitUntilDisposeAndAgainAfterANewInit) {
  Target target;
  EXPECT_FALSE(target.Detectable());
  // A null owner is enough for this role: detectability depends on Init and Dispose alone.
  target.Init(nullptr);
  EXPECT_TRUE(target.Detectable());
  target.Dispose();
  EXPECT_FALSE(target.Detectable());
  target.Init(nullptr);
  EXPECT_TRUE(target.Detectable());
  EXPECT_EQ(target.Name(), "TARGET");
}

}  // namespace
}  // namespace bonebox
