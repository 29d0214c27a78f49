#pragma once
// The synthetic contact the trigger-volume components (3D and 2D) play for an overlap: at the
// component's own position, without normal, against the other collider's object and material.
#include "game/effects/core/ThudraContacts.h"

namespace engine {
class Component;
}  // namespace engine

namespace bonebox {

ThudraContactPoint TriggerVolumeContact(const engine::Component& trigger, engine::Collider& other);
ThudraContactPoint TriggerVolumeContact(const engine::Component& trigger, engine::Collider2D& other);

}  // namespace bonebox
