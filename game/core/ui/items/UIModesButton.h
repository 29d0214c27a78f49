#pragma once
// A fire-mode button: shows the icon its template holds for the gun's button type. Highlighting
// tints that icon amber instead of switching objects.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/catalogue/UIShotButtonViewType.h"

namespace bonebox {

// The icon a template holds for one button type.
struct ShotButtonIcon {
  UIShotButtonViewType type = UIShotButtonViewType::Bullets;
  engine::Handle<engine::Image> icon;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("type", &ShotButtonIcon::type);
    f.Field("icon", &ShotButtonIcon::icon);
  }
};

class UIModesButton : public UIHighlightedButton {
 public:
  // Shows the icon held for `type` and makes it the one highlighting tints; without one, nothing
  // changes. The other icons keep their template state.
  void Init(UIShotButtonViewType uIShotButtonViewType);
  engine::Image* image() const { return _image.Get(); }

  void Highlight() override;
  void Unhighlight() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("Icons", &UIModesButton::Icons);
  }

  std::vector<ShotButtonIcon> Icons;

 private:
  engine::Handle<engine::Image> _image;
};

}  // namespace bonebox
