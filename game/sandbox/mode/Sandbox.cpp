/*
 * Switches the player between an entity and the sandbox camera by rebinding it, and passes
 * activation on to the tools. ActivateSandboxMode stores the entity being left in
 * _lastPlayerInteractable, and ActivateCharacterMode binds the player to it again. No separate
 * mode flag exists: InSandboxMode compares the player's current binding with the camera. Entities
 * and tools are held through handles, which are checked at each use because their objects may have
 * been destroyed.
 */
#include "game/sandbox/mode/Sandbox.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

// All three services may be absent. An existing Sandbox binding in the container is left alone, so
// the first one to be constructed stays the one found by class.
void Sandbox::Construct(engine::Optional<engine::DiContainer> container, engine::Optional<IAnalyticsService> analyticsService,
                        engine::Optional<LocationsService> locationsService) {
  _analyticsService = analyticsService;
  _locationsService = locationsService;
  // The windows and panels of the location find the sandbox by class.
  if (container && !container->HasBinding<Sandbox>()) container->Bind<Sandbox>().FromInstance(this);
}

// Sends the start event on each enabling, not once per location, and only when both services and a
// current location exist.
void Sandbox::OnEnable() {
  if (!_analyticsService || !_locationsService) return;
  if (LocationEntity* location = _locationsService->CurrentLocation()) _analyticsService->SendSandboxStartEvent(location->SceneName);
}

bool Sandbox::InSandboxMode() const {
  ISandboxPlayer* player = _sandboxPlayer.Get();
  InteractableObject* camera = _sandboxCamera.Get();
  return player && camera && player->BindedInteractable() == camera;
}

void Sandbox::ActivateSandboxMode() {
  ISandboxPlayer* player = _sandboxPlayer.Get();
  InteractableObject* camera = _sandboxCamera.Get();
  if (!player || !camera) {
    engine::log::Error("[SANDBOX] No player or sandbox camera; the sandbox mode cannot start");
    return;
  }
  IInteractable* entity = player->BindedInteractable();
  if (!entity) {
    engine::log::Warning("[SANDBOX] The player controls nothing; the sandbox mode is not entered");
    return;
  }
  if (entity == camera) {
    engine::log::Warning("[SANDBOX] Already in the sandbox mode");
    return;
  }
  // Stored before the rebinding below, after which the player reports the camera as its entity.
  _lastPlayerInteractable = entity;
  if (IMoveable* moveable = entity->GetInteractive<IMoveable>()) moveable->StopMoving();
  const engine::Vector3 cameraPosition = CameraPositionFor(*entity);
  const engine::Vector3 focus = CameraFocusFor(*entity);
  player->BindInteractable(camera);
  if (engine::Transform* root = camera->Root()) {
    // An offset of zero puts the camera on its focus, which leaves no direction to look along; the
    // length check below then keeps the old rotation.
    root->SetPosition(cameraPosition);
    // The view starts on the entity left: whatever way the camera last pointed, the player sees
    // what the sandbox will place things around.
    if (glm::length(focus - cameraPosition) > 1e-3f) root->SetRotation(engine::math::LookRotation(focus - cameraPosition));
  }
}

// Needs a live _sandboxPlayer, which ActivateSandboxMode has checked before calling. An entity
// with neither a preset nor a root gives the world origin.
engine::Vector3 Sandbox::CameraFocusFor(IInteractable& entity) const {
  if (engine::Transform* preset = _sandboxPlayer.Get()->ThirdPersonRootOf(&entity)) return preset->position();
  engine::Transform* root = entity.Root();
  return root ? root->position() : engine::Vector3(0.0f);
}

engine::Vector3 Sandbox::CameraPositionFor(IInteractable& entity) const {
  // A grown character starts the camera as much farther away as it is bigger.
  engine::Transform* root = entity.Root();
  const bool preset = _sandboxPlayer.Get()->ThirdPersonRootOf(&entity) != nullptr;
  // Only the x scale is read, and only for an entity with a camera preset; others use the plain
  // offset. With an offset of (0, 2, -4), a character at scale 2 puts the camera (0, 4, -8) from
  // its focus.
  const float scale = preset && root ? root->lossyScale().x : 1.0f;
  return CameraFocusFor(entity) + _activatePositionOffset * scale;
}

void Sandbox::ActivateCharacterMode() {
  if (ISandboxPlayer* player = _sandboxPlayer.Get()) {
    if (IInteractable* entity = _lastPlayerInteractable.Get()) {
      player->BindInteractable(entity);
    } else {
      engine::log::Warning("[SANDBOX] The entity to return to is gone; the player stays on the sandbox camera");
    }
  }
  // The tools are switched off even when there was no player or no entity to return to.
  for (const auto& tool : _sandboxTools)
    if (SandboxTool* live = tool.Get()) live->Deactivate();
}

// A null argument matches no live tool and so switches all of them off. The list is walked in
// order, so the chosen tool may be activated before later ones are deactivated.
void Sandbox::ActivateSandboxTool(SandboxTool* toolToActivate) {
  for (const auto& tool : _sandboxTools) {
    SandboxTool* live = tool.Get();
    if (!live) continue;
    if (live == toolToActivate) {
      live->Activate();
    } else {
      live->Deactivate();
    }
  }
}

ENGINE_REGISTER_COMPONENT(Sandbox, "bonebox.Sandbox")

}  // namespace bonebox
