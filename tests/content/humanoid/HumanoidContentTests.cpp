// The generated humanoid content: every asset loads cleanly, the rig stands about 1.8 m tall with
// its ragdoll muscles in the fixed order and masses, every clip plays on it with its events, and
// the controller reaches the states the character code asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/serialization/Template.h"

namespace {

using namespace engine;

// Every animation event the animator raises, by string and weight.
class EventLog : public Component, public IAnimationEventReceiver {
 public:
  struct Entry {
    std::string text;
    float weight;
  };
  void OnAnimationEvent(const AnimationEvent& e) override { entries.push_back({e.text(), e.weight}); }
  // The comparison is strict: with the default of 0, an event raised at weight 0 is not counted,
  // and with 0.5 only events from a clip holding more than half of the blend are.
  int Count(const std::string& text, float minWeight = 0) const {
    int n = 0;
    for (const auto& e : entries) n += e.text == text && e.weight > minWeight;
    return n;
  }
  std::vector<Entry> entries;
};

class HumanoidContent : public ::testing::Test {
 protected:
  // Loads and instantiates the humanoid, then fills the fixture's pointers. It returns a value, so
  // it cannot use ASSERT macros; it reports with EXPECT and returns null, and callers wrap it in
  // ASSERT_TRUE. A missing child leaves its pointer null, which tests using that pointer assert
  // for themselves.
  GameObject* Spawn() {
    std::string error;
    auto* source = store.Load<Template>("Characters/Humanoid/Humanoid", &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    GameObject* root = Instantiate(*source);
    if (root) {
      animated = root->transform().Find("Animated") ? &root->transform().Find("Animated")->gameObject() : nullptr;
      ragdoll = root->transform().Find("Ragdoll") ? &root->transform().Find("Ragdoll")->gameObject() : nullptr;
    }
    if (animated) {
      animator = animated->GetComponent<Animator>();
      // The log sits on the same object as the animator and is added before any step, so events
      // from the very first frame are recorded.
      events = animated->AddComponent<EventLog>();
    }
    return root;
  }
  void Run(float seconds) {
    // Rounding matters because 0.02 has no exact float form: a quotient just under a whole number
    // would lose a step if truncated. Run(1.5f) makes 75 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) engine.Step(0.02f);
  }
  // Stricter than a check for errors: entries at Warning level or above fail too. It looks at the
  // log so far, so tests call it after their last step.
  void ExpectNoProblemsLogged() const {
    for (const auto& entry : log.Entries())
      EXPECT_LT(static_cast<int>(entry.level), static_cast<int>(log::Level::Warning)) << entry.text;
  }
  // The state info is asked about one name after another, on layer 0 only. A state outside this
  // list gives "?", so a new base state has to be added here before a test can expect it.
  std::string BaseState() const {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Grounded Directional", "Grounded Strafe", "Crouched", "Jump", "Airborne", "Land",
                             "FallOver", "StandUpFront", "StandUpBack", "Death", "Kick"})
      if (info.IsName(name)) return name;
    return "?";
  }

  // Comes before the engine and the store so that it outlives both and sees the messages of
  // loading as well as of playing.
  log::LogCapture log;
  Engine engine;
  AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
  GameObject* animated = nullptr;
  GameObject* ragdoll = nullptr;
  Animator* animator = nullptr;
  EventLog* events = nullptr;
};

