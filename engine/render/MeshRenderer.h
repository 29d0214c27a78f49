#pragma once
// Draws the MeshFilter's mesh on the same object, one material per submesh; materials past the
// submesh count draw the last submesh again on top (outlines, highlights).
#include "engine/core/CachedComponent.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class MeshRenderer : public RendererComponent {
 public:
  const Mesh* DrawMesh() const override;

  template <class L>
  static void DeclareFields(L& f) {
    RendererComponent::DeclareFields(f);
  }

 private:
  CachedComponent<MeshFilter> _filter;  // read by every camera every frame
};

}  // namespace engine
