/*
 * Sorts the engine's timing reports into seconds per share of a frame. OnTick classifies a
 * component when it first sees it, by its demangled type name or, for an interactive object, by
 * what that instance holds, and caches the answer by address. OnPhaseCallback goes by phase and
 * registration order instead. Both add to _frame, which TakeFrame hands out and clears, while the
 * per-type totals in _types run on for TypeReport. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "bench/game/FrameSplit.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ik/IKComponent.h"
#include "engine/puppet/PuppetCore.h"
#include "engine/sensors/RangeSensor.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::bench {

namespace {

using engine::FramePhase;

// __cxa_demangle allocates with malloc, hence std::free as the deleter. "N7bonebox12HumanoidGoreE"
// becomes "bonebox::HumanoidGore"; if demangling fails, the mangled name is returned as it is.
std::string Demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

// Case-sensitive search anywhere in the name, namespaces and template arguments included.
bool Has(std::string_view name, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return name.find(p) != std::string_view::npos; });
}

// Component types by what they are part of; the first rule that matches wins.
Share ShareOfType(std::string_view name) {
  if (Has(name, {"Vehicle", "Korvel"})) return Share::Other;  // the cars
  if (Has(name, {"Puppet", "Muscle"})) return Share::Puppet;
  // "engine::IK" needs the qualified name, as in engine::IKComponent; a bare "IK" would match more
  // widely.
  if (Has(name, {"Animator", "Animation", "engine::IK", "LookAt", "Aim", "FootIK", "Grounder", "HandPoser"}))
    return Share::Animation;
  // Has to come before the characters' rule, whose "Target" and "Player" would also match
  // "TargetCollector" and "PlayerDetector".
  if (Has(name, {"Behaviour", "Graph", "Npc", "Sensor", "TargetCollector", "Mind", "Brain", "Chase", "Skibidi",
                 "PlayerDetector"}))
    return Share::Npcs;
  // Tested before physics, so ThudraObjectRigidbody counts as an effect despite the "Rigidbody" in
  // its name.
  if (Has(name, {"Thudra", "Effect", "Particle", "Decal", "Flesh", "Blood", "Sound", "Audio", "Fireball", "Flash"}))
    return Share::Effects;
  if (Has(name, {"Character", "Locomotion", "Ragdoll", "Player", "Limb", "Health", "Hit", "Combat", "Damage", "Grab",
                 "Handling", "Driver", "Seat", "Relax", "Target", "BodyPart"}))
    return Share::Characters;
  // Late in the order because these words also turn up inside the names of types that earlier
  // rules claim.
  if (Has(name, {"Rigidbody", "Collider", "Joint", "engine::Physics"})) return Share::Physics;
  return Share::Other;
}

}  // namespace

// These names also become counter names in the game benchmark, such as "physics_ms". Other, Count
// and values outside the enum all give "other".
const char* ShareName(Share share) {
  switch (share) {
    case Share::Physics: return "physics";
    case Share::Animation: return "animation";
    case Share::Puppet: return "puppet";
    case Share::Characters: return "characters";
    case Share::Npcs: return "npcs";
    case Share::Effects: return "effects";
    case Share::Render: return "render";
    case Share::Other:
    case Share::Count: break;
  }
  return "other";
}

// typeid on the reference gives the dynamic type, and the name is demangled only when that type is
// new. References into an unordered_map survive rehashing, so OnTick may keep the address of the
// result.
FrameSplit::TypeShare& FrameSplit::TypeOf(const engine::Component& component) {
  auto [at, added] = _types.try_emplace(std::type_index(typeid(component)), TypeShare{Share::Other});
  if (added) at->second.share = ShareOfType(Demangled(typeid(component).name()));
  return at->second;
}

// Characters if the entity holds a ragdoll controller, otherwise Other, as for a prop. OnTick
// caches the answer with the component.
Share FrameSplit::EntityShare(const engine::Component& component) const {
  const auto* entity = dynamic_cast<const InteractableObject*>(&component);
  return entity && entity->GetInteractive<RagdollCharacterController>() ? Share::Characters : Share::Other;
}

void FrameSplit::OnTick(const engine::Component& component, double seconds) {
  auto at = _components.find(&component);
  // A freed component's address may come back as another kind of component.
  if (at == _components.end() || at->second.type != std::type_index(typeid(component))) {
    TypeShare& type = TypeOf(component);
    const bool entity = dynamic_cast<const InteractableObject*>(&component) != nullptr;
    // Entities get null stats: their seconds reach the frame's sums but not the type's total, so
    // their row in TypeReport shows 0.0 ms. insert_or_assign also replaces an entry left by a
    // freed component.
    at = _components.insert_or_assign(&component, Sorted{typeid(component), entity ? EntityShare(component) : type.share,
                                                          entity ? nullptr : &type})
             .first;
  }
  _frame[static_cast<size_t>(at->second.share)] += seconds;
  if (at->second.stats) at->second.stats->seconds += seconds;
}

// Phase callbacks by the order their module registers them at.
void FrameSplit::OnPhaseCallback(FramePhase phase, int order, double seconds) {
  Share share = Share::Other;
  switch (phase) {
    case FramePhase::Input: share = order == 0 ? Share::Physics : Share::Other; break;  // the pose placement
    case FramePhase::PhysicsPreStep:
      // The first match wins, so the puppet's own order is tested before the general ones.
      share = order == engine::PuppetCore::kPreStepOrder ? Share::Puppet
              : order == 0                               ? Share::Physics
              : order == -1000000                        ? Share::Effects  // the material effects' step
                                                         : Share::Other;
      break;
    case FramePhase::PhysicsSimulate:
    case FramePhase::PhysicsPostStep: share = order == 0 ? Share::Physics : Share::Other; break;
    case FramePhase::Animation:
      share = order == engine::PuppetCore::kRestoreOrder ? Share::Puppet
              : order == 0                               ? Share::Animation
              : order < -100                             ? Share::Physics  // the interpolated poses
                                                         : Share::Other;
      break;
    case FramePhase::PostAnimation:
      share = order == engine::PuppetCore::kReadOrder                             ? Share::Puppet
              : order == 0 || order == engine::IKComponent::kSolvePhaseOrder ? Share::Animation
                                                                                  : Share::Other;
      break;
    case FramePhase::LateFrame: share = order == engine::RangeSensor::kPulsePhaseOrder ? Share::Npcs : Share::Other; break;
    case FramePhase::Render: share = order == 0 ? Share::Render : Share::Other; break;  // the renderer's lists
    // Phases without a case stay in Other, so their time still counts towards the frame.
    default: break;
  }
  _frame[static_cast<size_t>(share)] += seconds;
}

// Clears only the frame's sums. Calling it and ignoring the result discards what has gathered so
// far.
FrameSplit::Seconds FrameSplit::TakeFrame() {
  Seconds frame = _frame;
  _frame = {};
  return frame;
}

std::vector<std::string> FrameSplit::TypeReport() const {
  std::vector<std::pair<double, std::string>> rows;
  for (const auto& [type, share] : _types) {
    char line[512];
    // snprintf cuts a very long template name to fit the buffer. A total of 0.0123 s prints as
    // 12.3 ms.
    std::snprintf(line, sizeof line, "%10.1f ms  %-10s  %s", share.seconds * 1000, ShareName(share.share),
                  Demangled(type.name()).c_str());
    rows.emplace_back(share.seconds, line);
  }
  // Sorting through reverse iterators leaves the largest seconds first; equal times fall back to
  // comparing the text.
  std::sort(rows.rbegin(), rows.rend());
  std::vector<std::string> out;
  for (auto& row : rows) out.push_back(std::move(row.second));
  return out;
}

}  // namespace bonebox::bench
