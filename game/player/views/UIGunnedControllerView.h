#pragma once
// What the vehicle and helicopter views share: the shot and aim buttons of the guns a vehicle
// carries and the row of fire-mode buttons, one per gun in the controller's order, the selected
// gun's lit. Pressing a fire-mode button selects its gun through the controller.
//
// The controller is held weakly and used only while it is still the player's current one, so a
// press that lands after the player got out (or a build that completes after it) reaches no
// controller that was let go. Every Init starts a new build: buttons of an older build, or of a
// build that completes after Dispose, are never mapped (the modes panel destroys them).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/services/IPlayer.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/core/ui/items/UIModesButton.h"
#include "game/player/Player.h"
#include "game/player/views/UIControllerView.h"
#include "game/vehicles/guns/VehicleStaticGun.h"

namespace bonebox {

template <class Controller>
class UIGunnedControllerView : public UIControllerView {
 public:
  void Bind(std::weak_ptr<Controller> controller, IInteractable* entity, IPlayer* player) {
    _controller = std::move(controller);
    _entity = entity;
    _player = player;
  }

  void Dispose() override {
    ++_buildToken;
    if (Controller* controller = _listenedController.lock().get()) controller->AimStateChanged.Unsubscribe(_aimToken);
    _listenedController.reset();
    _aimToken = {};
    for (const GunButton& entry : _gunsWithButtons)
      if (UIModesButton* live = entry.button.Get()) live->ButtonClicked.Unsubscribe(entry.clicked);
    _gunsWithButtons.clear();
    _activeButton = nullptr;
    UIControllerView::Dispose();
  }

  void AimStateChanged(bool isAiming) { ApplyAimView(isAiming); }

  void ModesButtonClicked(UIButton* button) {
    auto* modes = dynamic_cast<UIModesButton*>(button);
    VehicleStaticGun* gun = nullptr;
    for (const GunButton& entry : _gunsWithButtons)
      if (modes && entry.button.Get() == modes) gun = entry.gun.Get();
    Controller* controller = Live();
    if (!controller || !gun) return;
    controller->ChangeActiveGun(gun);
    SetActiveModeButton(modes);
  }

  void SetActiveModeButton(UIModesButton* button) {
    if (UIModesButton* previous = _activeButton.Get()) previous->Unhighlight();
    _activeButton = button;
    if (button) button->Highlight();
  }

  UIModesButton* ActiveButton() const { return _activeButton.Get(); }
  // The fire-mode buttons mapped to guns, in the controller's gun order.
  std::vector<UIModesButton*> MappedButtons() const {
    std::vector<UIModesButton*> buttons;
    for (const GunButton& entry : _gunsWithButtons) buttons.push_back(entry.button.Get());
    return buttons;
  }
  // Completes when the latest Init's fire-mode buttons are mapped (or dropped).
  engine::Task<void> ModesBuilt() const { return _modesBuild; }

  template <class L>
  static void DeclareFields(L& f) {
    UIControllerView::DeclareFields(f);
    f.Field("_shotButton", &UIGunnedControllerView::_shotButton);
    f.Field("_shotAdditionalButton", &UIGunnedControllerView::_shotAdditionalButton);
    f.Field("_aimButton", &UIGunnedControllerView::_aimButton);
    f.Field("_relaxButton", &UIGunnedControllerView::_relaxButton);
  }

 protected:
  // The controller while it is the one the player drives with; none once it was let go.
  Controller* Live() const {
    std::shared_ptr<Controller> controller = _controller.lock();
    auto* player = dynamic_cast<Player*>(_player.Get());
    if (!controller || !player || player->CurentInteractableController() != controller.get()) return nullptr;
    return controller.get();
  }
  bool HasGuns() const {
    Controller* controller = Live();
    return controller && !controller->Guns().empty();
  }
  void ApplyShotButtons(bool shown) {
    items::SetShown(_shotButton, shown);
    items::SetShown(_shotAdditionalButton, shown);
  }

  void ApplyAimView(bool isAiming) {
    Controller* controller = Live();
    const bool selected = controller && controller->SelectedGun();
    items::SetShown(_aimButton, selected && !isAiming);
    items::SetShown(_relaxButton, selected && isAiming);
  }

  // Starts the fire-mode build and listens to the aim state; the rest of Init is the view's.
  void StartModesAndAim() {
    const uint64_t token = ++_buildToken;
    _modesBuild = ApplyModesView(token);
    Controller* controller = Live();
    ApplyAimView(controller && controller->IsAiming());
    if (controller) {
      _listenedController = _controller;
      _aimToken = controller->AimStateChanged.Subscribe([this](bool aiming) { AimStateChanged(aiming); });
    }
  }

  engine::Handle<engine::GameObject> _shotButton, _shotAdditionalButton, _aimButton, _relaxButton;
  engine::Handle<IInteractable> _entity;

 private:
  engine::Task<void> ApplyModesView(uint64_t token) {
    co_await engine::OwnedBy(this);
    UIModesPanel* modes = _modesPanel.Get();
    Controller* controller = Live();
    if (!modes || !controller) co_return;
    modes->Show();
    std::vector<engine::Handle<VehicleStaticGun>> guns;
    std::vector<UIShotButtonViewType> types;
    for (VehicleStaticGun* gun : controller->Guns()) {
      guns.emplace_back(gun);
      types.push_back(gun->UIShotButtonViewType());
    }
    if (types.empty()) {
      modes->Hide();
      co_return;
    }
    std::vector<UIModesButton*> buttons = co_await modes->CreateModesButtons(types);
    // Disposed or initialised again meanwhile: these buttons belong to no view now.
    if (token != _buildToken || !Live()) {
      for (UIModesButton* button : buttons) engine::Engine::Current().Destroy(&button->gameObject());
      co_return;
    }
    for (size_t i = 0; i < guns.size() && i < buttons.size(); ++i)
      _gunsWithButtons.push_back(
          {buttons[i], guns[i], buttons[i]->ButtonClicked.Subscribe([this](UIButton* b) { ModesButtonClicked(b); })});
    VehicleStaticGun* selected = Live()->SelectedGun();
    for (size_t i = 0; i < guns.size() && i < buttons.size(); ++i)
      if (guns[i].Get() == selected) {
        SetActiveModeButton(buttons[i]);
        break;
      }
  }

  // One fire-mode button and the gun it selects, in the controller's gun order.
  struct GunButton {
    engine::Handle<UIModesButton> button;
    engine::Handle<VehicleStaticGun> gun;
    engine::SubscriptionToken clicked;
  };

  std::weak_ptr<Controller> _controller;
  engine::Handle<IPlayer> _player;
  std::vector<GunButton> _gunsWithButtons;
  engine::Handle<UIModesButton> _activeButton;
  std::weak_ptr<Controller> _listenedController;
  engine::SubscriptionToken _aimToken;
  uint64_t _buildToken = 0;
  engine::Task<void> _modesBuild = engine::Task<void>::Completed();
};

}  // namespace bonebox
