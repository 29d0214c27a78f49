/*
 * Registers session-script steps that follow named objects, press their actions and close an ad. A
 * script first notes the pose of an object or of one of its children; the waits for movement, rise
 * and turning then measure from that pose and hold until the change reaches the step's limit.
 * Poses are kept in one table for the whole program, under a key made from the step's names, so
 * the noting step and the wait must use the same name and child.
 */
#include "app/runtime/PropScriptActions.h"

#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/telemetry/ads/PlaceholderAdWindow.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The rotation lists its real part first, so the default is no turn at all.
struct Pose {
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
};

// The slash keeps an object apart from its children: "Crate/" is the crate itself and "Crate/Lid"
// is its lid, each with its own noted pose.
std::string KeyOf(const Json& step) { return step.value("name", std::string()) + "/" + step.value("child", std::string()); }

// Null when no such object is found or when it lacks the named child; without a child name the
// object's own transform is the target.
engine::Transform* Target(engine::Engine& engine, const Json& step) {
  engine::GameObject* object = engine.Find(step.value("name", std::string()));
  if (!object) return nullptr;
  const std::string child = step.value("child", std::string());
  return child.empty() ? &object->transform() : object->transform().Find(child);
}

// The table is created on first use and is not emptied on a scene change. A pose stays until the
// same key is noted again.
std::map<std::string, Pose>& Noted() {
  static std::map<std::string, Pose> poses;
  return poses;
}

// How far the target went since its noted pose, or a negative value when it cannot be told.
template <class Measure>
float SinceNoted(engine::Engine& engine, const Json& step, Measure measure) {
  engine::Transform* target = Target(engine, step);
  auto noted = Noted().find(KeyOf(step));
  // Limits are never below zero, so -1 keeps a wait going when the target is missing or its pose
  // was never noted.
  if (!target || noted == Noted().end()) return -1;
  return measure(noted->second, *target);
}

// A step that leaves the value out gets a limit of 0.
float Limit(const Json& step, const char* name) {
  auto value = Number(step.value(name, Json(0.0)), name, 0, 100000);
  return value ? static_cast<float>(*value) : 0;
}

}  // namespace

void RegisterPropScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("notePose", [&engine](const Json& step, ScriptHost&) -> Status {
    engine::Transform* target = Target(engine, step);
    if (!target) return Error{"no active object \"" + KeyOf(step) + "\""};
    Noted()[KeyOf(step)] = Pose{target->position(), target->rotation()};
    return {};
  });
  SessionScript::RegisterWait("waitForMoved", [&engine](const Json& step) {
    const float moved = SinceNoted(engine, step, [](const Pose& p, engine::Transform& t) { return glm::distance(p.position, t.position()); });
    if (moved < Limit(step, "distance")) return false;
    engine::log::Infof("[SCRIPT] \"{}\" moved {:.2f} m", KeyOf(step), moved);
    return true;
  });
  SessionScript::RegisterWait("waitForRise", [&engine](const Json& step) {
    // Only height counts here, and a fall gives a negative value that keeps the wait going.
    const float rose = SinceNoted(engine, step, [](const Pose& p, engine::Transform& t) { return t.position().y - p.position.y; });
    if (rose < Limit(step, "height")) return false;
    engine::log::Infof("[SCRIPT] \"{}\" rose {:.2f} m", KeyOf(step), rose);
    return true;
  });
  SessionScript::RegisterWait("waitForTurned", [&engine](const Json& step) {
    const float turned = SinceNoted(engine, step, [](const Pose& p, engine::Transform& t) {
      // The inverse of the noted rotation times the current one is the turn between them: from 30
      // to 120 degrees about the same axis gives 90.
      return glm::degrees(glm::angle(glm::inverse(p.rotation) * t.rotation()));
    });
    if (turned < Limit(step, "degrees")) return false;
    engine::log::Infof("[SCRIPT] \"{}\" turned {:.0f} degrees", KeyOf(step), turned);
    return true;
  });
  SessionScript::RegisterWait("waitForDown", [&engine](const Json& step) {
    engine::GameObject* object = engine.Find(step.value("name", std::string()));
    auto* entity = object ? object->GetComponent<InteractableObject>() : nullptr;
    auto* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
    // A missing object or one that is not a character also keeps the wait going instead of failing
    // it.
    if (!character || character->IsBalanced()) return false;
    engine::log::Infof("[SCRIPT] \"{}\" is down", object->name());
    return true;
  });
  SessionScript::RegisterAction("press", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    const std::string label = step.value("action", std::string());
    engine::GameObject* object = engine.Find(name);
    auto* entity = object ? object->GetComponent<InteractableObject>() : nullptr;
    if (!entity) return Error{"no entity named \"" + name + "\""};
    for (const InteractiveActionEntry& action : entity->InteractiveActions())
      if (IInteractiveAction* pressed = action.Get(); pressed && pressed->ActionName() == label) {
        // Only the first action with this label is pressed, and the loop is left right after, so
        // it does not go on over the entries once the action has run.
        pressed->DoAction();
        engine::log::Infof("[SCRIPT] Pressed {} on \"{}\"", label, name);
        return {};
      }
    return Error{"\"" + name + "\" offers no " + label + " action"};
  });
  SessionScript::RegisterAction("closeAd", [&engine](const Json&, ScriptHost&) -> Status {
    auto* ad = engine.FindObjectOfType<PlaceholderAdWindow>();
    if (!ad) return Error{"no ad on screen"};
    // A script cannot cut the ad short: with 3 seconds left the step fails and the ad stays open.
    if (ad->secondsLeft() > 0) return Error{"the ad still counts down (" + std::to_string(ad->secondsLeft()) + " s): closing would skip it"};
    ad->CloseClicked();
    return {};
  });
}

}  // namespace bonebox::app
