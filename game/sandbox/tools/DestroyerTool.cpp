/*
 * Picks out the entity under the view, paints it and deletes it on request. LateUpdate runs Aim,
 * which passes a newly found entity to Remember or clears the old one through Forget. Destroy
 * casts nothing itself: it acts on the entity remembered by the last Aim. The entity handle, its
 * Destroyed subscription and the detected flag belong together, so code that changes the target
 * should go through Remember and Forget.
 */
#include "game/sandbox/tools/DestroyerTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/InteractableObjectHigthlighter.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

namespace {

// Asks GetInteractive first and falls back to a component on the entity's own object; null when
// neither finds one.
IMindController* MindControllerOf(const InteractableObject& entity) {
  if (auto* interactive = entity.GetInteractive<IMindController>()) return interactive;
  return entity.GetComponent<IMindController>();
}

}  // namespace

void DestroyerTool::Activate() {
  SandboxTool::Activate();
  if (engine::GameObject* marker = _destroyPoint.Get()) marker->SetActive(true);
}

void DestroyerTool::Deactivate() {
  SandboxTool::Deactivate();
  // Aim no longer runs once the tool is inactive, so the paint and the subscription have to be
  // removed here.
  Forget();
  if (engine::GameObject* marker = _destroyPoint.Get()) marker->SetActive(false);
}

void DestroyerTool::LateUpdate() {
  if (IsActive()) Aim();
}

void DestroyerTool::Aim() {
  ISandboxPlayer* player = Player();
  engine::Transform* eye = player ? player->CameraRoot() : nullptr;
  if (!eye) return;
  engine::RaycastHit hit;
  InteractableObject* entity = nullptr;
  if (engine::Physics::SphereCast(eye->position(), _deleteRaycastRadius, eye->forward(), hit, kReach,
                                  engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
    _hit = hit;
    if (engine::GameObject* marker = _destroyPoint.Get()) marker->transform().SetPosition(hit.point);
    if (hit.collider) entity = hit.collider->GetComponentInParent<InteractableObject>();
    // An entity on its way out counts as no hit; otherwise the tool could remember it again right
    // after its Destroyed event made it forget.
    if (entity && (entity->IsBeingDestroyed() || entity->gameObject().IsBeingDestroyed())) entity = nullptr;
  }
  if (!entity) {
    Forget();
    return;
  }
  // Remembering only on a change keeps the tool from subscribing and painting anew in each frame.
  if (entity != _lastCatchedInteractive.Get()) Remember(entity);
  SetDetected(true);
}

bool DestroyerTool::IsProtected(const InteractableObject& entity) const {
  const IInteractable* self = &entity;
  if (ISandboxPlayer* player = Player())
    if (player->LastInteractable() == self || player->BindedInteractable() == self) return true;
  if (entity.HasInteractive<IIndestructible>()) return true;
  if (IMindController* mind = MindControllerOf(entity))
    if (mind->CanControllMind() || mind->OtherMindController()) return true;
  if (IVehicle* vehicle = entity.GetInteractive<IVehicle>())
    if (vehicle->CurentDriver()) return true;
  return false;
}

void DestroyerTool::Remember(InteractableObject* entity) {
  // Drops the subscription to the former entity while _destroyedToken still belongs to it; the
  // token is overwritten below.
  Forget();
  _lastCatchedInteractive = entity;
  // The callback holds a handle instead of a bare pointer, so it can tell when the tool is gone.
  engine::Handle<DestroyerTool> self(this);
  _destroyedToken = entity->Destroyed.Subscribe([self](InteractableObject*) {
    if (DestroyerTool* tool = self.Get()) tool->Forget();
  });
  // A protected entity is found (the delete button lights) but never painted as deletable.
  const IInteractable* asInteractable = entity;
  ISandboxPlayer* player = Player();
  const bool playerOwns =
      player && (player->LastInteractable() == asInteractable || player->BindedInteractable() == asInteractable);
  if (!playerOwns && !entity->HasInteractive<IIndestructible>())
    InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _deleteMaterial.get());
}

void DestroyerTool::Forget() {
  if (InteractableObject* entity = _lastCatchedInteractive.Get()) {
    entity->Destroyed.Unsubscribe(_destroyedToken);
    InteractableObjectHigthlighter::UnhighlightInteractiveObject(entity, _deleteMaterial.get());
  }
  _lastCatchedInteractive = nullptr;
  SetDetected(false);
}

void DestroyerTool::SetDetected(bool found) {
  // Aim and Forget may call this every frame; listeners hear only real changes.
  if (_entityForDeleteDetected == found) return;
  _entityForDeleteDetected = found;
  HasEntityToDestroyChanged.Raise(found);
}

bool DestroyerTool::Destroy() {
  InteractableObject* entity = _lastCatchedInteractive.Get();
  // Protection is checked at the moment of deletion, so a driver who got in after the entity was
  // caught still counts.
  if (!entity || IsProtected(*entity)) return false;
  entity->Destroy();  // raises Destroyed, which makes this tool forget it
  if (engine::AudioSource* sound = _deleteSource.Get()) sound->Play();
  return true;
}

void DestroyerTool::OnDestroy() {
  if (InteractableObject* entity = _lastCatchedInteractive.Get()) entity->Destroyed.Unsubscribe(_destroyedToken);
}

ENGINE_REGISTER_COMPONENT(DestroyerTool, "bonebox.DestroyerTool")

}  // namespace bonebox
