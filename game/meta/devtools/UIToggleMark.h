#pragma once
// The check mark of a toggle: shows its object exactly while the toggle on the same object is on.
// The toolkit's toggle draws no state of its own.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace bonebox {

class UIToggleMark : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_mark", &UIToggleMark::_mark);
  }

 private:
  void Apply(bool on);

  engine::Handle<engine::GameObject> _mark;
  engine::SubscriptionToken _changed;
};

}  // namespace bonebox
