/*
 * Creates one banner through the SDK and then shows or hides it by its unit id, switching
 * auto-refresh on and off with visibility. Construct must run first, since it supplies both id and
 * SDK.
 */
#include "game/telemetry/ads/Banner.h"

#include "engine/platform/Log.h"

namespace bonebox {

void Banner::Construct(const std::string& bannerID, AdsMediationSdk* sdk) {
  _bannerID = bannerID;
  _sdk = sdk;
  sdk->CreateBanner(_bannerID, BannerPosition::TopCenter);
  // Alpha 0 makes the background fully transparent.
  sdk->SetBannerBackgroundColor(_bannerID, engine::Color(0, 0, 0, 0));
  engine::log::Info("[ADVERTISEMENTS] Banner ads init!");
}

void Banner::ShowBanner() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk) return;
  sdk->ShowBanner(_bannerID);
  sdk->StartBannerAutoRefresh(_bannerID);
}

void Banner::HideBunner() {
  AdsMediationSdk* sdk = _sdk.Get();
  if (!sdk || !sdk->IsInitialized()) return;
  sdk->HideBanner(_bannerID);
  sdk->StopBannerAutoRefresh(_bannerID);
}

}  // namespace bonebox
