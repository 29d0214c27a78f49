/*
 * Moves a knob with the pointer and puts it back at rest. Start records the rest position, and a
 * press records where the finger landed in the parent's space. Each drag offsets the knob from
 * rest by the distance from that landing point, so the knob does not jump to the finger.
 */
#include "game/core/services/FakeStick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/RectTransform.h"

namespace bonebox {

void FakeStick::Start() {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    m_StartPos = engine::Vector3(rect->anchoredPosition(), 0.0f);
}

void FakeStick::OnDisable() { MoveKnob(engine::Vector2(m_StartPos)); }

bool FakeStick::ToParentLocal(const engine::PointerEventData& data, engine::Vector2& local) const {
  engine::Transform* parent = transform().parent();
  engine::RectTransform* rect = parent ? parent->gameObject().GetComponentInParent<engine::RectTransform>() : nullptr;
  return rect && engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera, local);
}

void FakeStick::OnPointerDown(engine::PointerEventData& data) {
  engine::Vector2 local;
  if (ToParentLocal(data, local)) m_PointerDownPos = local;
}

void FakeStick::OnDrag(engine::PointerEventData& data) {
  engine::Vector2 local;
  if (!ToParentLocal(data, local)) return;
  delta = local - m_PointerDownPos;
  // Dropped before the length is measured, so vertical movement uses up none of the range.
  if (_lockY) delta.y = 0;
  const float length = glm::length(delta);
  // Shortens the offset but keeps its direction: with a range of 35, (30, 40) has length 50 and
  // becomes (21, 28).
  if (length > _movementRange) delta *= _movementRange / length;
  MoveKnob(engine::Vector2(m_StartPos) + delta);
}

void FakeStick::OnPointerUp(engine::PointerEventData&) { MoveKnob(engine::Vector2(m_StartPos)); }

void FakeStick::MoveKnob(const engine::Vector2& anchored) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchored);
}

ENGINE_REGISTER_COMPONENT(FakeStick, "bonebox.FakeStick")

}  // namespace bonebox
