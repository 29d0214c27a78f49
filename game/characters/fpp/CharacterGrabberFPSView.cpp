/*
 * Ties the first-person arms to a grabber's events. Init subscribes to grabs and releases; a grab
 * leads through ListenToHeld to the held entity's shot and blow events, whose callbacks play moves
 * on the overlay layer, while holstering moves go on the base layer. ApplyFPSView is called from
 * outside and is independent of the grab path. The callbacks capture this object, so Dispose,
 * which the destructor also runs, has to unsubscribe them.
 */
#include "game/characters/fpp/CharacterGrabberFPSView.h"

#include "engine/serialization/Registration.h"
#include "game/characters/GrabbedEntity.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

namespace {
constexpr int kBaseLayer = 0;
constexpr int kOverlayLayer = 1;
}  // namespace

void CharacterGrabberFPSView::Init(IGrabber* grabber) {
  // Calling Init again moves the subscriptions instead of doubling them, and a null grabber just
  // detaches.
  Dispose();
  curentGrabber.Reset(grabber);
  if (!grabber) return;
  _grabbedToken = grabber->Grabbed.Subscribe([this](const GrabData& data) { OnGrabbed(data); });
  _ungrabbedToken = grabber->Ungrabbed.Subscribe([this](const GrabData&) { OnUngrabbed(); });
}

void CharacterGrabberFPSView::Dispose() {
  if (IGrabber* grabber = curentGrabber.Get()) {
    grabber->Grabbed.Unsubscribe(_grabbedToken);
    grabber->Ungrabbed.Unsubscribe(_ungrabbedToken);
  }
  curentGrabber = {};
  StopListeningToHeld();
}

void CharacterGrabberFPSView::OnGrabbed(const GrabData& data) {
  StopListeningToHeld();
  if (data.Grabbable) ListenToHeld(data.Grabbable);
}

void CharacterGrabberFPSView::ListenToHeld(IGrabbable* grabbable) {
  InteractableObject* entity = EntityOf(*grabbable);
  if (!entity) return;
  // The two lookups are independent: an entity offering both interfaces gets both subscriptions,
  // one offering neither gets none.
  if (IShootable* shootable = entity->GetInteractive<IShootable>()) {
    curentShootable.Reset(shootable);
    _shotToken = shootable->Shoted.Subscribe([this](const ShotData&) {
      if (_hasView) Play("FIRE[NOT AIM]", kOverlayLayer);
    });
  }
  if (IHittable* hittable = entity->GetInteractive<IHittable>()) {
    curentHittable.Reset(hittable);
    _hitToken = hittable->Hitted.Subscribe([this](const HitData&) {
      if (_hasView) Play("HIT", kOverlayLayer);
    });
  }
}

void CharacterGrabberFPSView::StopListeningToHeld() {
  // Unsubscribing needs the handles, so they are cleared only afterwards.
  if (IShootable* shootable = curentShootable.Get()) shootable->Shoted.Unsubscribe(_shotToken);
  if (IHittable* hittable = curentHittable.Get()) hittable->Hitted.Unsubscribe(_hitToken);
  curentShootable = {};
  curentHittable = {};
}

void CharacterGrabberFPSView::OnUngrabbed() {
  StopListeningToHeld();
  if (_hasView)
    if (engine::GameObject* shown = _curentGrabberFPSView.ViewObject.Get()) shown->SetActive(false);
  Play("EMPTY", kBaseLayer);
}

void CharacterGrabberFPSView::ApplyFPSView(const GrabberFPSView& view) {
  // Hiding comes before showing: if both views share one object, it is switched off and then on,
  // and ends visible.
  if (_hasView)
    if (engine::GameObject* previous = _curentGrabberFPSView.ViewObject.Get()) previous->SetActive(false);
  _curentGrabberFPSView = view;
  _hasView = true;
  if (engine::GameObject* shown = view.ViewObject.Get()) shown->SetActive(true);
  // The controller is swapped first so that UNHOLSTER is requested from the new one.
  if (engine::Animator* animator = _animator.Get()) animator->SetRuntimeAnimatorController(view.AnimatorOverrideController.get());
  Play("UNHOLSTER", kBaseLayer);
}

void CharacterGrabberFPSView::Play(const char* state, int layer) {
  if (engine::Animator* animator = _animator.Get()) animator->Play(state, layer, 0);
}

ENGINE_REGISTER_COMPONENT(CharacterGrabberFPSView, "bonebox.CharacterGrabberFPSView")

}  // namespace bonebox
