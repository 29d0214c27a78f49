/*
 * Manages a single pierce subscription: Dispose runs before _piercer is replaced, so the old
 * source is the one unsubscribed from.
 */
#include "game/combat/piercing/PierceReactor.h"

namespace bonebox {

void PierceReactor::Init(IPiercer* reactSource) {
  Dispose();  // never subscribed twice
  _piercer = reactSource;
  if (_piercer) _token = _piercer->Pierce.Subscribe([this](PierceData data) { ReactOnPierce(data); });
}

void PierceReactor::Dispose() {
  if (_piercer && _token) _piercer->Pierce.Unsubscribe(_token);
  _token = {};
}

}  // namespace bonebox
