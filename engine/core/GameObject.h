#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and a list of
// components. Lookups by class or interface answer in component order; searches up and down the
// hierarchy answer nearest first and depth-first.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class Engine;

class GameObject : public Object {
 public:
  explicit GameObject(std::string_view name = "GameObject");
  ~GameObject() override;

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }

  const std::string& tag() const { return _tag; }
  void SetTag(std::string_view tag) { _tag = tag; }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer & 31; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return _beingDestroyed; }
  // A template's objects: they hold data but receive no callbacks.
  bool isPrototype() const { return _engine == nullptr; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  // Attaches a component built elsewhere (by the serializer); runs its callbacks when live.
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_beingDestroyed) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_beingDestroyed) out.push_back(t);
    return out;
  }
  // This object, then its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This object, then its descendants, depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0, n = ChildCount(); i < n; ++i)
      if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->ParentObject()) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  GameObject* ParentObject() const;
  size_t ChildCount() const;
  GameObject* ChildObject(size_t index) const;

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend struct TemplateReader;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (size_t i = 0, n = ChildCount(); i < n; ++i) ChildObject(i)->CollectInChildren<T>(out, includeInactive);
  }

  void RemoveComponentNow(Component* component);

  Engine* _engine = nullptr;  // null for template prototypes
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _beingDestroyed = false;
  bool _destroyQueued = false;  // a Destroy of this very object was asked for this frame
  bool _freed = false;
  bool _dormant = false;  // built but not yet awakened
  uint64_t _creationOrder = 0;

  void OnParentChanged(bool wasActiveInHierarchy);
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
