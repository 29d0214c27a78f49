#pragma once
// The player as the sandbox sees it: the view the tools aim along, the entity the player
// controls now and the one it controlled before, and the camera preset an entity is watched
// from. The player object and its sandbox camera implement it once they exist; until then
// SandboxPlayerStandIn does, over the location's IPlayer.
namespace engine {
class Transform;
}

namespace bonebox {

class IInteractable;

class ISandboxPlayer {
 public:
  virtual ~ISandboxPlayer() = default;
  // The transform the tools cast from: its position is the eye, its forward the view.
  virtual engine::Transform* CameraRoot() const = 0;
  virtual IInteractable* BindedInteractable() const = 0;
  // The entity bound before the latest binding (none before the second).
  virtual IInteractable* LastInteractable() const = 0;
  virtual void BindInteractable(IInteractable* entity) = 0;
  // The root of the third-person camera preset the entity is watched from; none when the entity
  // has no presets.
  virtual engine::Transform* ThirdPersonRootOf(IInteractable* entity) const = 0;
};

}  // namespace bonebox
