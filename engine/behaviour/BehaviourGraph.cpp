/*
 * Reads, writes and copies graph definitions. Read takes the blackboard first and publishes it
 * while the states are parsed, so parameters can be checked against it, then turns state names
 * into indices. Copy publishes the new blackboard in the same way, so copied parameters attach to
 * it.
 */
#include "engine/behaviour/BehaviourGraph.h"

#include "engine/serialization/Registration.h"

namespace engine {

namespace {

// Restores the previous value on leaving, so nested or failed reads leave nothing behind.
template <class T>
struct ScopedValue {
  T& slot;
  T previous;
  ScopedValue(T& s, T value) : slot(s), previous(s) { slot = value; }
  ~ScopedValue() { slot = previous; }
};

}  // namespace

int GraphDefinition::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool FieldCodec<GraphDefinition>::Read(GraphDefinition& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a graph object");
  if (j.contains("blackboard")) {
    auto scope = ctx.Member("blackboard");
    if (!FieldCodec<Blackboard>::Read(out.blackboard, j["blackboard"], ctx)) return false;
  }
  {
    ScopedValue<const Blackboard*> reading(detail::ParameterScope::reading, &out.blackboard);
    if (!ReadFields(RecordInfo<GraphDefinition>(), &out, j, ctx, {"blackboard"})) return false;
  }
  for (size_t i = 0; i < out.states.size(); ++i) {
    auto statesScope = ctx.Member("states");
    auto stateScope = ctx.Index(i);
    GraphState& state = out.states[i];
    if (state.name.empty()) return ctx.Fail("a state needs a \"name\"");
    // FindState returns the first match, so a second "Idle" at index 2 finds 0 and is refused.
    if (out.FindState(state.name) != static_cast<int>(i)) return ctx.Fail("state \"" + state.name + "\" is declared twice");
    auto transitionsScope = ctx.Member("transitions");
    for (size_t k = 0; k < state.transitions.size(); ++k) {
      auto transitionScope = ctx.Index(k);
      GraphTransition& t = state.transitions[k];
      // Resolved only after all states are read, so a transition may name a state declared later.
      t.toIndex = out.FindState(t.to);
      if (t.toIndex < 0) {
        auto toScope = ctx.Member("to");
        return ctx.Fail("unknown state \"" + t.to + "\"");
      }
      // With neither guard the transition would hold on every frame.
      if (!t.condition && !t.actionsFinished) return ctx.Fail("a transition needs a \"condition\" or \"actionsFinished\"");
    }
  }
  // An empty graph loads; entryIndex stays -1 in a fresh definition, and the owner then does not
  // start it.
  if (out.states.empty()) return true;
  out.entryIndex = out.entry.empty() ? 0 : out.FindState(out.entry);
  if (out.entryIndex < 0) {
    auto scope = ctx.Member("entry");
    return ctx.Fail("unknown entry state \"" + out.entry + "\"");
  }
  return true;
}

Json FieldCodec<GraphDefinition>::Write(const GraphDefinition& v, WriteContext& ctx) {
  Json j = Json::object();
  j["blackboard"] = FieldCodec<Blackboard>::Write(v.blackboard, ctx);
  const Json fields = WriteFields(RecordInfo<GraphDefinition>(), &v, ctx);
  for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = *it;
  return j;
}

// The blackboard must be copied before the fields, because each bound parameter looks up its slot
// in it during CopyFields. The parameters then keep a pointer to d.blackboard, so d must not move
// in memory afterwards.
void FieldCodec<GraphDefinition>::Copy(const GraphDefinition& s, GraphDefinition& d, CopyContext& ctx) {
  d.blackboard = s.blackboard;
  ScopedValue<Blackboard*> binding(detail::ParameterScope::binding, &d.blackboard);
  CopyFields(RecordInfo<GraphDefinition>(), &s, &d, ctx);
  // The resolved indices are not declared fields, so they are carried over by hand.
  d.entryIndex = s.entryIndex;
  for (size_t i = 0; i < s.states.size(); ++i)
    for (size_t k = 0; k < s.states[i].transitions.size(); ++k) d.states[i].transitions[k].toIndex = s.states[i].transitions[k].toIndex;
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::BehaviourGraph, "engine.BehaviourGraph")
