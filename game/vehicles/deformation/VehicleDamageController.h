#pragma once
// The car package's own crash deformer. It dents and damages like the game's deformer, with three
// differences: a slow continuing contact still reaches the gate, a dent paints its vertices opaque
// black, and a dent leaves the body's centre of mass alone. It can also put a wrecked car back
// together, at once or smoothly: the car lifts a unit and levels, loose parts hang back on, and
// the dents ease out along SmoothRestoreCurve. With EnableLogAndGizmo it keeps the last 20
// contacts for drawing and logs each contact's strength.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/math/AnimationCurve.h"
#include "game/vehicles/deformation/CrashDeformation.h"

namespace bonebox::Korvel {

class VehicleDamageController : public CrashDeformation {
 public:
  struct GizmoData {
    engine::Vector3 ContactPoint{0};
    engine::Vector3 Normal{0};
    engine::Vector3 Force{0};
  };
  static constexpr int kGizmoSlots = 20;

  void CopySettings(const VehicleDamageController& other);
  // Stops a restore under way and starts again: smoothly when SmoothMeshRestore is set.
  void RestoreCar();
  bool IsRestoring() const;

  int CurrentGizmoIndex() const { return _currentGizmoIndex; }
  const std::array<GizmoData, kGizmoSlots>& GizmosData() const { return _gizmosData; }

  // Settings, for vehicles assembled in code.
  void SetMoveCarWhileRestoring(bool move) { _moveCarWhileRestoring = move; }
  void SetSmoothMeshRestore(bool smooth) { _smoothMeshRestore = smooth; }
  void SetEnableLogAndGizmo(bool enable) { _enableLogAndGizmo = enable; }

  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("DamageFactor", &VehicleDamageController::_damageFactor);
    f.Field("MaxCollisionMagnitude", &VehicleDamageController::_maxCollisionMagnitude);
    f.Field("MaxImpulseMagnitude", &VehicleDamageController::_maxImpulseMagnitude);
    f.Field("MaxDeformRadiusInMaxMag", &VehicleDamageController::_maxDeformRadiusInMaxMag);
    f.Field("DeformMultiplier", &VehicleDamageController::_deformMultiplier);
    f.Field("DamageDistanceCurve", &VehicleDamageController::_damageDistanceCurve);
    f.Field("MaxContactPoints", &VehicleDamageController::_maxContactPoints);
    f.Field("MaxDamageQueueCount", &VehicleDamageController::_maxDamageQueueCount);
    f.Field("UseNoise", &VehicleDamageController::_useNoise);
    f.Field("NoiseSize", &VehicleDamageController::_noiseSize);
    f.Field("CalculateNormals", &VehicleDamageController::_calculateNormals);
    f.Field("MoveCarWhileRestoring", &VehicleDamageController::_moveCarWhileRestoring);
    f.Field("SmoothMeshRestore", &VehicleDamageController::_smoothMeshRestore);
    f.Field("SmoothRestoreSpeed", &VehicleDamageController::_smoothRestoreSpeed);
    f.Field("IgnoreDeformMeshes", &VehicleDamageController::_ignoreDeformMeshes);
    f.Field("IgnoreDeformColliders", &VehicleDamageController::_ignoreDeformColliders);
    f.Field("IgnoreFindInChildsMeshesAndColliders", &VehicleDamageController::_ignoreRoots);
    f.Field("EnableLogAndGizmo", &VehicleDamageController::_enableLogAndGizmo);
  }

 protected:
  float LeastContinuingSpeed() const override { return 0; }
  engine::Color DentColour() const override { return engine::Color(0, 0, 0, 1); }
  bool ResetsCentreOfMassOnDent() const override { return false; }
  void ContactRecordQueued(const DamageData& data) override;
  void ContactQueued(float relativeSpeed, float impulse, bool stay) override;

 private:
  void ForcedRestore();
  engine::Sequence SmoothRestore();
  engine::Sequence LiftAndLevel();
  // The body's rotation with its heading kept and its roll and pitch gone.
  engine::Quaternion LevelRotation() const;
  void SetAllMeshesToInitial();
  void SetMeshVertices(DamageMeshData& entry);

  bool _moveCarWhileRestoring = true;
  bool _smoothMeshRestore = true;
  // Fixed in code: curves are not written in templates.
  engine::AnimationCurve _smoothRestoreCurve{
      engine::Keyframe{0, 0, -0.8f, -0.8f, 0, 0.8f, engine::WeightedMode::Both},
      engine::Keyframe{1, 1, -1.4f, -1.4f, 0.7f, -0.1f, engine::WeightedMode::Both}};
  float _smoothRestoreSpeed = 2;
  bool _enableLogAndGizmo = false;

  int _currentGizmoIndex = 0;
  std::array<GizmoData, kGizmoSlots> _gizmosData{};
  engine::SequenceHandle _restore;
  engine::SequenceHandle _lift;
};

}  // namespace bonebox::Korvel
