#pragma once
// Gives each placed decal one of several looks: on every placement its renderer draws a random
// entry of the list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class ThudraDecal;

class ThudraDecalMaterialRandomizer : public engine::Component {
 public:
  void SetMeshRenderer(engine::MeshRenderer* renderer) { _meshRenderer = renderer; }
  void SetThudraDecal(ThudraDecal* decal) { _thudraDecal = decal; }
  void SetMaterials(std::vector<engine::Material*> materials);

  // A copy is enabled when retrieved and disabled when made available, so the reaction is in
  // place before the copy is set up.
  void OnEnable() override;
  void OnDisable() override;
  void DecalPlacedReact(ThudraDecal& thudraDecal);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("meshRenderer", &ThudraDecalMaterialRandomizer::_meshRenderer);
    f.Field("thudraDecal", &ThudraDecalMaterialRandomizer::_thudraDecal);
    f.Field("materials", &ThudraDecalMaterialRandomizer::_materials);
  }

 private:
  engine::Handle<engine::MeshRenderer> _meshRenderer;
  engine::Handle<ThudraDecal> _thudraDecal;
  std::vector<engine::AssetRef<engine::Material>> _materials;
  engine::Handle<ThudraDecal> _subscribedDecal;
  engine::SubscriptionToken _subscription;
};

}  // namespace bonebox
