#pragma once
// A Thudra object of one material everywhere on its surface.
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectBase.h"

namespace bonebox {

class ThudraObjectSingleMaterial : public ThudraObjectBase {
 public:
  ThudraMaterialBase* Material() const { return _material.get(); }
  void SetMaterial(ThudraMaterialBase* material);

  // Writes (material, 1) into the first entry; the point is not used.
  int GetMaterialCompositionNonAlloc(const engine::Vector3& point, std::span<ThudraMaterialComposition> results) override;
  IThudraMaterial* GetPrimaryMaterial(const engine::Vector3& point) override { return GetPrimaryMaterial(); }
  IThudraMaterial* GetPrimaryMaterial() override;

  void Awake() override { Setup(); }

  template <class L>
  static void DeclareFields(L& f) {
    ThudraObjectBase::DeclareFields(f);
    f.Field("material", &ThudraObjectSingleMaterial::_material);
  }

 protected:
  // The set-up when the component is created; the rigid-body kinds extend it.
  virtual void Setup() { hasMaterial = _material.get() != nullptr; }

 private:
  engine::AssetRef<ThudraMaterialBase> _material;
  bool hasMaterial = false;
};

}  // namespace bonebox
