#pragma once
// The unlock progress of one catalogue thing: the steps paid so far against its price.
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/catalogue/Resource.h"
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {

class SalableEntity : public Resource {
 public:
  // Raised by every assignment of the state, the same value included: the unlock views refresh
  // on it and tolerate a repeat.
  engine::Event<> StateChanged;

  ResourceEntity* GetSalableResourceEntity() const { return SalableResourceEntity.get(); }
  int CurentState() const { return curentState; }
  void SetCurentState(int value) {
    curentState = value;
    StateChanged.Raise();
  }
  // Bought once the paid steps reach the price (a price of 0 is bought from the start).
  bool Purchased() const { return curentState >= Price; }

  template <class L>
  static void DeclareFields(L& f) {
    Resource::DeclareFields(f);
    f.Field("SalableResourceEntity", &SalableEntity::SalableResourceEntity);
    f.Field("Price", &SalableEntity::Price);
    f.Field("CurrencyType", &SalableEntity::CurrencyType);
    f.Field("PromoImage", &SalableEntity::PromoImage);
    f.Field("curentState", &SalableEntity::curentState);
  }

  engine::AssetRef<ResourceEntity> SalableResourceEntity;
  int Price = 0;
  PlayerCurrencyType CurrencyType = PlayerCurrencyType::Ads;
  std::string PromoImage;

 private:
  int curentState = 0;
};

}  // namespace bonebox
