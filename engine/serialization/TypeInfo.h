#pragma once
// What the serializer knows of a type: its name in files, its fields, how to create it, and how
// to view it as each of its registered bases. One declaration per type (`DeclareFields`) serves
// templates, scenes, data assets and saves.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/serialization/Context.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* object, WriteContext& ctx)> write;
  std::function<void(const void* source, void* target, CopyContext& ctx)> copy;
};

struct TypeInfo {
  std::string name;  // "$type" in files: namespace-qualified ("engine.Rigidbody")
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  void* (*create)() = nullptr;  // a new default-constructed object, as its own type
  void (*destroy)(void*) = nullptr;
  std::unordered_map<std::type_index, void* (*)(void*)> upcasts;
  InjectorFn injector = nullptr;
  // A type kept only so that files naming it still load; it does nothing and warns once.
  bool inert = false;

  const FieldInfo* FindField(std::string_view field) const;
  void* Upcast(void* object, std::type_index base) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* FindByName(std::string_view name) const;
  const TypeInfo* FindByType(std::type_index type) const;
  // Every registered type that can be viewed as `base`, sorted by name.
  std::vector<const TypeInfo*> TypesOf(std::type_index base) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
};

// The most-derived registered type of a polymorphic object.
template <class T>
const TypeInfo* TypeOf(const T& object) {
  return TypeRegistry::Instance().FindByType(std::type_index(typeid(object)));
}

}  // namespace engine
