#pragma once
// The part whose death is the car's destruction. In order: the engine falls silent, every listed
// part takes a deadly hit, the doors break off, the bumpers fall off, the car no longer dents or
// drives by itself, the explosion plays, and Destroyed is raised (the vehicle kills its driver).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/RandomDriving.h"
#include "engine/vehicle/VehicleAudio.h"
#include "game/vehicles/damage/DamageableObject.h"
#include "game/vehicles/deformation/CrashDeformation.h"
#include "game/vehicles/doors/PhysicalDoor.h"
#include "game/vehicles/parts/PhysicalBumper.h"

namespace bonebox {

class DamageableCore : public Korvel::MoveableDO {
 public:
  static constexpr float kWreckDamage = 10000;

  engine::Event<> Destroyed;

  void DoDeath() override;
  // For cars assembled in code.
  void SetWreckParts(std::vector<Korvel::DamageableObject*> parts, std::vector<PhysicalDoor*> doors,
                     std::vector<PhysicalBumper*> bumpers, CrashDeformation* deformer) {
    _damageableObjects.assign(parts.begin(), parts.end());
    _physicalDoors.assign(doors.begin(), doors.end());
    _physicalBumpers.assign(bumpers.begin(), bumpers.end());
    _deformer = deformer;
  }

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::MoveableDO::DeclareFields(f);
    f.Field("_damageableObjects", &DamageableCore::_damageableObjects);
    f.Field("_physicalDoors", &DamageableCore::_physicalDoors);
    f.Field("_physicalBumpers", &DamageableCore::_physicalBumpers);
    f.Field("_deformer", &DamageableCore::_deformer);
    f.Field("_explosioParticles", &DamageableCore::_explosioParticles);
    f.Field("_explosionSource", &DamageableCore::_explosionSource);
    f.Field("_vehicleAudio", &DamageableCore::_vehicleAudio);
    f.Field("_randomDriving", &DamageableCore::_randomDriving);
  }

 private:
  std::vector<engine::Handle<Korvel::DamageableObject>> _damageableObjects;
  std::vector<engine::Handle<PhysicalDoor>> _physicalDoors;
  std::vector<engine::Handle<PhysicalBumper>> _physicalBumpers;
  engine::Handle<CrashDeformation> _deformer;
  engine::Handle<engine::ParticleSystem> _explosioParticles;
  engine::Handle<engine::AudioSource> _explosionSource;
  engine::Handle<engine::VehicleAudio> _vehicleAudio;
  engine::Handle<engine::RandomDriving> _randomDriving;
};

}  // namespace bonebox
