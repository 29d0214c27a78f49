#pragma once
// A piece of a window that is shown and hidden as a whole.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace bonebox {

class UIPanel : public engine::Component {
 public:
  engine::Event<UIPanel*> Showed;
  engine::Event<UIPanel*> Hided;

  bool IsShowed() const { return _isShowed; }
  virtual void Show();
  virtual void Hide();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  bool _isShowed = false;
};

}  // namespace bonebox
