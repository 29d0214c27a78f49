#pragma once
// Linear RGBA colour with float channels, and its 8-bit-per-channel form for vertex colours and
// images.
#include <cstdint>

#include "engine/math/TextFormat.h"
#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, clear;

  Vector4 ToVector4() const { return Vector4(r, g, b, a); }
  static Color FromVector4(const Vector4& v) { return Color(v.x, v.y, v.z, v.w); }

  // t clamped to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t) {
    return FromVector4(math::Lerp(a.ToVector4(), b.ToVector4(), t));
  }
  static Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return FromVector4(math::LerpUnclamped(a.ToVector4(), b.ToVector4(), t));
  }

  // Close enough to be the same colour: squared difference of the channels below 1e-10.
  friend bool operator==(const Color& lhs, const Color& rhs) {
    const Vector4 d = lhs.ToVector4() - rhs.ToVector4();
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
  }

  friend Color operator+(const Color& lhs, const Color& rhs) {
    return Color(lhs.r + rhs.r, lhs.g + rhs.g, lhs.b + rhs.b, lhs.a + rhs.a);
  }
  friend Color operator-(const Color& lhs, const Color& rhs) {
    return Color(lhs.r - rhs.r, lhs.g - rhs.g, lhs.b - rhs.b, lhs.a - rhs.a);
  }
  // Channel by channel, as a tint.
  friend Color operator*(const Color& lhs, const Color& rhs) {
    return Color(lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a);
  }
  friend Color operator*(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a * k); }
  friend Color operator*(float k, const Color& c) { return c * k; }
};

inline const Color Color::white{1, 1, 1, 1};
inline const Color Color::black{0, 0, 0, 1};
inline const Color Color::red{1, 0, 0, 1};
inline const Color Color::green{0, 1, 0, 1};
inline const Color Color::blue{0, 0, 1, 1};
// The slightly warm yellow game engines conventionally use, rather than pure (1, 1, 0).
inline const Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline const Color Color::cyan{0, 1, 1, 1};
inline const Color Color::magenta{1, 0, 1, 1};
inline const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline const Color Color::clear{0, 0, 0, 0};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  // Channels are clamped to [0, 1] and rounded to the nearest of the 256 steps.
  static Color32 FromColor(const Color& c) {
    return Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  }
  Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

  friend bool operator==(const Color32&, const Color32&) = default;

 private:
  static uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(math::RoundToInt(math::Clamp01(channel) * 255.0f));
  }
};

}  // namespace engine
