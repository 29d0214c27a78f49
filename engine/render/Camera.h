#pragma once
// A view into the scene: perspective (vertical field of view in degrees) or orthographic (half
// height in metres), clip planes, clear colour, a viewport rect in 0..1 of its target, and a
// target texture (the screen when null). Cameras draw in increasing `depth`. Screen points are
// pixels from the bottom left of the target.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace engine {

class RenderTexture;

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("x", &ViewportRect::x);
    f.Field("y", &ViewportRect::y);
    f.Field("width", &ViewportRect::width);
    f.Field("height", &ViewportRect::height);
  }
};

struct PixelRect {
  int x = 0, y = 0, width = 1, height = 1;
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // The first enabled camera, in enable order, on an object tagged "MainCamera"; null if none.
  static Camera* main();

  float fieldOfView = 60;
  bool orthographic = false;
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  ViewportRect rect;
  float depth = 0;
  int cullingMask = ~0;  // layers drawn
  RenderTexture* targetTexture = nullptr;  // not owned

  // The target's size (the screen or the texture) and this camera's part of it.
  int targetWidth() const;
  int targetHeight() const;
  PixelRect pixelRect() const;
  int pixelWidth() const { return pixelRect().width; }
  int pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // From the near plane through the pixel, for both projections.
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  // x, y in pixels; z is the distance in front of the camera along its forward axis.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  // x, y in 0..1 of the viewport rect; z as above.
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("orthographic", &Camera::orthographic);
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("clearColor", &Camera::clearColor);
    f.Field("clearFlags", &Camera::clearFlags);
    f.Field("rect", &Camera::rect);
    f.Field("depth", &Camera::depth);
    f.Field("cullingMask", &Camera::cullingMask);
  }
};

}  // namespace engine
