#pragma once
// The hub of the flat sandbox, made from the "SandboxController2D" template by its installer. It
// owns the mode tools and the spawner, binds the player to the sandbox camera at start-up, hands
// a picked catalogue record to the spawner, and pans the camera rig under the finger.
//
// Panning moves the rig against the finger, scaled by the camera's orthographic size, so a drag
// covers the same share of the screen at every zoom. It waits while the drag tool holds a body,
// while the spawner is armed, while a UI element is selected or under the finger, while the
// finger is not down (a mouse reports movement without a press) and in the frame it goes down
// (the mouse's way to where it was pressed is no drag).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox2d/DragTool.h"
#include "game/sandbox2d/SandboxControllerState.h"
#include "game/sandbox2d/Spawner2DTool.h"

namespace bonebox {

class IPlayer;
class InputService;
class ResourceEntity;

class SandboxController2D : public engine::Component {
 public:
  void Construct(engine::Optional<IPlayer> player, engine::Optional<InputService> inputService);

  // Drag mode, then the player on the sandbox camera; the installer calls it once.
  void Init();
  // Exactly the mode's tool on; a value outside the modes changes nothing.
  void ChangeMode(SandboxControllerState mode);
  // Arms the spawner with the record.
  void SetSpawnObject(ResourceEntity* record);

  // The pan of one frame for a finger movement of `drag` pixels (public for the tests).
  void Pan(const engine::Vector2& drag);
  bool PanHeldBack() const;

  Spawner2DTool* SpawnerTool() const { return _spawnerTool.Get(); }
  bonebox::DragTool* DragTool() const { return _dragTool.Get(); }
  InteractableObject* SandboxCamera() const { return _sandboxCamera.Get(); }
  engine::Transform* MoveTransform() const { return _moveTransform.Get(); }

  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sandboxCamera", &SandboxController2D::_sandboxCamera);
    f.Field("_moveTransform", &SandboxController2D::_moveTransform);
    f.Field("_speed", &SandboxController2D::_speed);
    f.Field("SpawnerTool", &SandboxController2D::_spawnerTool);
    f.Field("DragTool", &SandboxController2D::_dragTool);
  }

 private:
  engine::Handle<InteractableObject> _sandboxCamera;
  engine::Handle<engine::Transform> _moveTransform;
  float _speed = 0.003f;
  engine::Handle<Spawner2DTool> _spawnerTool;
  engine::Handle<bonebox::DragTool> _dragTool;

  IPlayer* _player = nullptr;
  InputService* _inputService = nullptr;
};

}  // namespace bonebox
