#pragma once
// A behaviour tree a graph state runs next to its actions. Each frame the tree is ticked from the
// root; every node answers success, failure or running:
//   sequence   runs its children in order; fails at the first that fails, succeeds when all do.
//   selector   runs its children in order; succeeds at the first that succeeds, fails when all do.
//   action     starts its action task on the first tick, updates it while it runs, and answers
//              the task's end (EndAction(true) success, EndAction(false) failure).
//   condition  answers its condition task's check.
//   inverter   swaps its child's success and failure.
//   repeater   restarts its child each time it ends, `times` runs in all (0: for ever), at most
//              one run per frame; it answers the last run's result.
// A sequence or selector resumes at the child left running last frame; a "dynamic" one instead
// checks its children again from the first every frame, and when an earlier child now decides
// the result (or starts running) the later running child is aborted. Aborting a node (a dynamic
// composite's switch, leaving the state, disabling the owner) runs the stop hook of every action
// running below it, once. Conditions are enabled from the tree's start until it stops.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/TaskCodec.h"
#include "engine/behaviour/Tasks.h"

namespace engine {

enum class TreeStatus { Success, Failure, Running };

struct TreeNode {
  enum class Kind { Sequence, Selector, Action, Condition, Inverter, Repeater };

  Kind kind = Kind::Sequence;
  bool dynamic = false;                     // sequence, selector: re-check from the first child
  int times = 0;                            // repeater: runs of the child, 0 for ever
  std::vector<TreeNode> children;           // composites: in order; decorators: exactly one
  std::unique_ptr<ActionTaskBase> action;   // action nodes
  std::unique_ptr<ConditionTaskBase> condition;  // condition nodes

  bool IsComposite() const { return kind == Kind::Sequence || kind == Kind::Selector; }
  bool IsDecorator() const { return kind == Kind::Inverter || kind == Kind::Repeater; }

 private:
  friend class BehaviourTree;
  size_t _current = 0;  // composites: the child left running
  bool _active = false;  // action nodes: the task was started and has not been answered yet
  int _runs = 0;         // repeater: runs ended so far
};

class BehaviourTree {
 public:
  TreeNode root;

  // Enables the conditions and ticks the root once, so the first actions start with the state.
  void Start();
  // Ticks the root while it runs; a finished tree keeps its result until started again.
  void Tick();
  // Aborts whatever runs (stop hooks) and disables the conditions.
  void Stop();

  bool isRunning() const { return _started && _status == TreeStatus::Running; }

  // Every task of the tree with its place in the file, `path` being the tree's own.
  void ForEachTask(const std::string& path, const std::function<void(TaskBase&, const std::string&)>& visit);

 private:
  TreeStatus TickNode(TreeNode& node);
  TreeStatus TickComposite(TreeNode& node, unsigned epoch);
  static void Abort(TreeNode& node);
  static void SetConditionsEnabled(TreeNode& node, bool enabled);

  bool _started = false;
  TreeStatus _status = TreeStatus::Running;
  // Bumped by every start and stop. A task's hook may stop (or restart) the whole graph, for
  // instance by disabling its owner; a tick that sees the epoch change returns at once without
  // touching nodes that the nested stop has already reset.
  unsigned _epoch = 0;
};

template <>
struct FieldCodec<BehaviourTree> {
  static bool Read(BehaviourTree& out, const Json& j, ReadContext& ctx);
  static Json Write(const BehaviourTree& v, WriteContext& ctx);
  // The copy's tasks bind to the blackboard the graph's copy is binding (see BBParameter).
  static void Copy(const BehaviourTree& s, BehaviourTree& d, CopyContext& ctx);
};

}  // namespace engine
