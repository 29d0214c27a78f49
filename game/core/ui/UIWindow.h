#pragma once
// The base of every window that IUIService manages: a component on the root of a window template.
// Opening shows the window's object and wires its close button; closing undoes both. A window
// that overrides Open or Close does its own set-up first and then calls the base.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/WindowParameters.h"

namespace bonebox {

class UIFactory;

// What the back key (Escape) does to a window when no window above it has answered.
enum class BackKeyResponse {
  PassesBelow,  // the window stays and the key goes to the window underneath (HUDs, the menu)
  Closes,       // the key presses the window's close button
  Blocks,       // the window may not be dismissed now, and nothing underneath is either
};

class UIWindow : public engine::Component {
 public:
  engine::Event<UIWindow*> WindowOpen;
  engine::Event<UIWindow*> WindowClosed;

  bool IsOpen() const { return _isOpen; }
  // A window that must answer first (the consent dialog) stays above windows opened after it.
  bool StaysOnTop() const { return _staysOnTop; }

  // Completes at once in the base; does nothing when the window is already open.
  virtual engine::Task<void> Open(const WindowParameters& parameters);
  virtual void Close();
  // What the close button does; as a rule the window asks IUIService to close its own type.
  virtual void CloseWindowButtonClicked(UIButton* uiButton) = 0;
  // A window whose close button the player can press closes; one that stays on top, or whose close
  // button is hidden or disabled for now, blocks; one without a close button lets the key pass.
  virtual BackKeyResponse RespondToBackKey() const;
  // The back key's press: presses the close button when the window closes on it.
  void PressBackKey();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_closeWindowButton", &UIWindow::_closeWindowButton);
    f.Field("_staysOnTop", &UIWindow::_staysOnTop);
  }

 protected:
  engine::Handle<UIButton> _closeWindowButton;
  bool _staysOnTop = false;

 private:
  friend class UIFactory;
  friend class UIService;

  bool _isOpen = false;
  engine::SubscriptionToken _closeButtonClicked;
  // Set by the factory that bound the window in the container: undoes that binding.
  std::function<void()> _unbind;
};

}  // namespace bonebox
