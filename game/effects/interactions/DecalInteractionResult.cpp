/*
 * Places a mark at the first contact and more marks while a continuous contact is renewed. Process
 * sets the starting point, counter and random target that KeepAlive measures against, so it must
 * run first. Dispose clears the references and marks the result available for reuse.
 */
#include "game/effects/interactions/DecalInteractionResult.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/interactions/ThudraDecalPool.h"

namespace bonebox {

engine::Event<DecalInteractionResult&>& DecalInteractionResult::OnInteractionProcessed() {
  static engine::Event<DecalInteractionResult&> event;
  return event;
}

void DecalInteractionResult::Process(IThudraObject* parentObject) {
  parent = parentObject;
  Decal = PooledCopy<ThudraDecalBase>(ThudraDecalPool::CreateDecal(*this, OriginalData.Point, OriginalData.Normal));
  _isAlive = true;
  currentCreationIntervalTarget = CreationInterval.RandomInRange();
  previousCreationPosition = OriginalData.Point;
  intervalCounter = 0;  // a result reused from its pool starts counting afresh
  if (OnInteractionProcessed().HasSubscribers()) OnInteractionProcessed().Raise(*this);
  // Released only after the event, so subscribers still see the decal and its template.
  if (OriginalData.InteractionType == InteractionData::InteractionTypeCollision) Dispose();
}

void DecalInteractionResult::KeepAlive(IInteractionResult& newResultBase) {
  auto& newResult = static_cast<DecalInteractionResult&>(newResultBase);
  const InteractionData& latest = newResult.OriginalData;
  _isAlive = true;
  // Distance is the straight line from the last restart, not the path travelled, so circling
  // within the target distance adds no marks.
  const float counter = CreationIntervalType == InteractionIntervalType::Distance
                            ? glm::distance(previousCreationPosition, latest.Point)
                            : intervalCounter + engine::Time::fixedDeltaTime();
  intervalCounter = counter;
  if (counter >= currentCreationIntervalTarget) {
    currentCreationIntervalTarget = CreationInterval.RandomInRange();
    // Placed with this result's stored velocity and other object, at the new contact.
    if (newResult.IsValid()) Decal = PooledCopy<ThudraDecalBase>(ThudraDecalPool::CreateDecal(*this, latest.Point, latest.Normal));
    // The excess is dropped: with a target of 0.5 and a contact 0.7 away, counting resumes from 0,
    // not 0.2. An invalid report restarts it too, without a mark.
    intervalCounter = 0;
    previousCreationPosition = latest.Point;
  }
  OriginalData = latest;
}

void DecalInteractionResult::Dispose() {
  parent = nullptr;
  DecalTemplate = EffectTemplate();
  Decal.Reset();
  _isAlive = false;
  isAvailable = true;
}

}  // namespace bonebox
