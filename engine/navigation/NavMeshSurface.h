#pragma once
// Builds the navmesh of its scene when the scene starts (after every object of the load has
// woken, so all static colliders are in place) and makes it the active one while enabled.
// `Build()` rebuilds on demand, e.g. after static geometry moved. A failed build is logged and
// leaves the previous navmesh, if any, in use.
#include <memory>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  NavMeshBuildSettings& settings() { return _settings; }
  const NavMeshBuildSettings& settings() const { return _settings; }
  // The built navmesh, or null before the first successful build.
  NavMesh* navMesh() const { return _navMesh.get(); }
  bool Build();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("settings", &NavMeshSurface::_settings);
  }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  NavMeshBuildSettings _settings;
  std::unique_ptr<NavMesh> _navMesh;
};

}  // namespace engine
