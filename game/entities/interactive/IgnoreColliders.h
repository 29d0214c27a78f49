#pragma once
// Components that set collision-ignore pairs each time they are enabled: between two containers,
// or among the colliders of one container. Neither undoes its pairs when disabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class IgnoreColliders : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_firstCollidersContainer", &IgnoreColliders::_firstCollidersContainer);
    f.Field("_secondCollidersContainer", &IgnoreColliders::_secondCollidersContainer);
  }

 private:
  engine::Handle<CollidersContainer> _firstCollidersContainer;
  engine::Handle<CollidersContainer> _secondCollidersContainer;
};

class IgnoreCollidersBetweenSelf : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collidersContainer", &IgnoreCollidersBetweenSelf::_collidersContainer);
  }

 private:
  engine::Handle<CollidersContainer> _collidersContainer;
};

}  // namespace bonebox
