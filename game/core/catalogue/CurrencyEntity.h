#pragma once
// A coin card of the shop.
#include <string>

#include "engine/core/Asset.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class CurrencyEntity : public engine::Asset {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("CurrencyType", &CurrencyEntity::CurrencyType);
    f.Field("Count", &CurrencyEntity::Count);
    f.Field("PromoImage", &CurrencyEntity::PromoImage);
    f.Field("Cheat", &CurrencyEntity::Cheat);
  }

  PlayerCurrencyType CurrencyType = PlayerCurrencyType::Soft;
  int Count = 0;
  std::string PromoImage;
  // Grants its amount at once, without a rewarded ad.
  bool Cheat = false;
};

}  // namespace bonebox
