/*
 * Converts between world, viewport and screen space for one camera and keeps it in the registry
 * while it is enabled. pixelRect turns the 0..1 rect into pixels of the current target, and
 * aspect, the projection and the screen conversions build on it; nothing is cached, so a resized
 * target counts from the next call. View space is left-handed with z growing ahead of the camera,
 * and the projection uses GL's -1..1 depth range.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/serialization/Registration.h"

namespace engine {

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  for (Camera* c : RenderRegistry::For(*engine).cameras)
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::Current().cameras, this); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::Current().cameras, this); }

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

PixelRect Camera::pixelRect() const {
  const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // Edges are rounded, not sizes, so neighbouring rects share a pixel edge: the two halves of a
  // 5-pixel target have edges 0, 3 and 5, hence widths 3 and 2.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  PixelRect r;
  r.x = static_cast<int>(std::lround(x0 * w));
  r.y = static_cast<int>(std::lround(y0 * h));
  // The minimum of 1 keeps aspect and the screen conversions from dividing by zero.
  r.width = std::max(1, static_cast<int>(std::lround(x1 * w)) - r.x);
  r.height = std::max(1, static_cast<int>(std::lround(y1 * h)) - r.y);
  return r;
}

float Camera::aspect() const {
  const PixelRect r = pixelRect();
  return static_cast<float>(r.width) / static_cast<float>(r.height);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Vector3 eye = transform().position();
  return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix() const {
  // Near is raised above zero and far above near, so the divisors in the matrix stay non-zero when
  // the fields are zero, equal or swapped.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  const PixelRect r = pixelRect();
  const float ndcX = (screenPoint.x - r.x) / r.width * 2 - 1;
  const float ndcY = (screenPoint.y - r.y) / r.height * 2 - 1;
  // Unprojects the pixel at both ends of GL's depth range. After the divide by w the ray starts on
  // the near plane, and its direction is handed over as the whole near-to-far span.
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1, 1);
  glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1, 1);
  const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
  return Ray(a, b - a);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix() * view;
  // Behind the camera w is negative; dividing by |w| keeps x and y on the right side so
  // callers can still test z for visibility.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vector3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const PixelRect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  const PixelRect r = pixelRect();
  const float ndcX = (screenPoint.x - r.x) / r.width * 2 - 1;
  const float ndcY = (screenPoint.y - r.y) / r.height * 2 - 1;
  const float distance = screenPoint.z;
  Vector3 view;
  if (orthographic) {
    view = Vector3(ndcX * orthographicSize * aspect(), ndcY * orthographicSize, distance);
  } else {
    // Undoes the projection at that distance: with a 60 degree field of view and a distance of 10,
    // half the view is tan(30 degrees) x 10, about 5.77 high.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * distance;
    view = Vector3(ndcX * halfHeight * aspect(), ndcY * halfHeight, distance);
  }
  return Vector3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Camera, "engine.Camera")
