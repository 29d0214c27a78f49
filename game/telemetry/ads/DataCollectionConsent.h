#pragma once
// The player's consent to data collection as the services that send data hear of it: the
// preference "gdpr" reads 1 once given, and this event is raised (by the consent component, on
// the main thread) at the moment it is given, so that such services can start then.
#include "engine/core/Event.h"
#include "engine/platform/Preferences.h"

namespace bonebox {

inline constexpr const char* kDataCollectionConsentKey = "gdpr";

inline engine::Event<>& DataCollectionConsentGiven() {
  static engine::Event<> event;
  return event;
}

inline bool HasDataCollectionConsent(const engine::Preferences* preferences) {
  return preferences && preferences->GetInt(kDataCollectionConsentKey, 0) == 1;
}

}  // namespace bonebox
