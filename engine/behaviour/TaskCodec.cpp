/*
 * Turns polymorphic tasks into JSON and back, and clones them, using the type registry to create
 * objects and visit their fields. The three templates hold the logic for both action and condition
 * tasks; the codec members at the end only pick the base class and the wording of errors. A null
 * task is written as JSON null and read back as null.
 */
#include "engine/behaviour/TaskCodec.h"

#include "engine/serialization/TypeInfo.h"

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
  // The registry hands back an untyped pointer to the whole object. Upcast finds its Base part,
  // which may lie at another address, so raw is kept for the field functions and task for
  // ownership.
  void* raw = info->create();
  Base* task = static_cast<Base*>(info->Upcast(raw, typeid(Base)));
  if (!task) {
    // No smart pointer owns the object yet, so it has to be destroyed through its own type info.
    info->destroy(raw);
    auto scope = ctx.Member("$type");
    return ctx.Fail("\"" + name + "\" is not " + kind);
  }
  // Ownership passes here, before the remaining checks, so a later failure leaks nothing but does
  // leave the rejected task in out.
  out.reset(task);
  // An agent type of void means the task needs no component, so there is nothing to check.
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
  // Writing the fields straight back exposes parameters the file left out, which reading alone
  // would not visit as errors. The context is a throwaway and the JSON is used only for this
  // check.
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
  // The cast to void yields the address of the most derived object, which is what the registered
  // field functions work on, rather than that of the Base part.
  const Json fields = WriteFields(*info, dynamic_cast<const void*>(v.get()), ctx);
  for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = *it;
  return j;
}

template <class Base>
void CopyTask(const std::unique_ptr<Base>& s, std::unique_ptr<Base>& d, CopyContext& ctx) {
  // The destination is emptied first, so a null source or an unregistered type leaves it null
  // rather than holding its former task.
  d.reset();
  if (!s) return;
  const TypeInfo* info = TypeOf(*s);
  if (!info) return;
  void* raw = info->create();
  d.reset(static_cast<Base*>(info->Upcast(raw, typeid(Base))));
  CopyFields(*info, dynamic_cast<const void*>(s.get()), raw, ctx);
}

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

}  // namespace engine
