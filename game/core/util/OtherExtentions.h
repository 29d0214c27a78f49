#pragma once
// Showing and hiding the object of a component, and layering a whole hierarchy.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace bonebox::OtherExtentions {

void SetActive(engine::Component* component, bool value);
// The object first, then each child in child order, depth first.
void SetLayerRecursively(engine::GameObject* object, int layer);

}  // namespace bonebox::OtherExtentions
