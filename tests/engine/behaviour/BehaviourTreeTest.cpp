/*
 * Checks behaviour trees used as the body of a graph state: which nodes run in a frame, when
 * running actions are stopped, and what the owner does when it is disabled or the tree finishes.
 * Each test splices a tree into a one-state graph, writes it to a scratch folder, loads it through
 * the asset store and starts it on one owner. The tasks journal their hooks and checks, so an
 * expected journal fixes both the order and the number of calls. Starting the owner already ticks
 * the tree once; the frames run afterwards come on top of that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "tests/engine/platform/ScratchFolder.h"

using namespace engine;

namespace {

// Set again by each SetUp, because gtest builds a new fixture, and with it a new journal, for each
// test.
std::vector<std::string>* g_journal = nullptr;

// Ends with `succeed` after `frames` updates (0: as it starts; below 0: never), journaling its
// start and stop.
class Step : public ActionTask<> {
 public:
  std::string label;
  int frames = 0;
  bool succeed = true;
  int updates = 0;
  void OnExecute() override {
    updates = 0;
    g_journal->push_back("start " + label);
    // Ending here finishes the action within its start, so "start" and "stop" land in the journal
    // in the same tick and the parent node can move on at once.
    if (frames == 0) EndAction(succeed);
  }
  void OnUpdate() override {
    // The first test keeps a negative count from ever ending the action. With frames = 2 the first
    // update counts 1 and the second reaches 2 and ends it.
    if (frames > 0 && ++updates >= frames) EndAction(succeed);
  }
  void OnStop() override { g_journal->push_back("stop " + label); }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &Step::label);
    f.Field("frames", &Step::frames);
    f.Field("succeed", &Step::succeed);
  }
};

// Journals each check.
class Flag : public ConditionTask<> {
 public:
  std::string label;
  BBParameter<bool> flag;
  bool OnCheck() override {
    // Written before the flag is read, so a check that fails shows up in the journal as well.
    g_journal->push_back("check " + label);
    return flag.value();
  }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &Flag::label);
    f.Field("flag", &Flag::flag);
  }
};

// Always holds; journals its enabled and disabled hooks.
class Watch : public ConditionTask<> {
 public:
  void OnEnable() override { g_journal->push_back("enable watch"); }
  void OnDisable() override { g_journal->push_back("disable watch"); }
  template <class L>
  static void DeclareFields(L&) {}
};

// Hands the character over as it starts, the way a player take-over disables the owner.
class TakeOver : public ActionTask<> {
 public:
  void OnExecute() override {
    g_journal->push_back("start take-over");
    // This disables the owner while the tree is in the middle of starting this very action, so
    // OnStop is called before OnExecute has returned.
    owner()->SetEnabled(false);
  }
  void OnStop() override { g_journal->push_back("stop take-over"); }
  template <class L>
  static void DeclareFields(L&) {}
};

// A graph whose entry state "Run" has `tree` as its body and `runFields` after it, followed by
// `moreStates`.
std::string GraphWithTree(const std::string& tree, const std::string& runFields = "", const std::string& moreStates = "") {
  // The pieces are joined as plain text, so `runFields` and `moreStates` must bring their own
  // leading comma. No "entry" is given; the graph then begins with its first state, "Run".
  return R"({"$type": "engine.BehaviourGraph", "graph": {
      "blackboard": [{"name": "alarm", "type": "bool", "value": false}],
      "states": [{"name": "Run", "tree": )" +
         tree + runFields + "}" + moreStates + "]}}";
}

// The journal is declared first and so destroyed last, after the engine and its owner, whose tasks
// write to it through g_journal.
struct TreeFixture : ::testing::Test {
  std::vector<std::string> journal;
  engine::testing::ScratchFolder root;
  std::unique_ptr<AssetStore> store;
  Engine engine;
  BehaviourGraphOwner* owner = nullptr;
  int graphs = 0;

  void SetUp() override {
    g_journal = &journal;
    std::filesystem::create_directories(root / "AI");
    store = std::make_unique<AssetStore>(root.Path());
    owner = engine.CreateGameObject("Npc")->AddComponent<BehaviourGraphOwner>();
  }
  // Writes a graph under a fresh address and loads it (null with `error` set when it fails).
  BehaviourGraph* Load(const std::string& text, std::string* error = nullptr, std::string* address = nullptr) {
    // One test may load many graphs; a new name for each keeps a load from being answered with an
    // earlier graph.
    const std::string name = "AI/Graph" + std::to_string(graphs++);
    std::ofstream(root / (name + ".json")) << text;
    // Set before the load, so the caller can look for the address in the error when the load
    // fails.
    if (address) *address = name;
    return store->Load<BehaviourGraph>(name, error);
  }
  void Start(const std::string& text) {
    BehaviourGraph* graph = Load(text);
    // On failure this leaves only Start, and the test that called it carries on.
    ASSERT_NE(graph, nullptr);
    owner->StartBehaviour(graph);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(Step, "tree.Step", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(Flag, "tree.Flag", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(Watch, "tree.Watch", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(TakeOver, "tree.TakeOver", ::engine::ActionTaskBase)

TEST_F(TreeFixture, NodesAnswerAndStopWhereTheirResultIsDecided) {
  struct Case {
    const char* what;
    const char* tree;
    // Most cases run longer than their tree needs, which shows that a finished tree is not started
    // again. The repeater makes its first run in the start and two more in frames 1 and 2; frames
    // 3 and 4 must add nothing.
    int frames;  // run after the start
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"a sequence stops at its first failure",
       R"({"node": "sequence", "children": [{"node": "action", "task": {"$type": "tree.Step", "label": "a"}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "b", "succeed": false}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "c"}}]})",
       2, {"start a", "stop a", "start b", "stop b"}},
      {"a selector stops at its first success",
       R"({"node": "selector", "children": [{"node": "action", "task": {"$type": "tree.Step", "label": "a", "succeed": false}},
           {"node": "condition", "task": {"$type": "tree.Flag", "label": "x", "flag": false}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "b"}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "c"}}]})",
       2, {"start a", "stop a", "check x", "start b", "stop b"}},
      {"a sequence resumes at its running child without checking earlier ones again",
       R"({"node": "sequence", "children": [{"node": "condition", "task": {"$type": "tree.Flag", "label": "x", "flag": true}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "a", "frames": 2}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "b"}}]})",
       3, {"check x", "start a", "stop a", "start b", "stop b"}},
      {"a dynamic sequence checks from its first child every frame",
       R"({"node": "sequence", "dynamic": true, "children": [
           {"node": "condition", "task": {"$type": "tree.Flag", "label": "x", "flag": true}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "a", "frames": 2}}]})",
       3, {"check x", "start a", "check x", "check x", "stop a"}},
      {"an inverter turns a failure into a success",
       R"({"node": "sequence", "children": [
           {"node": "inverter", "child": {"node": "condition", "task": {"$type": "tree.Flag", "label": "x", "flag": false}}},
           {"node": "action", "task": {"$type": "tree.Step", "label": "a"}}]})",
       1, {"check x", "start a", "stop a"}},
      {"a repeater runs its child the times it is given, one run a frame",
       R"({"node": "repeater", "times": 3, "child": {"node": "action", "task": {"$type": "tree.Step", "label": "a"}}})",
       4, {"start a", "stop a", "start a", "stop a", "start a", "stop a"}},
  };
  for (const Case& c : cases) {
    // Cleared before the start, because the first tick already writes entries. All cases share one
    // owner, so each tree has to finish within its frames; an action left running could write its
    // stop into the next case's journal.
    journal.clear();
    Start(GraphWithTree(c.tree));
    Run(c.frames);
    EXPECT_EQ(journal, c.journal) << c.what;
  }
}

TEST_F(TreeFixture, ADynamicSelectorAbortsTheRunningBranchWhenItsPriorityChanges) {
  // Flee while the alarm is up, wander otherwise; both run until stopped.
  Start(GraphWithTree(R"({"node": "selector", "dynamic": true, "children": [
      {"node": "sequence", "dynamic": true, "children": [
          {"node": "condition", "task": {"$type": "tree.Flag", "label": "alarm", "flag": {"bb": "alarm"}}},
          {"node": "action", "task": {"$type": "tree.Step", "label": "flee", "frames": -1}}]},
      {"node": "action", "task": {"$type": "tree.Step", "label": "wander", "frames": -1}}]})"));
  Run(2);
  // One check comes from the start and one from each of the two frames. Wander is started only
  // once: checking the higher branch again does not restart the lower one that is running.
  EXPECT_EQ(journal, (std::vector<std::string>{"check alarm", "start wander", "check alarm", "check alarm"}));

  journal.clear();
  owner->blackboard()->SetBool("alarm", true);
  Run(1);
  // The selector learns that the first branch has taken over only by ticking it, so flee starts
  // before wander is stopped. Both are active for a moment, which matters to actions that share
  // something.
  EXPECT_EQ(journal, (std::vector<std::string>{"check alarm", "start flee", "stop wander"}));

  journal.clear();
  owner->blackboard()->SetBool("alarm", false);
  Run(1);
  // Here the order is the other way round: the inner sequence fails at its condition and stops
  // flee itself, and only then does the selector go on to wander.
  EXPECT_EQ(journal, (std::vector<std::string>{"check alarm", "stop flee", "start wander"}));
}

TEST_F(TreeFixture, DisablingTheOwnerStopsARunningActionOnceAndEnablingStartsTheTreeAgain) {
  Start(GraphWithTree(R"({"node": "sequence", "children": [{"node": "condition", "task": {"$type": "tree.Watch"}},
      {"node": "action", "task": {"$type": "tree.Step", "label": "walk", "frames": -1}}]})"));
  Run(2);
  // The condition is enabled once and stays enabled while the sequence waits on the walk, so the
  // two frames add no entries.
  EXPECT_EQ(journal, (std::vector<std::string>{"enable watch", "start walk"}));

  journal.clear();
  owner->SetEnabled(false);
  Run(3);
  // The running action is stopped first and the condition disabled after it. The three frames show
  // that a disabled owner neither ticks the tree nor repeats a stop.
  EXPECT_EQ(journal, (std::vector<std::string>{"stop walk", "disable watch"}));

  journal.clear();
  owner->SetEnabled(true);
  // Enabling starts from the first child, not from the walk that was interrupted, and does so
  // without a frame being run.
  EXPECT_EQ(journal, (std::vector<std::string>{"enable watch", "start walk"}));
}

TEST_F(TreeFixture, AnActionThatDisablesItsOwnerEndsTheTickThere) {
  Start(GraphWithTree(R"({"node": "selector", "children": [{"node": "action", "task": {"$type": "tree.TakeOver"}},
      {"node": "action", "task": {"$type": "tree.Step", "label": "next"}}]})"));
  Run(2);
  // "start next" must not appear: the stopped action is no failure that lets the selector try its
  // next child.
  EXPECT_EQ(journal, (std::vector<std::string>{"start take-over", "stop take-over"}));
  EXPECT_FALSE(owner->isRunning());
}

TEST_F(TreeFixture, ActionsFinishedWaitsForTheTree) {
  Start(GraphWithTree(R"({"node": "action", "task": {"$type": "tree.Step", "label": "work", "frames": 2}})",
                      R"(, "transitions": [{"to": "Done", "actionsFinished": true}])",
                      R"(, {"name": "Done", "actions": [{"$type": "tree.Step", "label": "done", "frames": -1}]})"));
  Run(2);  // the tree's action ends in the second frame's tick, after the transitions were checked
  EXPECT_EQ(owner->currentStateName(), "Run");
  // The third frame checks the transitions again, now finds the tree finished and enters Done,
  // whose action never ends and so leaves no stop in the journal.
  Run(1);
  EXPECT_EQ(owner->currentStateName(), "Done");
  EXPECT_EQ(journal, (std::vector<std::string>{"start work", "stop work", "start done"}));
}

TEST_F(TreeFixture, LoadErrorsNameTheFileAndThePath) {
  // The error paths begin at states[0].tree because GraphWithTree puts the tree into the first
  // state.
  struct Case {
    const char* tree;
    const char* error;
  };
  const Case cases[] = {
      {R"({"node": "parallel", "children": []})", "$.graph.states[0].tree.node: unknown node kind \"parallel\""},
      {R"({"node": "sequence", "children": [{"node": "action", "task": {"$type": "tree.Nope"}}]})",
       "$.graph.states[0].tree.children[0].task.$type: unknown task type \"tree.Nope\""},
      {R"({"node": "action", "task": {"$type": "tree.Flag"}})",
       "$.graph.states[0].tree.task.$type: \"tree.Flag\" is not an action task"},
      {R"({"node": "condition", "task": {"$type": "tree.Flag", "flag": {"bb": "missing"}}})",
       "$.graph.states[0].tree.task.flag: unbound parameter: the blackboard has no variable \"missing\""},
      {R"({"node": "inverter"})", "$.graph.states[0].tree: an inverter node needs a \"child\""},
      {R"({"node": "selector", "children": [], "child": {}})",
       "$.graph.states[0].tree.child: unknown field \"child\" of a selector node"},
  };
  for (const Case& c : cases) {
    std::string error, address;
    log::LogCapture capture;
    EXPECT_EQ(Load(GraphWithTree(c.tree), &error, &address), nullptr) << c.tree;
    EXPECT_NE(error.find(address + ".json: " + c.error), std::string::npos) << error;
  }
}
