#pragma once
// The clicks of buttons set on a window's or panel's template, each wired to one of its operations,
// for as long as it keeps them bound (while it is open or enabled).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class ButtonBindings {
 public:
  // A missing button (none set on the template) binds nothing.
  void Bind(const engine::Handle<UIButton>& button, std::function<void()> action) {
    UIButton* target = button.Get();
    if (!target) return;
    _entries.push_back({button, target->ButtonClicked.Subscribe([action = std::move(action)](UIButton*) { action(); })});
  }
  void UnbindAll() {
    for (Entry& entry : _entries)
      if (UIButton* button = entry.button.Get()) button->ButtonClicked.Unsubscribe(entry.token);
    _entries.clear();
  }

 private:
  struct Entry {
    engine::Handle<UIButton> button;
    engine::SubscriptionToken token;
  };
  std::vector<Entry> _entries;
};

}  // namespace bonebox
