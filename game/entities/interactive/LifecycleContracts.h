#pragma once
// The small contracts every pluggable behaviour of an entity is built from: initialise and
// dispose, tick once per frame or physics step, restore, remove a link, switch on and off.
#include <string_view>

namespace bonebox {

// Undoes an Init (unsubscribes, releases). Every implementation tolerates a second call in a row,
// because an entity disposes its interactives at each disable and once more when destroyed.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

template <class T>
class IInitiable {
 public:
  virtual ~IInitiable() = default;
  virtual void Init(T initData) = 0;
};

class IInitialble {
 public:
  virtual ~IInitialble() = default;
  virtual void Init() = 0;
};

// A behaviour object living on an entity of type T: initialised with it, disposed with it.
template <class T>
class IInteractive : public IInitiable<T*>, public IDisposable {
 public:
  // A fixed label in capitals ("GRABBABLE"), shown where the template's list is edited.
  virtual std::string_view Name() const = 0;
  virtual T* Interactable() const = 0;
  // Stops whatever it is doing for good: the entity is being removed.
  virtual void StopInteract() = 0;
};

enum class ActionState : int { Allowed = 0, Blocked = 1, Hidden = 2 };

// A named context action that an entity offers to the player's action buttons.
class IInteractiveAction : public IInitialble, public IDisposable {
 public:
  virtual ActionState CurrentState() const = 0;
  virtual std::string_view ActionName() const = 0;
  virtual void DoAction() = 0;
};

// A reaction plug-in owned by an interactive that raises events; it subscribes in Init.
template <class T>
class IReactor : public IDisposable {
 public:
  virtual std::string_view Name() const = 0;
  virtual void Init(T* reactSource) = 0;
};

// Ticked by its entity once per frame.
class IUpdateable {
 public:
  virtual ~IUpdateable() = default;
  virtual void Tick() = 0;
};

// Ticked by its entity once per physics step.
class IFixedUpdateable {
 public:
  virtual ~IFixedUpdateable() = default;
  virtual void FixedTick() = 0;
};

class IRestoreable {
 public:
  virtual ~IRestoreable() = default;
  // Returns the thing to its initial state.
  virtual void Restore() = 0;
};

// A joint-like link that can remove itself.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void DestroySelf() = 0;
};

// The one way to remove an entity, in its fixed order.
class IDestroyeable {
 public:
  virtual ~IDestroyeable() = default;
  virtual void Destroy() = 0;
};

class IActivatiable {
 public:
  virtual ~IActivatiable() = default;
  virtual bool IsActive() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

class IToggle : public IActivatiable {
 public:
  virtual void Toggle() = 0;
};

}  // namespace bonebox
