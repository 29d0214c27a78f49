/*
 * Ties a placeholder on the map to the catalogue records whose ID equals _resourceID and carries
 * it from locked to replaced. Construct looks the records up and has to run before Init, which
 * works from the two pointers it sets. Init subscribes to the salable record's StateChanged, then
 * either destroys the placeholder or starts the preview. TryUnlock asks for an ad, and its success
 * callback reaches Rewarded, which pays a step. The spawn is not started there but from
 * OnStateChanged, so the record's event is what moves the placeholder on.
 */
#include "game/entities/props/UnlockableResource.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UnlockStep.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/props/CatalogueSpawn.h"
#include "game/sandbox/tools/SpawnPlacement.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// A skinned renderer holds its mesh itself, while other kinds take it from the MeshFilter on the
// same object, so the skinned case is tested first. The result is null when neither applies, and
// BuildPreview then skips that renderer.
std::shared_ptr<engine::Mesh> MeshOf(const engine::RendererComponent& renderer) {
  if (auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer)) return skinned->sharedMesh();
  if (auto* filter = renderer.GetComponent<engine::MeshFilter>()) return filter->sharedMesh();
  return nullptr;
}

}  // namespace

// Both record pointers are reset before the lookup, so a repeated call cannot keep a match from an
// earlier one. Without static data, or without a match, they stay null and Init leaves the
// placeholder inert.
void UnlockableResource::Construct(engine::Optional<IStaticDataService> staticDataService,
                                   engine::Optional<IEconomicService> economicService,
                                   engine::Optional<IPersistanceDataService> persistanceDataService,
                                   engine::Optional<IAnalyticsService> analyticsService, engine::Optional<IUIService> uiService,
                                   engine::Optional<IAdvertisingService> advertisingService,
                                   engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IAssetProvider> assetProvider) {
  _staticDataService = staticDataService;
  _economicService = economicService;
  _persistanceDataService = persistanceDataService;
  _analyticsService = analyticsService;
  _uiService = uiService;
  _advertisingService = advertisingService;
  _entitiesFactory = entitiesFactory;
  _assetProvider = assetProvider;
  _salableEntity = nullptr;
  _entity = nullptr;
  if (!_staticDataService) return;
  // A salable record is matched by the ID of the thing it sells, the records in the second loop by
  // their own ID. Null entries are skipped and the first match wins in both loops.
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    const ResourceEntity* thing = salable ? salable->GetSalableResourceEntity() : nullptr;
    if (thing && thing->ID() == _resourceID) {
      _salableEntity = salable;
      break;
    }
  }
  for (ResourceEntity* record : _staticDataService->GetAllEntitiesData())
    if (record && record->ID() == _resourceID) {
      _entity = record;
      break;
    }
}

// _noLabel is a member because the method returns a reference, which must still be valid after the
// call when no text is set.
const std::string& UnlockableResource::Label() const { return text ? text->text() : _noLabel; }

// With a CurentState of 2 and a Price of 5 the label reads "2/5".
void UnlockableResource::WriteLabel() {
  if (text && _salableEntity)
    text->SetText(std::to_string(_salableEntity->CurentState()) + "/" + std::to_string(_salableEntity->Price));
}

void UnlockableResource::Init(IInteractable* interactable) {
  ComponentInteractive::Init(interactable);
  if (!_salableEntity || !_entity) {
    engine::log::Errorf("[UNLOCK] \"{}\" names no salable catalogue thing; the placeholder '{}' stays locked and inert",
                        _resourceID, gameObject().name());
    return;
  }
  // Dropping the earlier subscription first keeps a repeated Init from leaving two handlers on the
  // event. StateChanged only brings later changes, so the label is also written once below.
  _salableEntity->StateChanged.Unsubscribe(_stateChanged);
  _stateChanged = _salableEntity->StateChanged.Subscribe([this] { OnStateChanged(); });
  WriteLabel();
  const ResourceEntity* thing = _salableEntity->GetSalableResourceEntity();
  if (thing && thing->Status() == EntityStatus::Unlocked) {
    // An unlocked thing leaves no placeholder behind.
    interactable->Destroy();
    return;
  }
  // The task is not awaited, so the canvas is shown without waiting for the template to load.
  BuildPreview();
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(true);
}

void UnlockableResource::Dispose() {
  // The handler captures a bare this, so it has to come off the record's event before this object
  // goes away.
  if (_salableEntity) _salableEntity->StateChanged.Unsubscribe(_stateChanged);
  _stateChanged = {};
}

// Only asks for the ad: progress changes later, in the success callback. When it returns early, no
// button press is reported to analytics either.
void UnlockableResource::TryUnlock() {
  if (!_salableEntity || !_entity) {
    engine::log::Warningf("[UNLOCK] '{}' has no salable thing to unlock", gameObject().name());
    return;
  }
  if (!_advertisingService) {
    engine::log::Error("[UNLOCK] No advertising service: nothing to watch, nothing unlocked");
    return;
  }
  // The ad can end after the placeholder is gone, so the callbacks keep a handle and resolve it
  // when they run. The failure callback captures the UI service separately, which lets its window
  // open even without the placeholder.
  engine::Handle<UnlockableResource> self(this);
  _advertisingService->ShowRewardAds(
      [self] {
        if (UnlockableResource* resource = self.Get()) resource->Rewarded();
      },
      [self, ui = _uiService] {
        if (UnlockableResource* resource = self.Get())
          engine::log::Infof("[UNLOCK] The rewarded ad for \"{}\" failed; progress stays {}", resource->_entity->ResourceName(),
                             resource->Label());
        if (ui) ui->OpenWindow<UIFailedToLoadAdsWindow>();
      });
  if (_analyticsService) _analyticsService->UnlockEntityFromMapButtonPressed(kUnlockType, _entity->ResourceName());
}

