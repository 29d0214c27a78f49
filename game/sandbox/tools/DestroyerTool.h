#pragma once
// The sandbox tool that deletes things: after every frame while active it casts a thin sphere
// along the view, highlights the entity under it and, on Destroy, destroys that entity unless it
// is protected: what the player controls or controlled last, indestructible entities, entities
// taking part in mind control, and vehicles with a driver. Refusals are silent.
//
// The entity under the aim is forgotten (with HasEntityToDestroyChanged(false)) when the aim
// leaves it, when it is destroyed by anyone, and when the tool is switched off, so a stale entity
// is never highlighted or destroyed later. A sphere cast that hits nothing leaves the marker
// where it was.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace engine {
class AudioSource;
}

namespace bonebox {

class InteractableObject;

class DestroyerTool : public SandboxTool {
 public:
  engine::Event<bool> HasEntityToDestroyChanged;

  void Activate() override;
  void Deactivate() override;
  // Destroys the entity under the aim unless it is protected; true when it did.
  bool Destroy();

  bool EntityForDeleteDetected() const { return _entityForDeleteDetected; }
  InteractableObject* LastCatchedInteractive() const { return _lastCatchedInteractive.Get(); }
  // Whether the tools may never destroy the entity (see the header comment).
  bool IsProtected(const InteractableObject& entity) const;

  void LateUpdate() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_destroyPoint", &DestroyerTool::_destroyPoint);
    f.Field("_deleteRaycastRadius", &DestroyerTool::_deleteRaycastRadius);
    f.Field("_deleteMaterial", &DestroyerTool::_deleteMaterial);
    f.Field("_deleteSource", &DestroyerTool::_deleteSource);
  }

 private:
  void Aim();
  void Remember(InteractableObject* entity);
  void Forget();
  void SetDetected(bool found);

  engine::Handle<engine::GameObject> _destroyPoint;
  float _deleteRaycastRadius = 0.1f;
  engine::AssetRef<engine::Material> _deleteMaterial;
  engine::Handle<engine::AudioSource> _deleteSource;

  engine::RaycastHit _hit;
  engine::Handle<InteractableObject> _lastCatchedInteractive;
  engine::SubscriptionToken _destroyedToken;
  bool _entityForDeleteDetected = false;
};

}  // namespace bonebox
