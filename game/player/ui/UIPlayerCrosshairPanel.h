#pragma once
// The crosshair at the centre of the screen, chosen from the state of what the player controls:
// nothing while relaxed or aiming down a scope view, a dot while concentrated, the held weapon's
// own crosshair in combat; for a creature, a dot in combat mode. Vehicles and props show none.
// It follows the player's bindings while it is enabled; binding shows nothing by itself, the next
// event of the bound character does.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/characters/CharacterModes.h"
#include "game/core/ui/UIPanel.h"
#include "game/entities/interactive/CrosshairType.h"
#include "game/entities/interactive/EntityCapabilities.h"

namespace bonebox {

class IPlayer;
class IInteractable;
class ISkibidi;
class RagdollCharacterController;
class PlayerCamera;

// One crosshair picture and the kind it is.
struct CrosshairView {
  engine::Handle<engine::GameObject> _crosshair;
  bonebox::CrosshairType _crosshairType = bonebox::CrosshairType::Dot;

  bonebox::CrosshairType CrosshairType() const { return _crosshairType; }
  void Show() const;
  void Hide() const;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_crosshair", &CrosshairView::_crosshair);
    f.Field("_crosshairType", &CrosshairView::_crosshairType);
  }
};

class UIPlayerCrosshairPanel : public UIPanel {
 public:
  void Construct(IPlayer* player);
  // Template data; also for a panel built in code.
  void SetCrosshairViews(std::vector<CrosshairView> views) { _crosshairViews = std::move(views); }

  void OnEnable() override;
  void OnDisable() override;
  // Hides every crosshair (also when a grabbing hand lets go).
  void DeactivateCrosshair();
  // The kind shown now, or none (tests and the HUD's own checks).
  bool IsShowing(bonebox::CrosshairType type) const;
  bool IsShowingAny() const;

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_crosshairViews", &UIPlayerCrosshairPanel::_crosshairViews);
  }

 private:
  void OnBindedInteractableChanged(IInteractable* entity);
  void Unbind();
  void ShowOnly(bonebox::CrosshairType type);
  void ApplyStandMode(CharacterStandMode mode);
  void ApplyAim(bool aiming);

  std::vector<CrosshairView> _crosshairViews;
  IPlayer* _player = nullptr;
  // The controlled thing listened to, held weakly: at most one is set.
  engine::Handle<RagdollCharacterController> _bindedCharacter;
  engine::Handle<ISkibidi> _bindedSkibidi;
  engine::SubscriptionToken _bindingChanged, _observeChanged, _standModeChanged, _aimed, _combatModeChanged;
  engine::Handle<PlayerCamera> _camera;  // the player camera whose view changes are heard
};

}  // namespace bonebox
