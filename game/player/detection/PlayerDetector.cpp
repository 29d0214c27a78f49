/*
 * Each LateUpdate, Detect casts a ray along the view, moves both collectors, and has Refresh pick
 * the nearest caught entity. The entity collector's own event leads to Refresh too, so a choice
 * can change between frames. Offer is where the choice is stored, outlined and announced. The
 * interactive collector's finds skip that path and are passed on as they come. Subscriptions last
 * from OnEnable to OnDisable, and SetParts renews them when the collectors are swapped.
 */
#include "game/player/detection/PlayerDetector.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/InteractableObjectCollector.h"
#include "game/entities/interactive/InteractiveObjectCollector.h"
#include "game/entities/interactive/OutlineHighlighter.h"

namespace bonebox {

namespace {
// A null entity, one without a root, or one without a highlighter on its root object is passed
// over silently, so callers need not test first.
void SetOutline(IInteractable* entity, bool on) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  auto* highlighter = root ? root->gameObject().GetComponent<OutlineHighlighter>() : nullptr;
  if (!highlighter) return;
  if (on) highlighter->Highlight();
  else highlighter->Deactivate();
}
}  // namespace

// While enabled, the old collectors are let go before the fields change and the new ones are
// subscribed after. While disabled only the fields change, and OnEnable subscribes later.
void PlayerDetector::SetParts(IPlayerView* view, IDetectingPlayer* player, InteractableObjectCollector* entities,
                              InteractiveObjectCollector* interactives) {
  const bool enabled = isActiveAndEnabled();
  if (enabled) Unsubscribe();
  _playerCamera = view;
  _player = player;
  _interactableObjectCollector = entities;
  _interactiveObjectCollector = interactives;
  if (enabled) Subscribe();
}

// The entity collector alone decides the answer; the interactive collector is switched along with
// it but not asked.
bool PlayerDetector::IsActive() const {
  InteractableObjectCollector* entities = _interactableObjectCollector.Get();
  return entities && entities->gameObject().activeSelf();
}

void PlayerDetector::SetCollectorsActive(bool active) {
  if (InteractableObjectCollector* entities = _interactableObjectCollector.Get()) entities->gameObject().SetActive(active);
  if (InteractiveObjectCollector* interactives = _interactiveObjectCollector.Get()) interactives->gameObject().SetActive(active);
}

// Looked up afresh on each call, so a change of the bound entity counts from the next Detect or
// Refresh.
IInteractable* PlayerDetector::Controlled() const {
  IDetectingPlayer* player = _player.Get();
  return player ? player->BindedInteractable() : nullptr;
}

engine::Transform* PlayerDetector::LookRoot() const {
  IPlayerView* view = _playerCamera.Get();
  return view ? view->LookRoot() : nullptr;
}

float PlayerDetector::RayLength() const { return RayLength(LookRoot()); }

// The older rig's camera finds its look root by searching its children: once a frame is enough.
float PlayerDetector::RayLength(const engine::Transform* lookRoot) const {
  const float behind = lookRoot ? lookRoot->localPosition().z : 0.0f;
  IInteractable* controlled = Controlled();
  engine::Transform* root = controlled ? controlled->Root() : nullptr;
  // The view's z is negative behind the entity, so subtracting it lengthens the ray: reach 2 and z
  // -3 give 5, and a bound entity of scale 2 makes it 10.
  return (_raycastDistance - behind) * (root ? root->lossyScale().x : 1.0f);
}

bool PlayerDetector::IsControlled(const engine::Collider* collider) const {
  IInteractable* controlled = Controlled();
  // The search goes up from the collider, so a hit on a limb or other child part still counts as
  // the controlled entity. The true flag takes in inactive objects.
  return controlled && collider && collider->gameObject().GetComponentInParent<IInteractable>(true) == controlled;
}

