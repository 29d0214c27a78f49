#pragma once
// The common base of interactives that are plain objects serialized with their entity's
// template: it keeps the entity given to Init. Being an engine::Object, such an interactive can
// be held by weak handle, which reads null once its entity is gone.
#include "engine/core/Object.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class PlainInteractive : public engine::Object, public IInteractive<IInteractable> {
 public:
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override {}
  void StopInteract() override {}

 private:
  IInteractable* _interactable = nullptr;
};

}  // namespace bonebox
