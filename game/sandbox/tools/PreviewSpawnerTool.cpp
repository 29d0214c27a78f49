/*
 * Keeps one ghost preview in step with the chosen record and works out where it stands. Choosing a
 * record starts an asynchronous template load, and when that ends the old ghost is replaced,
 * painted, turned and measured. Placement then runs in a fixed order: CastPreview sets the cast
 * centre, CarryPastBody may shift it, and UpdatePlacementBlocked tests the box at that centre.
 * They share the measured bounds, the yaw angles and the cast centre, so the later steps are
 * meaningful only after a cast with the same record and rotation.
 */
#include "game/sandbox/tools/PreviewSpawnerTool.h"

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/tools/EntityPreview.h"
#include "game/sandbox/tools/SpawnPlacement.h"

namespace bonebox {

void PreviewSpawnerTool::Activate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(true);
  SandboxTool::Activate();
}

void PreviewSpawnerTool::Deactivate() {
  if (engine::Transform* marker = _viewRoot.Get()) marker->gameObject().SetActive(false);
  DestroyEntityView();
  SandboxTool::Deactivate();
}

engine::Task<void> PreviewSpawnerTool::SetSpawningResource(ResourceEntity* record) {
  // Stored before the build starts, because PreviewMaterial reads this member. Until the load
  // ends, SpawningResource already gives the new record while the old preview is still standing.
  _resourceEntityForSpawn = record;
  return InstantiateEntityView(record);
}

engine::Material* PreviewSpawnerTool::PreviewMaterial() const {
  const ResourceEntity* record = _resourceEntityForSpawn;
  // The order of these tests is the priority: a locked building gets the locked material, and an
  // unlocked building never reaches the blocked test.
  if (!record || record->Status() != EntityStatus::Unlocked) return _lockedMaterial.get();
  if (record->Type() == EntityType::Building) return _spawnBuildingMaterial.get();
  // With no blocked material assigned the ghost keeps its normal look, yet PlacementBlocked still
  // reports true.
  if (_placementBlocked && _blockedMaterial) return _blockedMaterial.get();
  return _spawnMaterial.get();
}