TEST_F(HumanoidContent, EveryGeneratedAssetLoadsWithoutComplaint) {
  struct Folder {
    const char* path;
    size_t loaded;
  };
  const std::vector<Folder> folders = {
      {"Animations/Humanoid", store.LoadAll<AnimationClip>("Animations/Humanoid").size()},
      {"Animations/Controllers", store.LoadAll<RuntimeAnimatorController>("Animations/Controllers").size()},
      {"Characters/Humanoid/Materials", store.LoadAll<Material>("Characters/Humanoid/Materials").size()},
  };
  for (const auto& f : folders) {
    // The equality below would also hold for an empty or misspelt folder, as 0 == 0, so the folder
    // must first prove to hold something.
    EXPECT_GT(f.loaded, 0u) << f.path;
    // A file that fails to load, or is of another type than its folder calls for, leaves fewer
    // loaded assets than addresses.
    EXPECT_EQ(f.loaded, store.AddressesIn(f.path).size()) << f.path;
  }
  std::string error;
  EXPECT_TRUE(store.Load<Avatar>("Characters/Humanoid/HumanoidAvatar", &error)) << error;
  EXPECT_TRUE(store.Load<Template>("Characters/Humanoid/Humanoid", &error)) << error;
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, RigStandsAboutOnePointEightMetresWithEveryMappedBone) {
  ASSERT_TRUE(Spawn());
  ASSERT_TRUE(animator);
  for (HumanBodyBones bone : {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::Neck,
                              HumanBodyBones::Head, HumanBodyBones::LeftUpperArm, HumanBodyBones::RightLowerArm,
                              HumanBodyBones::LeftHand, HumanBodyBones::RightFoot, HumanBodyBones::LeftToes,
                              HumanBodyBones::RightLittleDistal, HumanBodyBones::UpperChest})
    EXPECT_TRUE(animator->GetBoneTransform(bone)) << HumanBoneName(bone);
  Transform* hair = animator->GetBoneTransform(HumanBodyBones::Head)->Find("HairMesh");
  ASSERT_TRUE(hair);
  // The position is the mesh's centre, so half its height is added to reach the top. A centre at
  // 1.7 with a height of 0.2 would give 1.8. The check accepts 1.75 to 1.85.
  const float top = hair->position().y + hair->lossyScale().y / 2;
  EXPECT_NEAR(top, 1.8f, 0.05f);
  const Transform* foot = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
  EXPECT_NEAR(foot->position().y, 0.08f, 0.01f) << "the ankle sits just above the sole";
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, RagdollMusclesComeInTheFixedOrderWithPersonLikeMasses) {
  ASSERT_TRUE(Spawn());
  ASSERT_TRUE(ragdoll);
  struct Muscle {
    const char* name;
    float mass;
  };
  // Order is part of the contract: muscles are compared by index, pelvis first, then both legs,
  // spine, chest, left arm, head and right arm. The masses add up to 74.3: 26 for the legs, 8.3
  // for the arms and 40 for pelvis, spine, chest and head, inside the 73 to 77 allowed below.
  const Muscle expected[] = {
      {"PelvisMuscle", 12.5f},       {"LeftThighMuscle", 8.2f},    {"LeftCalfMuscle", 3.7f},
      {"LeftFootMuscle", 1.1f},      {"RightThighMuscle", 8.2f},   {"RightCalfMuscle", 3.7f},
      {"RightFootMuscle", 1.1f},     {"SpineMuscle", 9.5f},        {"ChestMuscle", 12.5f},
      {"LeftUpperArmMuscle", 2.2f},  {"LeftForearmMuscle", 1.4f},  {"LeftHandMuscle", 0.55f},
      {"HeadMuscle", 5.5f},          {"RightUpperArmMuscle", 2.2f}, {"RightForearmMuscle", 1.4f},
      {"RightHandMuscle", 0.55f},
  };
  const auto& muscles = ragdoll->transform().children();
  // Must be an assertion: the loop indexes the expected table by muscle, and an extra child under
  // the ragdoll would read past its end.
  ASSERT_EQ(muscles.size(), std::size(expected));
  float total = 0;
  for (size_t i = 0; i < muscles.size(); ++i) {
    GameObject& m = muscles[i]->gameObject();
    EXPECT_EQ(m.name(), expected[i].name) << "muscle " << i;
    auto* body = m.GetComponent<Rigidbody>();
    ASSERT_TRUE(body) << m.name();
    EXPECT_FLOAT_EQ(body->mass(), expected[i].mass) << m.name();
    EXPECT_TRUE(m.GetComponent<Collider>()) << m.name();
    total += body->mass();
  }
  EXPECT_NEAR(total, 75.0f, 2.0f);
  // Each muscle rests on the bone it follows.
  const std::pair<int, HumanBodyBones> targets[] = {{0, HumanBodyBones::Hips}, {3, HumanBodyBones::LeftFoot},
                                                    {6, HumanBodyBones::RightFoot}, {12, HumanBodyBones::Head},
                                                    {15, HumanBodyBones::RightHand}};
  // The indices are rows of the table above, for example 12 for the head. No step has run since
  // the spawn, so this compares the authored poses before physics or animation can move either
  // side.
  for (const auto& [index, bone] : targets) {
    const Vector3 d = muscles[index]->position() - animator->GetBoneTransform(bone)->position();
    EXPECT_LT(glm::length(d), 1e-4f) << "muscle " << index;
  }
}

