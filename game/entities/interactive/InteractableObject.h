#pragma once
// The component on the root of every live entity (props, weapons, characters, vehicles). It
// names the entity's root, main body, containers and bodies, and owns the two behaviour lists
// set on the template: the interactives and the context actions.
//
// Order of life:
// - enable: each interactive's Init in list order (joining the frame and step tick lists when it
//   asks for them), then each action's Init;
// - disable: each interactive's Dispose, then each action's, then the tick lists are emptied;
// - Destroy: colliders and triggers off, every interactive's StopInteract, every interactive's
//   Dispose, `Destroyed`, then the engine removes the object after the frame (the disable step
//   runs once more then). Nothing is ticked between Destroy and the removal. Later calls of Destroy do nothing, so `Destroyed` is raised once.
//
// Plain interactives that other code keeps by handle (a grabbable, say) derive from
// engine::Object, so that the handle reads null once the entity is gone.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

class InteractableObject : public engine::Component, public IInteractable {
 public:
  // Raised by Destroy with the entity itself, which is still whole while the handlers run.
  engine::Event<InteractableObject*> Destroyed;

  engine::Transform* Root() const override { return _root.Get(); }
  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  const std::vector<engine::Handle<CollidersContainer>>& CollidersContainers() const { return _collidersContainers; }
  const std::vector<engine::Handle<MeshRenderersContainer>>& MeshRenderersContainers() const {
    return _meshRenderersContainers;
  }
  const std::vector<engine::Handle<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
  bool CanBeFreezed() const { return _canBeFreezed; }
  bool IsFreezed() const { return _isFreezed; }
  std::span<const InteractiveEntry> Interactives() const override { return _interactives; }
  std::span<const InteractiveActionEntry> InteractiveActions() const override { return _interactiveActions; }

  void StopInteract() override;
  void Destroy() override;
  // Makes every body of the entity kinematic; CanBeFreezed is for the tools to test.
  void Freeze();
  void Unfreeze();
  // The solid colliders of the two entities stop colliding with each other; triggers are untouched.
  void IgnoreOtherInteractable(const InteractableObject& other) const;

  engine::SequenceHandle StartSequence(engine::Sequence sequence) override;
  void StopSequence(engine::SequenceHandle handle) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Root", &InteractableObject::_root);
    f.Field("Rigidbody", &InteractableObject::_rigidbody);
    f.Field("CollidersContainers", &InteractableObject::_collidersContainers);
    f.Field("MeshRenderersContainers", &InteractableObject::_meshRenderersContainers);
    f.Field("Rigidbodies", &InteractableObject::_rigidbodies);
    f.Field("CanBeFreezed", &InteractableObject::_canBeFreezed);
    f.Field("Interactives", &InteractableObject::_interactives);
    f.Field("InteractiveActions", &InteractableObject::_interactiveActions);
  }

 private:
  // An entry of a tick list: the index of its interactive entry (so that an entry whose
  // component has gone is skipped) and the tick it asked for.
  template <class Tick>
  struct TickEntry {
    size_t entry;
    Tick* tick;
  };

  engine::Handle<engine::Transform> _root;
  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<engine::Handle<CollidersContainer>> _collidersContainers;
  std::vector<engine::Handle<MeshRenderersContainer>> _meshRenderersContainers;
  std::vector<engine::Handle<engine::Rigidbody>> _rigidbodies;
  bool _canBeFreezed = true;
  std::vector<InteractiveEntry> _interactives;
  std::vector<InteractiveActionEntry> _interactiveActions;
  std::vector<TickEntry<IUpdateable>> _updateables;
  std::vector<TickEntry<IFixedUpdateable>> _fixedUpdateables;
  bool _isFreezed = false;
  bool _destroying = false;
};

}  // namespace bonebox
