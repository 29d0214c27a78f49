#pragma once
// The sandbox tool that sets off explosions: while active it keeps an explosive entity (one of
// the sandbox template's own) at the point the player's view aims at, and Explode sets it off
// there, as often as asked. The explosive stays: it is shown only while the tool is active.
//
// The aim ray runs after every frame and the explosive moves in the next frame's Update, so it
// follows the aim one frame late. A ray that hits nothing (the sky) leaves the explosive where it
// last was, rather than sending the next blast to the world origin.
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class ExploderTool : public SandboxTool {
 public:
  void Activate() override;
  void Deactivate() override;
  // Sets the explosive off where it stands; without one it does nothing. True when it went off.
  bool Explode();

  InteractableObject* Exploder() const { return _exploder.Get(); }
  const engine::RaycastHit& Hit() const { return _hit; }
  // For tools assembled in code.
  void SetExploder(InteractableObject* exploder) { _exploder = exploder; }

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_exploder", &ExploderTool::_exploder);
    f.Field("_layerMask", &ExploderTool::_layerMask);
  }

 private:
  IExplodeable* Explodeable() const;
  void ShowExplosive(bool shown);

  engine::Handle<InteractableObject> _exploder;
  int _layerMask = ~(1 << 2);
  engine::RaycastHit _hit;
  bool _aimed = false;
};

}  // namespace bonebox
