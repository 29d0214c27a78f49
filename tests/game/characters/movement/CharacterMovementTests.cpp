// The rigid-body walker on flat ground: directions, the eased walking velocity and its cap, the
// side-speed multiplier, jumping and crouching, slow motion and a paused world, the movement
// state, and the footsteps that follow it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialization/Template.h"
#include "game/characters/movement/CharacterMovement.h"
#include "game/characters/movement/CharacterMovementAudio.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Walks a rigid-body character over a flat box in a running engine and reads back its velocity,
// movement state, heading and footstep count. SetUp lays the ground and builds the walker from
// JSON text. Walker splices extra fields, components and children into that text, and the turning
// and footstep fixtures use this to replace the plain walker with their own. Orders such as Move
// and Crouch take effect on the walker at once, while the body's velocity follows in physics steps
// of 0.02 s.
constexpr float kSpeed = 2;
// This and kSpeed repeat _movementSmooth and _speed from the walker's JSON, and have to change
// together with them.
constexpr float kSmooth = 10;

class CharacterMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* ground = _engine.CreateGameObject("Ground");
    // A box one metre thick centred at -0.5 puts the walking surface at height 0.
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100, 1, 100));
    _walker = Walker(R"("_sideSpeedMultiplier": 0.5)");
    ASSERT_NE(_walker, nullptr);
    RunFor(0.2f);  // settled on the ground
  }
  // The walker with extra fields for its CharacterMovement, extra components and extra children.
  CharacterMovement* Walker(const std::string& extra, const std::string& components = "",
                            const std::string& children = "") {
    // Extra components and children go in front of the fixed entries, so a non-empty text has to
    // end with a comma; the comma before extra fields is added here. Ids 2, 3 and 6 are already
    // taken, so additions need other numbers.
    const std::string text = R"({"name": "Walker", "layer": 2, "components": [)" + components + R"(
      {"$type": "engine.Rigidbody", "$id": 2, "mass": 70, "constraints": 112},
      {"$type": "engine.CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
       "material": "Characters/OldKit/Physics/Walker"},
      {"$type": "bonebox.CharacterMovement", "$id": 6, "_rigidbody": {"$ref": 2}, "_orientation": {"$ref": 3},
       "_height": 1.8, "_groundCastSphereRadius": 0.25, "_slopeAngle": 40, "_speed": 2, "_crouchSpeed": 1,
       "_jumpForce": 350, "_movementSmooth": 10, "_rotationSmooth": 6)" + (extra.empty() ? "" : ", " + extra) + R"(}],
      "children": [)" + children + R"({"name": "Orientation", "$id": 3, "position": [0, 0.9, 0]}]})";
    auto tpl = engine::Template::FromText(text, "Walker.json", _store.Resolver());
    // A fatal assertion needs a function returning void, so failure is recorded here and null is
    // returned for the caller to assert on.
    EXPECT_TRUE(tpl.ok()) << (tpl.ok() ? "" : tpl.error());
    if (!tpl.ok()) return nullptr;
    // Every template is kept for the whole test, since a derived fixture builds a second walker.
    // Holding them by pointer keeps their addresses stable when the vector grows.
    _templates.push_back(std::move(tpl).value());
    engine::GameObject* object = engine::Instantiate(*_templates.back());
    return object ? object->GetComponent<CharacterMovement>() : nullptr;
  }
  void RunFor(float seconds) {
    // Rounding keeps a quotient that lands just under a whole number from losing a step: 0.46 s
    // has to give 23 steps, not 22.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) _engine.Step(0.02f);
  }
  Vector3 Velocity() const { return _walker->Rigidbody()->velocity(); }

  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  std::vector<std::unique_ptr<engine::Template>> _templates;
  CharacterMovement* _walker = nullptr;
};

