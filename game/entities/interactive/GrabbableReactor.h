#pragma once
// The base of the grab reactors: subscribed to a grabbable's Grabbed and Ungrabbed from Init to
// Dispose. Subclasses must accept a release with no grabber (a free thing being destroyed).
#include "engine/core/Event.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class GrabbableReactor : public IReactor<IGrabbable> {
 public:
  ~GrabbableReactor() override;
  void Init(IGrabbable* reactSource) override;
  void Dispose() override;

 protected:
  virtual void ReactOnGrab(const GrabData& grabData) = 0;
  virtual void ReactOnUngrab(const GrabData& grabData) = 0;

  IGrabbable* _grabbable = nullptr;

 private:
  engine::SubscriptionToken _grabToken;
  engine::SubscriptionToken _ungrabToken;
};

}  // namespace bonebox
