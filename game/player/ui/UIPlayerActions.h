#pragma once
// The context popup for the entity nearest to the controlled character. Closed, only its open
// button shows, lit when the entity offers something: being grabbed by an ordinary character,
// being driven, having a mind to take over, being unlockable, or actions of its own. Open, the
// main popup lists the fixed offers that hold (grab, mind control and drive carry on-screen
// controls that fire the player's own input actions; unlock asks for the rewarded ad) and, when
// the entity has actions, the button that opens the second popup with one button per action.
//
// The entity is held weakly. When it goes (destroyed) the popup closes; action buttons still
// loading for an entity the popup no longer shows are destroyed as they arrive, so no button runs
// the action of an entity that is gone or another entity's.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/sandbox/ui/UIActionButton.h"

namespace bonebox {

class UIFactory;

class UIPlayerActions : public engine::Component {
 public:
  void Construct(UIFactory* uiFactory) { _uiFactory = uiFactory; }

  // Binds the popup to the entity (none: unbound, its open button does nothing).
  void Init(IInteractable* entity);
  // Forgets the entity and closes both popups.
  void Dispose();
  // Whether the entity offers anything this popup can show.
  static bool CanInteractWith(const IInteractable* entity);

  void OpenActionsButtonClicked();
  void CloseActionsButtonClicked() { CloseMainPopup(); }
  void OpenAdditionalButtonClicked();
  void CloseAdditionalButtonClicked();
  void UnlockButtonClicked();

  IInteractable* BindedInteractable() const { return _bindedInteractable.Get(); }
  bool IsMainPopupOpen() const;
  bool IsAdditionalPopupOpen() const;
  const std::vector<engine::Handle<UIActionButton>>& AdditionalButtons() const { return _additionalButtons; }
  // Completes when the action buttons asked for by the latest opening are made (or dropped).
  engine::Task<void> ButtonsCreated() const { return _creation; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Bind(nullptr); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_mainActionsRoot", &UIPlayerActions::_mainActionsRoot);
    f.Field("_additionalActionsRoot", &UIPlayerActions::_additionalActionsRoot);
    f.Field("_openActionsButton", &UIPlayerActions::_openActionsButton);
    f.Field("_closeActionsButton", &UIPlayerActions::_closeActionsButton);
    f.Field("_openAdditionalButton", &UIPlayerActions::_openAdditionalButton);
    f.Field("_closeAdditionalButton", &UIPlayerActions::_closeAdditionalButton);
    f.Field("_grabButton", &UIPlayerActions::_grabButton);
    f.Field("_mindControllButton", &UIPlayerActions::_mindControllButton);
    f.Field("_driveButton", &UIPlayerActions::_driveButton);
    f.Field("_unlockButton", &UIPlayerActions::_unlockButton);
    f.Field("_unlockIcon", &UIPlayerActions::_unlockIcon);
    f.Field("_additionalButtonsParent", &UIPlayerActions::_additionalButtonsParent);
  }

 private:
  static bool CanBeGrabbedByOrdinaryCharacter(const IInteractable* entity);
  void Bind(IInteractable* entity);
  void OpenMainPopup();
  void CloseMainPopup();
  void OpenAdditionalPopup();
  void CloseAdditionalPopup();
  engine::Task<void> CreateAdditionalButtons();

  engine::Handle<engine::GameObject> _mainActionsRoot;
  engine::Handle<engine::GameObject> _additionalActionsRoot;
  engine::Handle<UIHighlightedButton> _openActionsButton;
  engine::Handle<UIHighlightedButton> _closeActionsButton;
  engine::Handle<UIHighlightedButton> _openAdditionalButton;
  engine::Handle<UIHighlightedButton> _closeAdditionalButton;
  engine::Handle<UIHighlightedButton> _grabButton;
  engine::Handle<UIHighlightedButton> _mindControllButton;
  engine::Handle<UIHighlightedButton> _driveButton;
  engine::Handle<UIHighlightedButton> _unlockButton;
  engine::Handle<engine::GameObject> _unlockIcon;
  // Where the action buttons go (a layout inside the additional root); the root itself if unset.
  engine::Handle<engine::Transform> _additionalButtonsParent;
  std::vector<engine::Handle<UIActionButton>> _additionalButtons;

  UIFactory* _uiFactory = nullptr;
  engine::Handle<IInteractable> _bindedInteractable;
  engine::SubscriptionToken _destroyedToken;
  ButtonBindings _buttons;
  // Bumped whenever the additional popup closes or is rebuilt: a build that finds it changed is stale.
  uint64_t _buildToken = 0;
  engine::Task<void> _creation = engine::Task<void>::Completed();
};

}  // namespace bonebox
