/*
 * Runs the shared life cycle of tasks: binding to an owner, then guarded start and stop hooks.
 * Flags change before hooks run, so a hook that calls back into its task sees the new state.
 */
#include "engine/behaviour/Tasks.h"

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/serialization/TypeInfo.h"

namespace engine {

std::string TaskBase::info() const {
  std::string text = Summary();
  const size_t at = text.find("{0}");
  if (at == std::string::npos) return text;
  std::string agent;
  // The bound object's name wins, then the agent type's registered name, then a plain word.
  if (_agent) agent = _agent->gameObject().name();
  else if (const TypeInfo* t = TypeRegistry::Instance().FindByType(agentType())) agent = t->name;
  else agent = "agent";
  return text.replace(at, 3, agent);
}

SequenceHandle TaskBase::StartSequence(Sequence sequence) {
  return _owner ? _owner->StartSequence(std::move(sequence)) : SequenceHandle();
}

void TaskBase::StopSequence(SequenceHandle handle) {
  if (_owner) _owner->StopSequence(handle);
}

// Owner, blackboard and path are stored even when the agent is missing and the result is false.
bool TaskBase::Bind(BehaviourGraphOwner& owner, Blackboard& blackboard, std::string path) {
  _owner = &owner;
  _blackboard = &blackboard;
  _path = std::move(path);
  if (agentType() == typeid(void)) return true;
  _agent = FindAgent(owner.gameObject());
  return _agent != nullptr;
}

void ActionTaskBase::EndAction(bool success) {
  if (!_running) return;
  // Cleared before OnStop, so an EndAction made inside that hook returns at once.
  _running = false;
  _succeeded = success;
  OnStop();
}

void ActionTaskBase::Execute() {
  // Set first because OnExecute may call EndAction itself, which does nothing unless the task is
  // running.
  _running = true;
  _succeeded = false;
  OnExecute();
}

void ActionTaskBase::Update() {
  if (_running) OnUpdate();
}

void ActionTaskBase::Interrupt() {
  if (!_running) return;
  _running = false;
  _succeeded = false;
  OnStop();
}

void ConditionTaskBase::Enable() {
  if (_enabled) return;
  _enabled = true;
  OnEnable();
}

void ConditionTaskBase::Disable() {
  if (!_enabled) return;
  _enabled = false;
  OnDisable();
}

}  // namespace engine
