#pragma once
// A task parameter: either a value written in the graph, or bound to a blackboard variable of the
// owner's copy by name. In files: `"_distance": 3` or `"_distance": {"bb": "attackDistance"}`.
// Object parameters (a component or interface pointer) can only be bound; leaving one unbound, or
// binding to a variable the blackboard lacks or holds with another type, fails the graph's load.
#include <string>
#include <type_traits>

#include "engine/behaviour/Blackboard.h"

namespace engine {

namespace detail {

template <class T>
constexpr VariableType VariableTypeOf() {
  if constexpr (std::is_same_v<T, bool>) return VariableType::Bool;
  else if constexpr (std::is_same_v<T, int>) return VariableType::Int;
  else if constexpr (std::is_same_v<T, float>) return VariableType::Float;
  else if constexpr (std::is_same_v<T, std::string>) return VariableType::String;
  else if constexpr (std::is_same_v<T, Vector3>) return VariableType::Vector;
  else {
    static_assert(std::is_pointer_v<T>, "parameters hold bool, int, float, std::string, Vector3 or a pointer");
    return VariableType::Object;
  }
}

// The blackboard a graph being read declares, and the one an owner's copy binds to. Set only for
// the duration of one read or copy by the graph's own codec.
struct ParameterScope {
  static thread_local const Blackboard* reading;
  static thread_local Blackboard* binding;
};

// Checks a name against the blackboard being read; false with the load error set.
bool CheckBinding(const std::string& name, VariableType type, ReadContext& ctx);

}  // namespace detail

template <class T>
class BBParameter {
 public:
  static constexpr VariableType kType = detail::VariableTypeOf<T>();

  BBParameter() = default;
  BBParameter(T literal) : _literal(literal) {}

  T value() const {
    if (_bound) {
      const BlackboardVariable& v = _bound->At(_slot);
      if constexpr (kType == VariableType::Bool) return v.boolValue;
      else if constexpr (kType == VariableType::Int) return v.intValue;
      else if constexpr (kType == VariableType::Float) return v.floatValue;
      else if constexpr (kType == VariableType::String) return v.stringValue;
      else if constexpr (kType == VariableType::Vector) return v.vectorValue;
      else return dynamic_cast<T>(v.objectValue.Get());
    }
    return _literal;
  }
  void SetValue(const T& value) {
    if (!_bound) {
      _literal = value;
      return;
    }
    BlackboardVariable& v = _bound->At(_slot);
    if constexpr (kType == VariableType::Bool) v.boolValue = value;
    else if constexpr (kType == VariableType::Int) v.intValue = value;
    else if constexpr (kType == VariableType::Float) v.floatValue = value;
    else if constexpr (kType == VariableType::String) v.stringValue = value;
    else if constexpr (kType == VariableType::Vector) v.vectorValue = value;
    else v.objectValue = Handle<Object>(dynamic_cast<Object*>(value));
  }
  const std::string& variableName() const { return _name; }
  bool isBound() const { return !_name.empty(); }

 private:
  friend struct FieldCodec<BBParameter<T>>;
  std::string _name;
  T _literal{};
  Blackboard* _bound = nullptr;  // the owner's copy, once bound
  int _slot = -1;
};

template <class T>
struct FieldCodec<BBParameter<T>> {
  static bool Read(BBParameter<T>& out, const Json& j, ReadContext& ctx) {
    if (j.is_object() && j.contains("bb")) {
      if (j.size() != 1 || !j["bb"].is_string() || j["bb"].get<std::string>().empty())
        return ctx.Fail("expected {\"bb\": \"variable name\"}");
      out._name = j["bb"].get<std::string>();
      return detail::CheckBinding(out._name, BBParameter<T>::kType, ctx);
    }
    if constexpr (BBParameter<T>::kType == VariableType::Object) {
      return ctx.Fail("unbound parameter: an object parameter must name a blackboard variable ({\"bb\": \"name\"})");
    } else {
      out._name.clear();
      return FieldCodec<T>::Read(out._literal, j, ctx);
    }
  }
  static Json Write(const BBParameter<T>& v, WriteContext& ctx) {
    if (!v._name.empty()) return Json{{"bb", v._name}};
    if constexpr (BBParameter<T>::kType == VariableType::Object) return Json{{"bb", nullptr}};
    else return FieldCodec<T>::Write(v._literal, ctx);
  }
  static void Copy(const BBParameter<T>& s, BBParameter<T>& d, CopyContext&) {
    d._name = s._name;
    if constexpr (BBParameter<T>::kType != VariableType::Object) d._literal = s._literal;
    d._bound = nullptr;
    d._slot = -1;
    if (!d._name.empty() && detail::ParameterScope::binding) {
      d._slot = detail::ParameterScope::binding->Find(d._name);
      if (d._slot >= 0) d._bound = detail::ParameterScope::binding;
    }
  }
};

}  // namespace engine
