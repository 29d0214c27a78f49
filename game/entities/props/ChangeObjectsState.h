#pragma once
// An explosion reactor ("CHANGE OBJECTS STATE") that switches scene objects when its explosive
// goes off: every listed object on when the state is set, off otherwise, in list order. A scene
// uses it to swap what the blast leaves behind (an intact fence for its broken pieces, say).
// Objects already gone are skipped.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/explosions/ExplodeReactor.h"

namespace bonebox {

class ChangeObjectsState : public ExplodeReactor {
 public:
  std::string_view Name() const override { return "CHANGE OBJECTS STATE"; }
  void ReactOnExplode(const ExplosionData& data) override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_objects", &ChangeObjectsState::_objects);
    f.Field("_state", &ChangeObjectsState::_state);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _objects;
  bool _state = false;
};

}  // namespace bonebox