TEST_F(CharacterMovementTest, DirectionsAreHorizontalAndUnit) {
  struct Case {
    Vector3 given, expected;
  };
  const Case cases[] = {
      {Vector3(0, 1, 0), Vector3(0)},           // straight up walks nowhere
      {Vector3(0, -3, 0), Vector3(0)},
      {Vector3(3, 4, 0), Vector3(1, 0, 0)},     // the vertical part is dropped, the rest made unit
      {Vector3(0, 0, 1e-6f), Vector3(0)},       // too short to have a direction
      {Vector3(1, 0, 1), glm::normalize(Vector3(1, 0, 1))},
  };
  for (const Case& c : cases) {
    _walker->Move(c.given, false);
    // The direction is readable right after the call, with no engine step between.
    EXPECT_NEAR(glm::length(_walker->MoveDirection() - c.expected), 0, 1e-5f)
        << c.given.x << ", " << c.given.y << ", " << c.given.z;
  }
  // The point is five metres up and two back; the height is dropped and the rest made unit, which
  // gives (0, 0, -1).
  _walker->MoveToPoint(_walker->transform().position() + Vector3(0, 5, -2));
  EXPECT_NEAR(glm::length(_walker->MoveDirection() - Vector3(0, 0, -1)), 0, 1e-5f);
  _walker->StopMoving();
  EXPECT_EQ(_walker->MoveDirection(), Vector3(0));
}

TEST_F(CharacterMovementTest, TheWalkEasesUpToTheSpeedAndNoFurther) {
  // Steering works only on the ground, so a walker that had not settled would fail the speed
  // checks for the wrong reason.
  ASSERT_TRUE(_walker->IsGrounded());
  _walker->Move(Vector3(0, 0, 1), false);
  RunFor(0.02f);
  // One step of easing at rate 10 over 0.02 s covers a fifth of the way.
  EXPECT_NEAR(Velocity().z, kSpeed * kSmooth * 0.02f, 0.05f);
  RunFor(1.5f);
  EXPECT_NEAR(Velocity().z, kSpeed, 0.05f);
  // The cap is checked on the length of the whole velocity, so easing may not overshoot and no
  // stray component may add to it.
  EXPECT_LE(glm::length(Velocity()), kSpeed + 1e-3f);
  EXPECT_EQ(_walker->CurentMovementState(), MovementState::Walking);
  _walker->StopMoving();
  RunFor(1.5f);
  EXPECT_LT(glm::length(Velocity()), 0.1f);
  EXPECT_EQ(_walker->CurentMovementState(), MovementState::Standing);
}

TEST_F(CharacterMovementTest, SidewaysIsSlowedByTheSideSpeedMultiplier) {
  _walker->Move(Vector3(1, 0, 0), false);  // the orientation's right
  RunFor(1.5f);
  // The multiplier of 0.5 given in SetUp turns the speed of 2 into 1.
  EXPECT_NEAR(Velocity().x, kSpeed * 0.5f, 0.05f);
}

TEST_F(CharacterMovementTest, CrouchingWalksAtTheCrouchSpeed) {
  bool raised = false;
  // Stores the event's argument rather than the mere fact that it fired, so an event carrying
  // false would fail too.
  _walker->CrouchStateChanged.Subscribe([&](bool crouch) { raised = crouch; });
  _walker->Crouch(true);
  EXPECT_TRUE(raised);
  _walker->Move(Vector3(0, 0, 1), false);
  RunFor(1.5f);
  EXPECT_NEAR(Velocity().z, 1.0f, 0.05f);
  EXPECT_EQ(_walker->CurentMovementState(), MovementState::Crouching);
}

TEST_F(CharacterMovementTest, AJumpWhileCrouchingOnlyStandsUpAndTheNextJumps) {
  int jumps = 0;
  _walker->Jumped.Subscribe([&] { ++jumps; });
  _walker->Crouch(true);
  // This call is used up by standing up: no event is raised, and the step below shows no upward
  // speed.
  _walker->Jump();
  EXPECT_FALSE(_walker->IsCrouching());
  EXPECT_EQ(jumps, 0);
  RunFor(0.02f);
  EXPECT_LT(Velocity().y, 0.1f);
  _walker->Jump();
  EXPECT_EQ(jumps, 1);
  RunFor(0.02f);
  EXPECT_GT(Velocity().y, 1.0f);
}