// A reward that arrives once the thing is purchased pays nothing. The result of PayUnlockStep only
// decides on the second log line.
void UnlockableResource::Rewarded() {
  if (!_salableEntity || _salableEntity->Purchased()) return;
  const bool unlocked = PayUnlockStep(*_salableEntity, _persistanceDataService, _analyticsService);
  engine::log::Infof("[UNLOCK] \"{}\" progress {}", _entity->ResourceName(), Label());
  if (unlocked) engine::log::Infof("[UNLOCK] \"{}\" unlocked", _entity->ResourceName());
}

// Runs at each announcement of the record, including those for unfinished progress and repeated
// ones, so SpawnUnlocked decides for itself whether there is anything to do.
void UnlockableResource::OnStateChanged() {
  WriteLabel();
  SpawnUnlocked();
}

// The early returns come before _spawnStarted is set, so an announcement that comes too soon does
// not use up the single spawn and a later one can still start it.
engine::Task<void> UnlockableResource::SpawnUnlocked() {
  if (!_salableEntity || !_salableEntity->Purchased() || _spawnStarted) co_return;
  engine::Transform* root = visualRoot.Get();
  // This method switches the visual root off when it ends, so an inactive root stops a further
  // spawn. A root that was never set does not.
  if (root && !root->gameObject().activeSelf()) co_return;
  const ResourceEntity* thing = _salableEntity->GetSalableResourceEntity();
  if (!thing || !_entitiesFactory) co_return;
  // Before the first await: the status save below announces the progress again.
  _spawnStarted = true;
  co_await engine::OwnedBy(this);
  InteractableObject* created = nullptr;
  try {
    // An exception derived from std::exception is logged here instead of leaving the task. created
    // then stays null, so SpawnedEntity has nothing to return and the closing log line is skipped.
    created = co_await CreateCatalogueThing(*_entitiesFactory, *thing, transform().position(), transform().rotation());
  } catch (const std::exception& e) {
    engine::log::Errorf("[UNLOCK] \"{}\" could not be created: {}", thing->ResourceName(), e.what());
  }
  _spawned = created;
  // The copy stands at the same pose as the placeholder, so the placeholder's body must stop
  // colliding with it.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetDetectCollisions(false);
  // The root is resolved again rather than taken from above, because it may have been destroyed
  // during the await.
  if (engine::Transform* shown = visualRoot.Get()) shown->gameObject().SetActive(false);
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(false);
  if (created) engine::log::Infof("[UNLOCK] \"{}\" created at the placeholder", thing->ResourceName());
}

// Rebuilds the looks from meshes, materials and poses alone, so none of the prototype's behaviour
// comes along. The tree is Preview under the visual root, a group for each usable container and a
// part for each renderer with a mesh. Without a reference, a visual root or an InteractableObject
// on the template's root object, nothing is built.
engine::Task<void> UnlockableResource::BuildPreview() {
  if (!_assetProvider || !_entity || _entity->InteractableObjectReference().empty() || !visualRoot) co_return;
  co_await engine::OwnedBy(this);
  engine::Template* source = co_await _assetProvider->Load<engine::Template>(_entity->InteractableObjectReference());
  const InteractableObject* prototype = source ? source->root().GetComponent<InteractableObject>() : nullptr;
  // Fetched after the load, since the visual root can disappear while the template is loading.
  engine::Transform* parent = visualRoot.Get();
  if (!prototype || !parent) co_return;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* preview = engine.CreateGameObject("Preview", parent);
  preview->transform().SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  for (const auto& containerHandle : prototype->MeshRenderersContainers()) {
    const MeshRenderersContainer* container = containerHandle.Get();
    const engine::Transform* renderersRoot = container ? container->RenderersRoot() : nullptr;
    if (!renderersRoot) continue;
    engine::GameObject* group = engine.CreateGameObject(container->gameObject().name(), &preview->transform());
    // The group takes the local pose and scale of the renderers' root, and the parts below are
    // placed relative to that same root. Objects nested between the root and a renderer are thus
    // folded into the part's own pose.
    group->transform().SetLocalPositionAndRotation(renderersRoot->localPosition(), renderersRoot->localRotation());
    group->transform().SetLocalScale(renderersRoot->localScale());
    for (const auto& rendererHandle : container->Renderers()) {
      const engine::RendererComponent* renderer = rendererHandle.Get();
      std::shared_ptr<engine::Mesh> mesh = renderer ? MeshOf(*renderer) : nullptr;
      if (!mesh) continue;
      const LocalPose pose = LocalPoseUnder(*renderersRoot, renderer->transform());
      engine::GameObject* part = engine.CreateGameObject(renderer->gameObject().name(), &group->transform());
      part->transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
      part->transform().SetLocalScale(pose.scale);
      part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
      // Skinned meshes get a plain MeshRenderer as well, so the preview shows them without
      // following any bones.
      auto* drawn = part->AddComponent<engine::MeshRenderer>();
      // The vector is a local copy, so the fill leaves the prototype's materials alone. It keeps
      // the number of slots: a renderer with three materials gets the custom one three times.
      std::vector<engine::Material*> materials = renderer->sharedMaterials();
      if (useCustomMaterial) std::fill(materials.begin(), materials.end(), material.get());
      drawn->SetSharedMaterials(std::move(materials));
      drawn->shadowCastingMode = engine::ShadowCastingMode::Off;
      drawn->lightProbes = false;
      drawn->reflectionProbes = false;
    }
  }
}

ENGINE_REGISTER_TYPE(UnlockableResource, "bonebox.UnlockableResource", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
