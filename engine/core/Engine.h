#pragma once
// The running engine: owns every live object, the clock, the scenes, the sequence scheduler and
// the main-thread queue, and runs one frame per `Step`. There is one engine at a time; engine
// facades (`Time`, `Object` lookups) reach it through `Engine::Current()`.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

class TickList {
 public:
  enum Kind { Fixed, Frame, Late };
  explicit TickList(Kind kind) : _kind(kind) {}
  void Add(Component* c);
  void Run();
  void Compact();
  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    int order;
    uint64_t creation;
    Component* component;
    uint32_t generation;
  };
  Kind _kind;
  std::vector<Entry> _entries;
  std::vector<Entry> _pending;
  bool _running = false;
  bool _dirty = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  TimeState& time() { return _time; }
  const TimeState& time() const { return _time; }
  SequenceScheduler& sequences() { return *_sequences; }
  MainThreadQueue& mainThread() { return _mainThread; }

  // One frame of `realDt` seconds of wall-clock time.
  void Step(float realDt);
  // Runs frames of `dt` until `condition` holds or `maxFrames` ran; true when it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames, float dt = 1.0f / 60.0f);

  // Objects.
  GameObject* CreateGameObject(std::string_view name = "GameObject", Transform* parent = nullptr);
  // Creates an object whose callbacks wait for `Awaken`: templates fill and inject a whole tree
  // first, then wake it top-down.
  GameObject* CreateDormantGameObject(std::string_view name, Transform* parent);
  void Awaken(GameObject& root);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);
  void DontDestroyOnLoad(GameObject* object);
  size_t ObjectCount() const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : _objects) {
      if (!o || o->_beingDestroyed || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : _objects) {
      if (!o || o->_beingDestroyed || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // Scenes.
  Scene& CreateScene(std::string_view name, std::string_view address = {});
  Scene* activeScene() const { return _activeScene; }
  void SetActiveScene(Scene& scene) { _activeScene = &scene; }
  Scene& persistentScene() { return *_persistentScene; }
  // Disables, then destroys, every object of the scene. Their memory goes at the end of the frame.
  void UnloadScene(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
  std::vector<GameObject*> RootObjectsOf(const Scene& scene) const;
  Event<Scene*> SceneLoaded;

  // Hooks for engine modules; `order` sorts callbacks within a phase.
  uint64_t AddPhaseCallback(FramePhase phase, std::function<void()> callback, int order = 0);
  void RemovePhaseCallback(uint64_t id);

  // Application events.
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);
  void RaiseLowMemory();
  void Quit();
  bool isQuitting() const { return _quitting; }
  bool quitRequested() const { return _quitRequested; }
  Event<bool> ApplicationFocusChanged;
  Event<bool> ApplicationPaused;
  Event<> LowMemory;
  Event<> Quitting;
  uint64_t renderedFrameCount() const { return _renderedFrames; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class TickList;

  GameObject* NewObject(std::string_view name, Transform* parent, bool dormant);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void SetHierarchyActive(GameObject& object, bool active);
  void RunStarts();
  void RunPhase(FramePhase phase);
  void RunDelayedDestroys();
  void ProcessDestroyQueue();
  void ReviveMovedOut();
  void DestroyTree(GameObject& object);
  void RunComponentDestroy(Component& c);
  void CompactTickLists();
  void FreePending();
  void ForEachComponentOfActive(const std::function<void(Component&)>& fn);

  static Engine* s_current;

  TimeState _time;
  std::unique_ptr<SequenceScheduler> _sequences;
  MainThreadQueue _mainThread;

  std::vector<GameObject*> _objects;  // creation order; null where freed
  std::vector<std::unique_ptr<GameObject>> _owned;
  uint64_t _nextCreationOrder = 0;
  TickList _fixedTicks{TickList::Fixed};
  TickList _frameTicks{TickList::Frame};
  TickList _lateTicks{TickList::Late};
  std::vector<Handle<Component>> _pendingStart;

  std::vector<Handle<GameObject>> _destroyObjects;
  std::vector<Handle<Component>> _destroyComponents;
  struct Delayed {
    Handle<GameObject> object;
    Handle<Component> component;
    double time;
  };
  std::vector<Delayed> _delayed;
  std::vector<GameObject*> _freeObjects;
  std::vector<Component*> _freeComponents;

  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _persistentScene = nullptr;
  int _nextSceneHandle = 0;

  struct PhaseCallback {
    int order;
    uint64_t id;
    std::function<void()> fn;
    bool removed = false;
  };
  struct PhaseList {
    std::vector<PhaseCallback> callbacks;
    std::vector<PhaseCallback> added;  // while the phase runs; merged when it ends
    bool running = false;
  };
  void InsertPhaseCallback(PhaseList& list, PhaseCallback callback);
  std::array<PhaseList, static_cast<size_t>(FramePhase::Count)> _phases;
  uint64_t _nextPhaseId = 0;

  bool _quitting = false;
  bool _quitRequested = false;
  uint64_t _renderedFrames = 0;
};

// Lets a component's tick call a virtual safely: an exception is logged, never propagated.
void ReportCallbackError(const Component& c, const char* callback, const char* what);

}  // namespace engine