TEST_F(CharacterMovementTest, TwoJumpsWithinATenthOfASecondJumpOnce) {
  int jumps = 0;
  _walker->Jumped.Subscribe([&] { ++jumps; });
  _walker->Jump();
  // The pause begins with the jump itself, before any step has run.
  EXPECT_TRUE(_walker->SlopePaused());
  RunFor(0.04f);
  // Only 0.04 s after the first jump, so it is ignored and the count stays at 1.
  _walker->Jump();
  EXPECT_EQ(jumps, 1);
  // This makes 0.14 s since the jump, past the tenth of a second, so the pause is over while the
  // walker is still in the air.
  RunFor(0.1f);
  EXPECT_FALSE(_walker->SlopePaused());
  EXPECT_EQ(_walker->CurentMovementState(), MovementState::Jumping);
}

TEST_F(CharacterMovementTest, SlowMotionWritesTheVelocityDividedByTheTimeScale) {
  _walker->Move(Vector3(0, 0, 1), false);
  engine::Time::SetTimeScale(0.5f);
  RunFor(0.2f);
  const Vector3 computed = _walker->ComputedVelocity();
  EXPECT_GT(computed.z, 0.1f);
  // At a time scale of 0.5 the division doubles the value: a computed 0.6 is written as 1.2.
  EXPECT_NEAR(Velocity().z, computed.z * 2, 1e-3f);
}

TEST_F(CharacterMovementTest, APausedWorldGetsNoVelocityWritten) {
  _walker->Move(Vector3(0, 0, 1), false);
  // The walker has to be moving first, so that a velocity overwritten with zero would also be
  // noticed.
  RunFor(0.5f);
  const Vector3 before = Velocity();
  engine::Time::SetTimeScale(0);
  // Called directly, so the check does not depend on the engine running a fixed step while time
  // stands still.
  _walker->FixedUpdate();  // a step that would divide by a time scale of 0
  const Vector3 after = Velocity();
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
  EXPECT_EQ(after, before);
}

TEST_F(CharacterMovementTest, OffTheGroundItFallsAndLeavesTheBodyAlone) {
  // From five metres up, 0.3 s of falling covers about half a metre under ordinary gravity, so the
  // walker is still well clear of the ground when checked.
  _walker->Rigidbody()->SetPosition(Vector3(0, 5, 0));
  _walker->Move(Vector3(0, 0, 1), false);
  RunFor(0.3f);
  EXPECT_FALSE(_walker->IsGrounded());
  EXPECT_TRUE(_walker->InAir());
  EXPECT_EQ(_walker->CurentMovementState(), MovementState::Falling);
  EXPECT_NEAR(Velocity().z, 0, 1e-3f) << "no steering in the air";
}

class WalkerTurningTest : public CharacterMovementTest {
 protected:
  void SetUp() override {
    CharacterMovementTest::SetUp();
    // The plain walker is switched off before its replacement appears at the same spot, or the two
    // capsules would collide.
    _walker->gameObject().SetActive(false);
    // The added child carries id 4, which _animator refers to. This gives the walker a separate
    // body to turn, and the tests measure that child rather than the root.
    _walker = Walker(R"("_animator": {"$ref": 4})", "", R"({"name": "Animated", "$id": 4,
      "components": [{"$type": "engine.Animator"}]}, )");
    ASSERT_NE(_walker, nullptr);
    _body = &_walker->transform().Find("Animated")->gameObject();
    RunFor(0.2f);
  }
  // Turns toward the point once a frame for a second.
  void TurnToward(const Vector3& point) {
    for (int i = 0; i < 50; ++i) {
      _walker->RotateTo(point);
      _engine.Step(0.02f);
    }
  }
  // Degrees about the vertical axis: 0 faces +Z and 90 faces +X. Values run from -180 to 180.
  float Heading() const { return engine::math::SignedAngle(Vector3(0, 0, 1), _body->transform().forward(), Vector3(0, 1, 0)); }
  engine::GameObject* _body = nullptr;
};

