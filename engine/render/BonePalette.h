#pragma once
// The bone matrices of one skinned renderer for this frame. Entry i takes a bind-pose vertex of
// the shared mesh to world space along bone i (bone.localToWorld x bindpose[i]); one more entry,
// at index boneCount(), holds the renderer's own matrix and takes every vertex whose bone is
// missing, destroyed or past the end. The back end uploads the palette once per change (it is
// a uniform block on the GPU), and `SkinPosition` / `SkinNormal` do the same sums on the CPU.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace engine {

struct BoneWeight;

class BonePalette {
 public:
  // 127 bones and the fallback: 128 matrices, 8 KiB, well inside the 16 KiB uniform block every
  // GL 3.3 and GLES 3.0 implementation must allow.
  static constexpr int kMaxBones = 127;

  // Sizes the palette for `bones` bones (clamped to kMaxBones) plus the fallback; keeps capacity.
  void Resize(int bones);
  int boneCount() const { return static_cast<int>(_matrices.size()) - 1; }
  glm::mat4& operator[](int slot) { return _matrices[static_cast<size_t>(slot)]; }
  std::span<const glm::mat4> matrices() const { return _matrices; }
  // The slot a vertex's bone index resolves to.
  int Slot(int boneIndex) const {
    return boneIndex < 0 || boneIndex >= boneCount() ? boneCount() : boneIndex;
  }
  // Marks the matrices as changed, for the next upload.
  void Touch() { ++_version; }

  // One vertex skinned on the CPU, exactly as the skinned vertex shader does it. The normal goes
  // through each bone's adjugate (the inverse transpose without the division), so a bone scaled
  // to zero contributes a zero normal instead of NaN; the result is not normalised.
  Vector3 SkinPosition(const BoneWeight& weights, const Vector3& position) const;
  Vector3 SkinNormal(const BoneWeight& weights, const Vector3& normal) const;

  uint64_t version() const { return _version; }
  GpuSlot& gpu() const { return _gpu; }

 private:
  std::vector<glm::mat4> _matrices{glm::mat4(1)};
  uint64_t _version = 1;
  mutable GpuSlot _gpu;
};

// The transpose of the inverse without the division by the determinant: the same directions for
// normals, and finite for every matrix, singular ones included.
glm::mat3 AdjugateNormalMatrix(const glm::mat4& m);

}  // namespace engine
