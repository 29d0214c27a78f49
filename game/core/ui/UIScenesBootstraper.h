#pragma once
// The base of the components that build a scene's first windows: enabling one bootstraps it.
#include "engine/core/Component.h"

namespace bonebox {

class UIScenesBootstraper : public engine::Component {
 public:
  virtual void Bootstrap() = 0;
  void OnEnable() override { Bootstrap(); }
};

}  // namespace bonebox
