/*
 * Turns a decal stamp into changed texels of a CPU paint texture. Paint has PrepareSurface bring
 * the world-space vertices, one submesh's indices and a triangle grid up to date, asks the grid
 * for the triangles near the point and hands them to ProjectDecal, which works on the chosen
 * PaintTexture. The prepared surface is kept between calls and reused while its source stays the
 * same. Activate has to come before Paint for anything to be painted, and Deactivate passes each
 * texture its material again through Detach.
 */
#include "engine/painting/Paintable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/painting/DecalProjector.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Paintable, "engine.Paintable")

namespace {

// Answers null for a missing renderer or an index outside the material list, and Paint passes that
// null on to EnsureCopy as it is.
Material* MaterialAt(RendererComponent* renderer, int index) {
  if (!renderer || index < 0) return nullptr;
  const std::vector<Material*>& materials = renderer->materials();  // this renderer's own copies
  return static_cast<size_t>(index) < materials.size() ? materials[static_cast<size_t>(index)] : nullptr;
}

// A fixed turn in [-1, 1] per seed, the same on every machine.
float SeedToUnit(int seed) {
  // Unsigned arithmetic wraps by definition, so negative and large seeds are fine. Seed 0 stays 0
  // through each step and comes out as exactly -1, the full turn the other way, not as no turn.
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return static_cast<float>(h) / static_cast<float>(0xFFFFFFFFu) * 2 - 1;
}

}  // namespace

// The pointer goes straight into the _textures vector, so adding or removing entries can
// invalidate it.
PaintTexture* Paintable::GetTexture(int index) {
  return index >= 0 && static_cast<size_t>(index) < _textures.size() ? &_textures[static_cast<size_t>(index)] : nullptr;
}

void Paintable::Activate() {
  // A prototype stays inactive, so its Paint calls are logged and return 0.
  if (_active || gameObject().isPrototype()) return;
  _active = true;
}

// OnDestroy calls this too; after an explicit Deactivate that second call ends at the first line.
void Paintable::Deactivate() {
  if (!_active) return;
  // A painted texture's material became this renderer's own copy at its first paint; an unpainted
  // one still draws the shared material, which is not copied now (nor touched: at a scene's
  // unload it may already be gone).
  RendererComponent* renderer = GetComponent<RendererComponent>();
  for (PaintTexture& t : _textures) {
    Material* own = nullptr;
    // `own` stays null for an unpainted texture, a missing renderer or a material index out of
    // range. Detach is still called for each entry, so it has to accept null.
    if (renderer && t.texture() && t.materialIndex >= 0 &&
        static_cast<size_t>(t.materialIndex) < renderer->sharedMaterials().size())
      own = renderer->sharedMaterials()[static_cast<size_t>(t.materialIndex)];
    t.Detach(own);
  }
  _active = false;
}

