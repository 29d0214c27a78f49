#pragma once
// The base of interactives that are components of their template, listed in the entity's
// interactives by reference ({"$ref": id}). Being components, other parts of the same template
// (an action, say) can name them too, which a plain object in the list cannot offer.
#include "engine/core/Component.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class ComponentInteractive : public engine::Component, public IInteractive<IInteractable> {
 public:
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override {}
  void StopInteract() override {}

 private:
  IInteractable* _interactable = nullptr;
};

}  // namespace bonebox
