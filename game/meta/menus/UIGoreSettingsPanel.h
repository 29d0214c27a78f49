/*
 * Ties the button binding to the time the panel is enabled: OnEnable, in the source file, binds it
 * and OnDisable unbinds it.
 */
#pragma once
// The gore tab of the settings window: the advanced-gore switch and its state ("YES" or "NO").
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/ButtonBindings.h"

namespace bonebox {

class GameSettingsService;

class UIGoreSettingsPanel : public UIPanel {
 public:
  // Must run before Show or a click, since both reach through the pointer with no null check.
  void Construct(GameSettingsService* gameSettingsService) { _gameSettingsService = gameSettingsService; }

  void Show() override;
  void SwitchAdvancedGoreState();
  void UpdateValues();

  void OnEnable() override;
  void OnDisable() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    // The two handles are declared as fields; the service pointer and the bindings are not, as
    // Construct and OnEnable set them up at run time.
    f.Field("_advancedGoreState", &UIGoreSettingsPanel::_advancedGoreState);
    f.Field("_switchAdvancedGoreButton", &UIGoreSettingsPanel::_switchAdvancedGoreButton);
  }

 private:
  engine::Handle<engine::Text> _advancedGoreState;
  engine::Handle<UIButton> _switchAdvancedGoreButton;
  GameSettingsService* _gameSettingsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
