#pragma once
// A seedable random generator whose sequence is fixed by its seed: the same seed gives the same
// draws on every machine and every run. Each call consumes draws in a fixed order, so a session
// replays exactly. Not for use from several threads (game logic stays on the main thread).
#include <cstdint>
#include <random>

#include "engine/math/Types.h"

namespace engine {

class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 5489u;

  explicit Random(uint32_t seed = kDefaultSeed);

  void SetSeed(uint32_t seed);

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform between min and max, both ends included (min > max works the same way round).
  float Range(float min, float max);
  // Uniform in [min, max), the maximum excluded; min when max <= min.
  int Range(int min, int max);

  // Uniform inside (and on) the sphere / circle of radius 1.
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  // Uniform on the surface of the unit sphere.
  Vector3 OnUnitSphere();
  // A rotation drawn uniformly from all rotations.
  Quaternion RotationUniform();

 private:
  // std::mt19937's output sequence is fixed by the C++ standard; the standard distributions are
  // not, which is why the mapping to ranges is done here.
  std::mt19937 _engine;
};

// The generator shared by game code that does not keep its own. It starts from
// Random::kDefaultSeed, so a session replays unless something reseeds it.
Random& GlobalRandom();

}  // namespace engine
