#pragma once
// Starts the attribution service at launch, on its own and independently of the ads: it
// initialises the service with the developer key from the settings asset (`_settings`) and no
// application identifier, starts it, and starts its ad-revenue module, which the advertising
// service's revenue reports need.
//
// The attribution service sends data, so it starts only with the player's consent to data
// collection: at once when it is stored, else at the moment it is given. A malformed key is
// logged and nothing starts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "game/telemetry/ads/AttributionSdk.h"
#include "game/telemetry/ads/AttributionSettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class AttributionStarter : public engine::Component {
 public:
  void Construct(engine::Optional<engine::Preferences> preferences) { _preferences = preferences.Get(); }

  // Tests and other platforms.
  void SetSdk(AttributionSdk* sdk) { _sdk = sdk; }
  void SetPreferences(engine::Preferences* preferences) { _preferences = preferences; }
  void SetDevKey(const std::string& devKey) { _ownDevKey = devKey; _hasOwnDevKey = true; }

  void Start() override;
  void OnDestroy() override;

  bool started() const { return _started; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sdk", &AttributionStarter::_sdk);
    f.Field("_settings", &AttributionStarter::_settings);
  }

 private:
  void StartAttribution();
  void StopWaiting();

  engine::Handle<AttributionSdk> _sdk;
  engine::AssetRef<AttributionSettings> _settings;
  std::string _ownDevKey;
  bool _hasOwnDevKey = false;
  engine::Preferences* _preferences = nullptr;
  engine::SubscriptionToken _consentGiven;
  bool _waiting = false;
  bool _started = false;
};

}  // namespace bonebox
