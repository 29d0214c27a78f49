/*
 * Builds the scene in Start, then lets Update play two timed steps: end the barrel's health, and
 * later measure and log the result. What was spawned is held by handles that are read again at
 * each use, because the barrel vanishes once it goes off. A piece that could not be spawned leaves
 * its handle empty, and the remaining steps run without it.
 */
#include "game/vehicles/deformation/lab/BlastCarLab.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/combat/scenes/SceneTemplates.h"

namespace bonebox {

// Returns null when the template does not load, when nothing is instantiated, or when the root has
// no InteractableObject, so callers need just one test. In the last case the spawned object still
// stays in the scene.
InteractableObject* BlastCarLab::Spawn(const std::string& address, const engine::Vector3& at, const engine::Vector3& facing) {
  const engine::Template* source = LoadSceneTemplate(address, "[BLASTCAR]");
  if (!source) return nullptr;
  engine::InstantiateOptions options;
  options.position = at;
  options.rotation = engine::math::LookRotation(facing);
  engine::GameObject* root = engine::Instantiate(*source, options);
  return root ? root->GetComponent<InteractableObject>() : nullptr;
}

void BlastCarLab::Start() {
  const engine::Vector3 origin = transform().position();
  if (InteractableObject* vehicle = Spawn(car, origin, engine::Vector3(0, 0, 1)))
    _deformer = vehicle->gameObject().GetComponent<VehicleDeformer>();
  const engine::Vector3 barrelAt = origin + engine::Vector3(2.0f, 0.45f, 0);
  if (InteractableObject* explosive = Spawn(barrel, barrelAt, engine::Vector3(0, 0, 1))) {
    _barrel = explosive;
    // The token is kept for OnDestroy. The callback captures nothing, so it does not depend on
    // this component.
    if (IExplodeable* blast = explosive->GetInteractive<IExplodeable>())
      _token = blast->Exploded.Subscribe([](const ExplosionData& data) {
        engine::log::Info("[BLASTCAR] The barrel went off: " + std::to_string(data.ExplosionContacts.size()) +
                          " colliders in reach");
      });
  }
  // The row stands 1.6 units beyond the barrel (x 3.6 against 2.0), spaced 1.2 apart and facing
  // back along -x toward barrel and car.
  for (float z : {-1.2f, 0.0f, 1.2f}) {
    const engine::Vector3 at = origin + engine::Vector3(3.6f, 0, z);
    InteractableObject* entity = Spawn(character, at, engine::Vector3(-1, 0, 0));
    auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
    // An entity without the controller is left out of the list, so the report's total can be less
    // than three.
    if (!controller) continue;
    // The rig is given the same spot and heading as the spawned root, so the two agree from the
    // start.
    if (auto* puppet = controller->PuppetRig()) puppet->Teleport(at, engine::math::LookRotation(engine::Vector3(-1, 0, 0)), false);
    _characters.emplace_back(controller);
  }
  engine::log::Info(std::string("[BLASTCAR] Lab set: ") + (_deformer.Get() ? "a car" : "no car") + ", " +
                    (_barrel.Get() ? "a barrel" : "no barrel") + " and " + std::to_string(_characters.size()) +
                    " characters");
}

// Unsubscribing needs the barrel's event to be alive. With the barrel gone there is nothing to
// detach from, and clearing the token is enough.
void BlastCarLab::OnDestroy() {
  InteractableObject* explosive = _barrel.Get();  // gone once it went off
  IExplodeable* blast = explosive ? explosive->GetInteractive<IExplodeable>() : nullptr;
  if (blast && _token) blast->Exploded.Unsubscribe(_token);
  _token = {};
}

float BlastCarLab::DeepestDent(const VehicleDeformer& deformer) {
  float deepest = 0;
  for (const DamageMeshData& mesh : deformer.DamageableMeshes()) {
    // Entries may lack recorded initial vertices. The smaller size then is 0, and such an entry
    // adds nothing to the result.
    const size_t count = std::min(mesh.InitialVerts.size(), mesh.Verts.size());
    // The distance is the straight line between the two positions: a vertex moved by (0.3, 0, 0.4)
    // counts as 0.5.
    for (size_t i = 0; i < count; ++i) deepest = std::max(deepest, glm::length(mesh.Verts[i] - mesh.InitialVerts[i]));
  }
  return deepest;
}

void BlastCarLab::Report() {
  if (VehicleDeformer* deformer = _deformer.Get()) {
    const float dent = DeepestDent(*deformer);
    char depth[32];
    std::snprintf(depth, sizeof depth, "%.2f", dent);
    // Movement up to 0.01 counts as no dent; 0.004, for one, would print as 0.00.
    engine::log::Info(dent > 0.01f ? std::string("[BLASTCAR] The car is dented: ") + depth + " m deep"
                                   : std::string("[BLASTCAR] The car is not dented"));
  }
  int down = 0;
  // A character that no longer exists is not counted as down but stays in the total.
  for (const auto& handle : _characters)
    if (RagdollCharacterController* c = handle.Get(); c && !c->IsBalanced()) ++down;
  engine::log::Info("[BLASTCAR] Characters down: " + std::to_string(down) + " of " + std::to_string(_characters.size()));
}

// At most one step runs per frame. If a long frame carries _age from 1 to 5, the blast comes now
// and the report on the next frame, so the report never precedes the blast.
void BlastCarLab::Update() {
  _age += engine::Time::deltaTime();
  if (_step == 0 && _age >= blastAt) {
    // The step advances even if there is no barrel, so the blast is tried once and the report
    // still follows.
    ++_step;
    // Set off as a shot would: its health ends, and the barrel goes off once.
    InteractableObject* explosive = _barrel.Get();
    if (auto* health = explosive ? explosive->gameObject().GetComponent<HealthContainer>() : nullptr) health->EndHealth();
  } else if (_step == 1 && _age >= reportAt) {
    ++_step;
    Report();
    engine::log::Info("[BLASTCAR] Report done");
  }
}

ENGINE_REGISTER_COMPONENT(BlastCarLab, "bonebox.BlastCarLab")

}  // namespace bonebox
