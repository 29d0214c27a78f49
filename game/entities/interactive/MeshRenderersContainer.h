#pragma once
// A part's renderers, listed on the template: shown and hidden together, and given an extra
// material on top (a shock, a highlight) that can be taken off again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RendererComponent.h"

namespace bonebox {

class MeshRenderersContainer : public engine::Component {
 public:
  engine::Transform* RenderersRoot() const { return _renderersRoot.Get(); }
  const std::vector<engine::Handle<engine::RendererComponent>>& Renderers() const { return _renderers; }

  void Show();
  void Hide();
  // Appends the material to each renderer's shared materials (twice when applied twice).
  void ApplyMaterial(engine::Material* material);
  // Takes the first copy of the material off each renderer that carries it.
  void RemoveMaterial(engine::Material* material);
  // Fills the list with every renderer under the root on active objects.
  void TryFillContainer();
  void ClearContainer() { _renderers.clear(); }

  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_renderersRoot", &MeshRenderersContainer::_renderersRoot);
    f.Field("_renderers", &MeshRenderersContainer::_renderers);
  }

 private:
  engine::Handle<engine::Transform> _renderersRoot;
  std::vector<engine::Handle<engine::RendererComponent>> _renderers;
};

}  // namespace bonebox
