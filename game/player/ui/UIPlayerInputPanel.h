#pragma once
// The on-screen controls of the player window: one controller view per kind of controlled thing,
// exactly one shown, chosen from the entity the player is bound to. The kinds are tried in the
// order creature (ISkibidi), character, helicopter, vehicle, the first match winning, so a
// helicopter (a vehicle too) gets the helicopter view; an entity of none of them shows no view.
// While shown the panel follows the player's bindings: every rebinding disposes every view and
// chooses again, so the buttons always fit what is controlled now. The creature view is disposed
// with the others but never chosen.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIPanel.h"
#include "game/player/views/UIControllerView.h"
#include "game/player/views/UIPlayerCharacterControllerView.h"
#include "game/player/views/UIPlayerHelicopterControllerView.h"
#include "game/player/views/UIPlayerSkibidiControllerView.h"
#include "game/player/views/UIPlayerVehicleControllerView.h"

namespace bonebox {

class IInteractable;
class IPlayer;

class UIPlayerInputPanel : public UIPanel {
 public:
  void Construct(IPlayer* player) { _player = player; }

  // Binds the panel to the player's entity and follows it; a second Show does nothing.
  void Show() override;
  void Hide() override;
  // Disposes every view, then shows the one for `entity` (nothing for none).
  void Init(IInteractable* entity);
  void ApplyInteractableView(IInteractable* entity);
  void Dispose();

  UIControllerView* CurrentView() const { return _currentView.Get(); }
  IPlayer* Player() const { return _player.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_characterView", &UIPlayerInputPanel::_characterView);
    f.Field("_creatureView", &UIPlayerInputPanel::_creatureView);
    f.Field("_helicopterView", &UIPlayerInputPanel::_helicopterView);
    f.Field("_vehicleView", &UIPlayerInputPanel::_vehicleView);
    f.Field("_skibidiView", &UIPlayerInputPanel::_skibidiView);
  }

 private:
  void BindedInteractableChangedReact(IInteractable* entity);
  void DisposeViews();

  engine::Handle<UIPlayerCharacterControllerView> _characterView;
  engine::Handle<UIPlayerCreatureControllerView> _creatureView;
  engine::Handle<UIPlayerHelicopterControllerView> _helicopterView;
  engine::Handle<UIPlayerVehicleControllerView> _vehicleView;
  engine::Handle<UIPlayerSkibidiControllerView> _skibidiView;
  engine::Handle<UIControllerView> _currentView;
  engine::Handle<IPlayer> _player;
  engine::Handle<IPlayer> _listenedPlayer;
  engine::SubscriptionToken _bindingToken;
};

}  // namespace bonebox
