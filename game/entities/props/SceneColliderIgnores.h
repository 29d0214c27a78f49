#pragma once
// Scene components that make colliders ignore each other when enabled: everything under an
// object against one collider, and every listed container against every listed one (itself
// included). The pairs stay after a disable.
//
// The single-collider one is registered as "bonebox.props.IgnoreColliders": the name
// "bonebox.IgnoreColliders" already belongs to the two-container component of the entity core.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox::props {

class IgnoreColliders : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_colliderForIgnore", &IgnoreColliders::_colliderForIgnore);
  }

 private:
  engine::Handle<engine::Collider> _colliderForIgnore;
};

}  // namespace bonebox::props

namespace bonebox {

class IgnoreColliderContainers : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collidersContainers", &IgnoreColliderContainers::_collidersContainers);
  }

 private:
  std::vector<engine::Handle<CollidersContainer>> _collidersContainers;
};

}  // namespace bonebox
