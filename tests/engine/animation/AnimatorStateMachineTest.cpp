/*
 * Runs the animator's state machine over clips and a controller written as JSON, so loading is
 * tested together with playing. Each test gets its own temporary content folder, and SetUp loads
 * the controller from it onto a two-bone character. Small receivers on that character record
 * events and root motion, while state behaviours write into a journal. Tests set parameters or
 * play states, step the engine by known amounts and compare the records with times worked out from
 * the JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimationFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

using namespace animtest;

namespace {

// The behaviours are created by the loader from JSON, so a test has no chance to hand them its
// journal. SetUp points this at the current fixture's vector before any state can be entered.
std::vector<std::string>* g_journal = nullptr;

// Writes "enter A", "exit A" (and counts updates) into the test's journal.
class JournalBehaviour : public StateMachineBehaviour {
 public:
  std::string label;
  int updates = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { g_journal->push_back("enter " + label); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_journal->push_back("exit " + label); }
  // Lets the loader fill the label from the "label" key in the controller's JSON.
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &JournalBehaviour::label);
  }
};

struct EventLog : Component, IAnimationEventReceiver {
  std::vector<std::pair<std::string, float>> events;
  void OnAnimationEvent(const AnimationEvent& e) override { events.emplace_back(e.text(), e.weight); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& [t, w] : events) n += t == text;
    return n;
  }
};

// Sums the movement that the animator offers for each frame. While such a receiver is present, the
// animator does not move the object itself.
struct MoveLog : Component, IAnimatorMoveReceiver {
  Vector3 total{0.0f};
  void OnAnimatorMove(Animator& a) override { total += a.deltaPosition(); }
};

// Process id and test name together keep the folders of tests running in parallel apart. The
// destructor removes the whole tree.
struct ContentFolder {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("bonebox-anim-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ContentFolder() { std::filesystem::create_directories(root / "Anim"); }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be loaded straight away.
  void Write(const std::string& rel, const std::string& text) const { std::ofstream(root / rel) << text; }
};

// A walk cycle (step at 0.25), a short hit clip and a controller over them.
void WriteContent(const ContentFolder& content) {
  // The root track moves 2 units along Z per loop, apart from the arm's own movement, so root
  // motion can be measured on its own.
  content.Write("Anim/Walk.json", R"({"$type": "engine.AnimationClip", "length": 1, "loop": true,
      "tracks": [{"bone": "Arm", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
      "root": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 2]}]},
      "events": [{"time": 0.25, "string": "ID_STEP"}]})");
  content.Write("Anim/Back.json", R"({"$type": "engine.AnimationClip", "length": 1, "loop": true,
      "tracks": [{"bone": "Arm", "eulerRotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 270, 0]}]}],
      "events": [{"time": 0.5, "string": "ID_BACK"}]})");
  content.Write("Anim/Flicker.json", R"({"$type": "engine.AnimationClip", "length": 0.1, "loop": true,
      "events": [{"time": 0.05, "string": "ID_WHOOSH"}]})");
  // Does not loop, and has its events exactly at the start and the end, the two times most easily
  // missed or raised twice.
  content.Write("Anim/Hit.json", R"({"$type": "engine.AnimationClip", "length": 0.5,
      "events": [{"time": 0.0, "string": "ID_START_HIT"}, {"time": 0.5, "string": "ID_END_HIT"}]})");
  // Walk and Back sit at +1 and -1 on the Forward axis. Leaving Grounded Directional needs both
  // the Hit trigger and half of the cycle, and switches without a fade; Hit returns by itself at
  // its end, over 0.2 s.
  content.Write("Anim/Humanoid.json", R"({"$type": "engine.AnimatorController",
      "parameters": [{"name": "Forward", "type": "Float"}, {"name": "Right", "type": "Float"}, {"name": "Hit", "type": "Trigger"},
                     {"name": "Crouch", "type": "Bool"}],
      "layers": [{"name": "Base", "defaultState": "Grounded Directional", "states": [
          {"name": "Grounded Directional", "tag": "Grounded",
           "blendTree": {"parameterX": "Right", "parameterY": "Forward",
                         "children": [{"clip": "Anim/Walk", "position": [0, 1]}, {"clip": "Anim/Back", "position": [0, -1]}]},
           "behaviours": [{"$type": "test.JournalBehaviour", "label": "grounded"}],
           "transitions": [{"destination": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}],
                            "hasExitTime": true, "exitTime": 0.5, "duration": 0}]},
          {"name": "Hit", "clip": "Anim/Hit", "behaviours": [{"$type": "test.JournalBehaviour", "label": "hit"}],
           "transitions": [{"destination": "Grounded Directional", "hasExitTime": true, "exitTime": 1, "duration": 0.2, "fixedDuration": true}]},
          {"name": "Flicker", "clip": "Anim/Flicker"}]}]})");
}

struct StateMachineFixture : ::testing::Test {
  std::vector<std::string> journal;
  ContentFolder content;
  std::unique_ptr<AssetStore> store;
  Engine engine;
  Character character{engine};
  EventLog* events = nullptr;

  void SetUp() override {
    // Order matters: the journal is in place before the controller brings in its behaviours, the
    // files exist before the store reads them, and the event log is attached before the first
    // step.
    g_journal = &journal;
    WriteContent(content);
    store = std::make_unique<AssetStore>(content.root);
    auto* controller = store->Load<RuntimeAnimatorController>("Anim/Humanoid");
    ASSERT_NE(controller, nullptr);
    events = character.root->AddComponent<EventLog>();
    character.animator->SetRuntimeAnimatorController(controller);
  }
  void Run(float seconds, float dt = 0.1f) {
    // Rounded to whole steps, since 0.3 / 0.1 in floats need not be exactly 3.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) engine.Step(dt);
  }
};

}  // namespace

// Ties the "$type" name used in the JSON to the class; without it the loader could not create the
// behaviour.
ENGINE_REGISTER_TYPE(JournalBehaviour, "test.JournalBehaviour", ::engine::StateMachineBehaviour)

TEST_F(StateMachineFixture, EventsFireOncePerCrossedTimeIncludingLoopWrapsWithTheirClipWeight) {
  // Forward runs from -1 (Back) to 1 (Walk), so 0.5 lies (0.5 + 1) / 2 = 0.75 of the way to Walk.
  // Each event must carry the weight of its own clip.
  character.animator->SetFloat("Forward", 0.5f);  // walk 0.75, back 0.25
  Run(2.5f);
  ASSERT_EQ(events->Count("ID_STEP"), 3);  // 0.25, 1.25, 2.25
  // The run stops at 2.5, just where a third one would fall due, and that one is not expected yet.
  EXPECT_EQ(events->Count("ID_BACK"), 2);  // 0.5, 1.5
  for (const auto& [text, weight] : events->events) EXPECT_NEAR(weight, text == "ID_STEP" ? 0.75f : 0.25f, 1e-4) << text;
}

TEST_F(StateMachineFixture, SeveralLoopsInOneFrameRaiseTheEventForEach) {
  character.animator->Play("Flicker");
  // Comparing only the phase before and after the step, 0 and 0.4 of a loop, would miss the loops
  // in between and give too few events.
  engine.Step(0.24f);  // 2.4 loops of a 0.1 s clip: 0.05, 0.15
  EXPECT_EQ(events->Count("ID_WHOOSH"), 2);
  engine.Step(0.24f);  // 0.25, 0.35, 0.45
  EXPECT_EQ(events->Count("ID_WHOOSH"), 5);
}

TEST_F(StateMachineFixture, ANonLoopingClipRaisesItsStartAndEndEventsOnce) {
  character.animator->Play("Hit");
  // One step beyond the clip's 0.5 s, so its end is certainly crossed. The state is fading out by
  // then, and that must not raise the end event again.
  Run(0.6f);
  EXPECT_EQ(events->Count("ID_START_HIT"), 1);
  EXPECT_EQ(events->Count("ID_END_HIT"), 1);
}

TEST_F(StateMachineFixture, ATriggerPersistsUntilATransitionConsumesIt) {
  character.animator->SetFloat("Forward", 1);
  engine.Step(0.1f);
  character.animator->SetTrigger("Hit");
  // Time in the state is now 0.3 s of a 1 s cycle. The next run takes it to 0.6, past the exit
  // time, and the transition then clears the trigger.
  Run(0.2f);  // the transition waits for its exit time at 0.5
  EXPECT_TRUE(character.animator->GetBool("Hit"));
  EXPECT_TRUE(character.animator->GetCurrentAnimatorStateInfo(0).IsTag("Grounded"));
  Run(0.3f);
  EXPECT_TRUE(character.animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  EXPECT_FALSE(character.animator->GetBool("Hit"));
  // A reset trigger never fires.
  character.animator->Play("Grounded Directional");
  character.animator->SetTrigger("Hit");
  character.animator->ResetTrigger("Hit");
  // A whole cycle passes the exit time at 0.5, so a trigger still set would have been taken.
  Run(1.0f);
  EXPECT_TRUE(character.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded Directional"));
}

TEST_F(StateMachineFixture, StateBehavioursEnterBeforeTheFadeAndExitWhenItEnds) {
  engine.Step(0.1f);
  ASSERT_EQ(journal, (std::vector<std::string>{"enter grounded"}));
  character.animator->Play("Hit");
  engine.Step(0.1f);
  // Play has no fade, so the old state exits before the new one enters.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter grounded", "exit grounded", "enter hit"}));
  journal.clear();
  Run(0.5f);  // Hit ends at 0.5 s, then a 0.2 s fade back
  // Hit has been running for 0.6 s and its fade has begun. The target state is entered when the
  // fade starts, while Hit is not exited until it ends, so both are active in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter grounded"}));
  EXPECT_TRUE(character.animator->IsInTransition(0));
  Run(0.2f);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter grounded", "exit hit"}));
  auto* behaviour = character.animator->GetBehaviour<JournalBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_GT(behaviour->updates, 0);
}

TEST_F(StateMachineFixture, RootMotionGoesToTheReceiverInsteadOfTheObject) {
  character.animator->SetFloat("Forward", 1);
  auto* move = character.root->AddComponent<MoveLog>();
  Run(1.5f);
  // At Forward 1 only Walk counts: 1.5 loops of 2 units are 3. Taking the difference of positions
  // at the wrap without adding the finished loop would lose a whole 2.
  EXPECT_NEAR(move->total.z, 3.0f, 1e-3);  // 2 m per loop, across the wrap
  EXPECT_NEAR(character.root->transform().position().z, 0, 1e-6);

  engine.Destroy(move);
  // A step of no length lets the removal take effect without moving the clip on.
  engine.Step(0.0f);
  character.animator->SetApplyRootMotion(true);
  // The object is measured from here: half a second of Walk at 2 units per loop is 1.
  const float before = character.root->transform().position().z;
  Run(0.5f);
  EXPECT_NEAR(character.root->transform().position().z - before, 1.0f, 1e-3);
}

TEST_F(StateMachineFixture, UnknownNamesWarnOnceAndChangeNothing) {
  log::LogCapture capture;
  character.animator->SetFloat("Fowrard", 1);
  character.animator->SetFloat("Fowrard", 2);
  character.animator->SetTrigger(Animator::StringToHash("Nope"));
  character.animator->CrossFade("Nowhere", 0.1f, 0);
  // Two calls with the same wrong name give one warning, so a mistake repeated each frame does not
  // flood the log. A hash is reported as a hash, since there is no name to show.
  EXPECT_EQ(capture.Count("no parameter \"Fowrard\""), 1u);
  EXPECT_EQ(capture.Count("no parameter with hash"), 1u);
  EXPECT_EQ(capture.Count("no state \"Nowhere\""), 1u);
  EXPECT_EQ(character.animator->GetFloat("Forward"), 0);
}

TEST_F(StateMachineFixture, ABrokenTransitionIsReportedAndDropped) {
  content.Write("Anim/Broken.json", R"({"$type": "engine.AnimatorController",
      "layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"destination": "Z", "hasExitTime": true}]}]}]})");
  log::LogCapture capture;
  auto* broken = store->Load<AnimatorController>("Anim/Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(capture.Contains("unknown destination state \"Z\""));
  // Only the bad transition goes; the controller and its state still load.
  EXPECT_TRUE(broken->layers()[0].states[0].transitions.empty());
  EXPECT_EQ(store->Load<AnimatorController>("Anim/Missing"), nullptr);
}

TEST_F(StateMachineFixture, HumanoidBonesResolveThroughTheAvatar) {
  Avatar avatar;
  avatar.Map(HumanBodyBones::Hips, "Hips");
  // The right hand is mapped to a bone of an unrelated name, so a match can come only from the
  // avatar. Head is left unmapped and gives null.
  avatar.Map(HumanBodyBones::RightHand, "Arm");
  character.animator->SetAvatar(&avatar);
  EXPECT_EQ(character.animator->GetBoneTransform(HumanBodyBones::Hips), character.hips);
  EXPECT_EQ(character.animator->GetBoneTransform(HumanBodyBones::RightHand), character.arm);
  EXPECT_EQ(character.animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
}
