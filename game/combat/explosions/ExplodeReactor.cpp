/*
 * Ties a reactor to one explosive at a time and passes its explosions to ReactOnExplode.
 */
#include "game/combat/explosions/ExplodeReactor.h"

namespace bonebox {

ExplodeReactor::~ExplodeReactor() = default;

void ExplodeReactor::Init(IExplodeable* explodeable) {
  Dispose();  // never subscribed twice
  _explodeable = explodeable;
  if (_explodeable) _token = _explodeable->Exploded.Subscribe([this](const ExplosionData& data) { ReactOnExplode(data); });
}

// Unsubscribes through the stored pointer, so Init calls it before storing the new explosive.
void ExplodeReactor::Dispose() {
  if (_explodeable && _token) _explodeable->Exploded.Unsubscribe(_token);
  _token = {};
}

}  // namespace bonebox
