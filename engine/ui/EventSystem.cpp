/*
 * Routes pointers, scrolling and typing to UI elements, and keeps their layout current. A callback
 * in the Input phase polls the devices and feeds PointerMove, PointerDown and PointerUp; one in
 * the Render phase projects world canvases and runs the layout groups. Each pointer call raycasts
 * for the topmost element, climbs with FindHandler to the nearest object that implements the
 * wanted interface, and calls it through Execute. The sorted canvases, hits and clip rectangles
 * live in member buffers that the next raycast overwrites, so a returned list must be used before
 * another query.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// After the input system has dispatched the frame's device events.
constexpr int kPointerOrder = 100;
// Before drawing, after everything that moves widgets this frame.
constexpr int kLayoutOrder = -100;

// The nearest object from `from` upwards with an active, enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
  // The handler interface need not derive from Component, so a cross-cast reaches the enabled
  // state. An object whose handlers are all disabled is passed over and the search goes on to its
  // parent.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (I* handler : t->gameObject().GetComponents<I>())
      if (auto* c = dynamic_cast<Component*>(handler); c && c->isActiveAndEnabled()) return &t->gameObject();
  return nullptr;
}

// Calls fn on every active, enabled I of `target`.
template <class I, class F>
void Execute(GameObject* target, F fn) {
  // A null target is accepted so that callers can pass on the result of FindHandler unchecked.
  if (!target) return;
  for (I* handler : target->GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(handler); c && c->isActiveAndEnabled()) fn(*handler);
}

}  // namespace

EventSystem& EventSystem::Of(Engine& engine) {
  static Engine* s_engine = nullptr;
  static Handle<EventSystem> s_system;
  if (s_engine == &engine && s_system) return *s_system;
  GameObject* host = engine.CreateGameObject("[EventSystem]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_system = host->AddComponent<EventSystem>();
  return *s_system;
}

EventSystem& EventSystem::Current() { return Of(Engine::Current()); }

void EventSystem::OnEnable() {
  Engine& engine = Engine::Current();
  _input = &InputSystem::Of(engine);
  // With presses taken from events, each verdict was queued when its press arrived, so one entry
  // is consumed per press asked about, oldest first. Taking none or two would shift the answers of
  // later presses. With an empty queue, the point is judged on the present layout.
  _input->SetMousePressClaim(this, [this](const Vector2& point) {
    if (!_mouseFromEvents || _eventPressesForUi.empty()) return MousePressIsUis(point);
    const bool forUi = _eventPressesForUi.front();
    _eventPressesForUi.erase(_eventPressesForUi.begin());
    return forUi;
  });
  _phaseCallbacks = {
      engine.AddPhaseCallback(FramePhase::Input, [this] { if (_readsInputDevices) ReadInputDevices(); }, kPointerOrder),
      engine.AddPhaseCallback(FramePhase::Render, [this] { UpdateLayouts(); }, kLayoutOrder),
  };
}

void EventSystem::OnDisable() {
  // The engine or the input system may already be gone at shutdown, so both are looked up without
  // assuming they exist. The callbacks and the claim capture this object and must not outlive its
  // enabled time.
  if (Engine* engine = Engine::TryCurrent())
    for (uint64_t id : _phaseCallbacks) engine->RemovePhaseCallback(id);
  if (InputSystem* input = _input.Get()) input->ClearMousePressClaim(this);
  _phaseCallbacks.clear();
}

// ---------------------------------------------------------------- canvases and layout

void EventSystem::RegisterCanvas(Canvas& canvas) {
  // A canvas registered twice would be walked, drawn and hit twice.
  for (const auto& c : _canvases)
    if (c.Get() == &canvas) return;
  _canvases.emplace_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
  // Handles of canvases that have been destroyed are dropped in the same pass.
  std::erase_if(_canvases, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

const std::vector<Canvas*>& EventSystem::SortedCanvases() {
  _sorted.clear();
  for (const auto& c : _canvases)
    if (Canvas* canvas = c.Get()) _sorted.push_back(canvas);
  // The stable sort keeps canvases of equal order in the order they were registered, so the later
  // one is drawn on top.
  std::stable_sort(_sorted.begin(), _sorted.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return _sorted;
}

void EventSystem::UpdateWorldCanvases() {
  for (const auto& c : _canvases)
    if (Canvas* canvas = c.Get()) canvas->UpdateProjection();
}

void EventSystem::UpdateLayouts() {
  UpdateWorldCanvases();  // labels move with the camera before anything is laid out under them
  // One layout group per element; GetComponent keeps this per-frame walk free of allocations.
  ForEachElement([](GameObject& object) {
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->ApplyLayout();
  });
}

// ---------------------------------------------------------------- raycasts

const std::vector<RaycastResult>& EventSystem::RaycastAll(const Vector2& point) {
  _hits.clear();
  // Counts on across canvases and includes elements that cannot be hit, so a larger index means
  // drawn later within one sorting order.
  int drawIndex = 0;
  int sortingOrder = 0;
  for (Canvas* canvas : SortedCanvases()) {
    if (!canvas->gameObject().activeInHierarchy() || !canvas->isVisible()) continue;
    sortingOrder = canvas->sortingOrder();
    // Whether the point lies inside every scroll view around the element: what is scrolled out
    // of view cannot be hit.
    _clips.clear();
    auto visit = [&](GameObject& object) {
      ++drawIndex;
      // Taken before this element's own clip is pushed: a clipping element is tested only against
      // the views around it, while its children are tested against its rectangle too.
      const bool clipped = !_clips.empty() && !_clips.back().Contains(point);
      if (const ScrollRect* view = ScrollRect::Clipping(object)) {
        const Rect r = view->gameObject().GetComponent<RectTransform>()->screenRect();
        // Storing the intersection means the last entry alone answers for all nested views. The
        // push comes before the early returns below because leave pops for the same element
        // whether or not it was hit.
        _clips.push_back(_clips.empty() ? r : _clips.back().Intersection(r));
      }
      if (clipped) return;
      Graphic* g = object.GetComponent<Graphic>();
      if (!g || !g->enabled() || !g->raycastTarget()) return;
      if (!g->rectTransform().screenRect().Contains(point)) return;
      if (!CanvasGroup::BlocksRaycasts(object)) return;
      _hits.push_back({&object, g, sortingOrder, drawIndex});
    };
    auto leave = [&](GameObject& object) {
      if (ScrollRect::Clipping(object)) _clips.pop_back();
    };
    Walk(canvas->gameObject(), true, visit, leave);
  }
  // The walk gathers hits bottom first; this puts the topmost first. A hit on a canvas of order
  // 1000 precedes all hits on one of order 0, whatever their draw indices.
  std::stable_sort(_hits.begin(), _hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  return _hits;
}

GameObject* EventSystem::ElementUnderPoint(const Vector2& point) {
  const auto& hits = RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::MousePressIsUis(const Vector2& point) {
  if (_capturedElsewhere) return true;
  UpdateLayouts();  // judged on the layout the press will meet
  GameObject* hit = ElementUnderPoint(point);
  // Looks for the same three interfaces that PointerDown looks for. A bare panel with none of them
  // at or above it leaves the press to the game, although PointIsOverUi reports true for it.
  GameObject* control = FindHandler<IPointerDownHandler>(hit);
  if (!control) control = FindHandler<IPointerClickHandler>(hit);
  if (!control) control = FindHandler<IDragHandler>(hit);
  return control && control->GetComponents<IMousePressPassThrough>().empty();
}

bool EventSystem::PointIsOverUi(const Vector2& point) {
  if (_capturedElsewhere) return true;
  UpdateLayouts();
  GameObject* hit = ElementUnderPoint(point);
  return hit && !hit->GetComponentInParent<IMousePressPassThrough>(true);
}

GameObject* EventSystem::Hit(const Vector2& position) {
  // Acting as if nothing were hit lets the pointer calls run on as usual: hovered objects hear
  // exit, and a release ends the press without a click.
  if (_capturedElsewhere) return nullptr;
  return ElementUnderPoint(position);
}

// ---------------------------------------------------------------- pointers

EventSystem::Pointer* EventSystem::PointerFor(int pointerId) {
  // Slot 0 is the mouse, touch n has slot n + 1 and the simulated pointer has the last one, so
  // touch 3 uses slot 4. An unknown id gives null, on which the pointer calls do nothing.
  if (pointerId == kMousePointer) return &_pointers[0];
  if (pointerId >= 0 && pointerId < kMaxTouches) return &_pointers[1 + pointerId];
  if (pointerId == kSimulatedPointer) return &_pointers[kMaxTouches + 1];
  return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = _selected.Get();
  // Pressing the field that is already selected must not end its editing.
  if (previous == object) return;
  if (previous)
    if (auto* field = previous->GetComponent<InputField>()) field->DeactivateInputField();
  _selected = object;
}

namespace {

bool Holds(const std::vector<Handle<GameObject>>& list, const GameObject* object) {
  for (const Handle<GameObject>& h : list)
    if (h.Get() == object) return true;
  return false;
}

}  // namespace

void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.pointerEnter = hit;
  // Comparing the deepest element is enough, since the rest of the list is just its ancestors.
  const bool unchanged = hit ? !p.hovered.empty() && p.hovered.front().Get() == hit : p.hovered.empty();
  if (unchanged) return;
  // The old list is kept to be compared with the new one. Moving between two buttons of one panel,
  // the first hears exit and the second enter, while the panel is in both lists and hears nothing.
  // Handles are stored because a handler may destroy an object still to be told.
  p.previous.swap(p.hovered);
  p.hovered.clear();
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) p.hovered.emplace_back(&t->gameObject());
  // By index: a handler may move this pointer again.
  for (size_t i = 0; i < p.previous.size(); ++i)
    if (GameObject* left = p.previous[i].Get(); left && !Holds(p.hovered, left))
      Execute<IPointerExitHandler>(left, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  for (size_t i = 0; i < p.hovered.size(); ++i)
    if (GameObject* entered = p.hovered[i].Get(); entered && !Holds(p.previous, entered))
      Execute<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::PointerDown(int pointerId, const Vector2& position) {
  Pointer* p = PointerFor(pointerId);
  if (!p || p->down) return;
  // Elements may have moved since the last frame's layout, and the hit must match where they are
  // now.
  UpdateLayouts();
  p->down = true;
  PointerEventData& d = p->data;
  // Clears whatever the previous press left. The hover lists are kept outside this data, so
  // objects already hovered do not hear enter again.
  d = PointerEventData{};
  d.pointerId = pointerId;
  d.position = d.pressPosition = position;
  d.pressed = true;
  GameObject* hit = Hit(position);
  d.pointerCurrentRaycast = hit;
  UpdateHover(*p, hit);  // a touch comes over the element as it lands

  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // The object that took the down is the press target; a click handler is sought only if there was
  // none. PointerUp compares this object with the click handler under the release.
  GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit);
  d.pointerPress = press;
  d.eligibleForClick = press != nullptr;
  d.pointerDrag = FindHandler<IDragHandler>(hit);
  if (press)
    if (auto* s = press->GetComponent<Selectable>()) ++s->_pressCount;

  GameObject* selectable = FindHandler<Selectable>(hit);
  // Pressing empty space, or a control that is not interactable, clears the selection, which also
  // ends editing in a selected input field.
  SetSelectedGameObject(selectable && selectable->GetComponent<Selectable>()->IsInteractable() ? selectable : nullptr);
}

void EventSystem::PointerMove(int pointerId, const Vector2& position) {
  Pointer* p = PointerFor(pointerId);
  if (!p) return;
  PointerEventData& d = p->data;
  d.pointerId = pointerId;
  // Must be computed before the stored position is overwritten.
  d.delta = position - d.position;
  d.position = position;
  // The mouse hovers all the time; a touch only while down. Checked even when the pointer rests,
  // as elements may move under it.
  if (pointerId == kMousePointer || p->down) UpdateHover(*p, Hit(position));
  if (!p->down || d.delta == Vector2(0)) return;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  // Measured from where the press began, not from the last move, so slow movement adds up. With
  // the default threshold of 10, two moves of 6 pixels in one direction start the drag on the
  // second, at 12.
  if (!d.dragging && glm::length(position - d.pressPosition) >= _dragThreshold) {
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // Dragging something else than what was pressed takes the press away (a button in a list).
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      if (auto* s = press->GetComponent<Selectable>()) s->_pressCount = std::max(0, s->_pressCount - 1);
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
  }
  // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
  if (d.dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
  Pointer* p = PointerFor(pointerId);
  if (!p || !p->down) return;
  // A release at a new place is first played as a move, so the drag gets its last step, or even
  // begins here and takes the press away before the click is decided.
  if (position != p->data.position) PointerMove(pointerId, position);
  PointerEventData& d = p->data;
  d.position = position;
  d.pressed = false;
  p->down = false;
  GameObject* hit = Hit(position);
  d.pointerCurrentRaycast = hit;
  if (GameObject* press = d.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (auto* s = press->GetComponent<Selectable>()) s->_pressCount = std::max(0, s->_pressCount - 1);
    // The release must find the same click handler as the press; sliding off a button before
    // letting go gives it the up but no click.
    if (d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Cleared only after the handlers have run, as they are passed this data and may read the press
  // and drag targets.
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  // A lifted finger (or the simulated pointer) is over nothing any more; the mouse stays.
  if (pointerId != kMousePointer) UpdateHover(*p, nullptr);
}

void EventSystem::Scroll(const Vector2& position, const Vector2& delta) {
  GameObject* target = FindHandler<IScrollHandler>(Hit(position));
  if (!target) return;
  // Uses event data of its own, so scrolling during a press leaves the mouse's press and drag
  // state alone.
  PointerEventData d;
  d.pointerId = kMousePointer;
  d.position = position;
  d.scrollDelta = delta;
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

bool EventSystem::SimulateClick(const Component& widget) {
  auto* rect = widget.gameObject().GetComponent<RectTransform>();
  if (!rect || !widget.gameObject().activeInHierarchy()) return false;
  UpdateLayouts();
  const Vector2 centre = rect->screenRect().center();
  GameObject* target = FindHandler<IPointerClickHandler>(Hit(centre));
  // Decided before the click: what the click does may close the widget's window.
  auto* selectable = widget.gameObject().GetComponent<Selectable>();
  // A click handler found on a child or on a covering element counts as not reached. The press
  // below is still sent in that case, and goes to whatever lies at the centre.
  const bool reached = target == &widget.gameObject() && (!selectable || selectable->IsInteractable());
  PointerDown(kSimulatedPointer, centre);
  PointerUp(kSimulatedPointer, centre);
  return reached;
}

void EventSystem::SubmitText(std::string_view text) {
  // Text goes to the selected object and is dropped when that is gone or has no input field.
  if (GameObject* s = _selected.Get())
    if (auto* field = s->GetComponent<InputField>()) field->ProcessText(text);
}

void EventSystem::SubmitBackspace() {
  if (GameObject* s = _selected.Get())
    if (auto* field = s->GetComponent<InputField>()) field->ProcessBackspace();
}

void EventSystem::SubmitEnd() {
  if (GameObject* s = _selected.Get())
    if (auto* field = s->GetComponent<InputField>()) field->DeactivateInputField();
}

// ---------------------------------------------------------------- devices

void EventSystem::ReadInputDevices() {
  InputSystem& input = InputSystem::Current();
  // The index starts at -1, so the name lookups run on the first read and later frames use the
  // stored indices.
  if (_mousePosition < 0) {
    const int mouse = input.FindDevice("Mouse"), touch = input.FindDevice("Touchscreen");
    _mousePosition = input.FindControl(mouse, "position");
    _mouseButton = input.FindControl(mouse, "leftButton");
    _mouseScroll = input.FindControl(mouse, "scroll");
    for (int i = 0; i < kMaxTouches; ++i) {
      _touchPress[i] = input.FindControl(touch, "touch" + std::to_string(i) + "/press");
      _touchPosition[i] = input.FindControl(touch, "touch" + std::to_string(i) + "/position");
    }
  }
  // Turns the polled button state into events by comparing it with the pointer's own state: a
  // change gives a down or an up, and no change gives a move. The move is sent even at rest, as
  // the hover check relies on it.
  auto follow = [&](int id, bool pressed, const Vector2& position) {
    Pointer* p = PointerFor(id);
    if (pressed && !p->down) {
      PointerMove(id, position);
      PointerDown(id, position);
    } else if (pressed) {
      PointerMove(id, position);
    } else if (p->down) {
      PointerUp(id, position);
    } else {
      PointerMove(id, position);
    }
  };
  const Vector2 mouse = input.control(_mousePosition)->value;
  // When presses come from events, passing the pointer's own state back makes both change branches
  // impossible, so the poll can only move the mouse.
  follow(kMousePointer, _mouseFromEvents ? PointerFor(kMousePointer)->down : input.control(_mouseButton)->IsPressed(),
         mouse);
  const Vector2 scroll = input.control(_mouseScroll)->value;
  if (scroll != Vector2(0)) Scroll(mouse, scroll);
  for (int i = 0; i < kMaxTouches; ++i)
    follow(i, input.control(_touchPress[i])->IsPressed(), input.control(_touchPosition[i])->value);
}

}  // namespace engine

namespace engine {

void EventSystem::ReserveStrips(Canvas& holder, float top, float bottom) {
  // Negative sizes count as zero, and when both are zero the holder is cleared, which gives the
  // other canvases the whole screen again.
  _reservedTop = std::max(top, 0.0f);
  _reservedBottom = std::max(bottom, 0.0f);
  _reserving = _reservedTop > 0 || _reservedBottom > 0 ? &holder : nullptr;
}

float EventSystem::reservedTopPixels() const {
  const Canvas* holder = _reserving.Get();
  // Converted at each read, so the strip follows the holder's current scale: 50 units at scale 2
  // are 100 pixels. Canvas::rootRect divides by its own scale to get back to its units. A
  // destroyed holder reserves nothing.
  return holder ? _reservedTop * holder->scaleFactor() : 0.0f;
}

float EventSystem::reservedBottomPixels() const {
  const Canvas* holder = _reserving.Get();
  return holder ? _reservedBottom * holder->scaleFactor() : 0.0f;
}

}  // namespace engine
