#pragma once
// A car door, hood or trunk lid ("Physical Door") on a configurable joint: it swings open and shut
// by driving the joint toward stored angles and locks itself once it is back within a degree of
// the closed position. At death it swings open on a strong drive and tears off one physics step
// later as a free body. Sits on the door's own object, beside its joint.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Random.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace engine {
class GameObject;
}

namespace bonebox {

class PhysicalDoor : public Korvel::DamageableObject,
                     public IInteractive<IInteractable>,
                     public IOpenable,
                     public IDetachable,
                     public engine::IJointBreakHandler {
 public:
  static constexpr float kCloseTolerance = 1;  // degrees
  static constexpr float kBreakSpring = 800;

  std::string_view Name() const override { return "Physical Door"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override;
  void Dispose() override { StopClosing(); }
  void StopInteract() override { StopClosing(); }

  bool IsOpen() const override { return _isOpen; }
  bool Blocked() const override { return _blocked; }
  bool Detached() const override { return _detached; }
  bool Closing() const { return static_cast<bool>(_closing); }
  void Open() override;
  void Close() override;
  void Detach(DetachType) override { StopClosing(); }
  void ReduceAttach(int, DetachType) override {}

  // For doors assembled in code, before Init.
  void SetParts(engine::Transform* root, engine::ConfigurableJoint* joint, const engine::Vector3& openAngles,
                const engine::Vector3& closeAngles) {
    _doorRoot = root;
    _joint = joint;
    _openAngles = openAngles;
    _closeAngles = closeAngles;
  }

  void DoDeath() override;
  void OnJointBreak(float breakForce) override;

  // The closed test: the door's local Euler angles (each 0..360) within a degree of the closed ones.
  bool IsInClosedPosition() const;
  const engine::Vector3& CloseAngles() const { return _closeAngles; }

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::DamageableObject::DeclareFields(f);
    f.Field("_doorRoot", &PhysicalDoor::_doorRoot);
    f.Field("_joint", &PhysicalDoor::_joint);
    f.Field("openUp", &PhysicalDoor::_openUp);
    f.Field("_doorSource", &PhysicalDoor::_doorSource);
    f.Field("_openClip", &PhysicalDoor::_openClip);
    f.Field("_closeClip", &PhysicalDoor::_closeClip);
    f.Field("_detachClip", &PhysicalDoor::_detachClip);
    f.Field("_pitchRange", &PhysicalDoor::_pitchRange);
    f.Field("_activateAfterBreak", &PhysicalDoor::_activateAfterBreak);
    f.Field("_openAngles", &PhysicalDoor::_openAngles);
    f.Field("_closeAngles", &PhysicalDoor::_closeAngles);
  }

 private:
  engine::Sequence CloseSequence();
  void StopClosing();
  void FinishClosing();
  void SetSwingAxis(engine::ConfigurableJointMotion motion);
  void TurnTo(const engine::Vector3& eulerAngles);
  engine::Transform* DoorRoot() const;

  engine::Handle<engine::Transform> _doorRoot;
  engine::Handle<engine::ConfigurableJoint> _joint;
  bool _openUp = false;
  engine::Handle<engine::AudioSource> _doorSource;
  engine::AssetRef<engine::AudioClip> _openClip;
  engine::AssetRef<engine::AudioClip> _closeClip;
  engine::AssetRef<engine::AudioClip> _detachClip;
  engine::Vector2 _pitchRange{0.7f, 1.2f};
  std::vector<engine::Handle<engine::GameObject>> _activateAfterBreak;
  engine::Vector3 _openAngles{0};
  engine::Vector3 _closeAngles{0};

  IInteractable* _interactable = nullptr;
  bool _isOpen = false;
  bool _blocked = false;
  bool _detached = false;
  bool _broken = false;
  engine::SequenceHandle _closing;
  engine::Quaternion _localRotation{1, 0, 0, 0};
  engine::Random _random;
};

}  // namespace bonebox
