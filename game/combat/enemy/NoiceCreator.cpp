#include "game/combat/enemy/NoiceCreator.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void NoiceCreator::OnEnable() {
  // Refilled from the list each time: a maker switched off and on again keeps one entry per noise.
  noisesQueue.clear();
  for (const auto& noise : _noises) {
    engine::GameObject* object = noise.Get();
    if (!object) continue;
    object->transform().SetParent(nullptr, true);
    noisesQueue.push_back(noise);
  }
}

void NoiceCreator::MakeNoise() {
  // A noise destroyed meanwhile is dropped from the pool.
  while (!noisesQueue.empty() && !noisesQueue.front().Get()) noisesQueue.pop_front();
  if (noisesQueue.empty()) return;
  engine::Handle<engine::GameObject> noise = noisesQueue.front();
  noisesQueue.pop_front();
  engine::GameObject* object = noise.Get();
  object->transform().SetPosition(transform().position());
  object->SetActive(true);
  noisesQueue.push_back(noise);
}

ENGINE_REGISTER_COMPONENT(NoiceCreator, "bonebox.NoiceCreator")

}  // namespace bonebox
