// The humanoid character entity, spawned by the entities factory as the player once the player's
// record names it: it stands balanced where it was put, facing the way it was turned; the part
// under a ray leads to the entity and its puppet, a hand pulls that part without moving the rig's
// roots, and let go the humanoid falls and gets up again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Json.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/Hand.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/engine/puppet/HumanoidFixture.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Path of the player's record under the content root, without the extension: the constructor adds
// ".json" to read it from the source tree and hands it bare to _content.Write.
constexpr const char* kPlayerRecord = "StaticData/Entities/Characters/Player";
constexpr const char* kHumanoidEntity = "Entities/Characters/HumanoidCharacter";
constexpr int kPelvis = 0;

// The game's content, copied, with the player's record naming the humanoid entity.
class HumanoidEntityTest : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  // The content is copied to a root of the test's own, so the changed record never touches the
  // source tree. The record has to be written after the copy, which would otherwise bring the
  // shipped one back over it, and before the catalogue loads. A constructor cannot use the ASSERT
  // macros, so a failed read is only reported and parsing goes on from an empty object.
  HumanoidEntityTest() {
    const std::filesystem::path source = std::filesystem::path(BONEBOX_SOURCE_DIR) / "content";
    std::filesystem::copy(source, _content.root(), std::filesystem::copy_options::recursive);
    auto text = engine::files::ReadText(source / (std::string(kPlayerRecord) + ".json"), 1 << 20);
    EXPECT_TRUE(text) << text.error();
    engine::Json record = engine::Json::parse(text ? *text : "{}");
    record["_interactableObjectReference"] = kHumanoidEntity;
    _content.Write(kPlayerRecord, record.dump());
    _catalogue.Load();
    puppet_test::MakeGround(_engine);
  }

  // Steps the engine until the factory's task is done, then keeps the puppet and its balance
  // behaviour for the helpers below. The result is read only from a task that succeeded. If the
  // creation fails or either component is missing it returns null, so a caller must assert on the
  // result before going further.
  InteractableObject* SpawnPlayer(const Vector3& at, float yaw) {
    auto created = _factory.CreatePlayer(at, engine::EulerToQuaternion(Vector3(0, yaw, 0)), SkinID::Player);
    EXPECT_TRUE(StepUntilDone(created));
    EXPECT_TRUE(created.IsCompletedSuccessfully()) << (created.IsFaulted() ? created.ErrorMessage() : "");
    InteractableObject* entity = created.IsCompletedSuccessfully() ? created.Result() : nullptr;
    if (entity) {
      _puppet = entity->gameObject().GetComponentInChildren<engine::PuppetMaster>();
      _balance = _puppet ? _puppet->FindBehaviour<engine::BehaviourPuppet>() : nullptr;
    }
    EXPECT_TRUE(_puppet && _balance);
    return _puppet && _balance ? entity : nullptr;
  }
  // Rounds to whole steps of 0.02 s, so 0.5 s is 25 steps and 1 s is 50. Plain truncation could
  // lose a step when the division lands just under a whole number.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) _engine.Step(0.02f);
  }
  // Body and Balanced follow the stored pointers unchecked, so both need a SpawnPlayer that
  // returned an entity.
  engine::Rigidbody* Body(int muscle) const { return _puppet->GetMuscle(muscle)->body(); }
  bool Balanced() const { return _balance->state() == engine::BehaviourPuppet::State::Puppet; }

  engine::PuppetMaster* _puppet = nullptr;
  engine::BehaviourPuppet* _balance = nullptr;
};

// One case of the standing test: where the player is put and its turn about the y axis.
struct SpawnPoint {
  Vector3 at;
  float yaw;
};

class StandsWherePut : public HumanoidEntityTest, public ::testing::WithParamInterface<SpawnPoint> {};

// Runs 250 steps of 0.02 s, which is five seconds, and checks each step, so a stumble that
// recovers before the end still fails. The assertions are fatal, so the first bad step is reported
// and not the hundreds after it.
TEST_P(StandsWherePut, StandsBalancedOnItsIdlePoseForFiveSeconds) {
  const SpawnPoint spawn = GetParam();
  InteractableObject* entity = SpawnPlayer(spawn.at, spawn.yaw);
  ASSERT_TRUE(entity);
  engine::Rigidbody* pelvis = Body(kPelvis);
  EXPECT_EQ(entity->Rigidbody(), pelvis) << "the pelvis muscle is the entity's main body";
  for (int step = 0; step < 250; ++step) {
    _engine.Step(0.02f);
    ASSERT_TRUE(Balanced()) << "at step " << step;
    const Vector3 p = pelvis->position();
    // The pelvis has to stay between 0.89 and 1.01 in height.
    ASSERT_NEAR(p.y, 0.95f, 0.06f) << "at step " << step;
    // The height is zeroed, so this is drift over the ground alone. It is measured from the spawn
    // point and not from the step before, which lets a slow creep add up until it fails.
    ASSERT_LT(glm::length(Vector3(p.x - spawn.at.x, 0, p.z - spawn.at.z)), 0.1f) << "at step " << step;
  }
  const Vector3 facing = pelvis->transform().forward();
  const Vector3 wanted = engine::EulerToQuaternion(Vector3(0, spawn.yaw, 0)) * Vector3(0, 0, 1);
  // For two unit vectors a dot product of 0.95 is an angle of about 18 degrees, which leaves room
  // for the sway of the idle pose.
  EXPECT_GT(glm::dot(facing, wanted), 0.95f) << "faces the way it was turned";
}

