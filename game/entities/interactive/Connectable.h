#pragma once
// Lets a part tie its own body to another Connectable's body with a configurable joint set up from
// a joint-parameters asset, and removes every joint it made again (on Dispose, and when it is
// destroyed).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/MeshRenderersContainer.h"
#include "game/entities/interactive/PhysicalLink.h"

namespace bonebox {

class ConfigurableJointParameters;

class Connectable : public engine::Component, public IDisposable {
 public:
  engine::Rigidbody* SelfRigidbody() const { return _selfRigidbody.Get(); }
  MeshRenderersContainer* AttachedMeshRenderersContainer() const { return _attachedMeshRenderersContainer.Get(); }
  const std::vector<PhysicalLink>& PhysicalLinks() const { return _physicalLinks; }

  // Adds a joint on this body's object, connected to the other's body and set up from the
  // parameters, and keeps it as a link. Logs and does nothing when either side has no body, or both share one.
  void CreatePhysicaConnection(Connectable& connectable, const ConfigurableJointParameters& connectParameters);
  // Removes every link's joint in the order they were made; a second call finds none.
  void Dispose() override;

  // A template that names no body uses the one on this object.
  void Awake() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfRigidbody", &Connectable::_selfRigidbody);
    f.Field("_attachedMeshRenderersContainer", &Connectable::_attachedMeshRenderersContainer);
  }

 private:
  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Handle<MeshRenderersContainer> _attachedMeshRenderersContainer;
  std::vector<PhysicalLink> _physicalLinks;
};

}  // namespace bonebox
