/*
 * Binds a reactor to one source at a time: Init calls Dispose while _hittable still names the old
 * source, so the unsubscribe reaches the right event.
 */
#include "game/combat/melee/HitReactor.h"

namespace bonebox::weapons {

HitReactor::~HitReactor() = default;

void HitReactor::Init(IHittable* reactSource) {
  Dispose();  // never subscribed twice
  _hittable = reactSource;
  if (_hittable) _token = _hittable->Hitted.Subscribe([this](HitData data) { ReactOnHit(data); });
}

void HitReactor::Dispose() {
  if (_hittable && _token) _hittable->Hitted.Unsubscribe(_token);
  _token = {};
}

}  // namespace bonebox::weapons
