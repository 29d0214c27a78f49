#pragma once
// The UI of one engine: its canvases, the selected element, and the pointers. Pointer events come
// from the input system's mouse and touches every frame (in the Input phase, after the devices'
// events), or are injected directly; both take the same path:
//  - hover: when the element under the pointer changes, the objects it left hear exit and the
//    ones it came over hear enter (see IPointerEnterHandler);
//  - down: the topmost raycast target under the pointer is hit; the nearest down handler above
//    it is told, and the nearest click handler above it becomes the pressed object;
//  - move: past the drag threshold the nearest drag handler begins dragging, then drags;
//  - up: the pressed object is told; if the click handler now under the pointer is the pressed
//    object, it is clicked. So a click is a press and a release on the same element.
// Each pointer (the mouse, touch0..9, the simulated one) has its own press, so touches are
// independent. It lives as a component on a hidden object that survives scene loads, created on
// first use by `Of`.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

union SDL_Event;

namespace engine {

class Canvas;
class Engine;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int drawIndex = 0;  // later is on top
};

class EventSystem final : public Component {
 public:
  static EventSystem& Of(Engine& engine);
  static EventSystem& Current();

  // The screen in pixels; the app sets it from its window.
  const Vector2& screenSize() const { return _screenSize; }
  void SetScreenSize(const Vector2& pixels) { _screenSize = pixels; }
  // Strips along the screen's top and bottom that something drawn over everything else keeps for
  // itself (an ad banner), sized in units of the canvas it is drawn on. Every other overlay
  // canvas lays out in the rest of the screen (see Canvas::rootRect). One holder at a time;
  // zero sizes, or the holder going away, free the screen.
  void ReserveStrips(Canvas& holder, float top, float bottom);
  // The strips in screen pixels, and the canvas that holds them (null when none).
  float reservedTopPixels() const;
  float reservedBottomPixels() const;
  const Canvas* reservingCanvas() const { return _reserving.Get(); }
  // Pixels a pointer moves before a press turns into a drag.
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(GameObject* object);

  // Every raycast target under `point`, topmost first. The list is reused by the next call.
  const std::vector<RaycastResult>& RaycastAll(const Vector2& point);
  // The topmost raycast target under `point`, or null.
  GameObject* ElementUnderPoint(const Vector2& point);
  bool IsPointerOverElement(const Vector2& point) { return ElementUnderPoint(point) != nullptr; }
  // Whether a mouse press at `point` is the UI's: it lands on a control (something that takes a
  // press, a click or a drag, other than a finger-only surface), or another window has the
  // pointer. The input system keeps such presses from the game's actions.
  bool MousePressIsUis(const Vector2& point);
  // Whether `point` is over the UI at all: any raycast target (a window's dimmed backdrop or a
  // panel as well as a control) other than a finger-only surface, or another window has the
  // pointer.
  bool PointIsOverUi(const Vector2& point);

  void PointerDown(int pointerId, const Vector2& position);
  void PointerMove(int pointerId, const Vector2& position);
  void PointerUp(int pointerId, const Vector2& position);
  // One scroll-wheel event at `position` (a notch reads 120).
  void Scroll(const Vector2& position, const Vector2& delta);
  // Presses and releases the simulated pointer at the centre of `widget`; true when the click
  // reached it (nothing covered or blocked it and it is interactable).
  bool SimulateClick(const Component& widget);

  // Text typing (SDL_TEXTINPUT, backspace, return) for the focused input field, and window
  // resizes for the screen size. Pointers come through the input system, not from here.
  void HandleSdlEvent(const SDL_Event& event);
  // Typing for the focused input field.
  void SubmitText(std::string_view text);
  void SubmitBackspace();
  void SubmitEnd();

  // Off: pointers come only from the calls above (tests that inject pointers directly).
  void SetReadsInputDevices(bool reads) { _readsInputDevices = reads; }
  // Set by the drawing layer when another window (a developer tool) has the pointer: pointers
  // then reach no element.
  void SetPointerCapturedElsewhere(bool captured) { _capturedElsewhere = captured; }

  // Projects world-space canvases through the main camera, then runs every layout group,
  // parents first.
  void UpdateLayouts();
  // Root canvases by sorting order (stable), for drawing.
  const std::vector<Canvas*>& SortedCanvases();
  // Calls fn(GameObject&) for every active element of a visible canvas in draw order (bottom first).
  template <class F>
  void ForEachElement(F fn);
  // The same, also calling leave(GameObject&) once an element's children are done (for state
  // that holds over a subtree, such as a scroll view's clipping).
  template <class F, class L>
  void ForEachElement(F fn, L leave);

  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    bool down = false;
    PointerEventData data;
    // The element under the pointer and its ancestors, deepest first: who heard enter; and the
    // same before the last change.
    std::vector<Handle<GameObject>> hovered, previous;
  };
  Pointer* PointerFor(int pointerId);
  GameObject* Hit(const Vector2& position);
  // Tells the objects the pointer left and the ones it came over, with `hit` the element now
  // under it (null: over nothing).
  void UpdateHover(Pointer& pointer, GameObject* hit);
  void UpdateWorldCanvases();
  void ReadInputDevices();
  template <class F>
  void Walk(GameObject& object, bool root, F& fn);
  template <class F, class L>
  void Walk(GameObject& object, bool root, F& fn, L& leave);

  std::vector<Handle<Canvas>> _canvases;
  std::vector<Canvas*> _sorted;
  std::vector<RaycastResult> _hits;
  std::vector<Rect> _clips;  // the raycast walk's clip rects, innermost last (reused)
  std::array<Pointer, kMaxTouches + 2> _pointers;  // mouse, touch0..9, simulated
  Handle<GameObject> _selected;
  Vector2 _screenSize{1280, 720};
  Handle<Canvas> _reserving;
  float _reservedTop = 0, _reservedBottom = 0;  // in the reserving canvas's units
  float _dragThreshold = 10;
  bool _readsInputDevices = true;
  bool _capturedElsewhere = false;
  std::vector<uint64_t> _phaseCallbacks;
  // Input-system controls read each frame (looked up once).
  int _mousePosition = -1, _mouseButton = -1, _mouseScroll = -1;
  bool _mouseFromEvents = false;  // presses come from SDL events; the poll only moves the pointer
  // Whether each left press taken from SDL events was the UI's, judged as it came, for the input
  // system's dispatch of the same press later in the frame (by then a click may have closed
  // the window it landed on). Oldest first; a handful at most.
  std::vector<bool> _eventPressesForUi;
  Handle<InputSystem> _input;  // told which presses are the UI's; it may go first at shutdown
  std::array<int, kMaxTouches> _touchPress{}, _touchPosition{};
};

}  // namespace engine

#include "engine/ui/EventSystemWalk.h"
