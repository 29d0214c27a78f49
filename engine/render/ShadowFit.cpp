#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

constexpr float kSizeStep = 0.5f;     // metres; the box's sides change only by whole steps
constexpr float kDepthMargin = 0.5f;  // metres beyond the drawn box along the sun
constexpr float kEdgeTexels = 4;      // texels of room around the slice

struct LightBox {  // an axis-aligned box in the light's space
  Vector3 lo{INFINITY};
  Vector3 hi{-INFINITY};
  void Add(const Vector3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// A side long enough for `extent` plus the texel lost when its start snaps down to the grid.
float SnappedSide(float extent, int resolution) {
  float side = std::max(std::ceil(extent / kSizeStep), 1.0f) * kSizeStep;
  while (side < extent + side / static_cast<float>(resolution)) side += kSizeStep;
  return side;
}

}  // namespace

ShadowFit FitSunShadow(const glm::mat4& view, const glm::mat4& projection, const Vector3& sunDirection,
                       const Bounds& drawn, float fromDistance, float toDistance, int resolution) {
  ShadowFit fit;
  if (resolution <= 0 || !(toDistance > fromDistance)) return fit;
  const float length = glm::length(sunDirection);
  const Vector3 dir = std::isfinite(length) && length > 1e-6f ? sunDirection / length : Vector3(0, -1, 0);
  // Any up works for an orthographic map; it only must not run along the sun.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const glm::mat4 toLight = glm::lookAtLH(Vector3(0), dir, up);
  auto inLight = [&](const Vector3& p) { return Vector3(toLight * glm::vec4(p, 1)); };

  // The view's edges run from its near plane to its far plane; the slice is the stretch of them
  // between the two distances (as far as the view reaches).
  const glm::mat4 toWorld = glm::inverse(projection * view);
  auto unproject = [&](float x, float y, float z) {
    const glm::vec4 p = toWorld * glm::vec4(x, y, z, 1);
    return Vector3(p) / p.w;
  };
  auto depthOf = [&](const Vector3& p) { return (view * glm::vec4(p, 1)).z; };
  const float nearDepth = depthOf(unproject(0, 0, -1)), farDepth = depthOf(unproject(0, 0, 1));
  if (!(farDepth > nearDepth) || fromDistance >= farDepth) return fit;
  const float t0 = std::clamp((fromDistance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
  const float t1 = std::clamp((toDistance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
  LightBox slice;
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      const Vector3 nearCorner = unproject(x, y, -1), farCorner = unproject(x, y, 1);
      slice.Add(inLight(nearCorner + (farCorner - nearCorner) * t0));
      slice.Add(inLight(nearCorner + (farCorner - nearCorner) * t1));
    }
  }
  LightBox scene;
  const Vector3 lo = drawn.min(), hi = drawn.max();
  for (int i = 0; i < 8; ++i) scene.Add(inLight({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));

  float minX = std::max(slice.lo.x, scene.lo.x), maxX = std::min(slice.hi.x, scene.hi.x);
  float minY = std::max(slice.lo.y, scene.lo.y), maxY = std::min(slice.hi.y, scene.hi.y);
  if (!(minX <= maxX && minY <= maxY)) return fit;
  // Room at the edges for the filter around a point of the slice.
  const float pad = kEdgeTexels * std::max(maxX - minX, maxY - minY) / static_cast<float>(resolution);
  minX -= pad;
  maxX += pad;
  minY -= pad;
  maxY += pad;

  const float sideX = SnappedSide(maxX - minX, resolution), sideY = SnappedSide(maxY - minY, resolution);
  const float texelX = sideX / static_cast<float>(resolution), texelY = sideY / static_cast<float>(resolution);
  const float left = std::floor(minX / texelX) * texelX, bottom = std::floor(minY / texelY) * texelY;
  const float nearZ = scene.lo.z - kDepthMargin, farZ = scene.hi.z + kDepthMargin;
  fit.lightViewProj = glm::orthoLH_NO(left, left + sideX, bottom, bottom + sideY, nearZ, farZ) * toLight;
  fit.texelMetres = std::max(texelX, texelY);
  fit.depthMetres = farZ - nearZ;
  fit.empty = false;
  return fit;
}

}  // namespace engine
