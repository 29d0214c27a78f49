#pragma once
// An on-screen stick knob: it follows the finger within `movementRange` of its rest position
// (only horizontally with `_lockY`) and springs back on release. It only moves itself; the
// input actions read the real stick elsewhere.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace bonebox {

class FakeStick : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
 public:
  float movementRange() const { return _movementRange; }
  void SetMovementRange(float range) { _movementRange = range; }
  bool lockY() const { return _lockY; }
  void SetLockY(bool lockY) { _lockY = lockY; }

  void Start() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_movementRange", &FakeStick::_movementRange);
    f.Field("_lockY", &FakeStick::_lockY);
  }

 private:
  // The pointer in the space of the nearest rectangle from the parent upwards; false without one.
  bool ToParentLocal(const engine::PointerEventData& data, engine::Vector2& local) const;
  void MoveKnob(const engine::Vector2& anchored);

  float _movementRange = 35;
  bool _lockY = false;
  engine::Vector2 delta{0};
  engine::Vector3 m_StartPos{0};
  engine::Vector2 m_PointerDownPos{0};
};

}  // namespace bonebox
