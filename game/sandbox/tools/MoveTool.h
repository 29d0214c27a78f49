#pragma once
// The sandbox tool that picks a body up from a distance, carries it in front of the camera, turns
// it and freezes it in place.
//
// While nothing is held it casts one ray along the view after every frame and highlights the
// entity under it (the caught entity). Hold takes that entity's main body: from then on every
// physics step drives the body's centre of mass towards the point at the catch distance straight
// ahead of the view, and its rotation towards a target rotation that the X, Y and Z inputs turn
// about the target's own axes. A held character falls as a ragdoll and may not stand up until it
// is dropped. Freeze makes every body of the caught entity kinematic and drops it.
//
// An entity destroyed while caught or held is simply forgotten: the handles read empty and the
// tool goes back to aiming.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace bonebox {

class MoveTool : public SandboxTool {
 public:
  // Where the aim marker waits while the aim finds nothing.
  static engine::Vector3 Nowhere() { return engine::Vector3(0, 1000, 0); }

  // Whether an entity with a main body is under the aim.
  engine::Event<bool> HasObjectToCatchStateChanged;
  // Whether the caught entity is frozen.
  engine::Event<bool> ObjectToFreezeStateChanged;

  float moveSpeed = 20;   // per second: from position error to velocity
  float rotateSpeed = 5;  // degrees per frame per unit of rotation input
  // Rotation inputs about the target's own x, y and z axes (the move panel's touchpads).
  float X = 0;
  float Y = 0;
  float Z = 0;

  void Activate() override;
  void Deactivate() override;
  // Takes the caught entity's main body; true when something is now held.
  bool Hold();
  // Lets the held body go with the velocity it has.
  void Drop();
  void Freeze();
  void Unfreeze();
  void RotateX(float value) { X = value; }
  void RotateY(float value) { Y = value; }
  void RotateZ(float value) { Z = value; }

  InteractableObject* LastCatchedInteractive() const { return _lastCatchedInteractive.Get(); }
  InteractableObject* HoldingInteractableObject() const { return _holdingInteractableObject.Get(); }
  engine::Rigidbody* HoldingObject() const { return _holdingObject.Get(); }
  const engine::Vector3& DesiredVelocity() const { return _desiredVelocity; }
  const engine::Quaternion& TargetRotation() const { return _targetRotation; }
  float CatchDistance() const { return _catchDistance; }
  engine::GameObject* MovePoint() const { return _movePoint.Get(); }
  engine::GameObject* Pivot() const { return _pivot.Get(); }

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    SandboxTool::DeclareFields(f);
    f.Field("_pivot", &MoveTool::_pivot);
    f.Field("_movePoint", &MoveTool::_movePoint);
    f.Field("_highligthMaterial", &MoveTool::_highligthMaterial);
    f.Field("_holdMaterial", &MoveTool::_holdMaterial);
    f.Field("_freezeMaterial", &MoveTool::_freezeMaterial);
    f.Field("_layerMask", &MoveTool::_layerMask);
    f.Field("_raycastDistance", &MoveTool::_raycastDistance);
    f.Field("moveSpeed", &MoveTool::moveSpeed);
    f.Field("rotateSpeed", &MoveTool::rotateSpeed);
  }

 private:
  void Aim();
  void ComputeDesiredMotion(engine::Rigidbody& body, const engine::Transform& eye);
  void Catch(InteractableObject* entity);
  void ForgetHeld();
  engine::Transform* Eye() const;
  static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);

  engine::Handle<engine::GameObject> _pivot;
  engine::Handle<engine::GameObject> _movePoint;
  engine::AssetRef<engine::Material> _highligthMaterial;
  engine::AssetRef<engine::Material> _holdMaterial;
  engine::AssetRef<engine::Material> _freezeMaterial;
  int _layerMask = ~(1 << 2);
  float _raycastDistance = kReach;

  engine::Handle<InteractableObject> _lastCatchedInteractive;
  engine::Handle<InteractableObject> _holdingInteractableObject;
  engine::Handle<engine::Rigidbody> _holdingObject;
  bool _holding = false;  // tells a held body that was destroyed from nothing held
  engine::Vector3 _desiredVelocity{0};
  float _catchDistance = 0;
  engine::Quaternion _targetRotation{1, 0, 0, 0};
  engine::RaycastHit hit;
  bool _hitSomething = false;
};

}  // namespace bonebox