TEST_F(WalkerTurningTest, StandingStillItDoesNotTurn) {
  TurnToward(Vector3(5, 0, 0));
  EXPECT_NEAR(Heading(), 0, 0.01f);
}

TEST_F(WalkerTurningTest, StrafingOrWalkingItTurnsTheBodyTowardThePoint) {
  // Strafing permits turning without any movement, unlike plain standing in the test above.
  _walker->Strafe(true);
  TurnToward(_walker->transform().position() + Vector3(5, 3, 0));  // the height of the point is ignored
  EXPECT_NEAR(Heading(), 90, 2);
  _walker->Strafe(false);
  _walker->Move(Vector3(0, 0, -1), false);
  // The point is fixed once, five metres ahead. At a speed of 2 the walker covers at most two
  // metres in the second, so it never passes the point and the wanted heading holds.
  TurnToward(_walker->transform().position() + Vector3(0, 0, -5));
  // Facing straight back may read as 180 or -180, so only the size of the angle is compared.
  EXPECT_NEAR(std::abs(Heading()), 180, 2);
}

class WalkerFootstepsTest : public CharacterMovementTest {
 protected:
  void SetUp() override {
    CharacterMovementTest::SetUp();
    _walker->gameObject().SetActive(false);
    // The audio component refers to the movement by id 6, although that component comes later in
    // the list. The period of 0.5 s is the value the tests below rely on.
    _walker = Walker("", R"({"$type": "engine.AudioSource", "$id": 5, "playOnAwake": false},
      {"$type": "bonebox.CharacterMovementAudio", "_characterMovement": {"$ref": 6}, "_walkingPeriod": 0.5,
       "_footSteps": {"$ref": 5}, "_footStepsClips": ["Sounds/Characters/Footstep1"]}, )");
    ASSERT_NE(_walker, nullptr);
    _steps = _walker->gameObject().GetComponent<CharacterMovementAudio>();
    _source = _walker->gameObject().GetComponent<engine::AudioSource>();
    RunFor(0.2f);
  }
  CharacterMovementAudio* _steps = nullptr;
  engine::AudioSource* _source = nullptr;
};

TEST_F(WalkerFootstepsTest, PeriodsFollowTheMovementState) {
  CharacterMovementAudio* steps = _steps;
  EXPECT_EQ(steps->PeriodFor(MovementState::Walking), 0.5f);
  // A period of 0 stands for no footsteps at all in that state.
  for (MovementState silent : {MovementState::Standing, MovementState::Falling, MovementState::Jumping})
    EXPECT_EQ(steps->PeriodFor(silent), 0) << static_cast<int>(silent);
}

TEST_F(WalkerFootstepsTest, SilentWhileStandingAndTheFirstStepOnePeriodIntoTheWalk) {
  RunFor(1.0f);
  EXPECT_EQ(_source->oneShotCount(), 0) << "standing";
  _walker->Move(Vector3(0, 0, 1), false);
  // Walking is reported once the body passes 0.1 m/s: within two steps.
  RunFor(0.46f);
  EXPECT_EQ(_source->oneShotCount(), 0);
  // Now 0.58 s since the order to walk. Up to 0.04 s of detection plus the 0.5 s period puts the
  // first step at 0.54 s at the latest, and a second is not due until about a second in.
  RunFor(0.12f);
  EXPECT_EQ(_source->oneShotCount(), 1);
}

}  // namespace
}  // namespace bonebox
