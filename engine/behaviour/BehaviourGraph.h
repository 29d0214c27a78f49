#pragma once
// A behaviour graph asset: a state machine whose states run action tasks side by side and whose
// transitions are guarded by condition tasks or by "actions finished". A state may also run a
// behaviour tree ("tree": a root node, see BehaviourTreeCodec.cpp) next to its actions; the tree
// counts as one more action for "actions finished" (it has finished once its root succeeded or
// failed). A graph that is only a tree is one state holding it.
//
//   {"$type": "engine.BehaviourGraph", "graph": {
//     "blackboard": [{"name": "range", "type": "float", "value": 4}, {"name": "character", "type": "object"}],
//     "entry": "Idle",
//     "states": [{"name": "Idle", "actions": [{"$type": "bonebox.Idle"}],
//                 "transitions": [{"to": "Chase", "condition": {"$type": "bonebox.SeeTarget"}}]},
//                {"name": "Chase", "actions": [{"$type": "bonebox.Chase", "_character": {"bb": "character"}}],
//                 "transitions": [{"to": "Idle", "actionsFinished": true}]},
//                {"name": "Fight", "tree": {"node": "selector", "children": [
//                  {"node": "sequence", "children": [{"node": "condition", "task": {"$type": "bonebox.Armed"}},
//                                                    {"node": "action", "task": {"$type": "bonebox.Shoot"}}]},
//                  {"node": "action", "task": {"$type": "bonebox.Punch"}}]}}]}}
//
// The blackboard is read before the states, so every parameter binding is checked on load: an
// unknown task type, an agent type that is not a registered component, a binding to a missing
// variable or an unbound object parameter fails the load with the file and JSON path.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/TaskCodec.h"
#include "engine/behaviour/Tasks.h"
#include "engine/core/Asset.h"

namespace engine {

struct GraphTransition {
  std::string to;
  std::unique_ptr<ConditionTaskBase> condition;  // none: only "actionsFinished" guards it
  bool actionsFinished = false;                  // every action of the state has ended
  int toIndex = -1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("to", &GraphTransition::to);
    f.Field("condition", &GraphTransition::condition);
    f.Field("actionsFinished", &GraphTransition::actionsFinished);
  }
};

struct GraphState {
  std::string name;
  std::vector<std::unique_ptr<ActionTaskBase>> actions;
  std::optional<BehaviourTree> tree;
  std::vector<GraphTransition> transitions;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &GraphState::name);
    f.Field("actions", &GraphState::actions);
    f.Field("tree", &GraphState::tree);
    f.Field("transitions", &GraphState::transitions);
  }
};

struct GraphDefinition {
  Blackboard blackboard;
  std::string entry;
  std::vector<GraphState> states;
  int entryIndex = -1;

  int FindState(const std::string& name) const;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("entry", &GraphDefinition::entry);
    f.Field("states", &GraphDefinition::states);
  }
};

template <>
struct FieldCodec<GraphDefinition> {
  static bool Read(GraphDefinition& out, const Json& j, ReadContext& ctx);
  static Json Write(const GraphDefinition& v, WriteContext& ctx);
  // The copy's parameters bind to the copy's own blackboard.
  static void Copy(const GraphDefinition& s, GraphDefinition& d, CopyContext& ctx);
};

class BehaviourGraph : public Asset {
 public:
  const GraphDefinition& definition() const { return _graph; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("graph", &BehaviourGraph::_graph);
  }

 private:
  GraphDefinition _graph;
};

}  // namespace engine
