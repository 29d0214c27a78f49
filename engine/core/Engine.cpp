/*
 * Drives a world of objects and components one frame at a time. Step advances the clock, runs as
 * many fixed steps as the elapsed time covers, then the per-frame ticks, waits and phases, and
 * last carries out the destroys requested along the way. Creating or enabling a component puts it
 * in three tick lists and a start queue; disabling it only bumps its generation number, which
 * makes the old list entries stale. Destroying marks at once, runs callbacks late in the frame and
 * frees memory after that, so raw pointers held during a frame stay usable until the queues are
 * processed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>

#include "engine/core/FrameTimingSink.h"
#include "engine/core/Task.h"
#include "engine/platform/Log.h"

namespace engine {

// Set early in the constructor and cleared as the destructor's last statement, so callbacks that
// run during teardown can still reach the engine through Current.
Engine* Engine::s_current = nullptr;

namespace {

// How long `f` takes, for the frame timing sink.
template <class F>
double SecondsTaken(F&& f) {
  // The steady clock never goes backwards, so a change of the system time cannot yield a negative
  // duration.
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
// Not owned. Null turns timing off, and then no clock is read.
IFrameTimingSink* s_timing = nullptr;
}  // namespace

// TickList::Run and RunPhase copy the pointer when they begin, so a sink swapped from inside a
// callback takes effect on the next run. The old sink must therefore outlive the pass in progress.
void SetFrameTimingSink(IFrameTimingSink* sink) { s_timing = sink; }
IFrameTimingSink* FrameTimingSink() { return s_timing; }

// Builds a line such as "Update of 'Door' failed: reason", naming the object that holds the
// component.
void ReportCallbackError(const Component& c, const char* callback, const char* what) {
  log::Error(std::string(callback) + " of '" + c.gameObject().name() + "' failed: " + what);
}

// Runs one callback of a component; a throwing callback is logged and the frame goes on.
template <class Fn>
static void SafeCall(Component& c, const char* name, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportCallbackError(c, name, e.what());
  } catch (...) {
    // A thrown value that is not a std::exception carries no message to read, so a fixed text
    // stands in.
    ReportCallbackError(c, name, "unknown error");
  }
}

// ---------------------------------------------------------------- tick lists

void TickList::Add(Component* c) {
  // The entry keeps the generation of this enable. Any later bump of the component's number makes
  // the entry stale without a search through the list.
  Entry e{c->ExecutionOrder(), c->_creationOrder, c, c->_tickGeneration};
  // Notes which generation has an entry in the fixed list; Compact resets it to 0 when it drops
  // that entry.
  if (_kind == Fixed) c->_fixedListedGeneration = c->_tickGeneration;
  // Run holds a reference into _entries while it calls out, and a push_back could reallocate the
  // vector under it. Additions made during a run wait in _pending, so a component enabled mid-run
  // is first ticked by this list on its next run.
  if (_running)
    _pending.push_back(e);
  else {
    _entries.push_back(e);
    _dirty = true;
  }
}

void TickList::Run() {
  IFrameTimingSink* const timing = s_timing;
  // Sorting and dropping stale entries happens before the loop, because the loop relies on the
  // order and on entries that do not move.
  if (_dirty) Compact();
  _running = true;
  // A component with this bit set is passed over by this list and dropped at the next Compact.
  const uint8_t skipFlag = _kind == Fixed ? Component::kNoFixedUpdate
                           : _kind == Frame ? Component::kNoUpdate
                                            : Component::kNoLateUpdate;
  for (size_t i = 0; i < _entries.size(); ++i) {
    const Entry& e = _entries[i];
    Component* c = e.component;
    // Example: an entry has generation 5, and the component is disabled (6) and enabled again (7)
    // during this tick. Entry 5 no longer matches, and the new entry 7 sits in _pending, so the
    // component is not ticked twice.
    if (c->_tickGeneration != e.generation || !c->_enableCalled || (c->_skipTicks & skipFlag)) continue;
    // A component disabled or removed earlier in this tick is skipped by the generation check.
    const char* name = _kind == Fixed ? "FixedUpdate" : _kind == Frame ? "Update" : "LateUpdate";
    const auto tick = [&] {
      SafeCall(*c, name, [&] {
        if (_kind == Fixed)
          c->FixedUpdate();
        else if (_kind == Frame)
          c->Update();
        else
          c->LateUpdate();
      });
    };
    if (timing)
      timing->OnTick(*c, SecondsTaken(tick));
    else
      tick();
  }
  _running = false;
  if (!_pending.empty()) {
    _entries.insert(_entries.end(), _pending.begin(), _pending.end());
    _pending.clear();
  }
  // The run may have left stale entries behind and appended unsorted ones, so the next Run must
  // compact first.
  _dirty = true;
}

// Reads through the raw component pointers, so it has to run before the components are freed;
// FreePending keeps that order.
void TickList::Compact() {
  const uint8_t skipFlag = _kind == Fixed ? Component::kNoFixedUpdate
                           : _kind == Frame ? Component::kNoUpdate
                                            : Component::kNoLateUpdate;
  std::erase_if(_entries, [&](const Entry& e) {
    const bool drop = e.component->_tickGeneration != e.generation || !e.component->_enableCalled ||
                      (e.component->_skipTicks & skipFlag);
    // The mark is cleared only if it still names this entry. If the component was enabled again,
    // the mark belongs to the newer entry and stays.
    if (drop && _kind == Fixed && e.component->_fixedListedGeneration == e.generation)
      e.component->_fixedListedGeneration = 0;
    return drop;
  });
  std::erase_if(_pending, [&](const Entry& e) { return e.component->_tickGeneration != e.generation; });
  // Lower execution order runs first and ties go to the older object: (-5, 20) comes before (0,
  // 7), which comes before (0, 9). The linear check avoids a sort when entries are already in
  // order.
  if (!std::is_sorted(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.creation < b.creation;
      }))
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
      return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    });
  _dirty = false;
}

// ---------------------------------------------------------------- engine

Engine::Engine() : _sequences(std::make_unique<SequenceScheduler>()) {
  assert(!s_current && "only one engine runs at a time");
  s_current = this;
  // The persistent scene gets handle 0 and the first active scene handle 1. Both must exist before
  // objects are made, since NewObject reads _activeScene.
  _persistentScene = &CreateScene("DontDestroyOnLoad");
  _activeScene = &CreateScene("Untitled");
}

Engine::~Engine() {
  // Set before any teardown callback, so that OnDisable and OnDestroy can see isQuitting as true.
  _quitting = true;
  // Work still queued for the main thread will never run: drop it first, while the world it
  // names is whole, and free the coroutines that wait on it rather than resume them.
  const TaskTeardown teardown;
  _mainThread.DropPending();
  for (auto& scene : _scenes) UnloadScene(*scene);
  // Unloading stops each component's sequences through the scheduler, so it can go only after the
  // loop above.
  _sequences.reset();
  CompactTickLists();
  FreePending();
  s_current = nullptr;
}

Engine& Engine::Current() {
  assert(s_current && "no engine is running");
  return *s_current;
}

// Returns null when no engine exists, where Current would assert.
Engine* Engine::TryCurrent() { return s_current; }

// Objects marked for destruction stay in _objects until they are freed, but they stop counting as
// soon as they are marked.
size_t Engine::ObjectCount() const {
  return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(),
                                           [](GameObject* o) { return o && !o->_beingDestroyed; }));
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string_view name, Transform* parent, bool dormant) {
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  raw->_engine = this;
  raw->_dormant = dormant;
  // The transform shares the object's number, which breaks ties between equal execution orders in
  // the tick lists.
  raw->_creationOrder = ++_nextCreationOrder;
  raw->_transform->_creationOrder = raw->_creationOrder;
  // A child joins its parent's scene. A root joins the active scene, which is null after that
  // scene was unloaded until another is set.
  raw->_scene = parent ? parent->gameObject()._scene : _activeScene;
  // _owned holds the lifetime, while _objects holds plain pointers in creation order for the
  // lookups. FreePending must remove an object from both.
  _owned.push_back(std::move(object));
  _objects.push_back(raw);
  if (parent) {
    raw->_transform->_parent = parent;
    parent->_children.push_back(raw->_transform);
    raw->_transform->MarkDirty();
  }
  return raw;
}

GameObject* Engine::CreateGameObject(std::string_view name, Transform* parent) {
  return NewObject(name, parent, false);
}

GameObject* Engine::CreateDormantGameObject(std::string_view name, Transform* parent) {
  return NewObject(name, parent, true);
}

void Engine::Awaken(GameObject& root) {
  // Wake the whole tree first, so that callbacks of the root already see its children built.
  std::vector<GameObject*> stack{&root};
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_dormant = false;
    order.push_back(o);
    // Pushed in reverse so that the stack pops them in child order: with children A and B, A and
    // its whole subtree come before B.
    for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->ChildObject(i));
  }
  for (GameObject* o : order) {
    // Callbacks of an object earlier in the order may have destroyed this one or switched it off.
    if (o->_beingDestroyed || !o->activeInHierarchy()) continue;
    // Snapshot: a callback may add components to its own object.
    std::vector<Component*> components;
    for (auto& c : o->_components) components.push_back(c.get());
    for (Component* c : components)
      if (!c->_beingDestroyed) ActivateComponent(*c);
  }
}

// May be called again at any time: Awake runs once in a component's life, and OnEnable once for
// each change from off to on.
void Engine::ActivateComponent(Component& c) {
  GameObject& o = *c._gameObject;
  // Nothing comes on while its scene unloads: every disable of the unload has run or is about to,
  // and nothing would switch it off again before it is freed.
  if (o._dormant || o.isPrototype() || c._beingDestroyed || (o._scene && o._scene->_unloading)) return;
  // An earlier component's callback may have switched the object off while its components were
  // being enabled: the rest stay off until it comes back.
  if (!o.activeInHierarchy()) return;
  if (!c._awoken) {
    // Set before the call, so that an activation triggered from within Awake does not run Awake
    // again.
    c._awoken = true;
    SafeCall(c, "Awake", [&] { c.Awake(); });
    // Awake may have destroyed the component or switched its object off, and then it must not be
    // enabled.
    if (c._beingDestroyed || !o.activeInHierarchy()) return;
  }
  if (c._enabled && !c._enableCalled) {
    c._enableCalled = true;
    // Bumped before the three Add calls, because each entry copies the current number.
    ++c._tickGeneration;
    _fixedTicks.Add(&c);
    _frameTicks.Add(&c);
    _lateTicks.Add(&c);
    // Start runs once in a lifetime. The queued flag keeps a component that is turned on, off and
    // on again before RunStarts from being queued twice.
    if (!c._started && !c._startQueued) {
      c._startQueued = true;
      _pendingStart.emplace_back(&c);
    }
    // Comes last, when the component is fully registered, so a disable made inside OnEnable finds
    // complete state to undo.
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Engine::DeactivateComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  // Makes the entries in all three tick lists stale at once. A queued start is left in place, and
  // RunStarts skips it if the component is still off.
  ++c._tickGeneration;
  SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::SetHierarchyActive(GameObject& object, bool active) {
  // Parent first, then children in order; children inactive by themselves are left alone.
  std::vector<Component*> components;
  for (auto& c : object._components) components.push_back(c.get());
  for (Component* c : components) {
    if (active)
      ActivateComponent(*c);
    else {
      DeactivateComponent(*c);
      // Switching an object off also stops its components' sequences; DeactivateComponent alone
      // does not do that.
      _sequences->StopAllOf(*c);
    }
  }
  // A copy, since callbacks may add, remove or reparent children during the loop.
  const auto children = object._transform->_children;
  for (Transform* child : children) {
    GameObject& co = child->gameObject();
    if (co._activeSelf && !co._beingDestroyed) SetHierarchyActive(co, active);
  }
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->isPrototype()) return;
  if (delaySeconds > 0) {
    // Due times are in scaled game time: a delay of 2 at frameTime 10 falls due in the first frame
    // that reaches 12, and never while the time scale is 0. A delay of zero or less goes on to the
    // immediate path.
    _delayed.push_back({Handle<GameObject>(object), {}, _time.frameTime + delaySeconds});
    return;
  }
  if (object->_destroyQueued) return;
  object->_destroyQueued = true;
  // Already marked with a destroyed ancestor: queued anyway, so that the request still stands if
  // the ancestor's callbacks move this object out.
  if (object->_beingDestroyed) {
    _destroyObjects.emplace_back(object);
    return;
  }
  // The whole tree is marked now, so lookups and ObjectCount leave it out at once. Callbacks and
  // freeing wait for ProcessDestroyQueue.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_beingDestroyed = true;
    for (Transform* child : o->_transform->_children) stack.push_back(&child->gameObject());
  }
  _destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component, float delaySeconds) {
  if (!component || component->_gameObject->isPrototype()) return;
  if (component == component->_gameObject->_transform) {
    log::Error("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  if (delaySeconds > 0) {
    _delayed.push_back({{}, Handle<Component>(component), _time.frameTime + delaySeconds});
    return;
  }
  if (component->_beingDestroyed) return;
  // Only a mark and a queue entry; OnDisable and OnDestroy run later, in RunComponentDestroy.
  component->_beingDestroyed = true;
  _destroyComponents.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, starting from its root, even if the object passed in is a deep child.
  Transform& root = object->_transform->root();
  std::vector<GameObject*> stack{&root.gameObject()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_scene = _persistentScene;
    for (Transform* child : o->_transform->_children) stack.push_back(&child->gameObject());
  }
}

void Engine::RunDelayedDestroys() {
  if (_delayed.empty()) return;
  // Entries not yet due go to the front. A due time of 12 stays at frameTime 11.9 and is taken at
  // 12. The partition does not keep relative order, so destroys due in the same frame are queued
  // in no set order.
  auto due = std::partition(_delayed.begin(), _delayed.end(), [&](const Delayed& d) { return d.time > _time.frameTime; });
  std::vector<Delayed> now(due, _delayed.end());
  _delayed.erase(due, _delayed.end());
  for (auto& d : now) {
    // Each entry fills just one of its two handles. The target is looked up only now, as it may
    // have gone in the meantime.
    if (GameObject* o = d.object.Get()) Destroy(o);
    if (Component* c = d.component.Get()) Destroy(c);
  }
}

void Engine::RunComponentDestroy(Component& c) {
  DeactivateComponent(c);
  _sequences->StopAllOf(c);
  // A component that never had Awake gets no OnDestroy either.
  if (c._awoken) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Engine::DestroyTree(GameObject& object) {
  // Own components first: disable each, then destroy each. Children are visited afterwards, so a
  // child moved out by these callbacks survives.
  object._beingDestroyed = true;
  std::vector<Component*> components;
  for (auto& c : object._components) components.push_back(c.get());
  for (Component* c : components) {
    c->_beingDestroyed = true;
    DeactivateComponent(*c);
    _sequences->StopAllOf(*c);
  }
  for (Component* c : components)
    if (c->_awoken) SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });

  // Each child unlinks itself from this list at the end of its own DestroyTree, so the loop needs
  // a copy.
  const auto children = object._transform->_children;
  for (Transform* child : children)
    if (child->_parent == object._transform) DestroyTree(child->gameObject());

  // Children moved out during the callbacks were marked with the tree; they live on.
  if (Transform* parent = object._transform->_parent) {
    std::erase(parent->_children, object._transform);
    object._transform->_parent = nullptr;
  }
  // Lets a second queue entry for the same object be skipped. The memory stays until FreePending.
  object._freed = true;
  _freeObjects.push_back(&object);
}

void Engine::ProcessDestroyQueue() {
  bool destroyedObjects = false;
  // Component destroys on objects that were marked with a destroyed ancestor: they wait until it
  // is known whether the object goes too or was moved out and lives on.
  std::vector<Handle<Component>> onMarkedObjects;
  // Destroy callbacks may destroy more; loop until the queues settle.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    destroyedObjects = destroyedObjects || !_destroyObjects.empty();
    // Taking the batch out leaves the member empty to collect requests made by the callbacks,
    // which the next pass picks up.
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& h : objects) {
      GameObject* o = h.Get();
      // A child may be queued in its own right and already be gone with its parent's tree.
      if (!o || o->_freed) continue;
      DestroyTree(*o);
    }
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c || c->_gameObject->_freed) continue;
      if (c->_gameObject->_beingDestroyed) {
        onMarkedObjects.push_back(h);
        continue;
      }
      RunComponentDestroy(*c);
      _freeComponents.push_back(c);
    }
    // Survivors can be told from the doomed only when both queues are empty, because until then a
    // pending request may still take a marked object.
    if (_destroyObjects.empty() && _destroyComponents.empty() && destroyedObjects) {
      ReviveMovedOut();
      destroyedObjects = false;
      // Component destroys on the survivors stand.
      for (auto& h : std::exchange(onMarkedObjects, {}))
        if (Component* c = h.Get(); c && !c->_gameObject->_freed) {
          // ReviveMovedOut has just cleared this mark, but the request for this component was made
          // separately and still holds.
          c->_beingDestroyed = true;
          _destroyComponents.push_back(h);
        }
    }
  }
  FreePending();
}

void Engine::ReviveMovedOut() {
  // Objects marked with a destroyed parent but moved out during its callbacks live on.
  for (GameObject* o : _objects) {
    // With the queues empty, an object that is marked but not freed was not reached through its
    // old parent.
    if (!o || !o->_beingDestroyed || o->_freed) continue;
    o->_beingDestroyed = false;
    for (auto& c : o->_components) c->_beingDestroyed = false;
  }
}

void Engine::CompactTickLists() {
  _fixedTicks.Compact();
  _frameTicks.Compact();
  _lateTicks.Compact();
  std::erase_if(_pendingStart, [](const Handle<Component>& h) { return !h; });
}

void Engine::FreePending() {
  if (_freeObjects.empty() && _freeComponents.empty()) return;
  // The tick lists hold raw pointers. Bumping the generations makes Compact drop these entries
  // before the memory goes; compacting after the release would read freed components.
  for (Component* c : _freeComponents) ++c->_tickGeneration;
  for (GameObject* o : _freeObjects)
    for (auto& c : o->_components) ++c->_tickGeneration;
  CompactTickLists();
  // Needs the owning object alive, so single components go before whole objects.
  for (Component* c : _freeComponents) c->_gameObject->RemoveComponentNow(c);
  _freeComponents.clear();
  if (_freeObjects.empty()) return;
  // Sorted once so that each object can be tested with a binary search.
  std::sort(_freeObjects.begin(), _freeObjects.end());
  // The plain pointers are purged before _owned releases the objects, so _objects does not keep
  // dangling entries.
  for (auto& slot : _objects)
    if (slot && std::binary_search(_freeObjects.begin(), _freeObjects.end(), slot)) slot = nullptr;
  std::erase(_objects, nullptr);
  std::erase_if(_owned, [&](const std::unique_ptr<GameObject>& o) {
    return std::binary_search(_freeObjects.begin(), _freeObjects.end(), o.get());
  });
  _freeObjects.clear();
}

// A linear scan in creation order: among objects with the same name the oldest active one is
// returned, and inactive ones are not found.
GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->activeInHierarchy() && o->name() == name) return o;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->activeInHierarchy() && o->_tag == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->activeInHierarchy() && o->_tag == tag) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------- scenes

Scene& Engine::CreateScene(std::string_view name, std::string_view address) {
  // Scenes sit behind unique_ptr, so the returned reference stays valid when the vector grows.
  _scenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::string(name), std::string(address)));
  _scenes.back()->_engine = this;
  return *_scenes.back();
}

std::vector<GameObject*> Engine::RootObjectsOf(const Scene& scene) const {
  std::vector<GameObject*> out;
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->_scene == &scene && !o->_transform->_parent) out.push_back(o);
  return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return _engine->RootObjectsOf(*this); }

void Engine::UnloadScene(Scene& scene) {
  // A callback of the unload may ask for the same unload again; that nested call does nothing.
  if (scene._unloading) return;
  // While this is set, ActivateComponent refuses the scene's components, so none comes back on
  // after its disable.
  scene._unloading = true;
  std::vector<GameObject*> all;
  // Objects already marked are left to the destroy queue, which runs their callbacks itself.
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->_scene == &scene) all.push_back(o);
  // Everything is disabled before anything is destroyed.
  for (GameObject* o : all)
    for (auto& c : o->_components) {
      DeactivateComponent(*c);
      _sequences->StopAllOf(*c);
    }
  for (GameObject* o : all) {
    o->_beingDestroyed = true;
    for (auto& c : o->_components) {
      c->_beingDestroyed = true;
      if (c->_awoken) SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  for (GameObject* o : all) {
    // Only a parent in another scene outlives this object and needs the link removed; a parent in
    // the same scene goes too.
    if (Transform* p = o->_transform->_parent; p && p->gameObject()._scene != &scene)
      std::erase(p->_children, o->_transform);
    o->_freed = true;
    _freeObjects.push_back(o);
  }
  scene._loaded = false;
  scene._unloading = false;
  // Until SetActiveScene is called, new root objects belong to no scene.
  if (_activeScene == &scene) _activeScene = nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::InsertPhaseCallback(PhaseList& list, PhaseCallback callback) {
  // Inserts after callbacks of equal order, so they run in the order they were added: a new 0 in
  // the list 0, 0, 10 lands at index 2.
  auto at = std::upper_bound(list.callbacks.begin(), list.callbacks.end(), callback.order,
                             [](int order, const PhaseCallback& cb) { return order < cb.order; });
  list.callbacks.insert(at, std::move(callback));
}

uint64_t Engine::AddPhaseCallback(FramePhase phase, std::function<void()> callback, int order) {
  PhaseList& list = _phases[static_cast<size_t>(phase)];
  // Ids are shared by all phases and start at 1, so 0 is never handed out.
  const uint64_t id = ++_nextPhaseId;
  // A callback added while its phase runs waits for the next frame, so the running list never
  // moves under the loop.
  if (list.running)
    list.added.push_back({order, id, std::move(callback)});
  else
    InsertPhaseCallback(list, {order, id, std::move(callback)});
  return id;
}

// Only marks, because the list may be running. RunPhase erases the marked callbacks after its
// loop, and an unknown id has no effect.
void Engine::RemovePhaseCallback(uint64_t id) {
  for (auto& list : _phases) {
    for (auto& cb : list.callbacks)
      if (cb.id == id) cb.removed = true;
    for (auto& cb : list.added)
      if (cb.id == id) cb.removed = true;
  }
}

void Engine::RunPhase(FramePhase phase) {
  PhaseList& list = _phases[static_cast<size_t>(phase)];
  IFrameTimingSink* const timing = s_timing;
  list.running = true;
  for (size_t i = 0; i < list.callbacks.size(); ++i) {
    if (list.callbacks[i].removed) continue;
    try {
      // Removal only marks, so calling in place is safe.
      if (timing) {
        const int order = list.callbacks[i].order;  // read first: the callback may add callbacks
        timing->OnPhaseCallback(phase, order, SecondsTaken([&] { list.callbacks[i].fn(); }));
      } else {
        list.callbacks[i].fn();
      }
    } catch (const std::exception& e) {
      log::Error(std::string("Frame phase callback failed: ") + e.what());
    }
  }
  list.running = false;
  std::erase_if(list.callbacks, [](const PhaseCallback& cb) { return cb.removed; });
  if (!list.added.empty()) {
    auto added = std::move(list.added);
    list.added.clear();
    // A callback that was added and removed again during the same run is never inserted.
    for (auto& cb : added)
      if (!cb.removed) InsertPhaseCallback(list, std::move(cb));
  }
}

void Engine::RunStarts() {
  while (!_pendingStart.empty()) {
    // A Start may enable further components. They land in the emptied queue and get their Start in
    // the next pass, within this same call.
    auto batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      // Cleared before the checks, so that a component found switched off here can be queued again
      // by its next enable.
      c->_startQueued = false;
      if (c->_started || !c->_enableCalled || c->_beingDestroyed) continue;
      // Set before the call, so Start is not repeated even if it throws.
      c->_started = true;
      SafeCall(*c, "Start", [&] { c->Start(); });
    }
  }
}

void Engine::Step(float realDt) {
  if (realDt < 0) realDt = 0;
  TimeState& t = _time;
  ++t.frameCount;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  t.realtimeSinceStartup += realDt;
  // The cap comes before the scale: with realDt 0.5, maximumDeltaTime 0.1 and timeScale 2, dt is
  // 0.2. The unscaled times above still advance by the full 0.5.
  const float dt = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = dt;
  t.frameDeltaTime = dt;
  t.time += dt;
  t.frameTime = t.time;

  RunPhase(FramePhase::Input);

  float stepTime = 0;
  int steps = 0;
  if (t.timeScale > 0 && t.fixedDeltaTime > 0) {
    // Example: with fixedTime 0, fixedDeltaTime 0.02 and frameTime 0.05, steps run at 0.02 and
    // 0.04, and the remaining 0.01 carries over to later frames. The small tolerance keeps
    // rounding from delaying a step that is due exactly now.
    while (t.fixedTime + t.fixedDeltaTime <= t.frameTime + 1e-7) {
      t.fixedTime += t.fixedDeltaTime;
      ++t.fixedStepCount;
      // During a step deltaTime and time hold the fixed values, so code that reads them sees step
      // time. The frame's values are put back after the loop.
      t.inFixedTimeStep = true;
      t.deltaTime = t.fixedDeltaTime;
      t.time = t.fixedTime;
      // Every step, not only the first: a component enabled by a step's ticks or contacts starts
      // before the next step ticks it.
      RunStarts();
      _fixedTicks.Run();
      RunPhase(FramePhase::PhysicsPreStep);
      RunPhase(FramePhase::PhysicsSimulate);
      RunPhase(FramePhase::PhysicsPostStep);
      _sequences->RunFixedStepWaits();
      stepTime += t.fixedDeltaTime;
      ++steps;
    }
  }
  t.inFixedTimeStep = false;
  t.deltaTime = t.frameDeltaTime;
  t.time = t.frameTime;
  t.lastFrameStepTime = stepTime;
  t.lastFrameStepCount = steps;

  // Needed even after fixed steps: a frame may have had none, and the last step's callbacks may
  // have enabled more components.
  RunStarts();
  _frameTicks.Run();
  _sequences->RunFrameWaits(t.frameTime, t.realtimeSinceStartup, t.frameCount);
  // Runs before ProcessDestroyQueue, so an object that falls due is destroyed in this same frame.
  RunDelayedDestroys();
  _mainThread.Drain();
  RunPhase(FramePhase::Animation);
  // Components enabled since the last call, by Update or Animation callbacks for example, get
  // Start before their first LateUpdate.
  RunStarts();
  _lateTicks.Run();
  RunPhase(FramePhase::LateFrame);
  if (steps > 0) RunPhase(FramePhase::AfterSteppedFrame);
  RunPhase(FramePhase::PostAnimation);
  RunPhase(FramePhase::Render);
  ++_renderedFrames;
  _sequences->RunEndOfFrameWaits();
  RunPhase(FramePhase::EndOfFrame);
  // Also frees what UnloadScene left in _freeObjects, even when both destroy queues are empty.
  ProcessDestroyQueue();
  // Objects point to their scene, so an unloaded scene is released only when no object waits to be
  // freed.
  std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) {
    return !s->_loaded && s.get() != _activeScene && s.get() != _persistentScene && _freeObjects.empty();
  });
}

// The condition is tested before each frame and once after the last: maxFrames 3 gives at most 3
// steps and 4 tests, and a condition that already holds runs no frame.
bool Engine::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step(dt);
  }
  return condition();
}

// ---------------------------------------------------------------- application events

void Engine::ForEachComponentOfActive(const std::function<void(Component&)>& fn) {
  // Handles rather than pointers, collected before the first call, because a callback may change
  // the object list or remove components.
  std::vector<Handle<Component>> all;
  for (GameObject* o : _objects)
    if (o && !o->_beingDestroyed && o->activeInHierarchy())
      for (auto& c : o->_components)
        if (c->_enableCalled) all.emplace_back(c.get());
  for (auto& h : all)
    if (Component* c = h.Get()) fn(*c);
}

void Engine::SetApplicationFocus(bool hasFocus) {
  // Components hear of the change before subscribers of the event do.
  ForEachComponentOfActive([&](Component& c) { SafeCall(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); }); });
  ApplicationFocusChanged.Raise(hasFocus);
}

void Engine::SetApplicationPause(bool paused) {
  ForEachComponentOfActive([&](Component& c) { SafeCall(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
  ApplicationPaused.Raise(paused);
}

void Engine::RaiseLowMemory() { LowMemory.Raise(); }

void Engine::Quit() {
  // Only the first request has an effect. It notifies components and subscribers but does not stop
  // the frames: the caller of Step has to check quitRequested, while isQuitting turns true only in
  // the destructor.
  if (_quitRequested) return;
  _quitRequested = true;
  ForEachComponentOfActive([&](Component& c) { SafeCall(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  Quitting.Raise();
}

}  // namespace engine
