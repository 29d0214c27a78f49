/*
 * Ties a reactor to one grabbable's events, keeping the subscription tokens so that Dispose can
 * withdraw them.
 */
#include "game/entities/interactive/GrabbableReactor.h"

namespace bonebox {

GrabbableReactor::~GrabbableReactor() = default;

void GrabbableReactor::Init(IGrabbable* reactSource) {
  Dispose();  // never subscribed twice
  _grabbable = reactSource;
  if (!_grabbable) return;
  // Both handlers capture this, and the destructor does not unsubscribe, so Dispose must run
  // before the reactor goes.
  _grabToken = _grabbable->Grabbed.Subscribe([this](GrabData data) { ReactOnGrab(data); });
  _ungrabToken = _grabbable->Ungrabbed.Subscribe([this](GrabData data) { ReactOnUngrab(data); });
}

void GrabbableReactor::Dispose() {
  if (!_grabbable) return;
  _grabbable->Grabbed.Unsubscribe(_grabToken);
  _grabbable->Ungrabbed.Unsubscribe(_ungrabToken);
  _grabToken = {};
  _ungrabToken = {};
}

}  // namespace bonebox
