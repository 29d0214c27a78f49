#pragma once
// The muzzle's place as a gun's Init found it (parent, local position, local Euler angles), so
// that Restore can take it back after a holder moved it under its own view.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace bonebox {

class MuzzlePose {
 public:
  void Remember(engine::Transform* muzzle) {
    if (!muzzle) return;
    _parent = muzzle->parent();
    _localPosition = muzzle->localPosition();
    _localEulerAngles = muzzle->localEulerAngles();
    _remembered = true;
  }

  // Nothing happens before the first Remember.
  void Restore(engine::Transform* muzzle) const {
    if (!muzzle || !_remembered) return;
    muzzle->SetParent(_parent.Get(), false);
    muzzle->SetLocalPosition(_localPosition);
    muzzle->SetLocalEulerAngles(_localEulerAngles);
  }

 private:
  engine::Handle<engine::Transform> _parent;
  engine::Vector3 _localPosition{0};
  engine::Vector3 _localEulerAngles{0};
  bool _remembered = false;
};

}  // namespace bonebox
