/*
 * Checks, as a graph is read, that a bound parameter names an existing blackboard variable of the
 * right type.
 */
#include "engine/behaviour/BBParameter.h"

namespace engine::detail {

// One pair per thread, so graphs read or copied on different threads do not see each other's
// blackboard.
thread_local const Blackboard* ParameterScope::reading = nullptr;
thread_local Blackboard* ParameterScope::binding = nullptr;

bool CheckBinding(const std::string& name, VariableType type, ReadContext& ctx) {
  const Blackboard* bb = ParameterScope::reading;
  const BlackboardVariable* v = bb ? bb->Get(name) : nullptr;
  if (!v) return ctx.Fail("unbound parameter: the blackboard has no variable \"" + name + "\"");
  if (v->type != type)
    return ctx.Fail("parameter wants a " + std::string(VariableTypeName(type)) + " but variable \"" + name + "\" is a " +
                    std::string(VariableTypeName(v->type)));
  return true;
}

}  // namespace engine::detail
