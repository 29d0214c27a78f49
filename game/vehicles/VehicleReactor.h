#pragma once
// Reactors of a vehicle's driver getting in and out, subscribed from the vehicle's Init to its
// Dispose. "PLAY DRIVER AUDIO" plays the door's close sound as a driver sits down and its open
// sound as one gets out.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

class VehicleReactor : public IReactor<IVehicle> {
 public:
  ~VehicleReactor() override;
  void Init(IVehicle* reactSource) override;
  void Dispose() override;

 protected:
  virtual void ReactOnDriverSatDown(IDriver* driver) = 0;
  virtual void ReactOnDriverOut(IDriver* driver) = 0;

  IVehicle* _vehicle = nullptr;

 private:
  engine::SubscriptionToken _satDown;
  engine::SubscriptionToken _out;
};

class PlayDriverAudio : public VehicleReactor {
 public:
  std::string_view Name() const override { return "PLAY DRIVER AUDIO"; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_doorSource", &PlayDriverAudio::_doorSource);
    f.Field("_doorOpenClip", &PlayDriverAudio::_doorOpenClip);
    f.Field("_doorCloseClip", &PlayDriverAudio::_doorCloseClip);
  }

 protected:
  void ReactOnDriverSatDown(IDriver*) override;
  void ReactOnDriverOut(IDriver*) override;

 private:
  engine::Handle<engine::AudioSource> _doorSource;
  engine::AssetRef<engine::AudioClip> _doorOpenClip;
  engine::AssetRef<engine::AudioClip> _doorCloseClip;
};

}  // namespace bonebox
