#pragma once
// The older rig's third-person controller: the entity is seen from behind and drawn, aiming is a
// toggle whose state the controller announces through Aimed (also when the entity's aim breaks on
// its own), the first shot press while not aiming only raises the aim, and throwing ends the aim.
// The rest is forwarded to the entity; each forwarding is skipped when the entity lacks that
// capability.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/player/legacy/PlayerController.h"

namespace bonebox {
class IMoveable;
class IRotateable;
class IJumpable;
class ICroucheable;
class IObserveable;
class IAppearance;
class IGrabber;
class IAimer;
class IThrower;
class ILifteable;
class ILookable;
}  // namespace bonebox

namespace bonebox::legacy {

class TPPController final : public PlayerController {
 public:
  void Init(IInteractable* initData) override;
  void Dispose() override;
  void Grab() override;
  void Hit() override;
  void Shot(bool shoting) override;
  // Toggles the aim; the argument is not read.
  void Aim(bool aim) override;
  void Throw() override;

  void AimBreakedReact();

  // For rigs put together in code.
  void SetParts(engine::Camera* camera, PlayerDetector* objectsDetector) {
    _camera = camera;
    _objectsDetector = objectsDetector;
  }

  template <class L>
  static void DeclareFields(L& f) {
    PlayerController::DeclareFields(f);
  }

 protected:
  // Only the aim ray is kept: the entity's own gun does the shooting.
  void FiringShot() override;
  IShooter* BindedShooter() const override { return _bindedShooter.Get(); }

 private:
  engine::Handle<IAimer> _bindedAimer;
  engine::Handle<IShooter> _bindedShooter;
  engine::Handle<IGrabber> _bindedGrabber;
  engine::Handle<IHitter> _bindedHitter;
  engine::Handle<IThrower> _bindedThrower;
  engine::Handle<IObserveable> _bindedObserveable;
  engine::Handle<IAppearance> _appearance;
  engine::SubscriptionToken _aimBreakedToken;
  // The aimer subscribed to, kept apart from `_bindedAimer` so the subscription is always undone.
  engine::Handle<IAimer> _subscribedAimer;
};

}  // namespace bonebox::legacy
