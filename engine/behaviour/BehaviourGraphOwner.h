#pragma once
// Plays a behaviour graph on its object. Each frame (in Update): the current state's transitions
// are checked first, in order, and the first that holds changes state (the old state's actions
// and tree stop and its conditions are disabled before the new state's start); then the running
// actions update side by side, and then the state's tree ticks. Disabling the owner stops the graph (each running action's stop hook runs
// once); enabling it restarts from the entry state. The owner plays on its own copy of the
// graph's tasks and blackboard.
#include <memory>
#include <string>

#include "engine/behaviour/BehaviourGraph.h"
#include "engine/core/Component.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

class BehaviourGraphOwner : public Component {
 public:
  BehaviourGraphOwner();
  ~BehaviourGraphOwner() override;

  // Replaces the graph (null: none) and, while enabled, starts it at its entry state.
  void StartBehaviour(BehaviourGraph* graph);
  void StopBehaviour();
  BehaviourGraph* graph() const { return _graph.get(); }
  bool isRunning() const { return _running; }

  // This owner's copy of the blackboard; null before a graph is given.
  Blackboard* blackboard() const { return _instance ? &_instance->blackboard : nullptr; }
  // The current state's name, or empty.
  const std::string& currentStateName() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("graph", &BehaviourGraphOwner::_graph);
  }

 private:
  void Instantiate();
  void Restart();
  void EnterState(int index);
  void LeaveState();
  bool ActionsFinished() const;
  std::string Describe(const std::string& path) const;

  AssetRef<BehaviourGraph> _graph;
  std::unique_ptr<GraphDefinition> _instance;
  int _state = -1;
  bool _running = false;
  bool _bindFailed = false;
};

}  // namespace engine