// ---------------------------------------------------------------- every clip

class HumanoidClip : public HumanoidContent, public ::testing::WithParamInterface<std::string> {};

TEST_P(HumanoidClip, PlaysForSecondsWithItsEventsAndAFiniteMovingPose) {
  ASSERT_TRUE(Spawn());
  std::string error;
  auto* clip = store.Load<AnimationClip>("Animations/Humanoid/" + GetParam(), &error);
  ASSERT_TRUE(clip) << error;
  // A controller with a single state plays the clip alone at full weight, with no transition or
  // blend to hide a fault in it. OnLoaded is called by hand because this controller is built in
  // code and not loaded from the store.
  auto controller = std::make_unique<AnimatorController>();
  AnimatorLayer layer;
  layer.name = "Base";
  AnimatorState state;
  state.name = GetParam();
  state.clip = AssetRef<AnimationClip>(clip, clip->address());
  layer.states.push_back(std::move(state));
  controller->mutableLayers().push_back(std::move(layer));
  controller->OnLoaded();
  animator->SetRuntimeAnimatorController(controller.get());

  std::vector<Quaternion> rest;
  // Taken before the first step, one rotation for each track in track order, so rest[k] belongs to
  // tracks()[k] in the loop below. Each track's bone must exist on the rig.
  for (const BoneTrack& t : clip->tracks()) rest.push_back(animator->FindBone(t.bone)->localRotation());
  float moved = 0;
  // 150 steps of 0.02 s play 3 s, so a shorter looping clip is also carried across its wrap.
  for (int i = 0; i < 150; ++i) {
    engine.Step(0.02f);
    for (size_t k = 0; k < clip->tracks().size(); ++k) {
      const Quaternion q = animator->FindBone(clip->tracks()[k].bone)->localRotation();
      ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x)) << clip->tracks()[k].bone;
      // The inverse of the rest rotation times the current one is the turn between them. The
      // largest such angle over all tracks and frames is kept, so one moving bone is enough.
      moved = std::max(moved, glm::angle(glm::inverse(rest[k]) * q));
    }
  }
  EXPECT_GT(moved, glm::radians(2.0f)) << "the clip should move some bone";
  // At least once and not exactly once, because a looping clip can raise the same event several
  // times in 3 s.
  for (const auto& e : clip->events()) EXPECT_GE(events->Count(e.stringParameter), 1) << e.stringParameter;
  ExpectNoProblemsLogged();
  // The animator belongs to the fixture and outlives this local controller, so it has to let go
  // before the controller is destroyed.
  animator->SetRuntimeAnimatorController(nullptr);
}