void PlayerDetector::Detect() {
  engine::Transform* lookRoot = LookRoot();
  if (!lookRoot || !IsActive()) return;
  const engine::Vector3 from = lookRoot->position();
  const engine::Vector3 forward = lookRoot->forward();
  const float behind = lookRoot->localPosition().z;
  InteractiveObjectCollector* interactives = _interactiveObjectCollector.Get();
  // The rotation set here is the one that stays; the position is replaced below, once the ray is
  // done.
  if (interactives) interactives->transform().SetPositionAndRotation(from, lookRoot->rotation());

  const float length = RayLength(lookRoot);
  // Cleared first, so a ray that meets nothing leaves an empty hit and not last frame's.
  _raycastHit = {};
  bool hit = false;
  // Nearest first: the first hit that is not the controlled entity itself.
  const int count = engine::Physics::RaycastNonAlloc(from, forward, _hits, length, _raycastLayerMask,
                                                     engine::QueryTriggerInteraction::Ignore);
  // If the hits are the controlled body and then a wall, the wall is recorded. If the body is the
  // only hit, the ray counts as a miss and the sphere goes to its full length.
  for (int i = 0; i < count && !hit; ++i) {
    if (IsControlled(_hits[i].collider)) continue;
    _raycastHit = _hits[i];
    hit = true;
  }
  if (InteractableObjectCollector* entities = _interactableObjectCollector.Get())
    entities->transform().SetPosition(hit ? _raycastHit.point : from + forward * length);
  // With z at -3 this lies 3 units ahead of the look root, level with the followed entity.
  if (interactives) interactives->transform().SetPosition(from + forward * -behind);
  Refresh();
}

// Distances are measured from the collector's present position, so Detect moves it before calling
// this. Entities that are gone, have no root or are controlled are skipped; on a tie the one met
// first stays. With no candidate left, null is offered.
void PlayerDetector::Refresh() {
  InteractableObjectCollector* entities = _interactableObjectCollector.Get();
  if (!entities) return;
  IInteractable* controlled = Controlled();
  const engine::Vector3 centre = entities->transform().position();
  IInteractable* best = nullptr;
  float bestDistance = 0;
  for (const engine::Handle<IInteractable>& caught : entities->CatchedObjects()) {
    IInteractable* entity = caught.Get();
    if (!entity || entity == controlled || !entity->Root()) continue;
    const float distance = glm::distance(centre, entity->Root()->position());
    if (!best || distance < bestDistance) {
      best = entity;
      bestDistance = distance;
    }
  }
  Offer(best);
}

void PlayerDetector::Offer(IInteractable* entity) {
  IInteractable* current = _nearestObject.Get();
  // A destroyed entity reads as null while its handle still has a slot. Offering null then goes
  // through once, so listeners hear of the loss; a handle that was already empty returns here.
  if (entity == current && (entity || _nearestObject.slot() == 0)) return;
  SetOutline(current, false);
  _nearestObject = entity;
  SetOutline(entity, true);
  NearestObjectChanged.Raise(entity);
}

void PlayerDetector::Subscribe() {
  if (InteractableObjectCollector* entities = _interactableObjectCollector.Get()) {
    // The collector is remembered apart from the configured field, so the token goes back to the
    // object that issued it.
    _subscribedEntities = entities;
    _entitiesToken = entities->NearestObjectChanged.Subscribe([this](IInteractable*) { Refresh(); });
  }
  if (InteractiveObjectCollector* interactives = _interactiveObjectCollector.Get()) {
    _subscribedInteractives = interactives;
    _interactivesToken = interactives->NearestObjectChanged.Subscribe([this](IInteractive<IInteractable>* found) {
      _nearestInteractiveObject = found;
      NearestInteractiveObjectChanged.Raise(found);
    });
  }
}

void PlayerDetector::Unsubscribe() {
  if (InteractableObjectCollector* entities = _subscribedEntities.Get()) entities->NearestObjectChanged.Unsubscribe(_entitiesToken);
  if (InteractiveObjectCollector* interactives = _subscribedInteractives.Get())
    interactives->NearestObjectChanged.Unsubscribe(_interactivesToken);
  _subscribedEntities = nullptr;
  _subscribedInteractives = nullptr;
  _entitiesToken = {};
  _interactivesToken = {};
}

void PlayerDetector::OnEnable() {
  _raycastHit = {};
  Subscribe();
}

void PlayerDetector::OnDisable() {
  Unsubscribe();
  // Only the outline goes; the nearest entity stays stored.
  SetOutline(_nearestObject.Get(), false);
}

// After the player camera carried its rig in LateUpdate; the collectors' sensors pulse after it.
void PlayerDetector::LateUpdate() { Detect(); }

ENGINE_REGISTER_COMPONENT(PlayerDetector, "bonebox.PlayerDetector")

}  // namespace bonebox
