#pragma once
// The dependency-injection container. The application has one; each scene gets a child that
// resolves through it and is destroyed with the scene, disposing what the child owns.
//
//   container.Bind<IClock, Clock>().To<Clock>().AsSingle().NonLazy();
//   container.Bind<Level>().FromInstance(levelComponent);
//   IClock* clock = container.Resolve<IClock>("game::Spawner");
//
// Every binding holds one instance. Owned instances are disposed (`IDisposable`) and deleted in
// reverse creation order when the container is destroyed, or one by one by `Unbind`.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/Binding.h"
#include "engine/di/Dependencies.h"
#include "engine/di/DiError.h"
#include "engine/di/InjectionTraits.h"
#include "engine/di/TypeName.h"

namespace engine {

// The middle of a binding statement: which contracts (`Bind<...>`) are served by what.
template <class... Contracts>
class BindingBuilder {
 public:
  explicit BindingBuilder(DiContainer& container) : _container(container) {}

  // Built by the container: `InjectConstructor` arguments, or default-constructed and then
  // `Construct(...)`-injected. Owned.
  template <class Impl>
  BindingOptions To();
  // An existing instance (a scene component, say); not owned.
  template <class Impl>
  BindingOptions FromInstance(Impl* instance);
  template <class Impl>
  BindingOptions FromInstanceOwned(std::unique_ptr<Impl> instance);
  // `factory(DiContainer&)` returns the instance (`Impl*`) when first needed; owned unless
  // `.NotOwned()`.
  template <class Factory>
  MethodBindingOptions FromMethod(Factory factory);

 private:
  template <class Impl>
  static constexpr bool kServesAll = (std::is_convertible_v<Impl*, Contracts*> && ...);

  template <class Impl>
  static void* CreateInstance(DiContainer& container);

  DiContainer& _container;
};

class DiContainer {
 public:
  explicit DiContainer(DiContainer* parent = nullptr);
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  DiContainer* Parent() const { return _parent; }
  // Expires when the container is destroyed: work that finishes later (an asynchronous
  // instantiation) keeps this instead of trusting a pointer to a scene's container.
  std::weak_ptr<const void> Lifetime() const { return _lifetime; }

  // One binding seen under every listed contract type; finish it with To / FromInstance /
  // FromInstanceOwned / FromMethod. A contract bound twice in one container is a DiError.
  template <class... Contracts>
  [[nodiscard]] BindingBuilder<Contracts...> Bind() {
    static_assert(sizeof...(Contracts) > 0, "Bind<...>() needs at least one contract type");
    return BindingBuilder<Contracts...>(*this);
  }

  // Looks in this container, then in its parents. Throws a DiError naming T and the requester
  // when nothing is bound.
  template <class T>
  T* Resolve(std::string_view requester = {});
  // Null when nothing is bound (a failure while creating a bound instance still throws).
  template <class T>
  T* TryResolve();
  template <class T>
  bool HasBinding() const;

  // Removes T's binding from this container, under all its contracts; an owned instance is
  // disposed and deleted. Unbinding what this container does not bind is a DiError.
  template <class T>
  void Unbind() {
    Unbind(typeid(T), TypeName<T>());
  }

  // Creates this container's `NonLazy` bindings that have no instance yet, in binding order.
  void ResolveEagerBindings();

  // Calls `object.Construct(...)` with resolved arguments when T has a Construct member.
  template <class T>
  void Inject(T& object);

 private:
  template <class...>
  friend class BindingBuilder;

  struct Slot {
    detail::Binding* binding;
    void* (*fromImpl)(void* impl);
  };

  detail::Binding& AddBinding(std::unique_ptr<detail::Binding> binding);
  void Unbind(std::type_index type, const std::string& typeName);
  const Slot* FindOwnSlot(std::type_index type) const;
  // The instance under `type` from this container or a parent, creating it if needed; null when
  // nothing is bound.
  void* ResolveErased(std::type_index type, std::string_view requester);
  void* InstanceOf(detail::Binding& binding, std::string_view requester);
  std::string CycleThrough(const detail::Binding& binding) const;

  template <class Impl>
  Impl* Create();
  template <class Impl, class... Params>
  Impl* CreateWithConstructor(Deps<Params...>);
  template <class T, class... Params>
  void CallConstruct(T& object, Deps<Params...>);
  template <class Param>
  Param ResolveParameter(const std::string& requester);

