/*
 * Turns a list of control points into the vertices of a line. Start fixes the number of curves,
 * LateUpdate redraws while the line is enabled, and DrawCurve samples each curve from the points'
 * current world positions.
 */
#include "game/combat/helpers/BezierLine.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

engine::Vector3 BezierLine::CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                      const engine::Vector3& p2, const engine::Vector3& p3) {
  const float u = 1 - t;
  // The four weights add up to 1: t = 0.5 gives 0.125, 0.375, 0.375 and 0.125.
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void BezierLine::Start() {
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->sortingLayer = layerOrder;
  // The count is taken here alone and DrawCurve indexes the list by it, so the points must be set
  // before this runs.
  curveCount = CurveCountFor(static_cast<int>(_controlPoints.size()));
}

void BezierLine::LateUpdate() {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (line && line->enabled()) DrawCurve();
}

bool BezierLine::IsActive() const {
  engine::LineRenderer* line = _lineRenderer.Get();
  return line && line->enabled();
}

engine::Vector3 BezierLine::PointAt(int index) const {
  // The index must be within the list; a point that is gone stands at the world's origin.
  engine::Transform* point = _controlPoints[static_cast<size_t>(index)].Get();
  return point ? point->position() : engine::Vector3(0);
}

void BezierLine::DrawCurve() {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line || curveCount <= 0 || SEGMENT_COUNT <= 0) return;
  const int segments = SEGMENT_COUNT;
  // Sized once: the vertex count is the same every frame.
  if (line->positionCount() != curveCount * segments) line->SetPositionCount(curveCount * segments);
  for (int i = 0; i < curveCount; ++i) {
    const engine::Vector3 p0 = PointAt(3 * i), p1 = PointAt(3 * i + 1), p2 = PointAt(3 * i + 2), p3 = PointAt(3 * i + 3);
    for (int j = 1; j <= segments; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(segments);
      // With 50 segments, curve 0 fills vertices 0 to 49 and curve 1 starts at 50.
      line->SetPosition(i * segments + j - 1, CalculateCubicBezierPoint(t, p0, p1, p2, p3));
    }
  }
}

void BezierLine::Activate() {
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(true);
  for (const auto& handle : _controlPoints)
    if (engine::Transform* point = handle.Get()) point->gameObject().SetActive(true);
}

void BezierLine::Deactivate() {
  if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
  for (const auto& handle : _controlPoints)
    if (engine::Transform* point = handle.Get()) {
      point->SetLocalPosition(engine::Vector3(0));
      point->gameObject().SetActive(false);
    }
  // LateUpdate skips a disabled line, so it is redrawn here from the reset points; otherwise the
  // old shape would still be in it when it is switched on again.
  DrawCurve();
}

ENGINE_REGISTER_COMPONENT(BezierLine, "bonebox.BezierLine")

}  // namespace bonebox
