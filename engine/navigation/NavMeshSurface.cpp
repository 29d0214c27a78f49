/*
 * Feeds the static colliders found under the layer mask to the navmesh builder and owns the mesh
 * that comes back. The active navmesh is a raw pointer into that owned mesh, so building, enabling
 * and disabling each update it.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface, "engine.NavMeshSurface")

bool NavMeshSurface::Build() {
  if (gameObject().isPrototype()) return false;
  NavMeshSourceGeometry geometry;
  geometry.AddStaticColliders(Engine::Current(), gameObject().scene(), _settings.layerMask);
  auto built = NavMesh::Build(geometry.vertices, geometry.indices, _settings);
  if (!built) {
    log::Error(built.error() + " (navmesh of \"" + gameObject().name() + "\")");
    return false;
  }
  _navMesh = std::move(built).value();
  // The assignment above has freed the previous mesh, so an enabled surface must publish the new
  // one here. A disabled one only stores it until OnEnable.
  if (isActiveAndEnabled()) NavMesh::SetActive(_navMesh.get());
  log::Infof("Navmesh of \"{}\" built: {} polygons from {} triangles", gameObject().name(), _navMesh->polygonCount(),
             geometry.indices.size() / 3);
  return true;
}

void NavMeshSurface::OnEnable() {
  if (_navMesh) NavMesh::SetActive(_navMesh.get());
}

void NavMeshSurface::Start() {
  // A mesh from an earlier Build() call is kept.
  if (!_navMesh) Build();
}

void NavMeshSurface::OnDisable() {
  // Another surface may have become the active one meanwhile; its mesh stays.
  if (_navMesh && NavMesh::Active() == _navMesh.get()) NavMesh::SetActive(nullptr);
}

void NavMeshSurface::OnDestroy() { _navMesh.reset(); }

}  // namespace engine
