#include "engine/di/DiContainer.h"

#include <algorithm>
#include <cassert>

namespace engine {

DiContainer::DiContainer(DiContainer* parent) : _parent(parent) {
  if (_parent) ++_parent->_childCount;
  // The container resolves as itself, so factories and installers can ask for it.
  Bind<DiContainer>().FromInstance(this);
}

DiContainer::~DiContainer() {
  assert(_childCount == 0 && "a child container must be destroyed before its parent");
  _tearingDown = true;
  // Dispose everything before deleting anything: a Dispose may still call the services it uses.
  for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) (*it)->dispose((*it)->instance);
  for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) (*it)->destroy((*it)->instance);
  if (_parent) --_parent->_childCount;
}

void DiContainer::ResolveEagerBindings() {
  // Rescanned from the start after each creation: creating one instance may bind or unbind others.
  for (;;) {
    auto pending = std::find_if(_bindings.begin(), _bindings.end(),
                                [](const auto& binding) { return binding->eager && !binding->instance; });
    if (pending == _bindings.end()) return;
    InstanceOf(**pending, {});
  }
}

detail::Binding& DiContainer::AddBinding(std::unique_ptr<detail::Binding> binding) {
  const auto& contracts = binding->contracts;
  for (auto contract = contracts.begin(); contract != contracts.end(); ++contract) {
    const bool listedTwice = std::any_of(contracts.begin(), contract,
                                         [&](const detail::Contract& other) { return other.type == contract->type; });
    if (listedTwice || _slots.contains(contract->type)) {
      // The instance was handed over with the binding; refused, it goes with it.
      if (binding->owned && binding->instance) binding->destroy(binding->instance);
      throw DiError::AlreadyBound(*contract->name);
    }
  }
  detail::Binding& added = *binding;
  for (const auto& contract : contracts) _slots.emplace(contract.type, Slot{&added, contract.fromImpl});
  if (added.owned && added.instance) _owned.push_back(&added);
  _bindings.push_back(std::move(binding));
  return added;
}

void DiContainer::Unbind(std::type_index type, const std::string& typeName) {
  const Slot* slot = FindOwnSlot(type);
  if (!slot) throw DiError::NotBound(typeName);
  detail::Binding* binding = slot->binding;
  assert(!binding->creating && "a binding cannot be unbound while its instance is being created");

  for (const auto& contract : binding->contracts) _slots.erase(contract.type);
  auto entry = std::find_if(_bindings.begin(), _bindings.end(),
                            [binding](const auto& candidate) { return candidate.get() == binding; });
  std::unique_ptr<detail::Binding> removed = std::move(*entry);
  _bindings.erase(entry);

  auto owned = std::find(_owned.begin(), _owned.end(), binding);
  if (owned != _owned.end()) {
    _owned.erase(owned);
    // Removed from the maps first, so a Dispose that looks the type up no longer finds it.
    removed->dispose(removed->instance);
    removed->destroy(removed->instance);
  }
}

const DiContainer::Slot* DiContainer::FindOwnSlot(std::type_index type) const {
  auto found = _slots.find(type);
  return found == _slots.end() ? nullptr : &found->second;
}

void* DiContainer::ResolveErased(std::type_index type, std::string_view requester) {
  for (DiContainer* container = this; container; container = container->_parent) {
    if (const Slot* slot = container->FindOwnSlot(type)) {
      // The binding's own container builds the instance: it resolves that instance's
      // dependencies from there and owns it.
      return slot->fromImpl(container->InstanceOf(*slot->binding, requester));
    }
  }
  return nullptr;
}

void* DiContainer::InstanceOf(detail::Binding& binding, std::string_view requester) {
  if (binding.instance) return binding.instance;
  assert(!_tearingDown && "nothing new may be created while the container is being destroyed");
  if (binding.creating) throw DiError::CircularDependency(CycleThrough(binding));

  // Cleared on success and on failure alike, so a failed creation can be retried.
  struct CreatingMark {
    DiContainer& container;
    detail::Binding& binding;
    CreatingMark(DiContainer& c, detail::Binding& b) : container(c), binding(b) {
      binding.creating = true;
      container._creating.push_back(&binding);
    }
    ~CreatingMark() {
      binding.creating = false;
      container._creating.pop_back();
    }
  };

  void* instance = nullptr;
  {
    CreatingMark mark(*this, binding);
    instance = binding.create(*this);
  }
  if (!instance) throw DiError::NullFromFactory(*binding.implName, requester);
  binding.instance = instance;
  // Recorded when complete, after its dependencies, so that teardown disposes a user before
  // the services it uses.
  if (binding.owned) _owned.push_back(&binding);
  return instance;
}

std::string DiContainer::CycleThrough(const detail::Binding& binding) const {
  auto start = std::find(_creating.begin(), _creating.end(), &binding);
  std::string chain;
  for (auto it = start; it != _creating.end(); ++it) chain += "'" + *(*it)->implName + "' -> ";
  chain += "'" + *binding.implName + "'";
  return chain;
}

}  // namespace engine
