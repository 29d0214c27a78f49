#pragma once
// On an entity's root: lays the outline material ("Materials/Outline") over the renderers of one
// renderers container, and takes it off again. The flag makes both operations idempotent.
//
// Deactivate takes off whatever material is last on each renderer, which is the outline unless
// something else (a taser shock, a sandbox highlight) was laid on after it: the outline then
// stays and the later material goes. That is how highlighting behaves in the game; it is visual
// only.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {

class OutlineHighlighter : public engine::Component {
 public:
  static constexpr const char* OUTLINE_MATERIAL_PATH = "Materials/Outline";

  bool IsHighlighted() const { return _isHighlighted; }
  void SetContainer(MeshRenderersContainer* container) { _meshRenderersContainer = container; }
  void Highlight();
  void Deactivate();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_meshRenderersContainer", &OutlineHighlighter::_meshRenderersContainer);
  }

 private:
  engine::Handle<MeshRenderersContainer> _meshRenderersContainer;
  bool _isHighlighted = false;
};

}  // namespace bonebox
