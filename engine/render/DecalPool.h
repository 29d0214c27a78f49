#pragma once
// Marks left on surfaces (blood, scorch): quads laid at the hit point, lifted 0.01 m along the
// surface normal and drawn with polygon offset so they never fight the surface. A fixed pool:
// when it is full the oldest decal is reused, so spawning never allocates.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Material;

struct Decal {
  Vector3 position{0};  // already lifted off the surface
  Vector3 normal{0, 1, 0};
  float size = 0.5f;
  float rotation = 0;  // degrees about the normal
  Color color = Color::white;
  Material* material = nullptr;  // not owned; the default decal look when null
  bool active = false;
};

class DecalPool {
 public:
  static constexpr float kSurfaceOffset = 0.01f;

  explicit DecalPool(int capacity = 256);

  // Gives the slot used.
  int Spawn(const Vector3& point, const Vector3& normal, float size, Material* material,
            float rotationDegrees = 0, const Color& color = Color::white);
  void Remove(int slot);
  void Clear();

  int capacity() const { return static_cast<int>(_decals.size()); }
  int activeCount() const { return _active; }
  const std::vector<Decal>& decals() const { return _decals; }

 private:
  std::vector<Decal> _decals;
  int _next = 0;
  int _active = 0;
};

}  // namespace engine
