#pragma once
// The blast-car scene's director: an explosive barrel stands beside a car, with three characters
// on its other side. The barrel goes off; the blast dents the car and knocks the characters down.
// It logs the blast and a report (how deep the car is dented, how many characters are down), so a
// session can follow it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/vehicles/deformation/VehicleDeformer.h"

namespace bonebox {

class BlastCarLab : public engine::Component {
 public:
  std::string car = "Entities/Vehicles/Sedan";
  std::string barrel = "Entities/Props/ExplosiveBarrel";
  std::string character = "Entities/Characters/HumanoidCharacter";
  float blastAt = 1.5f;
  float reportAt = 4.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The farthest any vertex of the car's meshes has moved from where it was set up.
  static float DeepestDent(const VehicleDeformer& deformer);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("car", &BlastCarLab::car)
        .Field("barrel", &BlastCarLab::barrel)
        .Field("character", &BlastCarLab::character)
        .Field("blastAt", &BlastCarLab::blastAt)
        .Field("reportAt", &BlastCarLab::reportAt);
  }

 private:
  InteractableObject* Spawn(const std::string& address, const engine::Vector3& at, const engine::Vector3& facing);
  void Report();

  engine::Handle<VehicleDeformer> _deformer;
  engine::Handle<InteractableObject> _barrel;
  std::vector<engine::Handle<RagdollCharacterController>> _characters;
  engine::SubscriptionToken _token;
  float _age = 0;
  int _step = 0;
};

}  // namespace bonebox
