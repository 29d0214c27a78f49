#pragma once
// Makes the mesh on this object paintable: while active, each entry of `textures` (the body
// first, then clothes) gets, at its first paint, a CPU RGBA copy of its material's texture that
// decals are painted into through the mesh's UVs; the copy replaces the texture in this
// renderer's own material and is uploaded on the next draw after a paint. Deactivating gives the
// materials their textures back and frees the copies. Works with a MeshFilter's mesh or a
// SkinnedMeshRenderer's current pose (skinned once per frame at most, on the first paint of that
// frame).
//
// Every paint is logged (the last kCallLogCapacity calls), which is how headless runs and tests
// see what the game painted.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/painting/PaintDecal.h"
#include "engine/painting/PaintTexture.h"
#include "engine/painting/TriangleGrid.h"

namespace engine {

class Mesh;

struct PaintCall {
  uint32_t decalId = 0;  // the decal's instance id
  Vector3 point{0};
  Quaternion rotation{1, 0, 0, 0};
  float pressure = 1;
  bool preview = false;
  int priority = 0;
  int seed = 0;
  int target = 0;
  int texels = 0;  // texels changed (or, for a preview, that would change)
};

class Paintable : public Component {
 public:
  static constexpr size_t kCallLogCapacity = 64;
  static constexpr int kDefaultMaxTexelsPerPaint = 16384;

  bool isActive() const { return _active; }
  // Lets paints in (only on a live object); does nothing when already active. The copies are made
  // at each texture's first paint.
  void Activate();
  void Deactivate();

  std::vector<PaintTexture>& textures() { return _textures; }
  const std::vector<PaintTexture>& textures() const { return _textures; }
  // Null for an index out of range.
  PaintTexture* GetTexture(int index);

  // The most texels one paint may change; the rest of that paint is dropped.
  int maxTexelsPerPaint() const { return _maxTexelsPerPaint; }
  void SetMaxTexelsPerPaint(int texels) { _maxTexelsPerPaint = texels < 1 ? 1 : texels; }

  // Stamps `decal` at the world `point`, its look axis (rotation · +Z) running into the surface,
  // into texture `decal.targetIndex()`. `pressure` scales the stamp's opacity; a `preview` only
  // measures the paint; `priority` is recorded; `seed` picks the decal's rotation jitter.
  // Returns the texels changed. An inactive paintable, a bad target or a missing mesh paints
  // nothing (the last two with a warning).
  int Paint(const PaintDecal& decal, const Vector3& point, const Quaternion& rotation, float pressure = 1,
            bool preview = false, int priority = 0, int seed = 0);

  const std::vector<PaintCall>& callLog() const { return _callLog; }
  void ClearCallLog() { _callLog.clear(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("textures", &Paintable::_textures);
    f.Property("maxTexelsPerPaint", &Paintable::maxTexelsPerPaint, &Paintable::SetMaxTexelsPerPaint);
  }

  void OnDestroy() override { Deactivate(); }

 private:
  // Brings the world-space triangles of `submesh` and their grid up to date; false without a mesh.
  bool PrepareSurface(int submesh);
  void Log(const PaintCall& call);

  std::vector<PaintTexture> _textures;
  int _maxTexelsPerPaint = kDefaultMaxTexelsPerPaint;
  bool _active = false;
  std::vector<PaintCall> _callLog;

  // The surface last prepared, and what it was made from.
  const Mesh* _surfaceMesh = nullptr;
  uint64_t _surfaceVersion = 0;
  uint32_t _surfaceTransformVersion = 0;
  uint64_t _surfaceFrame = ~uint64_t(0);
  int _surfaceSubmesh = -1;
  std::vector<Vector3> _worldPositions;
  std::vector<uint32_t> _indices;
  TriangleGrid _grid;
  std::vector<uint32_t> _candidates;
};

}  // namespace engine
