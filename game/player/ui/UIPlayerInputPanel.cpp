/*
 * Keeps one controller view matched to the entity the player is bound to. Show picks a view for
 * the current entity and subscribes to rebindings; each rebinding disposes all views, then binds
 * and initialises the matching one, and Hide undoes both. Construct has to supply the player
 * before Show, or no view is chosen and nothing is followed.
 */
#include "game/player/ui/UIPlayerInputPanel.h"

#include <memory>

#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/CreatureContracts.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/player/Player.h"

namespace bonebox {
namespace {

// The player's controller as the view's kind, held weakly; none when it is of another kind.
template <class C>
std::weak_ptr<C> ControllerOf(IPlayer* player) {
  auto* live = dynamic_cast<bonebox::Player*>(player);
  if (!live) return {};
  return std::dynamic_pointer_cast<C>(live->CurentInteractableControllerRef().lock());
}

}  // namespace

void UIPlayerInputPanel::Show() {
  // A second subscription would overwrite the token of the first, which could then no longer be
  // removed.
  if (IsShowed()) return;
  IPlayer* player = _player.Get();
  Init(player ? player->BindedInteractable() : nullptr);
  if (player) {
    _listenedPlayer = player;
    _bindingToken = player->BindedInteractableChanged.Subscribe([this](IInteractable* e) { BindedInteractableChangedReact(e); });
  }
  UIPanel::Show();
}

void UIPlayerInputPanel::Hide() {
  // Unsubscribes from the player that was subscribed to, since Construct may have replaced _player
  // meanwhile.
  if (IPlayer* player = _listenedPlayer.Get()) player->BindedInteractableChanged.Unsubscribe(_bindingToken);
  _listenedPlayer = nullptr;
  _bindingToken = {};
  Dispose();
  UIPanel::Hide();
}

void UIPlayerInputPanel::BindedInteractableChangedReact(IInteractable* entity) {
  // Needed before Init, which returns on a null entity without disposing anything.
  Dispose();
  Init(entity);
}

void UIPlayerInputPanel::Init(IInteractable* entity) {
  if (!entity) return;
  // Cleared first so that ApplyInteractableView finds no current view and does not dispose it a
  // second time.
  _currentView = nullptr;
  DisposeViews();
  ApplyInteractableView(entity);
}

void UIPlayerInputPanel::Dispose() {
  DisposeViews();
  _currentView = nullptr;
}

void UIPlayerInputPanel::DisposeViews() {
  if (auto* view = _characterView.Get()) view->Dispose();
  if (auto* view = _creatureView.Get()) view->Dispose();
  if (auto* view = _helicopterView.Get()) view->Dispose();
  if (auto* view = _vehicleView.Get()) view->Dispose();
  if (auto* view = _skibidiView.Get()) view->Dispose();
}

// The first matching kind decides: if its view handle is empty, later kinds are not tried and no
// view is shown.
void UIPlayerInputPanel::ApplyInteractableView(IInteractable* entity) {
  if (!entity) return;
  IPlayer* player = _player.Get();
  UIControllerView* chosen = nullptr;
  if (entity->HasInteractive<ISkibidi>()) {
    chosen = _skibidiView.Get();
  } else if (auto* character = entity->GetInteractive<RagdollCharacterController>()) {
    if (auto* view = _characterView.Get()) {
      view->Bind(player, character);
      chosen = view;
    }
  } else if (entity->HasInteractive<IHelicopter>()) {
    if (auto* view = _helicopterView.Get()) {
      view->Bind(ControllerOf<HelicopterController>(player), entity, player);
      chosen = view;
    }
  } else if (entity->HasInteractive<IVehicle>()) {
    if (auto* view = _vehicleView.Get()) {
      view->Bind(ControllerOf<VehicleController>(player), entity, player);
      chosen = view;
    }
  }
  // Comes after Bind, so a view chosen again is disposed with its new binding already stored; Init
  // must follow to show it.
  if (UIControllerView* current = _currentView.Get()) current->Dispose();
  _currentView = chosen;
  if (chosen) chosen->Init();
}

ENGINE_REGISTER_COMPONENT(UIPlayerInputPanel, "bonebox.UIPlayerInputPanel")

}  // namespace bonebox
