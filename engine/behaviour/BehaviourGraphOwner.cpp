/*
 * Runs a private copy of a graph as a state machine. Instantiate makes the copy and binds its
 * tasks to this object, Restart enters the entry state, and Update changes state through
 * LeaveState and EnterState. _state is -1 while no state is current. A task may stop the owner
 * from inside a call, so the loops that start and update actions compare _state with the index
 * they began with.
 */
#include "engine/behaviour/BehaviourGraphOwner.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

BehaviourGraphOwner::BehaviourGraphOwner() = default;
BehaviourGraphOwner::~BehaviourGraphOwner() = default;

const std::string& BehaviourGraphOwner::currentStateName() const {
  static const std::string kNone;
  // The result is a reference, so the empty answer needs a string that outlives the call.
  return _instance && _state >= 0 ? _instance->states[static_cast<size_t>(_state)].name : kNone;
}

std::string BehaviourGraphOwner::Describe(const std::string& path) const {
  return "Behaviour graph \"" + (_graph ? _graph->address() : std::string()) + "\" on \"" + gameObject().name() +
         "\": " + path;
}

void BehaviourGraphOwner::Instantiate() {
  _instance.reset();
  _bindFailed = false;
  if (!_graph) return;
  _instance = std::make_unique<GraphDefinition>();
  CopyContext ctx;
  FieldCodec<GraphDefinition>::Copy(_graph->definition(), *_instance, ctx);
  // A failed bind does not end the walk, so one load logs each task that lacks its agent, with a
  // path such as "$.graph.states[1].actions[0]". Restart then refuses to run the graph.
  auto bind = [&](TaskBase& task, const std::string& path) {
    if (task.Bind(*this, _instance->blackboard, path)) return;
    const TypeInfo* agent = TypeRegistry::Instance().FindByType(task.agentType());
    log::Error(Describe(path) + ": the object has no " + (agent ? agent->name : std::string("agent")) +
               " for this task; the graph does not run");
    _bindFailed = true;
  };
  for (size_t i = 0; i < _instance->states.size(); ++i) {
    GraphState& state = _instance->states[i];
    const std::string statePath = "$.graph.states[" + std::to_string(i) + "]";
    for (size_t k = 0; k < state.actions.size(); ++k)
      if (state.actions[k]) bind(*state.actions[k], statePath + ".actions[" + std::to_string(k) + "]");
    if (state.tree) state.tree->ForEachTask(statePath + ".tree", bind);
    for (size_t k = 0; k < state.transitions.size(); ++k)
      if (state.transitions[k].condition)
        bind(*state.transitions[k].condition, statePath + ".transitions[" + std::to_string(k) + "].condition");
  }
}

void BehaviourGraphOwner::StartBehaviour(BehaviourGraph* graph) {
  // Must come before the copy is replaced, since the old tasks' stop hooks run on the old copy.
  StopBehaviour();
  _graph = AssetRef<BehaviourGraph>(graph, graph ? graph->address() : std::string());
  Instantiate();
  if (isActiveAndEnabled()) Restart();
}

void BehaviourGraphOwner::StopBehaviour() {
  LeaveState();
  _running = false;
}

void BehaviourGraphOwner::Restart() {
  StopBehaviour();
  if (!_instance || _bindFailed || _instance->entryIndex < 0) return;
  _running = true;
  EnterState(_instance->entryIndex);
}

void BehaviourGraphOwner::EnterState(int index) {
  _state = index;
  GraphState& state = _instance->states[static_cast<size_t>(index)];
  for (auto& t : state.transitions)
    if (t.condition) t.condition->Enable();
  // An action may end the graph's run (disable its owner) as it starts: stop starting the rest.
  for (auto& a : state.actions)
    if (a && _state == index) a->Execute();
  if (state.tree && _state == index) state.tree->Start();
}

void BehaviourGraphOwner::LeaveState() {
  if (!_instance || _state < 0) return;
  GraphState& state = _instance->states[static_cast<size_t>(_state)];
  // Cleared before any hook runs: a hook that stops the owner again finds no current state and
  // returns, so the tasks are not stopped twice.
  _state = -1;
  for (auto& t : state.transitions)
    if (t.condition) t.condition->Disable();
  for (auto& a : state.actions)
    if (a) a->Interrupt();
  if (state.tree) state.tree->Stop();
}

// A state with neither actions nor a tree counts as finished at once, so an "actionsFinished"
// transition can leave it on its first Update.
bool BehaviourGraphOwner::ActionsFinished() const {
  const GraphState& state = _instance->states[static_cast<size_t>(_state)];
  for (const auto& a : state.actions)
    if (a && a->isRunning()) return false;
  return !state.tree || !state.tree->isRunning();
}

void BehaviourGraphOwner::Awake() {
  if (_graph && !_instance) Instantiate();
}

void BehaviourGraphOwner::OnEnable() {
  // An existing copy is kept, so enabling again restarts the states but does not reset the
  // blackboard to the asset's values.
  if (_graph && !_instance) Instantiate();
  Restart();
}

void BehaviourGraphOwner::OnDisable() { StopBehaviour(); }

void BehaviourGraphOwner::Update() {
  if (!_running || _state < 0) return;
  const int from = _state;
  for (const auto& t : _instance->states[static_cast<size_t>(from)].transitions) {
    // When both guards are set both must hold, and the condition is not checked until the actions
    // have finished.
    const bool holds = (!t.actionsFinished || ActionsFinished()) && (!t.condition || t.condition->Check());
    if (!holds) continue;
    LeaveState();
    EnterState(t.toIndex);
    // At most one transition is taken per frame; the new state's own transitions wait for the next
    // Update.
    break;
  }
  if (_state < 0) return;
  // Read again because the state may have changed. The actions of a state entered just above are
  // therefore started and updated in the same frame.
  const int now = _state;
  GraphState& state = _instance->states[static_cast<size_t>(now)];
  for (auto& a : state.actions)
    if (a && _state == now) a->Update();
  if (state.tree && _state == now) state.tree->Tick();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BehaviourGraphOwner, "engine.BehaviourGraphOwner")
