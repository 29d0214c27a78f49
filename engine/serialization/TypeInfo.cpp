/*
 * Holds the lookup side of the type registry: types are added once, then found by name, by C++
 * type or by a base they can be viewed as. The name map owns each TypeInfo, and the type map only
 * points into it.
 */
#include "engine/serialization/TypeInfo.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

void* TypeInfo::Upcast(void* object, std::type_index base) const {
  if (base == type) return object;
  // A base part may sit at another address than the whole object, so a stored function does the
  // conversion; an unregistered base gives null.
  auto it = upcasts.find(base);
  return it == upcasts.end() ? nullptr : it->second(object);
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // Checked before either map changes, so a throw leaves the registry as it was.
  if (_byName.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
  TypeInfo* raw = info.get();
  _byType[raw->type] = raw;
  _byName[raw->name] = std::move(info);
  return *raw;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOf(std::type_index base) const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : _byName)
    if (info->type == base || info->upcasts.count(base)) out.push_back(info.get());
  // An unordered map has no dependable order, so sorting keeps the result repeatable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace engine
