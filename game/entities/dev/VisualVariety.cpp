/*
 * Chooses one object from a configured list when a component is enabled, and switches the whole
 * list off when it is disabled. The two random pickers share the helpers below and draw from the
 * global generator. Enabling hides nothing, so a variant that is already active stays visible
 * beside the chosen one.
 */
#include "game/entities/dev/VisualVariety.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

void HideAll(const std::vector<engine::Handle<engine::GameObject>>& objects) {
  for (const auto& object : objects)
    if (object) object->SetActive(false);
}

// Null stands both for an empty list and for a drawn entry whose object is gone; the callers then
// show nothing this time.
engine::GameObject* PickOne(const std::vector<engine::Handle<engine::GameObject>>& objects) {
  if (objects.empty()) return nullptr;
  return objects[static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(objects.size())))].Get();
}

float WholeDegrees() { return static_cast<float>(engine::GlobalRandom().Range(0, 360)); }

}  // namespace

void ActiveRandomObjectOnEnable::OnEnable() {
  engine::GameObject* chosen = PickOne(_sceneObjects);
  if (!chosen) return;
  chosen->transform().SetLocalEulerAngles({0, 0, WholeDegrees()});
  chosen->SetActive(true);
}

void ActiveRandomObjectOnEnable::OnDisable() { HideAll(_sceneObjects); }

void ChooseRandomDecalOnEnable::OnEnable() {
  engine::GameObject* chosen = PickOne(_decals);
  choosedDecal = chosen;
  if (!chosen) return;
  chosen->SetActive(true);
  chosen->transform().SetLocalPosition({0, 0, engine::GlobalRandom().Range(-kDepthJitter, kDepthJitter)});
  engine::Vector3 turn = chosen->transform().localEulerAngles();
  // The draw is added to the decal's present turn, so x and y are kept and z builds on earlier
  // enables: 350 and a draw of 20 ask for 370.
  turn.z += WholeDegrees();
  chosen->transform().SetLocalEulerAngles(turn);
}

void ChooseRandomDecalOnEnable::OnDisable() { HideAll(_decals); }

void PseudoVolumetricEffect::OnEnable() { choosedEffect = _effects.empty() ? nullptr : _effects.front().Get(); }

void PseudoVolumetricEffect::OnDisable() { HideAll(_effects); }

ENGINE_REGISTER_COMPONENT(ActiveRandomObjectOnEnable, "bonebox.ActiveRandomObjectOnEnable")
ENGINE_REGISTER_COMPONENT(ChooseRandomDecalOnEnable, "bonebox.ChooseRandomDecalOnEnable")
ENGINE_REGISTER_COMPONENT(PseudoVolumetricEffect, "bonebox.PseudoVolumetricEffect")

}  // namespace bonebox
