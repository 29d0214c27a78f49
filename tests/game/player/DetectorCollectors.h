#pragma once
// The detector's two collectors as the player templates have them, under the player's object: the
// entities in a 2 m range sensor and the interactive things along the view ray.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sensors/RangeSensor.h"
#include "game/entities/interactive/InteractableObjectCollector.h"
#include "game/entities/interactive/InteractiveObjectCollector.h"
#include "game/entities/interactive/RaycastSensor.h"

namespace bonebox::testing {

struct DetectorCollectors {
  InteractableObjectCollector* entities = nullptr;
  InteractiveObjectCollector* interactives = nullptr;
};

inline DetectorCollectors AddDetectorCollectors(engine::Engine& engine, engine::Transform& player) {
  engine::GameObject* entities = engine.CreateGameObject("InteractableObjectCollector", &player);
  auto* sensor = entities->AddComponent<engine::RangeSensor>();
  sensor->SetRadius(2);
  sensor->SetBufferSize(64);
  auto* entityCollector = entities->AddComponent<InteractableObjectCollector>();
  entityCollector->SetHighlight(false);
  entityCollector->SetSensor(sensor);
  engine::GameObject* interactives = engine.CreateGameObject("InteractiveObjectCollector", &player);
  auto* interactiveCollector = interactives->AddComponent<InteractiveObjectCollector>();
  interactiveCollector->SetSensor(interactives->AddComponent<RaycastSensor>());
  // The collectors listen from their enable on: switch them off and on with their sensors set.
  entities->SetActive(false);
  entities->SetActive(true);
  interactives->SetActive(false);
  interactives->SetActive(true);
  return {entityCollector, interactiveCollector};
}

}  // namespace bonebox::testing
