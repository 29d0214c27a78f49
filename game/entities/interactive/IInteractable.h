#pragma once
// The entity as its interactives and the tools see it: its root, its behaviour objects and
// context actions, lookups by interface, hosted timed sequences and stopping all interaction.
// Lookups answer in template order: the earlier of two matching entries wins.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/PluggableEntry.h"

namespace engine {
class Transform;
}

namespace bonebox {

class IInteractable;
using InteractiveEntry = PluggableEntry<IInteractive<IInteractable>>;
using InteractiveActionEntry = PluggableEntry<IInteractiveAction>;

class IInteractable : public IDestroyeable {
 public:
  virtual engine::Transform* Root() const = 0;
  virtual std::span<const InteractiveEntry> Interactives() const = 0;
  virtual std::span<const InteractiveActionEntry> InteractiveActions() const = 0;
  virtual void StopInteract() = 0;

  // The walks allocate nothing, except GetAllInteractivesByType's result.
  template <class T>
  bool HasInteractive() const {
    return GetInteractive<T>() != nullptr;
  }
  template <class T>
  T* GetInteractive() const {
    for (const InteractiveEntry& entry : Interactives())
      if (T* match = dynamic_cast<T*>(entry.Get())) return match;
    return nullptr;
  }
  template <class T>
  bool TryGetInteractive(T*& result) const {
    result = GetInteractive<T>();
    return result != nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInteractivesByType() const {
    std::vector<T*> all;
    for (const InteractiveEntry& entry : Interactives())
      if (T* match = dynamic_cast<T*>(entry.Get())) all.push_back(match);
    return all;
  }

  // Sequences for interactives that are plain objects; they stop with the entity's object.
  virtual engine::SequenceHandle StartSequence(engine::Sequence sequence) = 0;
  virtual void StopSequence(engine::SequenceHandle handle) = 0;
};

}  // namespace bonebox
