// Where the sun's shadow cascades lie, without a GPU: every drawn point the camera sees within a
// cascade's distances must land inside that cascade's map, for views and suns like the game's.
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/ShadowFit.h"

namespace engine {
namespace {

constexpr int kResolution = 512;

struct View {
  const char* name;
  Vector3 eye, target, sun;
};

glm::mat4 ViewOf(const View& v) {
  const Vector3 forward = glm::normalize(v.target - v.eye);
  const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  return glm::lookAtLH(v.eye, v.target, up);
}

const glm::mat4 kProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);

// Inside the clip box, and across it at least `margin` (in clip units) from its sides.
bool InClip(const glm::mat4& m, const Vector3& p, float margin = 0) {
  const glm::vec4 c = m * glm::vec4(p, 1);
  return std::abs(c.x) <= c.w * (1 - margin) && std::abs(c.y) <= c.w * (1 - margin) && std::abs(c.z) <= c.w;
}

// The shader filters over the texels around a point: two texels of room on every side.
constexpr float kFilterRoom = 2 * 2.0f / kResolution;

TEST(ShadowFitTest, CascadesHoldEveryDrawnPointInViewWithinTheirDistances) {
  // A ground 100 m across with things up to 2 m tall on it.
  const Bounds drawn = Bounds::FromMinMax({-50, 0, -50}, {50, 2, 50});
  const std::vector<View> views{
      {"a row of bodies, low camera", {0, 1.7f, 5.2f}, {0, 1.0f, 0}, {0.32f, -0.77f, -0.56f}},
      {"overlooking a demo", {0, 5, -10}, {0, 1, 0}, {-0.32f, -0.77f, 0.56f}},
      {"sun low over the horizon", {3, 2, -8}, {0, 0, 10}, {0.9f, -0.17f, 0.4f}},
      {"sun straight down", {0, 3, -6}, {0, 0, 4}, {0, -1, 0}},
      {"looking straight down", {5, 30, 5}, {5, 0, 5}, {0.5f, -0.7f, 0.5f}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    const glm::mat4 view = ViewOf(v);
    const ShadowFit nearFit = FitSunShadow(view, kProjection, v.sun, drawn, 0, 12, kResolution);
    const ShadowFit farFit = FitSunShadow(view, kProjection, v.sun, drawn, 12, 40, kResolution);
    ASSERT_FALSE(nearFit.empty);
    ASSERT_FALSE(farFit.empty);
    int checked = 0;
    for (float x = -50; x <= 50; x += 2.5f) {
      for (float z = -50; z <= 50; z += 2.5f) {
        for (float y : {0.0f, 2.0f}) {
          const Vector3 p(x, y, z);
          const float depth = (view * glm::vec4(p, 1)).z;
          if (!InClip(kProjection * view, p) || depth > 40) continue;
          const ShadowFit& fit = depth <= 12 ? nearFit : farFit;
          EXPECT_TRUE(InClip(fit.lightViewProj, p, kFilterRoom)) << "point " << x << ", " << y << ", " << z << " at " << depth << " m";
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 0) << "the grid missed the view";
    EXPECT_LT(nearFit.texelMetres, farFit.texelMetres) << "the near cascade is the sharper";
  }
}

TEST(ShadowFitTest, NothingDrawnInTheSliceGivesNoMap) {
  const View v{"", {0, 2, 0}, {0, 2, 10}, {0.3f, -0.8f, 0.3f}};
  // Everything drawn lies behind the camera, or beyond the far cascade, or the slice starts past
  // the far plane.
  const Bounds behind = Bounds::FromMinMax({-5, 0, -30}, {5, 2, -20});
  EXPECT_TRUE(FitSunShadow(ViewOf(v), kProjection, v.sun, behind, 0, 40, kResolution).empty);
  const Bounds beyond = Bounds::FromMinMax({-5, 0, 400}, {5, 2, 410});
  EXPECT_TRUE(FitSunShadow(ViewOf(v), kProjection, v.sun, beyond, 0, 40, kResolution).empty);
  const glm::mat4 shortSight = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 10.0f);
  const Bounds ahead = Bounds::FromMinMax({-50, 0, -50}, {50, 2, 50});
  EXPECT_TRUE(FitSunShadow(ViewOf(v), shortSight, v.sun, ahead, 12, 40, kResolution).empty);
}

TEST(ShadowFitTest, ADegenerateSunShinesStraightDown) {
  const View v{"", {0, 2, -5}, {0, 0, 5}, {0, 0, 0}};
  const Bounds drawn = Bounds::FromMinMax({-10, 0, -10}, {10, 2, 10});
  for (const Vector3& sun : {Vector3(0), Vector3(NAN, 0, 0), Vector3(0, -1e-9f, 0)}) {
    const ShadowFit fit = FitSunShadow(ViewOf(v), kProjection, sun, drawn, 0, 40, kResolution);
    ASSERT_FALSE(fit.empty);
    // Straight down: a point and the point below it land on the same texel.
    const glm::vec4 top = fit.lightViewProj * glm::vec4(1, 2, 3, 1), bottom = fit.lightViewProj * glm::vec4(1, 0, 3, 1);
    EXPECT_NEAR(top.x, bottom.x, 1e-5f);
    EXPECT_NEAR(top.y, bottom.y, 1e-5f);
    EXPECT_LT(top.z, bottom.z) << "the top is nearer the sun";
  }
}

}  // namespace
}  // namespace engine
