#pragma once
// The controller of a location's sandbox (editor) mode, made from the "SandboxController"
// template and bound by class in the location's container when it is injected.
//
// Entering the sandbox mode remembers the entity the player controls, stops it, binds the player
// to the free sandbox camera and puts that camera at an offset from the entity; leaving gives the
// entity back and switches every tool off. The sandbox also owns the tools and switches them.
//
// Entering with nothing bound, or while already in the sandbox mode, is logged and ignored: the
// first would have nothing to return to, the second would remember the sandbox camera itself and
// lose the character.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/mode/ISandboxPlayer.h"
#include "game/sandbox/mode/SandboxTool.h"

namespace engine {
class DiContainer;
}

namespace bonebox {

class IAnalyticsService;
class LocationsService;

class Sandbox : public engine::Component {
 public:
  void Construct(engine::Optional<engine::DiContainer> container, engine::Optional<IAnalyticsService> analyticsService,
                 engine::Optional<LocationsService> locationsService);

  void ActivateSandboxMode();
  void ActivateCharacterMode();
  // Leaves exactly `toolToActivate` active when it is one of the tools; else none.
  void ActivateSandboxTool(SandboxTool* toolToActivate);
  template <class T>
  T* GetSandboxToolByType() const {
    for (const auto& tool : _sandboxTools)
      if (T* match = dynamic_cast<T*>(tool.Get())) return match;
    return nullptr;
  }

  // Whether the player is bound to the sandbox camera.
  bool InSandboxMode() const;
  IInteractable* LastPlayerInteractable() const { return _lastPlayerInteractable.Get(); }
  InteractableObject* SandboxCamera() const { return _sandboxCamera.Get(); }
  ISandboxPlayer* Player() const { return _sandboxPlayer.Get(); }

  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sandboxCamera", &Sandbox::_sandboxCamera);
    f.Field("_sandboxPlayer", &Sandbox::_sandboxPlayer);
    f.Field("_sandboxTools", &Sandbox::_sandboxTools);
    f.Field("_activatePositionOffset", &Sandbox::_activatePositionOffset);
  }

 private:
  engine::Vector3 CameraPositionFor(IInteractable& entity) const;
  // The point the camera starts looking at: the entity's third-person root, or its root.
  engine::Vector3 CameraFocusFor(IInteractable& entity) const;

  engine::Handle<InteractableObject> _sandboxCamera;
  engine::Handle<ISandboxPlayer> _sandboxPlayer;
  std::vector<engine::Handle<SandboxTool>> _sandboxTools;
  engine::Vector3 _activatePositionOffset{0};
  engine::Handle<IInteractable> _lastPlayerInteractable;
  IAnalyticsService* _analyticsService = nullptr;
  LocationsService* _locationsService = nullptr;
};

}  // namespace bonebox
