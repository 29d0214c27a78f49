#include "engine/behaviour/BehaviourGraph.h"

#include "engine/serialization/Registration.h"

namespace engine {

namespace {

template <class Base>
bool ReadTask(std::unique_ptr<Base>& out, const Json& j, ReadContext& ctx, const char* kind) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
    return ctx.Fail(std::string("expected ") + kind + " with a \"$type\"");
  const std::string name = j["$type"].get<std::string>();
  const TypeInfo* info = TypeRegistry::Instance().FindByName(name);
  if (!info) {
    auto scope = ctx.Member("$type");
    return ctx.Fail("unknown task type \"" + name + "\"");
  }
  void* raw = info->create();
  Base* task = static_cast<Base*>(info->Upcast(raw, typeid(Base)));
  if (!task) {
    info->destroy(raw);
    auto scope = ctx.Member("$type");
    return ctx.Fail("\"" + name + "\" is not " + kind);
  }
  out.reset(task);
  if (task->agentType() != typeid(void)) {
    const TypeInfo* agent = TypeRegistry::Instance().FindByType(task->agentType());
    if (!agent || !agent->upcasts.count(typeid(Component))) {
      auto scope = ctx.Member("$type");
      return ctx.Fail("the agent type of \"" + name + "\" is not a registered component");
    }
  }
  if (!ReadFields(*info, raw, j, ctx, {"$type"})) return false;
  // Object parameters the file never mentions are unbound too: they write as {"bb": null}.
  WriteContext w;
  const Json fields = WriteFields(*info, raw, w);
  for (auto it = fields.begin(); it != fields.end(); ++it)
    if (it->is_object() && it->contains("bb") && (*it)["bb"].is_null()) {
      auto scope = ctx.Member(it.key());
      return ctx.Fail("unbound parameter: an object parameter must name a blackboard variable ({\"bb\": \"name\"})");
    }
  return true;
}

template <class Base>
Json WriteTask(const std::unique_ptr<Base>& v, WriteContext& ctx) {
  if (!v) return Json();
  const TypeInfo* info = TypeOf(*v);
  if (!info) return Json();
  Json j = Json::object();
  j["$type"] = info->name;
  const Json fields = WriteFields(*info, dynamic_cast<const void*>(v.get()), ctx);
  for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = *it;
  return j;
}

template <class Base>
void CopyTask(const std::unique_ptr<Base>& s, std::unique_ptr<Base>& d, CopyContext& ctx) {
  d.reset();
  if (!s) return;
  const TypeInfo* info = TypeOf(*s);
  if (!info) return;
  void* raw = info->create();
  d.reset(static_cast<Base*>(info->Upcast(raw, typeid(Base))));
  CopyFields(*info, dynamic_cast<const void*>(s.get()), raw, ctx);
}

// Restores the previous value on leaving, so nested or failed reads leave nothing behind.
template <class T>
struct ScopedValue {
  T& slot;
  T previous;
  ScopedValue(T& s, T value) : slot(s), previous(s) { slot = value; }
  ~ScopedValue() { slot = previous; }
};

}  // namespace

bool FieldCodec<std::unique_ptr<ActionTaskBase>>::Read(std::unique_ptr<ActionTaskBase>& out, const Json& j, ReadContext& ctx) {
  return ReadTask(out, j, ctx, "an action task");
}
Json FieldCodec<std::unique_ptr<ActionTaskBase>>::Write(const std::unique_ptr<ActionTaskBase>& v, WriteContext& ctx) {
  return WriteTask(v, ctx);
}
void FieldCodec<std::unique_ptr<ActionTaskBase>>::Copy(const std::unique_ptr<ActionTaskBase>& s,
                                                      std::unique_ptr<ActionTaskBase>& d, CopyContext& ctx) {
  CopyTask(s, d, ctx);
}
bool FieldCodec<std::unique_ptr<ConditionTaskBase>>::Read(std::unique_ptr<ConditionTaskBase>& out, const Json& j,
                                                         ReadContext& ctx) {
  return ReadTask(out, j, ctx, "a condition task");
}
Json FieldCodec<std::unique_ptr<ConditionTaskBase>>::Write(const std::unique_ptr<ConditionTaskBase>& v, WriteContext& ctx) {
  return WriteTask(v, ctx);
}
void FieldCodec<std::unique_ptr<ConditionTaskBase>>::Copy(const std::unique_ptr<ConditionTaskBase>& s,
                                                         std::unique_ptr<ConditionTaskBase>& d, CopyContext& ctx) {
  CopyTask(s, d, ctx);
}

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
    if (out.FindState(state.name) != static_cast<int>(i)) return ctx.Fail("state \"" + state.name + "\" is declared twice");
    auto transitionsScope = ctx.Member("transitions");
    for (size_t k = 0; k < state.transitions.size(); ++k) {
      auto transitionScope = ctx.Index(k);
      GraphTransition& t = state.transitions[k];
      t.toIndex = out.FindState(t.to);
      if (t.toIndex < 0) {
        auto toScope = ctx.Member("to");
        return ctx.Fail("unknown state \"" + t.to + "\"");
      }
      if (!t.condition && !t.actionsFinished) return ctx.Fail("a transition needs a \"condition\" or \"actionsFinished\"");
    }
  }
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

void FieldCodec<GraphDefinition>::Copy(const GraphDefinition& s, GraphDefinition& d, CopyContext& ctx) {
  d.blackboard = s.blackboard;
  ScopedValue<Blackboard*> binding(detail::ParameterScope::binding, &d.blackboard);
  CopyFields(RecordInfo<GraphDefinition>(), &s, &d, ctx);
  d.entryIndex = s.entryIndex;
  for (size_t i = 0; i < s.states.size(); ++i)
    for (size_t k = 0; k < s.states[i].transitions.size(); ++k) d.states[i].transitions[k].toIndex = s.states[i].transitions[k].toIndex;
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::BehaviourGraph, "engine.BehaviourGraph")
