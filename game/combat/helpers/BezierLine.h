#pragma once
// A beam drawn as a chain of cubic Bezier curves through control-point transforms: curve i runs
// through points 3i to 3i+3, so consecutive curves share an end point and n curves take 3n + 1
// points. After each frame, while its line renderer is enabled, it writes SEGMENT_COUNT vertices
// per curve (t = 1/S .. 1: a curve's start is not a vertex, its end is). The gravity gun, the
// taser and the weld gun place the points and switch the line on and off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class BezierLine : public engine::Component, public IActivatiable {
 public:
  static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                   const engine::Vector3& p2, const engine::Vector3& p3);
  // Whole curves in `points` control points: a list of 3n points (no end point for its last
  // curve) or fewer than 4 draws one curve less, never past its end.
  static int CurveCountFor(int points) { return points >= 4 ? (points - 1) / 3 : 0; }

  bool IsActive() const override;
  void Activate() override;
  // Hides the line and its points, which go back to their parents' origins.
  void Deactivate() override;
  void DrawCurve();

  int CurveCount() const { return curveCount; }
  int SegmentCount() const { return SEGMENT_COUNT; }
  engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }
  // For lines assembled in code.
  void SetControlPoints(std::vector<engine::Handle<engine::Transform>> points) { _controlPoints = std::move(points); }
  void SetLineRenderer(engine::LineRenderer* line) { _lineRenderer = line; }

  void Start() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_controlPoints", &BezierLine::_controlPoints);
    f.Field("_lineRenderer", &BezierLine::_lineRenderer);
    f.Field("layerOrder", &BezierLine::layerOrder);
    f.Field("SEGMENT_COUNT", &BezierLine::SEGMENT_COUNT);
  }

 private:
  engine::Vector3 PointAt(int index) const;

  std::vector<engine::Handle<engine::Transform>> _controlPoints;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  int curveCount = 0;
  int layerOrder = 0;
  int SEGMENT_COUNT = 50;
};

}  // namespace bonebox
