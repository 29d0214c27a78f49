/*
 * Helpers that switch a component's object on or off and set a layer over an object tree; both
 * ignore null.
 */
#include "game/core/util/OtherExtentions.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bonebox::OtherExtentions {

void SetActive(engine::Component* component, bool value) {
  if (component) component->gameObject().SetActive(value);
}

void SetLayerRecursively(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  // Each level of the hierarchy adds one nested call.
  for (engine::Transform* child : object->transform().children()) SetLayerRecursively(&child->gameObject(), layer);
}

}  // namespace bonebox::OtherExtentions