// The case at the origin would pass even if position and turn were ignored; the other two, off the
// origin and turned either way, would not.
INSTANTIATE_TEST_SUITE_P(SpawnPoints, StandsWherePut,
                         ::testing::Values(SpawnPoint{Vector3(0), 0}, SpawnPoint{Vector3(3, 0, -2), 90},
                                           SpawnPoint{Vector3(-4, 0, 5), -135}));

// Goes through one whole hold in order: settle, find a part by ray, grab and unpin, pull, release,
// then wait for the fall and the rise. Each stage starts from the state the one before left, so
// the order matters.
TEST_F(HumanoidEntityTest, AHandPullsThePartUnderARayAndLetGoItGetsUpAgain) {
  InteractableObject* entity = SpawnPlayer(Vector3(0), 0);
  ASSERT_TRUE(entity);
  // The animated skeleton rides on the character's locomotion capsule.
  engine::Transform* locomotion = entity->transform().Find("Character");
  engine::Transform* animated = entity->transform().Find("Character/Animated");
  engine::Transform* ragdoll = entity->transform().Find("Ragdoll");
  // The path to the animated skeleton runs through "Character", so finding it vouches for the
  // locomotion transform too.
  ASSERT_TRUE(animated && ragdoll);
  Run(0.5f);

  // In front of its chest, looking at it: what the engine demo's mouse hand does on a click.
  engine::RaycastHit hit;
  // The character stands at the origin facing along z, so a ray from z = 3 running back along z
  // meets its front at a height of 1.3.
  ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 1.3f, 3), Vector3(0, 0, -1), hit, 10));
  ASSERT_TRUE(hit.collider && hit.rigidbody);
  // The collider must lead to the entity through its parents and through the entity's first
  // colliders container, and the body it belongs to must be in the entity's own list.
  EXPECT_EQ(hit.collider->GetComponentInParent<InteractableObject>(), entity);
  EXPECT_TRUE(entity->CollidersContainers().front()->ContainsCollider(hit.collider));
  bool listed = false;
  for (const auto& body : entity->Rigidbodies()) listed = listed || body.Get() == hit.rigidbody;
  EXPECT_TRUE(listed) << "the part's body is one of the entity's";
  IGrabbable* grabbable = nullptr;
  ASSERT_TRUE(entity->TryGetInteractive<IGrabbable>(grabbable));

  // Taken by a part, a ragdoll goes limp and stays down while held, as the demo's hand makes it.
  auto* muscle = hit.collider->GetComponent<engine::MuscleCollisionBroadcaster>();
  ASSERT_TRUE(muscle) << "a part is a puppet muscle";
  ASSERT_EQ(muscle->puppet(), _puppet);
  Hand* hand = _engine.CreateGameObject("Mouse Hand")->AddComponent<Hand>();
  hand->Grab(grabbable);
  _balance->canGetUp = false;
  _balance->Unpin();
  engine::Rigidbody* part = hit.rigidbody;
  // A point 0.2 above the hit and 1.5 out in front of the chest, far enough that the part cannot
  // reach it without being pulled.
  const Vector3 target = hit.point + Vector3(0, 0.2f, 1.5f);
  for (int step = 0; step < 50; ++step) {
    // The speed is twelve times the remaining gap, set anew every step. Over 0.02 s that closes
    // 0.24 of the gap, so a free body would be all but there after 50 steps; the 0.3 allowed below
    // is for the weight of the rest of the body hanging on it.
    part->SetVelocity((target - part->worldCenterOfMass()) * 12.0f);
    _engine.Step(0.02f);
  }
  EXPECT_LT(glm::distance(part->worldCenterOfMass(), target), 0.3f) << "the part follows the hand";
  hand->Ungrab();
  _balance->canGetUp = true;
  EXPECT_EQ(animated->parent(), locomotion) << "a release leaves the rig's roots in place";
  EXPECT_EQ(ragdoll->parent(), &entity->transform());

  engine::Rigidbody* pelvis = Body(kPelvis);
  bool lay = false, stood = false;
  // Waits at most 750 steps, or 15 seconds, and stops as soon as it has stood up.
  for (int step = 0; step < 750 && !stood; ++step) {
    _engine.Step(0.02f);
    lay = lay || pelvis->position().y < 0.4f;
    // Standing counts only once it has lain, so a balanced state seen before the fall cannot end
    // the wait early.
    stood = lay && Balanced();
  }
  EXPECT_TRUE(lay) << "let go, it falls to the ground";
  EXPECT_TRUE(stood) << "and gets up again";
  // One more second shows that it keeps its feet: the pelvis must be back in the height band of
  // the standing test.
  Run(1);
  EXPECT_NEAR(pelvis->position().y, 0.95f, 0.06f);
  for (const engine::log::Entry& line : _log.Entries()) EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
}

}  // namespace
}  // namespace bonebox
