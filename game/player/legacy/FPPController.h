#pragma once
// The older rig's first-person controller: the entity's body is hidden and the first-person arms
// show instead, a held thing brings up the arms' view (the first of `_controllerViews`), melee
// hits are cast from the camera and throws leave from the view's throw point towards what the
// camera looks at. Movement, turning, jumping, crouching, lifting and looking are forwarded to
// the entity; each forwarding is skipped when the entity lacks that capability.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/fpp/FPPAnimator.h"
#include "game/core/util/ForceParameters.h"
#include "game/player/legacy/FPPView.h"
#include "game/player/legacy/PlayerController.h"

namespace bonebox {
class IMoveable;
class IRotateable;
class IJumpable;
class ICroucheable;
class IObserveable;
class IAppearance;
class IGrabber;
class IGrabbable;
class IAimer;
class ILifteable;
class ILookable;
}  // namespace bonebox

namespace bonebox::legacy {

class FPPController final : public PlayerController {
 public:
  void Init(IInteractable* initData) override;
  void Dispose() override;
  void Grab() override;
  void Hit() override;
  void Shot(bool shoting) override;
  void Aim(bool) override {}
  void Throw() override;

  void ApplyViewByGrabbedObject(IGrabbable* grabbable, bool playUnholsterAnimation);
  // Hides the current view and forgets it.
  void ResetView();

  const FPPView* CurentView() const { return _curentView >= 0 ? &_controllerViews[static_cast<size_t>(_curentView)] : nullptr; }
  const engine::RaycastHit& HitRaycast() const { return _hitRaycast; }
  const engine::Vector3& ShotDirection() const { return shotDirection; }
  // For rigs put together in code.
  std::vector<FPPView>& ControllerViews() { return _controllerViews; }
  void SetParts(engine::Camera* camera, FPPAnimator* animator, ForceParameters* throwForce, int aimingLayerMask) {
    _camera = camera;
    _FPPAnimator = animator;
    _throwForce = engine::AssetRef<ForceParameters>(throwForce, "");
    _aimingLayerMask = aimingLayerMask;
  }

  template <class L>
  static void DeclareFields(L& f) {
    PlayerController::DeclareFields(f);
    f.Field("_FPPAnimator", &FPPController::_FPPAnimator);
    f.Field("_throwForce", &FPPController::_throwForce);
    f.Field("_hitDistance", &FPPController::_hitDistance);
    f.Field("_hitLayerMask", &FPPController::_hitLayerMask);
    f.Field("_controllerViews", &FPPController::_controllerViews);
  }

 protected:
  void FiringShot() override;
  IShooter* BindedShooter() const override { return _bindedShooter.Get(); }

 private:
  void ApplyHit();
  engine::Animator* Arms() const;

  engine::Handle<FPPAnimator> _FPPAnimator;
  engine::AssetRef<ForceParameters> _throwForce;
  float _hitDistance = 2;
  int _hitLayerMask = engine::Physics::kDefaultRaycastLayers;
  std::vector<FPPView> _controllerViews;

  engine::Handle<IObserveable> _bindedViewable;
  engine::Handle<IAppearance> _bindedAppearance;
  engine::Handle<IGrabber> _bindedGrabber;
  engine::Handle<IShooter> _bindedShooter;
  engine::Handle<IHitter> _bindedHitter;
  engine::Handle<IAimer> _bindedAimer;

  engine::RaycastHit _hitRaycast;
  // The index of the view on show in `_controllerViews`, or -1.
  int _curentView = -1;
  engine::Vector3 shotDirection{0};
};

}  // namespace bonebox::legacy
