#pragma once
// Puts a ragdoll character into a vehicle's driver seat and takes it out again. While seated the
// character is not simulated: locomotion, puppet and animator are off, the locomotion body is
// kinematic and collides with nothing, the animated skeleton hangs under the seat and the
// full-body solver pins hands, feet and body to the seat's points. Getting out reverses it at the
// given position and always ends with the puppet active; a driver whose health ended comes out
// as a ragdoll.
//
// Stopping the entity while seated takes the character out through the vehicle, so the vehicle
// lets go of it (and uses its exit point); a seat that no longer names it sets it down where its
// body is.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

class CharacterAnimator;
class CharacterPuppet;
class HealthContainer;
class RagdollCharacterController;

class CharacterInteraction : public engine::Component, public IInteractive<IInteractable> {
 public:
  std::string_view Name() const override { return "CHARACTER INTERACTION"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override;
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override { StopInteract(); }

  engine::Rigidbody* Driver() const { return _characterBody.Get(); }
  IVehicle* CurentVehicle() const { return _curentVehicle; }
  void Drive(IVehicle* vehicle);
  void StopDrive(IVehicle* vehicle, const engine::Vector3& position);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_characterBody", &CharacterInteraction::_characterBody);
    f.Field("_health", &CharacterInteraction::_health);
    f.Field("_character", &CharacterInteraction::_character);
    f.Field("_fullBodyIK", &CharacterInteraction::_fullBodyIK);
  }

 private:
  void SetSeatTargets(bool on, const struct DriverData* data);
  // The seat's solver bends the skeleton into the seat, and the standing clips do not key every
  // bone (nor the hips' height): the local pose from before the seat is put back on the way out.
  void KeepStandingPose(engine::Transform& skeleton);
  void RestoreStandingPose();

  struct BonePose {
    engine::Handle<engine::Transform> bone;
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
  };

  engine::Handle<engine::Rigidbody> _characterBody;
  engine::Handle<HealthContainer> _health;
  engine::Handle<RagdollCharacterController> _character;
  engine::Handle<engine::FullBodyIK> _fullBodyIK;
  IInteractable* _interactable = nullptr;
  IVehicle* _curentVehicle = nullptr;
  std::vector<BonePose> _standingPose;
};

}  // namespace bonebox
