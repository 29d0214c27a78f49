#pragma once
// Registers a type under its file name so that "$type" can build it:
//
//   ENGINE_REGISTER_COMPONENT(Rigidbody, "engine.Rigidbody")          // a component
//   ENGINE_REGISTER_TYPE(Grabbable, "bonebox.Grabbable", IInteractive)  // a plain object, by base
//   ENGINE_REGISTER_ASSET(PhysicMaterial, "engine.PhysicMaterial")    // a shared data asset
//
// Names are namespace-qualified, because short names repeat across families. Registration is
// closed: files can only name types registered here.
#include <memory>
#include <typeindex>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/serialization/FieldList.h"

namespace engine {

template <class T, class... Bases>
TypeInfo& RegisterType(const char* name, bool inert = false) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->create = []() -> void* { return new T(); };
  info->destroy = [](void* p) { delete static_cast<T*>(p); };
  (info->upcasts.emplace(std::type_index(typeid(Bases)), [](void* p) -> void* { return static_cast<Bases*>(static_cast<T*>(p)); }), ...);
  info->injector = MakeInjector<T>();
  info->inert = inert;
  if constexpr (DeclaresFields<T>) {
    FieldList<T> list(*info);
    T::DeclareFields(list);
  }
  return TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)

#define ENGINE_REGISTER_TYPE(Type, Name, ...)                                                         \
  namespace {                                                                                        \
  [[maybe_unused]] const ::engine::TypeInfo& ENGINE_DETAIL_CONCAT(kRegistered_, __LINE__) =          \
      ::engine::RegisterType<Type, __VA_ARGS__>(Name);                                               \
  }

#define ENGINE_REGISTER_COMPONENT(Type, Name) ENGINE_REGISTER_TYPE(Type, Name, ::engine::Component)
#define ENGINE_REGISTER_ASSET(Type, Name) ENGINE_REGISTER_TYPE(Type, Name, ::engine::Asset)
// A type that files may name but that does nothing yet: it loads inert, with a warning.
#define ENGINE_REGISTER_INERT(Type, Name, ...)                                                        \
  namespace {                                                                                        \
  [[maybe_unused]] const ::engine::TypeInfo& ENGINE_DETAIL_CONCAT(kRegistered_, __LINE__) =          \
      ::engine::RegisterType<Type, __VA_ARGS__>(Name, true);                                         \
  }
