#pragma once
// The banner unit: creates its banner once, at the top centre on a transparent background.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/telemetry/ads/AdsMediationSdk.h"

namespace bonebox {

class Banner : public engine::Component {
 public:
  void Construct(const std::string& bannerID, AdsMediationSdk* sdk);
  void ShowBanner();
  // Only once the SDK is initialised; before that it does nothing.
  void HideBunner();

 private:
  std::string _bannerID;
  engine::Handle<AdsMediationSdk> _sdk;
};

}  // namespace bonebox
