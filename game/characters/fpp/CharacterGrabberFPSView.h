#pragma once
// Plays the first-person arms' moves for what the character holds: the held gun's shots play the
// fire move and the held melee weapon's blows the hit move, while a view is shown. Only the thing
// in hand is listened to: a new grab and a release drop the listening to the one held before, so
// a gun put down no longer moves the arms. `ApplyFPSView` shows one held thing's view (its model
// and its arms controller) and draws it.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/entities/interactive/ShootingContracts.h"

namespace bonebox {

struct GrabberFPSView {
  engine::AssetRef<engine::RuntimeAnimatorController> AnimatorOverrideController;
  engine::Handle<engine::GameObject> ViewObject;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("AnimatorOverrideController", &GrabberFPSView::AnimatorOverrideController);
    f.Field("ViewObject", &GrabberFPSView::ViewObject);
  }
};

class CharacterGrabberFPSView : public engine::Component {
 public:
  ~CharacterGrabberFPSView() override { Dispose(); }

  void Init(IGrabber* grabber);
  void Dispose();
  void ApplyFPSView(const GrabberFPSView& view);
  // For rigs put together in code.
  void SetAnimator(engine::Animator* animator) { _animator = animator; }

  const std::vector<GrabberFPSView>& GrabberFPSViews() const { return _grabberFPSViews; }
  const GrabberFPSView* CurentView() const { return _hasView ? &_curentGrabberFPSView : nullptr; }
  IShootable* CurentShootable() const { return curentShootable.Get(); }
  IHittable* CurentHittable() const { return curentHittable.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animator", &CharacterGrabberFPSView::_animator);
    f.Field("_grabberFPSViews", &CharacterGrabberFPSView::_grabberFPSViews);
  }

 private:
  void OnGrabbed(const GrabData& data);
  void OnUngrabbed();
  void ListenToHeld(IGrabbable* grabbable);
  void StopListeningToHeld();
  void Play(const char* state, int layer);

  engine::Handle<engine::Animator> _animator;
  std::vector<GrabberFPSView> _grabberFPSViews;
  GrabberFPSView _curentGrabberFPSView;
  bool _hasView = false;
  engine::Handle<IGrabber> curentGrabber;
  engine::Handle<IShootable> curentShootable;
  engine::Handle<IHittable> curentHittable;
  engine::SubscriptionToken _grabbedToken{};
  engine::SubscriptionToken _ungrabbedToken{};
  engine::SubscriptionToken _shotToken{};
  engine::SubscriptionToken _hitToken{};
};

}  // namespace bonebox
