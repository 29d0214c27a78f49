#pragma once
// The attribution configuration, a data asset kept out of the code ("Settings/Attribution" in
// the content): the developer key. Shipped content carries a stand-in value.
#include <string>

#include "engine/core/Asset.h"

namespace bonebox {

class AttributionSettings : public engine::Asset {
 public:
  // A developer key is 22 letters and digits.
  static bool IsValidDevKey(const std::string& key);

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("DEV_KEY", &AttributionSettings::DEV_KEY);
  }

  std::string DEV_KEY;
};

}  // namespace bonebox
