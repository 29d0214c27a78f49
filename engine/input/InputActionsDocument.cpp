/*
 * Reads input definitions from JSON into plain structs and writes them back. Parse walks the tree
 * from maps to actions and bindings, then control schemes to devices, and stops at the first thing
 * of the wrong shape. Two helpers, Read and Array, fetch optional members and share one error
 * string, which Parse wraps into its result. Only shapes are checked here; whether an action type
 * or a binding's action name makes sense is decided when the asset is built.
 */
#include "engine/input/InputActionsDocument.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

constexpr size_t kMaxDocumentBytes = 4 * 1024 * 1024;
// Applies to each list on its own, not to the document's total.
constexpr size_t kMaxEntries = 10000;

// Reads an optional member of the right type; a member of the wrong type is an error.
template <class T>
bool Read(const json& object, const char* key, T& out, std::string& error, std::string_view where) {
  const auto it = object.find(key);
  // A missing or null member is no error and leaves `out` as it was, so the struct's default
  // stands.
  if (it == object.end() || it->is_null()) return true;
  // JSON types are not converted: 1 or "true" for a flag is refused, as is a number for a string.
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) {
      error = fmt::format("\"{}\" of {} is not true or false", key, where);
      return false;
    }
  } else {
    if (!it->is_string()) {
      error = fmt::format("\"{}\" of {} is not a string", key, where);
      return false;
    }
  }
  out = it->get<T>();
  return true;
}

// Returns null only on error, with `error` filled in. A missing or null list gives an empty one,
// so callers can loop without a special case.
const json* Array(const json& object, const char* key, std::string& error, std::string_view where) {
  // Static because its address is returned and must outlive the call.
  static const json empty = json::array();
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return &empty;
  if (!it->is_array() || it->size() > kMaxEntries) {
    error = fmt::format("\"{}\" of {} is not a list (of at most {} entries)", key, where, kMaxEntries);
    return nullptr;
  }
  // Points into the caller's tree, so the root must outlive the loop over it.
  return &*it;
}

}  // namespace

Result<InputActionsDocument> InputActionsDocument::Parse(std::string_view text) {
  // Checked before parsing, so oversized text never costs a tree. Exactly 4194304 bytes still
  // passes.
  if (text.size() > kMaxDocumentBytes) return Error{"input definitions are larger than 4 MiB"};
  // The last argument turns exceptions off: bad syntax gives a discarded value, tested on the next
  // line.
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return Error{"input definitions are not valid JSON"};
  if (!root.is_object()) return Error{"input definitions are not a JSON object"};
  InputActionsDocument doc;
  std::string error;
  // Captures `error` by reference, so it carries the message written by the Read or Array call
  // that just failed.
  auto fail = [&]() { return Result<InputActionsDocument>(Error{"input definitions: " + error}); };
  if (!Read(root, "name", doc.name, error, "the document")) return fail();
  const json* maps = Array(root, "maps", error, "the document");
  if (!maps) return fail();
  for (const json& m : *maps) {
    if (!m.is_object()) return Error{"input definitions: a map is not an object"};
    InputActionMapDefinition map;
    if (!Read(m, "name", map.name, error, "a map") || !Read(m, "id", map.id, error, "a map")) return fail();
    // Built after the name is read, so messages about this map's entries can say which map they
    // are in.
    const std::string where = "map \"" + map.name + "\"";
    const json* actions = Array(m, "actions", error, where);
    // Bindings are read only if the actions were fine. That keeps the first error message, and the
    // single null test below covers both lists.
    const json* bindings = actions ? Array(m, "bindings", error, where) : nullptr;
    if (!bindings) return fail();
    for (const json& a : *actions) {
      if (!a.is_object()) return Error{"input definitions: an action of " + where + " is not an object"};
      InputActionDefinition action;
      // The chain stops at the first failing Read, so `error` describes that member and is not
      // overwritten by a later one.
      if (!Read(a, "name", action.name, error, where) || !Read(a, "type", action.type, error, where) ||
          !Read(a, "id", action.id, error, where) ||
          !Read(a, "expectedControlType", action.expectedControlType, error, where) ||
          !Read(a, "processors", action.processors, error, where) ||
          !Read(a, "interactions", action.interactions, error, where) ||
          !Read(a, "initialStateCheck", action.initialStateCheck, error, where))
        return fail();
      map.actions.push_back(std::move(action));
    }
    for (const json& b : *bindings) {
      if (!b.is_object()) return Error{"input definitions: a binding of " + where + " is not an object"};
      InputBindingDefinition binding;
      if (!Read(b, "name", binding.name, error, where) || !Read(b, "id", binding.id, error, where) ||
          !Read(b, "path", binding.path, error, where) ||
          !Read(b, "interactions", binding.interactions, error, where) ||
          !Read(b, "processors", binding.processors, error, where) ||
          !Read(b, "groups", binding.groups, error, where) || !Read(b, "action", binding.action, error, where) ||
          !Read(b, "isComposite", binding.isComposite, error, where) ||
          !Read(b, "isPartOfComposite", binding.isPartOfComposite, error, where))
        return fail();
      map.bindings.push_back(std::move(binding));
    }
    doc.maps.push_back(std::move(map));
  }
  const json* schemes = Array(root, "controlSchemes", error, "the document");
  if (!schemes) return fail();
  for (const json& s : *schemes) {
    if (!s.is_object()) return Error{"input definitions: a control scheme is not an object"};
    InputControlSchemeDefinition scheme;
    if (!Read(s, "name", scheme.name, error, "a control scheme") ||
        !Read(s, "bindingGroup", scheme.bindingGroup, error, "a control scheme"))
      return fail();
    // The devices list belongs to the scheme, so its message carries the scheme's name; members
    // inside a device get only the generic wording.
    const json* devices = Array(s, "devices", error, "control scheme \"" + scheme.name + "\"");
    if (!devices) return fail();
    for (const json& d : *devices) {
      if (!d.is_object()) return Error{"input definitions: a device requirement is not an object"};
      InputDeviceRequirement requirement;
      if (!Read(d, "devicePath", requirement.devicePath, error, "a device requirement") ||
          !Read(d, "isOptional", requirement.isOptional, error, "a device requirement") ||
          !Read(d, "isOR", requirement.isOR, error, "a device requirement"))
        return fail();
      scheme.devices.push_back(std::move(requirement));
    }
    doc.controlSchemes.push_back(std::move(scheme));
  }
  return doc;
}

