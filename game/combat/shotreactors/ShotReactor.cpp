/*
 * Keeps at most one subscription per reactor: Init stores the token, and Dispose hands it back and
 * clears it, so disposing twice is harmless.
 */
#include "game/combat/shotreactors/ShotReactor.h"

namespace bonebox {

ShotReactor::~ShotReactor() = default;

void ShotReactor::Init(IShootable* reactSource) {
  Dispose();  // never subscribed twice
  _shootable = reactSource;
  if (_shootable) _token = _shootable->Shoted.Subscribe([this](ShotData data) { ReactOnShot(data); });
}

void ShotReactor::Dispose() {
  if (_shootable && _token) _shootable->Shoted.Unsubscribe(_token);
  _token = {};
}

}  // namespace bonebox