// A clip that bends the ankle past the foot joint's limit leaves the foot off its target, and the
// puppet's muscles fight the limit for as long as the pose lasts.
TEST_P(HumanoidClip, BendsTheAnklesNoFurtherThanTheFootJointsAllow) {
  ASSERT_TRUE(Spawn());
  std::string error;
  auto* clip = store.Load<AnimationClip>("Animations/Humanoid/" + GetParam(), &error);
  ASSERT_TRUE(clip) << error;
  for (const BoneTrack& track : clip->tracks()) {
    if (track.bone != "LeftFoot" && track.bone != "RightFoot") continue;
    // Bone and muscle names are paired by the suffix: "LeftFoot" is followed by "LeftFootMuscle".
    // The limits are read from its joint, so a change to the rig is picked up without editing the
    // test.
    Transform* muscle = ragdoll->transform().Find(track.bone + "Muscle");
    ASSERT_TRUE(muscle) << track.bone;
    auto* joint = muscle->gameObject().GetComponent<ConfigurableJoint>();
    ASSERT_TRUE(joint) << track.bone;
    const float low = joint->lowAngularXLimit().limit, high = joint->highAngularXLimit().limit;
    // Both start at 0, so they span the unbent ankle as well as the sampled angles.
    float most = 0, least = 0;  // degrees, toes down positive
    // The track is sampled directly every 0.01 s, with no engine step. The small slack on the end
    // keeps the last sample when the summed steps drift slightly past the clip's length.
    for (float t = 0; t <= clip->length() + 1e-4f; t += 0.01f) {
      BonePose pose;
      track.Sample(t, pose);
      // The foot's keys bend about its X axis only: the twist about X is the ankle's angle.
      const Quaternion& q = pose.rotation;
      // The half angle is atan2(x, w), doubled for the full one. A quaternion and its negative are
      // the same rotation, so a negative w flips both signs first. With x = 0.259 and w = 0.966
      // the bend is 30 degrees, and with both negated it is still 30; without the flip it would
      // come out as -330.
      const float bend = glm::degrees(2 * std::atan2(q.w < 0 ? -q.x : q.x, std::abs(q.w)));
      most = std::max(most, bend);
      least = std::min(least, bend);
    }
    // Half a degree of tolerance at either end absorbs interpolation and rounding.
    EXPECT_GE(least, low - 0.5f) << track.bone << " bends up past its limit";
    EXPECT_LE(most, high + 0.5f) << track.bone << " bends down past its limit";
  }
}

// Each name is an asset under Animations/Humanoid and runs both parameterised tests. The folder is
// not scanned, so a new clip is covered here only once its name is added.
INSTANTIATE_TEST_SUITE_P(
    AllClips, HumanoidClip,
    ::testing::Values("Idle", "WalkForward", "WalkBackward", "WalkStrafeLeft", "WalkStrafeRight", "RunForward",
                      "RunBackward", "RunStrafeLeft", "RunStrafeRight", "TurnLeft", "TurnRight", "CrouchIdle",
                      "CrouchWalkForward", "CrouchWalkBackward", "Jump", "Fall", "Land", "Punch", "Kick", "Throw",
                      "Swing", "Grab", "GrabRightHand", "Aim", "Recoil", "HitFrontWeak", "HitFrontMedium",
                      "HitFrontStrong", "HitBackWeak", "HitBackMedium", "HitBackStrong", "StandUpFront",
                      "StandUpBack", "FallOver", "Death", "Agony", "Drive", "DriveSteerLeft", "DriveSteerRight",
                      "GorillaAttack", "Stomp"));

// ---------------------------------------------------------------- the controller

