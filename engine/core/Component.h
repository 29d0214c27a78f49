#pragma once
// A behaviour attached to a game object. The engine calls the virtual callbacks at fixed moments
// of the frame (see docs/architecture.md for the order). A component that does not override a
// tick callback is dropped from that tick list after its first call, so idle components cost
// nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Sequence;
struct SequenceState;

class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(uint64_t id) : _id(id) {}
  uint64_t id() const { return _id; }
  explicit operator bool() const { return _id != 0; }
  bool operator==(const SequenceHandle&) const = default;

 private:
  uint64_t _id = 0;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not yet removed.
  bool isActiveAndEnabled() const;
  bool IsBeingDestroyed() const { return _beingDestroyed; }

  // Takes this component off the fixed step until it rejoins, for one whose FixedUpdate has
  // nothing to do for a while. Both are safe from inside any tick: a component that leaves is not
  // called again, even later in the same step, and one that leaves and rejoins within a step keeps
  // its place. A disabled component that rejoins starts ticking when it is enabled again.
  void LeaveFixedUpdate() { _skipTicks |= kNoFixedUpdate; }
  void RejoinFixedUpdate();
  bool InFixedUpdate() const { return !(_skipTicks & kNoFixedUpdate); }

  // Lower runs earlier within each tick; ties keep creation order.
  virtual int ExecutionOrder() const { return 0; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed sequences hosted by this component. They stop when the host object is deactivated or
  // destroyed (not when the component is merely disabled).
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceHandle handle) const;

  // Fields every component has in files; subclasses call this first from their own.
  template <class L>
  static void DeclareFields(L& f) {
    f.Property("enabled", &Component::enabled, &Component::SetEnabled);
  }

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class TickList;

  enum Flags : uint8_t {
    kNoFixedUpdate = 1,
    kNoUpdate = 2,
    kNoLateUpdate = 4,
  };

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _beingDestroyed = false;
  uint8_t _skipTicks = 0;
  uint32_t _tickGeneration = 0;  // bumped on every enable/disable, so stale tick entries skip
  // The generation of this component's entry still held by the fixed list (0: none), so that a
  // rejoin adds no second entry beside one that has not been compacted away yet.
  uint32_t _fixedListedGeneration = 0;
  uint64_t _creationOrder = 0;
};

}  // namespace engine

// Component's lookup templates are defined with GameObject's.
#include "engine/core/GameObject.h"
