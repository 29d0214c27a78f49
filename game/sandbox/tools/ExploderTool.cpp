/*
 * Keeps an explosive at the aimed point and sets it off. LateUpdate writes the aim into _hit and
 * _aimed, and Update reads them to place the explosive; Explode uses neither and works wherever
 * the explosive stands.
 */
#include "game/sandbox/tools/ExploderTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ExploderTool::OnEnable() {
  // The explosive is hidden until the tool is switched on.
  if (!IsActive()) ShowExplosive(false);
}

// Looked up on each call, so replacing the exploder needs no other update.
IExplodeable* ExploderTool::Explodeable() const {
  InteractableObject* exploder = _exploder.Get();
  return exploder ? exploder->GetInteractive<IExplodeable>() : nullptr;
}

void ExploderTool::ShowExplosive(bool shown) {
  if (InteractableObject* exploder = _exploder.Get()) exploder->gameObject().SetActive(shown);
}

void ExploderTool::Activate() {
  SandboxTool::Activate();
  ShowExplosive(true);
}

void ExploderTool::Deactivate() {
  SandboxTool::Deactivate();
  ShowExplosive(false);
}

bool ExploderTool::Explode() {
  IExplodeable* explosive = Explodeable();
  if (!explosive) return false;
  explosive->Explode();
  return true;
}

void ExploderTool::Update() {
  // Until a first ray has hit, _hit holds no real point. The flag is not cleared on Deactivate, so
  // a reactivated tool starts from the last point.
  if (!IsActive() || !_aimed) return;
  if (InteractableObject* exploder = _exploder.Get()) exploder->transform().SetPosition(_hit.point);
}

void ExploderTool::LateUpdate() {
  if (!IsActive()) return;
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  if (!eye) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(eye->position(), eye->forward(), hit, kReach, _layerMask,
                               engine::QueryTriggerInteraction::Ignore)) {
    _hit = hit;
    _aimed = true;
  }
}

ENGINE_REGISTER_COMPONENT(ExploderTool, "bonebox.ExploderTool")

}  // namespace bonebox
