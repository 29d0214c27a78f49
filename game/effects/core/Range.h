#pragma once
// A numeric range [Min, Max]: random draws, clamping and normalising of strengths.
namespace bonebox {

struct Range {
  float Min = 0;
  float Max = 0;

  Range() = default;
  Range(float min, float max) : Min(min), Max(max) {}

  bool IsInRange(float f) const { return Min <= f && f <= Max; }
  float Clamp(float f) const { return f < Min ? Min : (f > Max ? Max : f); }
  // Uniform between Min and Max, both included, from the shared generator.
  float RandomInRange() const;
  // A uniform whole number between Min and Max, both included (the bounds rounded inwards).
  int RandomInRangeInteger() const;
  float Lerp(float t) const { return Min + (Max - Min) * t; }
  float Normalize(float val) const;
  // 0 for an empty range, where there is nothing to divide by.
  float NormalizeUnclamped(float val) const { return Max == Min ? 0.0f : (val - Min) / (Max - Min); }
  float Distance() const { return Max - Min; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("min", &Range::Min);
    f.Field("max", &Range::Max);
  }
};

}  // namespace bonebox
