#pragma once
// The building blocks of behaviour graphs, created by registered type name from the graph asset
// (one instance per task node and owner):
//
//   class Punch : public engine::ActionTask<RagdollCharacterController> {
//     void OnExecute() override { agent()->Punch(); EndAction(true); }
//   };
//   ENGINE_REGISTER_TYPE(Punch, "bonebox.Punch", engine::ActionTaskBase)
//
// A task declared with an agent type runs only on owners whose object (or an object below it) has
// that component; the type must be a registered component. Parameters are BBParameter fields declared in
// DeclareFields like any other field.
#include <string>
#include <typeindex>

#include "engine/behaviour/Blackboard.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace engine {

class BehaviourGraphOwner;

class TaskBase {
 public:
  virtual ~TaskBase() = default;

  // The component type the task acts on, or void.
  virtual std::type_index agentType() const { return typeid(void); }
  // A one-line summary for tools and logs; "{0}" in `Summary()` stands for the agent.
  std::string info() const;

  BehaviourGraphOwner* owner() const { return _owner; }
  Blackboard* blackboard() const { return _blackboard; }
  // Where the task sits in its graph file ("$.graph.states[1].actions[0]"), for messages.
  const std::string& path() const { return _path; }

  // Sequences run on the graph owner; they stop when the task stops them (or the owner goes).
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);

  // Called by the graph: finds the agent on the owner's object; false when it is missing.
  bool Bind(BehaviourGraphOwner& owner, Blackboard& blackboard, std::string path);

 protected:
  virtual std::string Summary() const { return {}; }
  Component* agentComponent() const { return _agent; }
  // Finds the agent; the typed subclasses override it.
  virtual Component* FindAgent(GameObject& object) const { return nullptr; }

 private:
  BehaviourGraphOwner* _owner = nullptr;
  Blackboard* _blackboard = nullptr;
  Component* _agent = nullptr;
  std::string _path;
};

class ActionTaskBase : public TaskBase {
 public:
  bool isRunning() const { return _running; }
  // Whether the last run ended with success (false while running or after an interruption).
  bool succeeded() const { return _succeeded; }

  // Ends the running action; its stop hook runs once.
  void EndAction(bool success = true);

  // The graph's side.
  void Execute();
  void Update();
  void Interrupt();

 protected:
  virtual void OnExecute() {}
  virtual void OnUpdate() {}
  virtual void OnStop() {}

 private:
  bool _running = false;
  bool _succeeded = false;
};

class ConditionTaskBase : public TaskBase {
 public:
  bool Check() { return OnCheck(); }
  void Enable();
  void Disable();
  bool isEnabled() const { return _enabled; }

 protected:
  virtual bool OnCheck() { return true; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  bool _enabled = false;
};

// The agent of a task: the owner's object's own component of that type, else the first one
// below it, inactive included (an entity's senses ride on a child that moves, while its brain and
// health sit on the root).
template <class TAgent>
Component* AgentOf(GameObject& object) {
  if (TAgent* own = object.GetComponent<TAgent>()) return dynamic_cast<Component*>(own);
  return dynamic_cast<Component*>(object.GetComponentInChildren<TAgent>(true));
}

// A task bound to the owner's component of type TAgent (void: none).
template <class TAgent = void>
class ActionTask : public ActionTaskBase {
 public:
  TAgent* agent() const { return dynamic_cast<TAgent*>(agentComponent()); }
  std::type_index agentType() const override { return typeid(TAgent); }

 protected:
  Component* FindAgent(GameObject& object) const override { return AgentOf<TAgent>(object); }
};
template <>
class ActionTask<void> : public ActionTaskBase {};

template <class TAgent = void>
class ConditionTask : public ConditionTaskBase {
 public:
  TAgent* agent() const { return dynamic_cast<TAgent*>(agentComponent()); }
  std::type_index agentType() const override { return typeid(TAgent); }

 protected:
  Component* FindAgent(GameObject& object) const override { return AgentOf<TAgent>(object); }
};
template <>
class ConditionTask<void> : public ConditionTaskBase {};

}  // namespace engine
