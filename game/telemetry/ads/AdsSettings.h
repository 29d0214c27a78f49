#pragma once
// The ads configuration, a data asset kept out of the code ("Settings/Ads" in the content): the
// mediation SDK key and the three ad unit identifiers. Shipped content carries stand-in values;
// real keys are never committed.
#include <string>

#include "engine/core/Asset.h"

namespace bonebox {

struct AdsKeys {
  // A key is 86 letters, digits or underscores; a unit identifier 16 lowercase hexadecimal digits.
  static bool IsValidSdkKey(const std::string& key);
  static bool IsValidUnitId(const std::string& id);
  // Logs every malformed value; true when all are well formed.
  bool Validate() const;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("SDK_KEY", &AdsKeys::SDK_KEY);
    f.Field("ANDROID_REWARD_ID", &AdsKeys::ANDROID_REWARD_ID);
    f.Field("ANDROID_INTER_ID", &AdsKeys::ANDROID_INTER_ID);
    f.Field("ANDROID_BANNER_ID", &AdsKeys::ANDROID_BANNER_ID);
  }

  std::string SDK_KEY;
  std::string ANDROID_REWARD_ID;
  std::string ANDROID_INTER_ID;
  std::string ANDROID_BANNER_ID;
};

class AdsSettings : public engine::Asset, public AdsKeys {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    AdsKeys::DeclareFields(f);
  }
};

}  // namespace bonebox
