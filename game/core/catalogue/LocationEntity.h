#pragma once
// A location (a prepared scene) and a mission location.
#include <string>

#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/catalogue/Resource.h"
#include "game/core/catalogue/Reward.h"

namespace bonebox {

class LocationEntity : public Resource {
 public:
  bonebox::LocationType Type() const { return LocationType; }
  bonebox::LocationState State() const { return _locationState; }
  void SetState(bonebox::LocationState state) { _locationState = state; }

  template <class L>
  static void DeclareFields(L& f) {
    Resource::DeclareFields(f);
    f.Field("LocationType", &LocationEntity::LocationType);
    f.Field("LocationState", &LocationEntity::_locationState);
    f.Field("SceneAssetReference", &LocationEntity::SceneAssetReference);
    f.Field("SceneName", &LocationEntity::SceneName);
    f.Field("Desctiption", &LocationEntity::Desctiption);
    f.Field("Icon", &LocationEntity::Icon);
  }

  bonebox::LocationType LocationType = bonebox::LocationType::Sandbox;
  // The scene's address ("Scenes/Playground"), loaded by the locations service.
  std::string SceneAssetReference;
  std::string SceneName;
  std::string Desctiption;
  // Address of the location's picture.
  std::string Icon;

 private:
  bonebox::LocationState _locationState = bonebox::LocationState::Unlocked;
};

class MissionLocationEntity : public LocationEntity {
 public:
  // The category's member name, an underscore and the scene name: the mission's analytics name.
  std::string MissionName() const { return std::string(NameOf(MissionCategory)) + "_" + SceneName; }
  bonebox::Reward* GetReward() const { return Reward.get(); }

  template <class L>
  static void DeclareFields(L& f) {
    LocationEntity::DeclareFields(f);
    f.Field("Completed", &MissionLocationEntity::Completed);
    f.Field("MissionCategory", &MissionLocationEntity::MissionCategory);
    f.Field("Reward", &MissionLocationEntity::Reward);
  }

  bool Completed = false;
  bonebox::MissionCategory MissionCategory = bonebox::MissionCategory::Locomotion;
  engine::AssetRef<bonebox::Reward> Reward;
};

}  // namespace bonebox
