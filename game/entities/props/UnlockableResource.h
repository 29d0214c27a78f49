#pragma once
// A locked catalogue thing shown in place on a map: a placeholder drawing a copy of the thing's
// looks and a progress label ("paid/price"). Each rewarded ad the player watches pays one step of
// the thing's unlock progress, which is stored at once; when the price is reached the thing is
// unlocked for good and one working copy of it is created at the placeholder's pose, through the
// factory's path for its kind (character, vehicle or prop). The placeholder then stays,
// invisible and without collisions.
//
// The copy is made once: the spawn is marked as started before anything is awaited, because
// saving the status reloads the records and announces their progress again. A placeholder whose
// thing is already unlocked removes itself when it starts; one whose ID names no salable record
// logs that and stays inert.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/props/ComponentInteractive.h"

namespace bonebox {

class EntitiesFactory;
class IAdvertisingService;
class IAnalyticsService;
class IAssetProvider;
class IEconomicService;
class InteractableObject;
class IPersistanceDataService;
class IStaticDataService;
class IUIService;
class ResourceEntity;
class SalableEntity;

class UnlockableResource : public ComponentInteractive, public IIndestructible {
 public:
  static constexpr const char* kUnlockType = "Reward";

  std::string_view Name() const override { return "UNLOCKABLE RESOURCE"; }

  void Construct(engine::Optional<IStaticDataService> staticDataService, engine::Optional<IEconomicService> economicService,
                 engine::Optional<IPersistanceDataService> persistanceDataService,
                 engine::Optional<IAnalyticsService> analyticsService, engine::Optional<IUIService> uiService,
                 engine::Optional<IAdvertisingService> advertisingService, engine::Optional<EntitiesFactory> entitiesFactory,
                 engine::Optional<IAssetProvider> assetProvider);

  void Init(IInteractable* interactable) override;
  void Dispose() override;

  // Asks for a rewarded ad; a watched one pays one step.
  void TryUnlock();

  const std::string& ResourceID() const { return _resourceID; }
  SalableEntity* Salable() const { return _salableEntity; }
  // The unlocked copy, once created.
  InteractableObject* SpawnedEntity() const { return _spawned.Get(); }
  const std::string& Label() const;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_resourceID", &UnlockableResource::_resourceID);
    f.Field("text", &UnlockableResource::text);
    f.Field("_canvas", &UnlockableResource::_canvas);
    f.Field("useCustomMaterial", &UnlockableResource::useCustomMaterial);
    f.Field("material", &UnlockableResource::material);
    f.Field("visualRoot", &UnlockableResource::visualRoot);
  }

  engine::Handle<engine::Text> text;
  bool useCustomMaterial = false;
  engine::AssetRef<engine::Material> material;
  engine::Handle<engine::Transform> visualRoot;

 private:
  void WriteLabel();
  void OnStateChanged();
  void Rewarded();
  engine::Task<void> BuildPreview();
  engine::Task<void> SpawnUnlocked();

  std::string _resourceID;
  engine::Handle<engine::GameObject> _canvas;
  IStaticDataService* _staticDataService = nullptr;
  IEconomicService* _economicService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  EntitiesFactory* _entitiesFactory = nullptr;
  IAssetProvider* _assetProvider = nullptr;
  SalableEntity* _salableEntity = nullptr;
  ResourceEntity* _entity = nullptr;
  engine::SubscriptionToken _stateChanged;
  bool _spawnStarted = false;
  engine::Handle<InteractableObject> _spawned;
  std::string _noLabel;
};

}  // namespace bonebox