// Writes members even when they hold defaults, so a key absent from the parsed text comes out as
// an empty string, false or an empty list. The json type sorts object keys, so they appear
// alphabetically, not in the order used here.
std::string InputActionsDocument::ToJson() const {
  json root = json::object();
  root["name"] = name;
  // Starting from an explicit array makes an empty list print as [] and not as null.
  root["maps"] = json::array();
  for (const InputActionMapDefinition& m : maps) {
    // A brace list whose items are all pairs starting with a string becomes a JSON object; keep
    // that shape when adding members.
    json map = {{"name", m.name}, {"id", m.id}, {"actions", json::array()}, {"bindings", json::array()}};
    for (const InputActionDefinition& a : m.actions)
      map["actions"].push_back({{"name", a.name}, {"type", a.type}, {"id", a.id},
                                {"expectedControlType", a.expectedControlType}, {"processors", a.processors},
                                {"interactions", a.interactions}, {"initialStateCheck", a.initialStateCheck}});
    for (const InputBindingDefinition& b : m.bindings)
      map["bindings"].push_back({{"name", b.name}, {"id", b.id}, {"path", b.path}, {"interactions", b.interactions},
                                 {"processors", b.processors}, {"groups", b.groups}, {"action", b.action},
                                 {"isComposite", b.isComposite}, {"isPartOfComposite", b.isPartOfComposite}});
    root["maps"].push_back(std::move(map));
  }
  root["controlSchemes"] = json::array();
  for (const InputControlSchemeDefinition& s : controlSchemes) {
    json scheme = {{"name", s.name}, {"bindingGroup", s.bindingGroup}, {"devices", json::array()}};
    for (const InputDeviceRequirement& d : s.devices)
      scheme["devices"].push_back({{"devicePath", d.devicePath}, {"isOptional", d.isOptional}, {"isOR", d.isOR}});
    root["controlSchemes"].push_back(std::move(scheme));
  }
  // Indents by four spaces. dump throws on strings that are not valid UTF-8; strings from Parse
  // have already passed the parser's check, those set in code have not.
  return root.dump(4);
}

}  // namespace engine