void PreviewSpawnerTool::PaintEntityView(engine::Material* material) {
  engine::GameObject* view = _entityView.Get();
  if (!view) return;
  // Each renderer keeps its number of material slots: one with three slots gets the same material
  // three times, so no submesh keeps its own look.
  for (engine::MeshRenderer* renderer : view->GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer->SetSharedMaterials(std::vector<engine::Material*>(renderer->sharedMaterials().size(), material));
}

engine::Task<void> PreviewSpawnerTool::InstantiateEntityView(ResourceEntity* record) {
  // A record without a template clears the preview, unlike the failures further down, which leave
  // the old one standing.
  if (!record || record->InteractableObjectReference().empty()) {
    DestroyEntityView();
    co_return;
  }
  // Built ahead of the await and held in the coroutine's frame, so the warning after the load can
  // use it.
  const std::string tag = std::string("[") + LogTag() + "] ";
  if (!_assetProvider) {
    engine::log::Error(tag + "No asset provider; no preview for \"" + record->ID() + "\"");
    co_return;
  }
  engine::Handle<PreviewSpawnerTool> self(this);
  engine::Template* source = co_await _assetProvider->Load<engine::Template>(record->InteractableObjectReference());
  if (!self.Get()) co_return;  // the tool went with its scene during the load
  // A failed load and a template without an InteractableObject at its root both end up as a null
  // prototype.
  const InteractableObject* prototype = source ? source->root().GetComponent<InteractableObject>() : nullptr;
  if (!prototype) {
    engine::log::Warning(tag + "\"" + record->InteractableObjectReference() + "\" is not an entity; the preview stays");
    co_return;
  }
  // The material follows the record chosen now, which may have changed during the load.
  DestroyEntityView();
  _entityView = BuildEntityPreview(*prototype, PreviewMaterial(), transform());
  // Needs the new `_entityView`, since the rotation is applied through that handle. It carries
  // turns made earlier over to the new ghost.
  ApplyRotateionToView();
  if (const std::optional<engine::Bounds> bounds = EntityPreviewBounds(*prototype)) _entityBounds = *bounds;
}

void PreviewSpawnerTool::DestroyEntityView() {
  if (engine::GameObject* view = _entityView.Get()) engine::Engine::Current().Destroy(view);
  // Cleared at once, so EntityView gives null from here on, whenever the engine carries out the
  // destruction.
  _entityView = nullptr;
}

void PreviewSpawnerTool::TurnEntityView(float degrees) {
  // The angle adds up without wrapping: four quarter turns give 360, which is the same orientation
  // as 0.
  _spawnRotation.y += degrees;
  ApplyRotateionToView();
}

void PreviewSpawnerTool::ApplyRotateionToView() {
  if (engine::GameObject* view = _entityView.Get()) view->transform().SetRotation(engine::EulerToQuaternion(_spawnRotation));
}

bool PreviewSpawnerTool::PlacingBuilding() const {
  return _resourceEntityForSpawn && _resourceEntityForSpawn->Type() == EntityType::Building;
}

engine::Vector3 PreviewSpawnerTool::CastHalfExtents() const {
  // A building with extents (2, 1, 3) is cast as (1, 0.5, 1.5). PreviewPosition halves the bounds'
  // centre for the same case, and the two must stay in step.
  return PlacingBuilding() ? _entityBounds.extents * 0.5f : _entityBounds.extents;
}

int PreviewSpawnerTool::CastLayerMask() const { return PlacingBuilding() ? _buildingsLayerMask : _propsLayerMask; }

engine::Vector3 PreviewSpawnerTool::CastPreview(const engine::Vector3& origin, const engine::Vector3& direction,
                                                const engine::Transform* skipped) {
  const bool building = PlacingBuilding();
  const engine::Vector3 halfExtents = CastHalfExtents();
  const int mask = CastLayerMask();
  const engine::Quaternion rotation = engine::EulerToQuaternion(_spawnRotation);
  constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
  engine::RaycastHit hit;
  const bool hitSomething =
      engine::Physics::BoxCast(origin, halfExtents, direction, hit, rotation, kReach, mask, kNoTriggers, skipped);
  if (!hitSomething) {
    // A miss leaves nothing usable in the hit, so it is reset and given the distance and point of
    // the far end. The code below can then treat hit and miss alike.
    hit = engine::RaycastHit{};
    hit.distance = kReach;
    hit.point = origin + direction * kReach;
  }
  _placingHit = hit;
  // This is the middle of the box, not the entity's pivot: PreviewPosition subtracts the bounds'
  // centre to get the pivot. The later overlap tests need the box, so it is kept separately.
  _castCentre = origin + glm::normalize(direction) * hit.distance;
  if (engine::Transform* marker = _viewRoot.Get()) marker->SetPosition(hit.point);
  const engine::Vector3 position = PreviewPosition(origin, direction, _entityBounds.center, hit.distance, building);
  // Reading the record here needs no null check, because `building` is true only when a record is
  // set.
  return building ? SnapBuildingPosition(position, _resourceEntityForSpawn->PlacingOffset()) : position;
}

engine::Vector3 PreviewSpawnerTool::CarryPastBody(const engine::Bounds& body, const engine::Vector3& direction,
                                                  const engine::Transform& skipped, const engine::Vector3& position) {
  if (PlacingBuilding()) return position;
  const engine::Quaternion rotation = engine::EulerToQuaternion(_spawnRotation);
  const engine::Vector3 halfExtents = CastHalfExtents();
  // The cast box may be turned, while Intersects compares world-axis boxes, so the box around the
  // turned one is used. It can be larger than the thing itself.
  const engine::Bounds box{_castCentre, TurnedExtents(halfExtents, rotation)};
  if (!box.Intersects(body)) return position;
  const float distance = ClearingDistance(box, body, direction, kPlacementClearance);
  if (distance <= 0.0f) return position;
  // A view straight up or down has no level part. ClearingDistance returns 0 for it and the method
  // has already returned, so this never normalises a zero vector.
  const engine::Vector3 level = glm::normalize(engine::Vector3(direction.x, 0.0f, direction.z));
  engine::Vector3 centre = _castCentre + level * distance;
  // Settle onto the ground there: a box dropped from above the height it had, so a slope or a
  // step under the new place is followed.
  const float lift = box.extents.y * 2.0f + 0.5f;
  // With a box 1 high, `extents.y` is 0.5 and the lift 1.5: the cast starts 1.5 above the old
  // height and runs 3, reaching 1.5 below it. If it finds no ground, the centre keeps its height.
  const engine::Vector3 start = centre + engine::Vector3(0, lift, 0);
  engine::RaycastHit ground;
  if (engine::Physics::BoxCast(start, halfExtents, engine::Vector3(0, -1, 0), ground, rotation, lift * 2.0f, CastLayerMask(),
                               engine::QueryTriggerInteraction::Ignore, &skipped))
    centre = start - engine::Vector3(0, ground.distance, 0);
  // The pivot gets the same shift as the box centre, so the offset between them is unchanged.
  const engine::Vector3 moved = position + (centre - _castCentre);
  // The blocking check reads this centre, so it must describe the new place and not the one inside
  // the body.
  _castCentre = centre;
  return moved;
}

void PreviewSpawnerTool::UpdatePlacementBlocked() {
  bool blocked = false;
  // A building leaves `blocked` false, which also clears a block left by an earlier prop. For
  // other things the shrunken half size is held at zero or more: 0.03 less 0.05 would otherwise be
  // negative.
  if (!PlacingBuilding()) {
    // The box as the cast left it, a little smaller: resting on the floor or against a wall is
    // where the cast is meant to stop, so touching is not overlapping.
    const engine::Vector3 halfExtents = glm::max(CastHalfExtents() - engine::Vector3(kPlacementClearance), engine::Vector3(0.0f));
    // The cast's layers and the ignore-raycast one: a character's own capsule lives there, hidden
    // from aiming but as solid as any body.
    blocked = engine::Physics::CheckBox(_castCentre, halfExtents, engine::EulerToQuaternion(_spawnRotation),
                                        CastLayerMask() | engine::Physics::kIgnoreRaycastLayer, engine::QueryTriggerInteraction::Ignore);
  }
  // Repainting walks all the ghost's renderers, so it is done only on a change. The flag is set
  // before the repaint because PreviewMaterial reads it.
  if (blocked == _placementBlocked) return;
  _placementBlocked = blocked;
  PaintEntityView(PreviewMaterial());
}

}  // namespace bonebox