TEST_F(HumanoidContent, RunningForwardStepsAtFullWeight) {
  ASSERT_TRUE(Spawn());
  animator->SetFloat("Forward", 1);
  Run(2);
  EXPECT_EQ(BaseState(), "Grounded Directional");
  // The 0.5 threshold ignores steps from clips that are only faintly blended in. Asking for four
  // leaves room for the time the blend needs to build up.
  EXPECT_GE(events->Count("ID_STEP", 0.5f), 4) << "a run of 2 s has about six footfalls";
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, StrafeCrouchAndAirborneFollowTheirParameters) {
  ASSERT_TRUE(Spawn());
  struct Case {
    const char* parameter;
    bool value;
    const char* state;
  };
  // The cases share one character and come in pairs: the second row of each pair undoes the first,
  // so the next pair starts again from Grounded Directional.
  for (const Case& c : {Case{"IsStrafing", true, "Grounded Strafe"}, Case{"IsStrafing", false, "Grounded Directional"},
                        Case{"Crouch", true, "Crouched"}, Case{"Crouch", false, "Grounded Directional"},
                        Case{"OnGround", false, "Airborne"}, Case{"OnGround", true, "Grounded Directional"}}) {
    animator->SetBool(c.parameter, c.value);
    // Long enough for the fades, and any state passed through on the way, to finish before the
    // state is read.
    Run(1.5f);
    EXPECT_EQ(BaseState(), c.state) << c.parameter << " = " << c.value;
  }
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, TriggeredActionsRaiseTheirEvents) {
  ASSERT_TRUE(Spawn());
  struct Case {
    const char* trigger;
    std::vector<const char*> strings;
  };
  for (const Case& c : {Case{"Punch", {"ID_START_HIT", "ID_WHOOSH", "ID_HIT", "ID_END_HIT"}},
                        Case{"Hit", {"ID_START_HIT", "ID_HIT", "ID_END_HIT"}}, Case{"Throw", {"ID_THROW"}},
                        Case{"Kick", {"ID_HIT"}}}) {
    // Emptied for each trigger, because ID_HIT is raised by several of these actions and would
    // otherwise add up.
    events->entries.clear();
    animator->SetTrigger(c.trigger);
    Run(1.5f);
    // Exactly one: zero means that the trigger led nowhere, and two that the action ran again or
    // its event was doubled.
    for (const char* s : c.strings) EXPECT_EQ(events->Count(s), 1) << c.trigger << ": " << s;
  }
  EXPECT_EQ(BaseState(), "Grounded Directional");
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, FallsOverAndStandsUpThroughTheTaggedStates) {
  ASSERT_TRUE(Spawn());
  // The fade is given in seconds here, so after 1 s it is over and FallOver is the current state,
  // no longer just the target.
  animator->CrossFadeInFixedTime("FallOver", 0.55f, 0);
  Run(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("KnockOuted"));
  for (const char* standUp : {"StandUpFront", "StandUpBack"}) {
    // Unlike the call above, this duration is a fraction of the source state's length. The first
    // pass leaves from FallOver, the second from Grounded Directional, where the first one ended.
    animator->CrossFade(standUp, 0.15f, 0);
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("StandingUp")) << standUp;
    Run(4);  // the get-up clips run a little over three seconds
    EXPECT_EQ(BaseState(), "Grounded Directional") << standUp;
  }
  // Agony lives on layer 3, so it is started and read back with that index and leaves the base
  // layer's state alone.
  animator->CrossFadeInFixedTime("Agony", 0.25f, 3);
  Run(0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(3).IsName("Agony"));
  ExpectNoProblemsLogged();
}

TEST_F(HumanoidContent, CreatureOverrideSlamsAndStomps) {
  ASSERT_TRUE(Spawn());
  std::string error;
  auto* gorilla = store.Load<RuntimeAnimatorController>("Animations/Controllers/Gorilla", &error);
  ASSERT_TRUE(gorilla) << error;
  // The override takes over an animator that already has a controller. The same Punch and Kick
  // triggers must still work and only the clips behind them change.
  animator->SetRuntimeAnimatorController(gorilla);
  animator->SetTrigger("Punch");
  Run(2);
  animator->SetTrigger("Kick");
  Run(2);
  // The log is not cleared between the two actions, so these counts cover all 4 s: each creature
  // event once, and no ID_HIT from either replaced clip.
  EXPECT_EQ(events->Count("ID_GORILLA_ATTACK"), 1);
  EXPECT_EQ(events->Count("ID_STOMP"), 1);
  EXPECT_EQ(events->Count("ID_HIT"), 0) << "the creature's clips replace the punch and kick";
  ExpectNoProblemsLogged();
}

}  // namespace
