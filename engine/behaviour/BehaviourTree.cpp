/*
 * Ticks the tree by recursion from the root and combines the tasks' answers on the way back up.
 * Between ticks the nodes keep only their progress: the child left running, whether an action is
 * started, and the runs counted. Start and Stop change _epoch, which tells a tick still on the
 * call stack that its run is over.
 */
#include "engine/behaviour/BehaviourTree.h"

namespace engine {

void BehaviourTree::Start() {
  Stop();
  _started = true;
  _status = TreeStatus::Running;
  const unsigned epoch = ++_epoch;
  SetConditionsEnabled(root, true);
  // Enabling a condition may already have stopped or restarted the tree; this run's first tick is
  // then dropped.
  if (_epoch == epoch) Tick();
}

void BehaviourTree::Tick() {
  if (!isRunning()) return;
  const unsigned epoch = _epoch;
  const TreeStatus status = TickNode(root);
  // After a nested restart _status belongs to the new run, so the old result must not overwrite
  // it.
  if (_epoch == epoch) _status = status;
}

void BehaviourTree::Stop() {
  if (!_started) return;
  _started = false;
  // Bumped before the hooks run, so a tick that led here sees the change as soon as it regains
  // control.
  ++_epoch;
  Abort(root);
  SetConditionsEnabled(root, false);
}

TreeStatus BehaviourTree::TickNode(TreeNode& node) {
  const unsigned epoch = _epoch;
  switch (node.kind) {
    case TreeNode::Kind::Action: {
      if (!node._active) {
        node._active = true;
        node.action->Execute();
      } else {
        node.action->Update();
      }
      // The Failure is only a filler: the callers see the changed epoch too, and Tick discards the
      // result.
      if (_epoch != epoch) return TreeStatus::Failure;
      if (node.action->isRunning()) return TreeStatus::Running;
      // The next tick will execute the task afresh, which is how a repeater runs it again.
      node._active = false;
      return node.action->succeeded() ? TreeStatus::Success : TreeStatus::Failure;
    }
    case TreeNode::Kind::Condition:
      return node.condition->Check() ? TreeStatus::Success : TreeStatus::Failure;
    case TreeNode::Kind::Inverter: {
      const TreeStatus status = TickNode(node.children[0]);
      if (_epoch != epoch || status == TreeStatus::Running) return status;
      return status == TreeStatus::Success ? TreeStatus::Failure : TreeStatus::Success;
    }
    case TreeNode::Kind::Repeater: {
      const TreeStatus status = TickNode(node.children[0]);
      if (_epoch != epoch || status == TreeStatus::Running) return status;
      // With times 3 the first two ends answer Running and the third answers the child's result.
      // With times 0 the count is not touched and the child repeats for ever.
      if (node.times > 0 && ++node._runs >= node.times) {
        node._runs = 0;
        return status;
      }
      // The next run starts on the next frame, so a child that ends at once cannot spin here.
      return TreeStatus::Running;
    }
    case TreeNode::Kind::Sequence:
    case TreeNode::Kind::Selector:
      return TickComposite(node, epoch);
  }
  return TreeStatus::Failure;
}

TreeStatus BehaviourTree::TickComposite(TreeNode& node, unsigned epoch) {
  // The answer that ends the composite early: a failure for a sequence, a success for a selector.
  const TreeStatus decisive = node.kind == TreeNode::Kind::Sequence ? TreeStatus::Failure : TreeStatus::Success;
  const size_t running = node._current;
  // With child 2 left running, a plain composite resumes at 2, while a dynamic one ticks 0 and 1
  // again first. If child 0 now runs or decides, child 2 is aborted below.
  for (size_t i = node.dynamic ? 0 : running; i < node.children.size(); ++i) {
    const TreeStatus status = TickNode(node.children[i]);
    if (_epoch != epoch) return TreeStatus::Failure;
    if (status != TreeStatus::Running && status != decisive) continue;
    // Only a dynamic composite gets here before the child it left running: that one gives way.
    if (i < running) {
      Abort(node.children[running]);
      if (_epoch != epoch) return TreeStatus::Failure;
    }
    node._current = status == TreeStatus::Running ? i : 0;
    return status;
  }
  // Reached when no child decided, so an empty sequence succeeds and an empty selector fails.
  node._current = 0;
  return decisive == TreeStatus::Failure ? TreeStatus::Success : TreeStatus::Failure;
}

void BehaviourTree::Abort(TreeNode& node) {
  // Reset before the stop hook runs: the hook may stop the whole tree again, which is then a no-op.
  node._current = 0;
  node._runs = 0;
  if (node._active) {
    node._active = false;
    node.action->Interrupt();
  }
  for (TreeNode& child : node.children) Abort(child);
}

// Covers the whole tree, including branches that no tick has reached yet.
void BehaviourTree::SetConditionsEnabled(TreeNode& node, bool enabled) {
  if (node.condition) {
    if (enabled) node.condition->Enable();
    else node.condition->Disable();
  }
  for (TreeNode& child : node.children) SetConditionsEnabled(child, enabled);
}

// A decorator has one child and adds ".child" without an index, giving paths such as
// "$.graph.states[0].tree.children[1].child.task".
void BehaviourTree::ForEachTask(const std::string& path,
                                const std::function<void(TaskBase&, const std::string&)>& visit) {
  std::function<void(TreeNode&, const std::string&)> walk = [&](TreeNode& node, const std::string& at) {
    if (node.action) visit(*node.action, at + ".task");
    if (node.condition) visit(*node.condition, at + ".task");
    for (size_t i = 0; i < node.children.size(); ++i)
      walk(node.children[i], node.IsDecorator() ? at + ".child" : at + ".children[" + std::to_string(i) + "]");
  };
  walk(root, path);
}

}  // namespace engine
