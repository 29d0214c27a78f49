#pragma once
// The ads mediation SDK's "initialised" notification, raised once by the advertising service when
// its SDK reports that it is ready. Raised and heard on the main thread.
#include "engine/core/Event.h"

namespace bonebox {

inline engine::Event<>& AdsSdkInitialized() {
  static engine::Event<> event;
  return event;
}

}  // namespace bonebox