// A SkinnedMeshRenderer wins over a MeshFilter when the object has both. After a true result
// _surfaceMesh, _worldPositions, _indices and _grid all describe the same submesh, which Paint
// relies on when it puts them together.
bool Paintable::PrepareSurface(int submesh) {
  const Mesh* mesh = nullptr;
  bool worldSpace = false;
  if (auto* skinned = GetComponent<SkinnedMeshRenderer>()) {
    // The pose changes every frame; skin it again once per frame that paints.
    if (_surfaceFrame != Time::frameCount() || !skinned->DrawMesh()) {
      skinned->PrepareForDraw();
      _surfaceFrame = Time::frameCount();
      // Forgetting the mesh makes the comparison below fail, so newly skinned vertices are copied
      // and filed again even when DrawMesh() returns the same object as before.
      _surfaceMesh = nullptr;
    }
    mesh = skinned->DrawMesh();
    // Skinned vertices are taken as world positions already: no matrix is applied to them, and a
    // change of the transform alone does not outdate the surface.
    worldSpace = true;
  } else if (auto* filter = GetComponent<MeshFilter>()) {
    mesh = filter->sharedMesh().get();
  }
  // Positions and UVs are handed to ProjectDecal with one shared index list, so there must be
  // exactly one UV per vertex.
  if (!mesh || mesh->subMeshCount() == 0 || mesh->uv().size() != mesh->vertexCount()) return false;
  // Materials past the submesh count draw the last submesh again.
  submesh = std::min(submesh, mesh->subMeshCount() - 1);

  const uint32_t transformVersion = transform().changeVersion();
  // Just one submesh is kept at a time, so paints that alternate between two submeshes rebuild the
  // grid on each call.
  if (mesh == _surfaceMesh && mesh->version() == _surfaceVersion && submesh == _surfaceSubmesh &&
      (worldSpace || transformVersion == _surfaceTransformVersion))
    return true;

  const std::vector<Vector3>& vertices = mesh->vertices();
  // Every vertex of the mesh is kept, not just those of this submesh, because the indices address
  // the whole vertex array.
  _worldPositions.resize(vertices.size());
  if (worldSpace) {
    std::copy(vertices.begin(), vertices.end(), _worldPositions.begin());
  } else {
    const glm::mat4& m = transform().localToWorldMatrix();
    for (size_t i = 0; i < vertices.size(); ++i) _worldPositions[i] = Vector3(m * Vector4(vertices[i], 1));
  }
  const std::span<const uint32_t> triangles = mesh->GetTriangles(submesh);
  _indices.assign(triangles.begin(), triangles.end());
  _grid.Build(_worldPositions, _indices);
  _surfaceMesh = mesh;
  _surfaceVersion = mesh->version();
  _surfaceSubmesh = submesh;
  _surfaceTransformVersion = transformVersion;
  return true;
}

int Paintable::Paint(const PaintDecal& decal, const Vector3& point, const Quaternion& rotation, float pressure,
                     bool preview, int priority, int seed) {
  // texels starts at 0, so a call turned away by one of the checks below is still logged, as a
  // paint that changed nothing.
  PaintCall call{decal.GetInstanceID(), point, rotation, pressure, preview, priority, seed, decal.targetIndex(), 0};
  PaintTexture* target = GetTexture(decal.targetIndex());
  if (!_active) {
    Log(call);
    return 0;
  }
  if (!target) {
    log::Warning("Paintable \"" + gameObject().name() + "\" has no paint texture " + std::to_string(decal.targetIndex()));
    Log(call);
    return 0;
  }
  // The texture's material index doubles as the submesh number.
  if (!PrepareSurface(target->materialIndex)) {
    log::Warning("Paintable \"" + gameObject().name() + "\" has no mesh with UVs to paint");
    Log(call);
    return 0;
  }

  Quaternion q = glm::normalize(rotation);
  // Multiplying on the right turns the decal about its own look axis, so the direction of
  // projection stays as given. With a jitter of 30 and seed 0 the turn is 30 * -1 = -30.
  if (decal.rotationJitter() > 0)
    q = q * math::AngleAxis(decal.rotationJitter() * SeedToUnit(seed), Vector3(0, 0, 1));
  const DecalFrame frame{point, q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};

  // Previews pass through here as well, so a preview can be the call that gives a texture its
  // copy.
  target->EnsureCopy(MaterialAt(GetComponent<RendererComponent>(), target->materialIndex));
  // The candidates are offsets into _indices chosen by bounding box, so some of them may still lie
  // outside the decal.
  _grid.Query(point, decal.Reach(), _candidates);
  const PaintSurface surface{_worldPositions, _surfaceMesh->uv(), _indices};
  target->BeginPaint();
  call.texels = ProjectDecal(surface, _candidates, decal, frame, pressure, {_maxTexelsPerPaint, !preview}, *target);
  // The flag is true only for a real paint that changed something: a preview that counts 200
  // texels passes false, and so does a stamp that misses.
  target->EndPaint(!preview && call.texels > 0);
  Log(call);
  return call.texels;
}

void Paintable::Log(const PaintCall& call) {
  // Reserved on the first paint, not when made: a character carries dozens of paintables that are
  // never painted.
  if (_callLog.capacity() < kCallLogCapacity) _callLog.reserve(kCallLogCapacity);
  // The oldest call leaves from the front, so the log stays in call order and holds 64 entries at
  // most.
  if (_callLog.size() == kCallLogCapacity) _callLog.erase(_callLog.begin());
  _callLog.push_back(call);
}

}  // namespace engine
