#pragma once
// Reading, writing and copying the tasks a graph holds (by registered type name under "$type"),
// with the load-time checks of their agent type and of their object parameters. Shared by the
// state machine's states and transitions and by the tree's action and condition nodes.
#include <memory>

#include "engine/behaviour/Tasks.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<std::unique_ptr<ActionTaskBase>> {
  static bool Read(std::unique_ptr<ActionTaskBase>& out, const Json& j, ReadContext& ctx);
  static Json Write(const std::unique_ptr<ActionTaskBase>& v, WriteContext& ctx);
  static void Copy(const std::unique_ptr<ActionTaskBase>& s, std::unique_ptr<ActionTaskBase>& d, CopyContext& ctx);
};
template <>
struct FieldCodec<std::unique_ptr<ConditionTaskBase>> {
  static bool Read(std::unique_ptr<ConditionTaskBase>& out, const Json& j, ReadContext& ctx);
  static Json Write(const std::unique_ptr<ConditionTaskBase>& v, WriteContext& ctx);
  static void Copy(const std::unique_ptr<ConditionTaskBase>& s, std::unique_ptr<ConditionTaskBase>& d, CopyContext& ctx);
};

}  // namespace engine
