/*
 * Stores a behaviour graph's variables in one flat list, looked up by name, and converts that list
 * to and from JSON. Setters go through Writable, which accepts only a variable of exactly the
 * requested type and otherwise logs a warning. Reading rebuilds the list through Add, in file
 * order, after checking each entry's name, type and keys. Writing walks the list in the same
 * order, so indices returned by Find match positions in the file.
 */
#include "engine/behaviour/Blackboard.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
// Read matches type names by running these through VariableTypeName, so a new type needs an entry
// here as well as a case there, or files naming it are rejected.
constexpr VariableType kTypes[] = {VariableType::Bool,   VariableType::Int,    VariableType::Float,
                                   VariableType::String, VariableType::Vector, VariableType::Object};
}

std::string_view VariableTypeName(VariableType type) {
  switch (type) {
    case VariableType::Bool: return "bool";
    case VariableType::Int: return "int";
    case VariableType::Float: return "float";
    case VariableType::String: return "string";
    case VariableType::Vector: return "vector";
    case VariableType::Object: return "object";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

// Linear, case-sensitive search. Add reuses an existing entry, so names stay unique and the first
// match is the only one.
int Blackboard::Find(std::string_view name) const {
  for (size_t i = 0; i < _variables.size(); ++i)
    if (_variables[i].name == name) return static_cast<int>(i);
  return -1;
}

const BlackboardVariable* Blackboard::Get(std::string_view name) const {
  const int i = Find(name);
  return i < 0 ? nullptr : &_variables[static_cast<size_t>(i)];
}

// Retyping keeps the variable's index but discards its old value: a float "speed" of 2 at index 0,
// added again as an int, stays at index 0 and holds 0. The returned reference lasts only until a
// later Add grows the vector.
BlackboardVariable& Blackboard::Add(std::string name, VariableType type) {
  const int i = Find(name);
  BlackboardVariable& v = i >= 0 ? _variables[static_cast<size_t>(i)] : _variables.emplace_back();
  v = BlackboardVariable{};
  v.name = std::move(name);
  v.type = type;
  return v;
}

// The type must match exactly, with no conversion between numbers: asking for an int "speed"
// declared as a float logs the warning and gives null.
BlackboardVariable* Blackboard::Writable(std::string_view name, VariableType type) {
  const int i = Find(name);
  if (i < 0 || _variables[static_cast<size_t>(i)].type != type) {
    log::Warning("Blackboard: no " + std::string(VariableTypeName(type)) + " variable \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &_variables[static_cast<size_t>(i)];
}

// The comma expression assigns and then yields true, so the result tells whether the variable was
// found, not what was stored: setting false still returns true. The other setters work the same
// way.
bool Blackboard::SetBool(std::string_view name, bool value) {
  auto* v = Writable(name, VariableType::Bool);
  return v && (v->boolValue = value, true);
}
bool Blackboard::SetInt(std::string_view name, int value) {
  auto* v = Writable(name, VariableType::Int);
  return v && (v->intValue = value, true);
}
bool Blackboard::SetFloat(std::string_view name, float value) {
  auto* v = Writable(name, VariableType::Float);
  return v && (v->floatValue = value, true);
}
bool Blackboard::SetString(std::string_view name, std::string value) {
  auto* v = Writable(name, VariableType::String);
  return v && (v->stringValue = std::move(value), true);
}
bool Blackboard::SetVector(std::string_view name, const Vector3& value) {
  auto* v = Writable(name, VariableType::Vector);
  return v && (v->vectorValue = value, true);
}
// A null value still returns true when the variable exists, as the handle is simply replaced.
bool Blackboard::SetObject(std::string_view name, Object* value) {
  auto* v = Writable(name, VariableType::Object);
  return v && (v->objectValue = Handle<Object>(value), true);
}

bool FieldCodec<Blackboard>::Read(Blackboard& out, const Json& j, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array of variables");
  // Old variables go before the first entry is parsed, so a failed read leaves just the entries
  // added up to that point, not the previous contents.
  out = Blackboard{};
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.Index(i);
    const Json& v = j[i];
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
      return ctx.Fail("a variable needs a \"name\"");
    const std::string name = v["name"].get<std::string>();
    // Must come before Add, which would silently reset the earlier declaration instead of
    // reporting the duplicate.
    if (out.Find(name) >= 0) return ctx.Fail("variable \"" + name + "\" is declared twice");
    if (!v.contains("type") || !v["type"].is_string()) return ctx.Fail("variable \"" + name + "\" needs a \"type\"");
    const std::string typeName = v["type"].get<std::string>();
    const VariableType* type = nullptr;
    for (const auto& t : kTypes)
      if (VariableTypeName(t) == typeName) type = &t;
    if (!type)
      return ctx.Fail("unknown variable type \"" + typeName + "\" (expected bool, int, float, string, vector or object)");
    // Rejecting stray keys turns a typo such as "vale" into a load error; otherwise the variable
    // would quietly keep its default.
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "name" && it.key() != "type" && it.key() != "value")
        return ctx.Fail("unknown field \"" + it.key() + "\" of a variable");
    BlackboardVariable& var = out.Add(name, *type);
    // Without a value the variable keeps the default from Add: false, 0, an empty string or a zero
    // vector.
    if (!v.contains("value")) continue;
    auto valueScope = ctx.Member("value");
    const Json& value = v["value"];
    switch (*type) {
      case VariableType::Bool: if (!FieldCodec<bool>::Read(var.boolValue, value, ctx)) return false; break;
      case VariableType::Int: if (!FieldCodec<int>::Read(var.intValue, value, ctx)) return false; break;
      case VariableType::Float: if (!FieldCodec<float>::Read(var.floatValue, value, ctx)) return false; break;
      case VariableType::String: if (!FieldCodec<std::string>::Read(var.stringValue, value, ctx)) return false; break;
      case VariableType::Vector: if (!FieldCodec<Vector3>::Read(var.vectorValue, value, ctx)) return false; break;
      case VariableType::Object:
        if (!value.is_null()) return ctx.Fail("object variables are set at run time; give no value or null");
        break;
    }
  }
  return true;
}

Json FieldCodec<Blackboard>::Write(const Blackboard& bb, WriteContext& ctx) {
  Json out = Json::array();
  for (const auto& v : bb.variables()) {
    Json j{{"name", v.name}, {"type", std::string(VariableTypeName(v.type))}};
    switch (v.type) {
      case VariableType::Bool: j["value"] = v.boolValue; break;
      case VariableType::Int: j["value"] = v.intValue; break;
      case VariableType::Float: j["value"] = v.floatValue; break;
      case VariableType::String: j["value"] = v.stringValue; break;
      case VariableType::Vector: j["value"] = FieldCodec<Vector3>::Write(v.vectorValue, ctx); break;
      // No value is written, because a handle belongs to the running game and Read refuses
      // anything but null here.
      case VariableType::Object: break;
    }
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace engine
