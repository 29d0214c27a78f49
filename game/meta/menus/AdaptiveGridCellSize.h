#pragma once
// Sizes a grid's cells to the width it is given on screen: `_width` cells per row, each
// W / `_height` high (by default three a row, each 1.4 times as wide as high). It runs once the
// frame's layout is final, when enabled and whenever a list refills the grid.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ui/LayoutGroup.h"

namespace bonebox {

class AdaptiveGridCellSize : public engine::Component {
 public:
  void OnEnable() override { UpdateCellSize(); }
  void UpdateCellSize();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_container", &AdaptiveGridCellSize::_container);
    f.Field("_width", &AdaptiveGridCellSize::_width);
    f.Field("_height", &AdaptiveGridCellSize::_height);
  }

 private:
  engine::Sequence ResizeAtEndOfFrame();
  void Resize();

  engine::Handle<engine::GridLayoutGroup> _container;
  float _width = 3.0f;
  float _height = 4.2f;
  engine::SequenceHandle _resizing;
};

}  // namespace bonebox
