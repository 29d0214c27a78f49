#pragma once
// The base of the on-screen button sets, one per kind of controlled thing. The input panel hands
// a view what it controls, calls Init, and Dispose when the player's entity changes; the same view
// then serves the next entity. What a button does is its on-screen control's business (bound on
// the template to an input action); a view only decides which buttons show.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/ui/UIModesPanel.h"

namespace bonebox {

class UIControllerView : public engine::Component {
 public:
  // Shows the view's buttons.
  virtual void Init() { ShowRoot(); }
  // Hides them and the fire-mode row, whose buttons go with it.
  virtual void Dispose();

  bool IsRootShown() const;
  UIModesPanel* ModesPanel() const { return _modesPanel.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_modesPanel", &UIControllerView::_modesPanel);
    f.Field("_root", &UIControllerView::_root);
  }

 protected:
  void ShowRoot();
  void HideRoot();

  engine::Handle<UIModesPanel> _modesPanel;
  engine::Handle<engine::GameObject> _root;
};

// The creature view: the base's buttons and nothing more.
class UIPlayerCreatureControllerView : public UIControllerView {};

}  // namespace bonebox
