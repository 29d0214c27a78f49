#pragma once
// The ads SDK's "initialised" notification as the rest of the game hears it: raised once by the
// advertising service right after it has built its units in answer to the SDK's own report (the
// services installer starts analytics on it, the boot sequence starts the game). Main thread.
#include "engine/core/Event.h"

namespace bonebox {

inline engine::Event<>& AdsSdkInitialized() {
  static engine::Event<> event;
  return event;
}

// Raised once by the boot sequence when it stopped waiting for an SDK that never reported ready
// and started the game without ads: what waits for the SDK only to start (analytics) starts then.
inline engine::Event<>& StartedWithoutAdsSdk() {
  static engine::Event<> event;
  return event;
}

}  // namespace bonebox
