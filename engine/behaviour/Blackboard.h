#pragma once
// Named, typed variables a behaviour graph's tasks read and write. The graph asset declares them
// with their initial values; each owner plays on its own copy.
//   "blackboard": [{"name": "speed", "type": "float", "value": 2}, {"name": "character", "type": "object"}]
// Types: bool, int, float, string, vector (3 numbers), object (a handle, set at run time).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

enum class VariableType { Bool, Int, Float, String, Vector, Object };
std::string_view VariableTypeName(VariableType type);

struct BlackboardVariable {
  std::string name;
  VariableType type = VariableType::Float;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Vector3 vectorValue{0.0f};
  Handle<Object> objectValue;
};

class Blackboard {
 public:
  // Index of a variable, or -1.
  int Find(std::string_view name) const;
  const BlackboardVariable* Get(std::string_view name) const;
  BlackboardVariable& At(int index) { return _variables[static_cast<size_t>(index)]; }
  const BlackboardVariable& At(int index) const { return _variables[static_cast<size_t>(index)]; }
  const std::vector<BlackboardVariable>& variables() const { return _variables; }
  // Adds a variable (or retypes an existing one) with its default value.
  BlackboardVariable& Add(std::string name, VariableType type);

  // Setters by name; false (and a warning) when the variable is missing or of another type.
  bool SetBool(std::string_view name, bool value);
  bool SetInt(std::string_view name, int value);
  bool SetFloat(std::string_view name, float value);
  bool SetString(std::string_view name, std::string value);
  bool SetVector(std::string_view name, const Vector3& value);
  bool SetObject(std::string_view name, Object* value);

 private:
  BlackboardVariable* Writable(std::string_view name, VariableType type);
  std::vector<BlackboardVariable> _variables;
};

template <>
struct FieldCodec<Blackboard> {
  static bool Read(Blackboard& out, const Json& j, ReadContext& ctx);
  static Json Write(const Blackboard& v, WriteContext& ctx);
  static void Copy(const Blackboard& s, Blackboard& d, CopyContext&) { d = s; }
};

}  // namespace engine
