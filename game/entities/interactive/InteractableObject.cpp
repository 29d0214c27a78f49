#include "game/entities/interactive/InteractableObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void InteractableObject::Awake() {
  if (!_root) _root = &transform();
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
  // An empty entry would end every walk at that entry; a component entry is empty when the
  // referenced component went before the entity woke.
  const auto before = _interactives.size() + _interactiveActions.size();
  std::erase_if(_interactives, [](const InteractiveEntry& e) { return e.Get() == nullptr; });
  std::erase_if(_interactiveActions, [](const InteractiveActionEntry& e) { return e.Get() == nullptr; });
  if (const auto dropped = before - _interactives.size() - _interactiveActions.size(); dropped > 0)
    engine::log::Errorf("Entity '{}' lists {} empty interactive or action entries; they were dropped",
                        gameObject().name(), dropped);
}

void InteractableObject::OnEnable() {
  for (size_t i = 0; i < _interactives.size(); ++i) {
    IInteractive<IInteractable>* interactive = _interactives[i].Get();
    if (!interactive) continue;
    interactive->Init(this);
    if (auto* tick = dynamic_cast<IUpdateable*>(interactive)) _updateables.push_back({i, tick});
    if (auto* tick = dynamic_cast<IFixedUpdateable*>(interactive)) _fixedUpdateables.push_back({i, tick});
  }
  for (const InteractiveActionEntry& action : _interactiveActions)
    if (IInteractiveAction* a = action.Get()) a->Init();
}

void InteractableObject::OnDisable() {
  for (const InteractiveEntry& entry : _interactives)
    if (auto* interactive = entry.Get()) interactive->Dispose();
  for (const InteractiveActionEntry& action : _interactiveActions)
    if (IInteractiveAction* a = action.Get()) a->Dispose();
  // The next enable rebuilds them, so every interactive stays ticked once per frame and step.
  _updateables.clear();
  _fixedUpdateables.clear();
}

// Indexed walks: a tick may disable the entity, which empties the lists under us.
void InteractableObject::Update() {
  for (size_t i = 0; i < _updateables.size(); ++i)
    if (_interactives[_updateables[i].entry].Get()) _updateables[i].tick->Tick();
}

void InteractableObject::FixedUpdate() {
  for (size_t i = 0; i < _fixedUpdateables.size(); ++i)
    if (_interactives[_fixedUpdateables[i].entry].Get()) _fixedUpdateables[i].tick->FixedTick();
}

void InteractableObject::StopInteract() {
  for (const auto& container : _collidersContainers) {
    if (!container) continue;
    container->DeactivateAllColliders();
    container->DeactivateAllTriggers();
  }
  for (const InteractiveEntry& entry : _interactives)
    if (auto* interactive = entry.Get()) interactive->StopInteract();
}

void InteractableObject::Destroy() {
  // Two removers in one frame (a tool and a joint break, an explosion and the clear) must not
  // stop, dispose and announce the entity twice.
  if (_destroying) return;
  _destroying = true;
  StopInteract();
  for (const InteractiveEntry& entry : _interactives)
    if (auto* interactive = entry.Get()) interactive->Dispose();
  // A disposed interactive has let go of what it ticks on; the object itself lives on until
  // the end of the frame, so its tick lists must not.
  _updateables.clear();
  _fixedUpdateables.clear();
  Destroyed.Raise(this);
  if (!gameObject().isPrototype()) engine::Engine::Current().Destroy(&gameObject());
}

void InteractableObject::Freeze() {
  for (const auto& body : _rigidbodies)
    if (body) body->SetIsKinematic(true);
  _isFreezed = true;
}

void InteractableObject::Unfreeze() {
  for (const auto& body : _rigidbodies)
    if (body) body->SetIsKinematic(false);
  _isFreezed = false;
}

void InteractableObject::IgnoreOtherInteractable(const InteractableObject& other) const {
  for (const auto& mine : _collidersContainers) {
    if (!mine) continue;
    for (const auto& theirs : other._collidersContainers)
      if (theirs) theirs->ChangeColliderIgnoreStatusWithOtherContainer(*mine, true);
  }
}

engine::SequenceHandle InteractableObject::StartSequence(engine::Sequence sequence) {
  return Component::StartSequence(std::move(sequence));
}

void InteractableObject::StopSequence(engine::SequenceHandle handle) { Component::StopSequence(handle); }

ENGINE_REGISTER_COMPONENT(InteractableObject, "bonebox.InteractableObject")

}  // namespace bonebox
