/*
 * Keeps an object's component list, scene pointer and active state in step with the engine. The
 * object owns its components, the transform first, and reads the hierarchy through that
 * transform's parent and children. A change of activity is found by comparing the state before and
 * after, and is reported only for an object that has an engine and is not dormant.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string_view name) {
  SetName(name);
  auto transform = std::make_unique<Transform>();
  transform->_gameObject = this;
  _transform = transform.get();
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go in reverse order, the transform last.
  while (!_components.empty()) _components.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (!t->gameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // A child switched on under an inactive parent changes its own flag but is inactive both before
  // and after, so the engine hears nothing.
  const bool wasActive = activeInHierarchy();
  _activeSelf = active;
  const bool nowActive = activeInHierarchy();
  if (_engine && !_dormant && wasActive != nowActive) _engine->SetHierarchyActive(*this, nowActive);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  // Without a parent the scene stays as it was; under a parent in another scene, the whole subtree
  // moves with it.
  if (Transform* p = _transform->parent()) {
    Scene* scene = p->gameObject()._scene;
    if (scene != _scene) {
      std::vector<GameObject*> stack{this};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = scene;
        for (Transform* child : o->_transform->children()) stack.push_back(&child->gameObject());
      }
    }
  }
  const bool nowActive = activeInHierarchy();
  if (_engine && !_dormant && wasActiveInHierarchy != nowActive) _engine->SetHierarchyActive(*this, nowActive);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  if (_engine) raw->_creationOrder = ++_engine->_nextCreationOrder;
  // Stored before activation, so callbacks that look the component up on this object can find it.
  _components.push_back(std::move(component));
  if (_engine && !_dormant && activeInHierarchy()) _engine->ActivateComponent(*raw);
  return raw;
}

void GameObject::RemoveComponentNow(Component* component) {
  std::erase_if(_components, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

GameObject* GameObject::ParentObject() const {
  Transform* p = _transform->parent();
  return p ? &p->gameObject() : nullptr;
}

size_t GameObject::ChildCount() const { return _transform->childCount(); }

GameObject* GameObject::ChildObject(size_t index) const { return &_transform->GetChild(index)->gameObject(); }

}  // namespace engine