  DiContainer* _parent;
  std::size_t _childCount = 0;
  bool _tearingDown = false;
  std::vector<std::unique_ptr<detail::Binding>> _bindings;  // in binding order
  std::unordered_map<std::type_index, Slot> _slots;
  std::vector<detail::Binding*> _owned;  // owned instances, in creation order
  // Bindings whose instance is being created, outermost first. A dependency always lives in
  // the same container or a parent, so any cycle closes inside one container.
  std::vector<const detail::Binding*> _creating;
  std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

// The object system keeps one injector per component type and runs it on every component of a
// template instantiated through the container, before the component is enabled.
using InjectorFn = void (*)(DiContainer& container, void* object);

// An injector calling `Inject(*static_cast<T*>(object))`; null when T has no Construct member.
template <class T>
InjectorFn MakeInjector() {
  if constexpr (detail::kHasUsableConstruct<T>) {
    return [](DiContainer& container, void* object) { container.Inject(*static_cast<T*>(object)); };
  } else {
    static_assert(!detail::kNamesConstruct<T>,
                  "Construct must be a single public, non-template member function");
    return nullptr;
  }
}

// ---- DiContainer templates ----

template <class T>
T* DiContainer::Resolve(std::string_view requester) {
  void* instance = ResolveErased(typeid(T), requester);
  if (!instance) throw DiError::MissingBinding(TypeName<T>(), requester);
  return static_cast<T*>(instance);
}

template <class T>
T* DiContainer::TryResolve() {
  return static_cast<T*>(ResolveErased(typeid(T), {}));
}

template <class T>
bool DiContainer::HasBinding() const {
  for (const DiContainer* container = this; container; container = container->_parent) {
    if (container->FindOwnSlot(typeid(T))) return true;
  }
  return false;
}

template <class T>
void DiContainer::Inject(T& object) {
  if constexpr (detail::kHasUsableConstruct<T>) {
    using Traits = detail::MemberFunctionTraits<decltype(&T::Construct)>;
    static_assert(Traits::kIsMemberFunction, "Construct must be a non-static member function");
    CallConstruct(object, typename Traits::Parameters{});
  } else {
    static_assert(!detail::kNamesConstruct<T>,
                  "Construct must be a single public, non-template member function");
  }
}

template <class Impl>
Impl* DiContainer::Create() {
  if constexpr (detail::kHasInjectConstructor<Impl>) {
    static_assert(!detail::kNamesConstruct<Impl>,
                  "Declare dependencies once: either InjectConstructor or Construct(...)");
    return CreateWithConstructor<Impl>(typename Impl::InjectConstructor{});
  } else {
    static_assert(std::is_default_constructible_v<Impl>,
                  "A container-built class needs a default constructor or an InjectConstructor");
    auto instance = std::make_unique<Impl>();
    Inject(*instance);
    return instance.release();
  }
}

template <class Impl, class... Params>
Impl* DiContainer::CreateWithConstructor(Deps<Params...>) {
  const std::string& requester = TypeName<Impl>();
  // Braced initialisation resolves the arguments left to right, so dependencies are created in
  // declaration order (function arguments have no defined order).
  std::tuple<std::remove_cvref_t<Params>...> arguments{
      ResolveParameter<std::remove_cvref_t<Params>>(requester)...};
  return std::apply([](auto&&... resolved) { return new Impl(std::forward<decltype(resolved)>(resolved)...); },
                    std::move(arguments));
}

template <class T, class... Params>
void DiContainer::CallConstruct(T& object, Deps<Params...>) {
  const std::string& requester = TypeName<T>();
  std::tuple<std::remove_cvref_t<Params>...> arguments{
      ResolveParameter<std::remove_cvref_t<Params>>(requester)...};
  std::apply([&object](auto&&... resolved) { object.Construct(std::forward<decltype(resolved)>(resolved)...); },
             std::move(arguments));
}

template <class Param>
Param DiContainer::ResolveParameter(const std::string& requester) {
  if constexpr (std::is_pointer_v<Param>) {
    return Resolve<std::remove_cv_t<std::remove_pointer_t<Param>>>(requester);
  } else if constexpr (detail::kIsOptional<Param>) {
    return Param(TryResolve<std::remove_cv_t<typename Param::element_type>>());
  } else {
    static_assert(detail::kAlwaysFalse<Param>,
                  "Injected parameters are T* (required) or engine::Optional<T> (may be missing)");
  }
}

// ---- BindingBuilder templates ----

template <class... Contracts>
template <class Impl>
BindingOptions BindingBuilder<Contracts...>::To() {
  static_assert(kServesAll<Impl>, "To<Impl>(): Impl must derive from every bound contract");
  static_assert(!std::is_abstract_v<Impl>, "To<Impl>(): Impl must be a concrete class");
  auto binding = detail::MakeBinding<Impl, Contracts...>();
  binding->create = &CreateInstance<Impl>;
  binding->owned = true;
  return BindingOptions(_container.AddBinding(std::move(binding)));
}

template <class... Contracts>
template <class Impl>
BindingOptions BindingBuilder<Contracts...>::FromInstance(Impl* instance) {
  static_assert(kServesAll<Impl>, "FromInstance(): the instance must derive from every bound contract");
  if (!instance) throw DiError::NullInstance(TypeName<Impl>());
  auto binding = detail::MakeBinding<Impl, Contracts...>();
  binding->instance = instance;
  return BindingOptions(_container.AddBinding(std::move(binding)));
}

template <class... Contracts>
template <class Impl>
BindingOptions BindingBuilder<Contracts...>::FromInstanceOwned(std::unique_ptr<Impl> instance) {
  static_assert(kServesAll<Impl>, "FromInstanceOwned(): the instance must derive from every bound contract");
  if (!instance) throw DiError::NullInstance(TypeName<Impl>());
  auto binding = detail::MakeBinding<Impl, Contracts...>();
  binding->instance = instance.release();  // AddBinding deletes it if it refuses the binding
  binding->owned = true;
  return BindingOptions(_container.AddBinding(std::move(binding)));
}

template <class... Contracts>
template <class Factory>
MethodBindingOptions BindingBuilder<Contracts...>::FromMethod(Factory factory) {
  static_assert(std::is_invocable_v<Factory&, DiContainer&>, "FromMethod(): the factory takes a DiContainer&");
  using Result = std::invoke_result_t<Factory&, DiContainer&>;
  static_assert(std::is_pointer_v<Result>, "FromMethod(): the factory returns a pointer");
  using Impl = std::remove_pointer_t<Result>;
  static_assert(kServesAll<Impl>, "FromMethod(): the factory's result must derive from every bound contract");
  auto binding = detail::MakeBinding<Impl, Contracts...>();
  binding->create = [factory = std::move(factory)](DiContainer& container) mutable -> void* {
    return factory(container);
  };
  binding->owned = true;
  return MethodBindingOptions(_container.AddBinding(std::move(binding)));
}

template <class... Contracts>
template <class Impl>
void* BindingBuilder<Contracts...>::CreateInstance(DiContainer& container) {
  return container.Create<Impl>();
}

}  // namespace engine
