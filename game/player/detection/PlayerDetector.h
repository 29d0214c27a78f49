#pragma once
// Finds what the player could act on: the entity nearest to where the player looks (to grab,
// drive or take over) and the interactive on the line of sight. It serves the current player
// object and the older rig's alike: it looks along its player view (IPlayerView, the player
// camera) and leaves out what its player controls (IDetectingPlayer). Once per frame while active
// it casts a ray from the view's look root along its forward axis, as far as `_raycastDistance`
// beyond the followed entity (scaled with the bound entity, so a giant reaches farther), puts the
// entity collector's sphere where the ray ended and the interactive collector on the line of
// sight at the followed entity.
//
// The entity the player controls is never offered: the ray passes through it and the nearest
// entity is chosen among the others the collector caught, so a character cannot grab, drive or
// take over itself. The offered entity is the one outlined.
//
// Active or not is whether the collectors' objects are switched on; while inactive nothing moves
// and the last nearest entity is kept.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/player/detection/IDetectingPlayer.h"
#include "game/player/detection/IPlayerView.h"
#include "game/player/detection/IPlayerDetector.h"

namespace bonebox {

class InteractableObjectCollector;
class InteractiveObjectCollector;

class PlayerDetector final : public engine::Component,
                             public IDetector<IInteractable*>,
                             public IPlayerDetector<IInteractive<IInteractable>*> {
 public:
  static constexpr int kRayHits = 8;

  IInteractable* NearestObject() const override { return _nearestObject.Get(); }
  IInteractive<IInteractable>* NearestInteractiveObject() const override { return _nearestInteractiveObject.Get(); }
  bool IsActive() const override;
  void Activate() override { SetCollectorsActive(true); }
  void Deactivate() override { SetCollectorsActive(false); }

  // The ray's length from the look root: the reach beyond the followed entity plus the view's
  // distance behind it, times the bound entity's scale.
  float RayLength() const;
  const engine::RaycastHit& LastRaycastHit() const { return _raycastHit; }
  // One frame's placing of the collectors; the engine runs it after the camera moved.
  void Detect();
  // Chooses the offered entity again from what the collector holds now.
  void Refresh();

  void SetParts(IPlayerView* view, IDetectingPlayer* player, InteractableObjectCollector* entities,
                InteractiveObjectCollector* interactives);
  void SetRaycast(int layerMask, float distance) {
    _raycastLayerMask = layerMask;
    _raycastDistance = distance;
  }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_playerCamera", &PlayerDetector::_playerCamera);
    f.Field("_player", &PlayerDetector::_player);
    f.Field("_interactableObjectCollector", &PlayerDetector::_interactableObjectCollector);
    f.Field("_interactiveObjectCollector", &PlayerDetector::_interactiveObjectCollector);
    f.Field("_raycastLayerMask", &PlayerDetector::_raycastLayerMask);
    f.Field("_raycastDistance", &PlayerDetector::_raycastDistance);
  }

 private:
  void SetCollectorsActive(bool active);
  IInteractable* Controlled() const;
  engine::Transform* LookRoot() const;
  float RayLength(const engine::Transform* lookRoot) const;
  bool IsControlled(const engine::Collider* collider) const;
  void Offer(IInteractable* entity);
  void Subscribe();
  void Unsubscribe();

  engine::Handle<IPlayerView> _playerCamera;
  engine::Handle<IDetectingPlayer> _player;
  engine::Handle<InteractableObjectCollector> _interactableObjectCollector;
  engine::Handle<InteractiveObjectCollector> _interactiveObjectCollector;
  int _raycastLayerMask = ~(1 << 2);
  float _raycastDistance = 2;
  engine::RaycastHit _raycastHit;
  std::array<engine::RaycastHit, kRayHits> _hits;
  engine::Handle<IInteractable> _nearestObject;
  engine::Handle<IInteractive<IInteractable>> _nearestInteractiveObject;
  engine::Handle<InteractableObjectCollector> _subscribedEntities;
  engine::Handle<InteractiveObjectCollector> _subscribedInteractives;
  engine::SubscriptionToken _entitiesToken;
  engine::SubscriptionToken _interactivesToken;
};

}  // namespace bonebox
