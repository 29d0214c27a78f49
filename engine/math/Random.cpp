#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"

namespace engine {

Random::Random(uint32_t seed) : _engine(seed) {}

void Random::SetSeed(uint32_t seed) { _engine.seed(seed); }

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(_engine() >> 8) * kScale;
}

float Random::Range(float min, float max) {
  const float t = Value();
  // This form lands on min at t = 0 and on max at t = 1 exactly.
  return min * (1.0f - t) + max * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-and-shift maps 32 random bits onto [0, span); redrawing the few values that would
  // favour some results keeps the choice exactly uniform.
  const uint64_t threshold = (uint64_t{1} << 32) % span;
  uint64_t product;
  do {
    product = uint64_t{_engine()} * span;
  } while ((product & 0xffffffffu) < threshold);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

Vector3 Random::InsideUnitSphere() {
  // Rejection from the enclosing cube: uniform, and on average fewer than two tries.
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  // Uniform height and uniform longitude give a uniform point on the sphere (Archimedes).
  const float z = Range(-1.0f, 1.0f);
  const float longitude = Range(0.0f, 2.0f * math::Pi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vector3(ring * std::cos(longitude), ring * std::sin(longitude), z);
}

Quaternion Random::RotationUniform() {
  // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
  const float u1 = Value();
  const float u2 = Value() * 2.0f * math::Pi;
  const float u3 = Value() * 2.0f * math::Pi;
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return glm::normalize(Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

Random& GlobalRandom() {
  static Random shared;
  return shared;
}

}  // namespace engine
