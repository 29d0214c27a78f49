#pragma once
// The component base of every Thudra object: its pool priority, and what a fixed object answers
// (no motion; points relative to its transform).
#include <cstdint>

#include "engine/core/Component.h"
#include "game/effects/core/IThudraObject.h"

namespace bonebox {

class ThudraObjectBase : public engine::Component, public IThudraObject {
 public:
  int32_t Priority() const override { return _priority; }
  void SetPriority(int32_t priority) { _priority = priority; }
  engine::GameObject& GetGameObject() const override { return gameObject(); }
  VelocityData GetVelocityDataAtPoint(const engine::Vector3& contactPoint) override { return {}; }
  // The point in the object's local space, scale included.
  engine::Vector3 GetContactPointRelativePosition(const engine::Vector3& point) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("priority", &ThudraObjectBase::_priority);
  }

 private:
  int32_t _priority = 0;
};

}  // namespace bonebox
