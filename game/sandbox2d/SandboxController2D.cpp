/*
 * Switches the flat sandbox's tools and pans its camera rig. Init selects drag mode and binds the
 * player to the sandbox camera, and SetSpawnObject arms the spawner. Each frame Update first asks
 * PanHeldBack whether a tool, the UI or the state of the press claims the finger, and only
 * otherwise passes the frame's drag to Pan.
 */
#include "game/sandbox2d/SandboxController2D.h"

#include "engine/input/InputAction.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/EventSystem.h"
#include "game/core/services/IPlayer.h"
#include "game/core/services/InputService.h"

namespace bonebox {

void SandboxController2D::Construct(engine::Optional<IPlayer> player, engine::Optional<InputService> inputService) {
  _player = player;
  _inputService = inputService;
}

void SandboxController2D::Init() {
  ChangeMode(SandboxControllerState::Drag);
  if (_player) _player->BindInteractable(_sandboxCamera.Get());
  else engine::log::Warning("[SANDBOX 2D] No player in this scene: the sandbox camera stays unbound");
}

void SandboxController2D::ChangeMode(SandboxControllerState mode) {
  bonebox::DragTool* drag = _dragTool.Get();
  switch (mode) {
    case SandboxControllerState::Drag:
      if (drag) drag->Activate();
      break;
    // The strike and connect tools are not part of this game yet: their modes leave the finger
    // to panning.
    case SandboxControllerState::Thudra:
    case SandboxControllerState::Connect:
      if (drag) drag->Deactivate();
      break;
    default:
      break;
  }
}

void SandboxController2D::SetSpawnObject(ResourceEntity* record) {
  Spawner2DTool* spawner = _spawnerTool.Get();
  if (!spawner) return;
  // The record is set before the tool is switched on, so activation already finds the new one.
  spawner->SetSpawningResource(record);
  spawner->Activate();
}

// A false result also promises that the input service and its data exist, because a missing one
// counts as held back; Update relies on this.
bool SandboxController2D::PanHeldBack() const {
  if (const bonebox::DragTool* drag = _dragTool.Get(); drag && drag->HasDragObject()) return true;
  if (const Spawner2DTool* spawner = _spawnerTool.Get(); spawner && spawner->IsActive()) return true;
  engine::EventSystem& events = engine::EventSystem::Current();
  if (events.currentSelectedGameObject()) return true;
  IPlayerInputData* input = _inputService ? _inputService->InputPlayerData() : nullptr;
  if (!input || !input->TouchPress().IsPressed()) return true;
  // The movement that brought the pointer to where it is pressed is no drag.
  if (input->TouchPress().WasPressedThisFrame()) return true;
  return events.IsPointerOverElement(input->TouchPosition());
}

void SandboxController2D::Pan(const engine::Vector2& drag) {
  engine::Transform* rig = _moveTransform.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!rig || !camera) return;
  const float size = camera->orthographicSize;
  // The movement follows the rig's own axes, so a rotated rig still pans along its own right and
  // up. With a speed of 0.003 and an orthographic size of 5, a drag of 100 pixels to the right
  // moves the rig 100 * 0.003 * 5 = 1.5 units to its left.
  rig->SetPosition(rig->position() - (rig->up() * drag.y + rig->right() * drag.x) * _speed * size);
}

void SandboxController2D::Update() {
  if (PanHeldBack()) return;
  // Neither pointer is checked here, so the PanHeldBack test has to stay in front of this line.
  Pan(_inputService->InputPlayerData()->Drag());
}

ENGINE_REGISTER_COMPONENT(SandboxController2D, "bonebox.SandboxController2D")

}  // namespace bonebox
