#pragma once
// One binding of a container: the contract types it answers to and how its single instance is
// made (or where it already lives). Templates fill it in; the container works on it type-erased.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/di/Disposable.h"
#include "engine/di/TypeName.h"

namespace engine {

class DiContainer;

namespace detail {

struct Contract {
  std::type_index type;
  const std::string* name;
  // Turns the instance (an `Impl*` as void*) into this contract's pointer; with several bases
  // the addresses differ.
  void* (*fromImpl)(void* impl);
};

struct Binding {
  std::vector<Contract> contracts;
  const std::string* implName = nullptr;
  // Makes the instance; empty for bindings to an existing instance.
  std::function<void*(DiContainer&)> create;
  void (*dispose)(void* impl) = nullptr;
  void (*destroy)(void* impl) = nullptr;
  void* instance = nullptr;
  bool owned = false;
  bool eager = false;
  // Set while `create` runs, so that a request for the same binding is reported as a cycle.
  bool creating = false;
};

template <class Impl>
void DisposeAs(void* impl) {
  if constexpr (std::is_base_of_v<IDisposable, Impl>) {
    static_cast<IDisposable*>(static_cast<Impl*>(impl))->Dispose();
  } else if constexpr (std::is_polymorphic_v<Impl>) {
    // A factory may return an interface whose object is disposable underneath.
    if (auto* disposable = dynamic_cast<IDisposable*>(static_cast<Impl*>(impl))) disposable->Dispose();
  }
}

template <class Impl>
void DestroyAs(void* impl) {
  delete static_cast<Impl*>(impl);
}

template <class Contract, class Impl>
void* ContractFromImpl(void* impl) {
  return static_cast<Contract*>(static_cast<Impl*>(impl));
}

template <class Impl, class... Contracts>
std::unique_ptr<Binding> MakeBinding() {
  auto binding = std::make_unique<Binding>();
  binding->contracts = {Contract{typeid(Contracts), &TypeName<Contracts>(), &ContractFromImpl<Contracts, Impl>}...};
  binding->implName = &TypeName<Impl>();
  binding->dispose = &DisposeAs<Impl>;
  binding->destroy = &DestroyAs<Impl>;
  return binding;
}

}  // namespace detail

// The optional tail of a binding statement: `.AsSingle()`, `.NonLazy()`.
template <class Self>
class BindingOptionsBase {
 public:
  explicit BindingOptionsBase(detail::Binding& binding) : _binding(&binding) {}

  // Every binding holds one instance; saying so keeps binding statements readable.
  Self& AsSingle() { return static_cast<Self&>(*this); }

  // Created by `ResolveEagerBindings()`, after all installers, in binding order.
  Self& NonLazy() {
    _binding->eager = true;
    return static_cast<Self&>(*this);
  }

 protected:
  detail::Binding* _binding;
};

class BindingOptions : public BindingOptionsBase<BindingOptions> {
 public:
  using BindingOptionsBase::BindingOptionsBase;
};

// `FromMethod` bindings own what the factory returns unless told `.NotOwned()`.
class MethodBindingOptions : public BindingOptionsBase<MethodBindingOptions> {
 public:
  using BindingOptionsBase::BindingOptionsBase;

  MethodBindingOptions& NotOwned() {
    _binding->owned = false;
    return *this;
  }
};

}  // namespace engine
