/*
 * Runs behaviour graphs made of states with action lists, from JSON on disk through the asset
 * store to an owner component stepped by a real engine. Small test tasks write their start, stop,
 * enable and disable hooks into a journal, and the tests compare that journal to prove the order
 * in which states are left and entered. The fixture must write the graph file before loading it,
 * and must start the owner before filling the blackboard variable that the second state reads.
 * Further tests cover separate blackboards for each owner, a missing agent component, load errors
 * with their JSON path, and task summaries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

using namespace engine;

namespace {

// The loader creates the tasks from their registered names, so they cannot be handed the journal
// and reach it through this pointer. SetUp points it at the current fixture before any graph
// starts.
std::vector<std::string>* g_journal = nullptr;

struct Walker : Component {
  bool walking = false;
};

// Runs for `duration` seconds (forever when 0), journaling its start and stop.
class Record : public ActionTask<> {
 public:
  std::string label;
  BBParameter<float> duration;
  float elapsed = 0;
  void OnExecute() override {
    elapsed = 0;
    g_journal->push_back("start " + label);
  }
  void OnUpdate() override {
    elapsed += Time::deltaTime();
    // The slack absorbs rounding in the summed frame times: three steps of 0.1 must count as 0.3,
    // or the action could end a frame late.
    if (duration.value() > 0 && elapsed >= duration.value() - 1e-4f) EndAction(true);
  }
  void OnStop() override { g_journal->push_back("stop " + label); }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &Record::label);
    f.Field("duration", &Record::duration);
  }
};

class Walk : public ActionTask<Walker> {
 public:
  BBParameter<Walker*> target;
  // Walking turns true only when the blackboard object is the very component the task runs on, so
  // one flag proves both the binding and the agent look-up.
  void OnExecute() override { agent()->walking = target.value() == agent(); }
  void OnStop() override { agent()->walking = false; }
  std::string Summary() const override { return "Walk {0}"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("target", &Walk::target);
  }
};

class FlagSet : public ConditionTask<> {
 public:
  BBParameter<bool> flag;
  bool OnCheck() override { return flag.value(); }
  void OnEnable() override { g_journal->push_back("enable flag"); }
  void OnDisable() override { g_journal->push_back("disable flag"); }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("flag", &FlagSet::flag);
  }
};

// Left out of the registrations below on purpose of the load-error test: a task whose agent type
// has no registered name must be refused at load.
struct Unregistered : Component {};
class NeedsUnregistered : public ActionTask<Unregistered> {
 public:
  template <class L>
  static void DeclareFields(L&) {}
};

// Idle lasts 0.3 s, read from "wait", and then moves on because its actions are finished. In Walk
// the "walk" record has no duration, so it gets 0 and runs until stopped; raising "alarm" is the
// only way out of that state.
constexpr const char* kGraph = R"({"$type": "engine.BehaviourGraph", "graph": {
    "blackboard": [{"name": "alarm", "type": "bool", "value": false}, {"name": "wait", "type": "float", "value": 0.3},
                   {"name": "walker", "type": "object"}],
    "entry": "Idle",
    "states": [
      {"name": "Idle", "actions": [{"$type": "test.Record", "label": "idle", "duration": {"bb": "wait"}}],
       "transitions": [{"to": "Walk", "actionsFinished": true}]},
      {"name": "Walk", "actions": [{"$type": "test.Walk", "target": {"bb": "walker"}}, {"$type": "test.Record", "label": "walk"}],
       "transitions": [{"to": "Idle", "condition": {"$type": "test.FlagSet", "flag": {"bb": "alarm"}}}]}]}})";

// Members are destroyed in reverse order: the engine with its owners goes before the store that
// loaded their graph, and the journal goes last, so a hook that runs during teardown still has a
// vector to write to.
struct GraphFixture : ::testing::Test {
  std::vector<std::string> journal;
  // Process id and test name keep tests that run in parallel out of each other's folder, which
  // TearDown deletes whole.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("bonebox-bt-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<AssetStore> store;
  Engine engine;
  GameObject* npc = nullptr;
  Walker* walker = nullptr;
  BehaviourGraphOwner* owner = nullptr;

  void SetUp() override {
    g_journal = &journal;
    std::filesystem::create_directories(root / "AI");
    Write("AI/Npc", kGraph);
    store = std::make_unique<AssetStore>(root);
    npc = engine.CreateGameObject("Npc");
    walker = npc->AddComponent<Walker>();
    owner = npc->AddComponent<BehaviourGraphOwner>();
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& address, const std::string& text) const { std::ofstream(root / (address + ".json")) << text; }
  void Start() {
    auto* graph = store->Load<BehaviourGraph>("AI/Npc");
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(graph, nullptr);
    owner->StartBehaviour(graph);
    // The JSON gives "walker" no value. Setting it after the start is early enough, because the
    // entry state Idle does not read it.
    owner->blackboard()->SetObject("walker", walker);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }
};

}  // namespace

// These names are the ones the JSON uses in "$type". Walker needs one too, as the agent type of
// Walk.
ENGINE_REGISTER_COMPONENT(Walker, "test.Walker")
ENGINE_REGISTER_TYPE(Record, "test.Record", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Walk, "test.Walk", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(FlagSet, "test.FlagSet", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(NeedsUnregistered, "test.NeedsUnregistered", ::engine::ActionTaskBase)

TEST_F(GraphFixture, RunsTransitionsStopsWhenDisabledAndRestartsAtEntry) {
  Start();
  // The entry state's actions start inside StartBehaviour, before any frame has run.
  EXPECT_EQ(journal, (std::vector<std::string>{"start idle"}));
  Run(3);  // idle ends itself at 0.3 s
  EXPECT_EQ(journal.back(), "stop idle");
  Run(1);  // "actions finished" moves on; the walk starts its actions side by side
  EXPECT_EQ(owner->currentStateName(), "Walk");
  EXPECT_TRUE(walker->walking);
  journal.clear();

  owner->blackboard()->SetBool("alarm", true);
  Run(1);  // the old state stops before the new one starts
  EXPECT_EQ(journal, (std::vector<std::string>{"disable flag", "stop walk", "start idle"}));
  EXPECT_FALSE(walker->walking);
  // With the alarm still up, Walk would be left again as soon as it was checked. Four frames cover
  // the 0.3 s of Idle and the transition after it.
  owner->blackboard()->SetBool("alarm", false);
  Run(4);
  ASSERT_EQ(owner->currentStateName(), "Walk");
  journal.clear();

  owner->SetEnabled(false);
  // Disabling stops the state at once, without waiting for a frame, and disables the transition's
  // condition before it stops the actions.
  EXPECT_EQ(journal, (std::vector<std::string>{"disable flag", "stop walk"}));
  EXPECT_FALSE(walker->walking);
  Run(3);
  EXPECT_EQ(journal.size(), 2u);  // stopped means stopped: no stop hook runs twice
  owner->SetEnabled(true);
  EXPECT_EQ(journal.back(), "start idle");
  EXPECT_EQ(owner->currentStateName(), "Idle");
}

TEST_F(GraphFixture, EachOwnerPlaysOnItsOwnBlackboard) {
  Start();
  auto* other = engine.CreateGameObject("Other")->AddComponent<BehaviourGraphOwner>();
  // The Walker has to be there before the start, since a graph whose task lacks its agent
  // component does not run.
  other->gameObject().AddComponent<Walker>();
  other->StartBehaviour(store->Load<BehaviourGraph>("AI/Npc"));
  owner->blackboard()->SetFloat("wait", 5);
  EXPECT_FLOAT_EQ(other->blackboard()->Get("wait")->floatValue, 0.3f);
  // The definition in the asset must keep 0.3 too, or an owner started later would begin with the
  // 5 written here.
  EXPECT_FLOAT_EQ(store->Load<BehaviourGraph>("AI/Npc")->definition().blackboard.Get("wait")->floatValue, 0.3f);
}

TEST_F(GraphFixture, AnOwnerWithoutTheAgentComponentReportsItAndDoesNotRun) {
  log::LogCapture capture;
  auto* bare = engine.CreateGameObject("Bare")->AddComponent<BehaviourGraphOwner>();
  bare->StartBehaviour(store->Load<BehaviourGraph>("AI/Npc"));
  // The message points at state 1 although the entry is state 0: agents are looked up for the
  // whole graph at the start, not when a state is entered.
  EXPECT_TRUE(capture.Contains("Behaviour graph \"AI/Npc\" on \"Bare\": $.graph.states[1].actions[0]: the object has no test.Walker"));
  EXPECT_FALSE(bare->isRunning());
}

TEST_F(GraphFixture, LoadErrorsNameTheFileAndThePath) {
  // `graph` is only the inner object, which the loop wraps in the asset's envelope; `error` starts
  // at the JSON path, and the loop puts the file name before it.
  struct Case {
    const char* graph;
    const char* error;
  };
  const Case cases[] = {
      {R"({"states": [{"name": "A", "actions": [{"$type": "test.Nope"}]}]})",
       "$.graph.states[0].actions[0].$type: unknown task type \"test.Nope\""},
      {R"({"states": [{"name": "A", "actions": [{"$type": "test.NeedsUnregistered"}]}]})",
       "$.graph.states[0].actions[0].$type: the agent type of \"test.NeedsUnregistered\" is not a registered component"},
      {R"({"states": [{"name": "A", "actions": [{"$type": "test.Record", "duration": {"bb": "missing"}}]}]})",
       "$.graph.states[0].actions[0].duration: unbound parameter: the blackboard has no variable \"missing\""},
      {R"({"states": [{"name": "A", "actions": [{"$type": "test.Walk"}]}]})",
       "$.graph.states[0].actions[0].target: unbound parameter"},
      {R"({"blackboard": [{"name": "n", "type": "int"}],
           "states": [{"name": "A", "actions": [{"$type": "test.Record", "duration": {"bb": "n"}}]}]})",
       "$.graph.states[0].actions[0].duration: parameter wants a float but variable \"n\" is a int"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "actionsFinished": true}]}]})",
       "$.graph.states[0].transitions[0].to: unknown state \"B\""},
      {R"({"entry": "Z", "states": [{"name": "A"}]})", "$.graph.entry: unknown entry state \"Z\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new address for each case, AI/Bad0, AI/Bad1 and so on, keeps one case's load apart from
    // the next.
    const std::string address = "AI/Bad" + std::to_string(n++);
    Write(address, std::string(R"({"$type": "engine.BehaviourGraph", "graph": )") + c.graph + "}");
    std::string error;
    log::LogCapture capture;
    EXPECT_EQ(store->Load<BehaviourGraph>(address, &error), nullptr) << c.graph;
    EXPECT_NE(error.find(address + ".json: " + c.error), std::string::npos) << error;
  }
}

TEST_F(GraphFixture, TaskSummariesNameTheAgent) {
  Start();
  // This task is built by hand, not by the loader, so it starts unbound. The "{0}" in its summary
  // then shows the agent's type name, and after Bind the name of the owner's object.
  Walk walk;
  EXPECT_EQ(walk.info(), "Walk test.Walker");
  walk.Bind(*owner, *owner->blackboard(), "$");
  EXPECT_EQ(walk.info(), "Walk Npc");
}
