#pragma once
// Pointer events, one path for the mouse and for each touch. A component answers an event by
// implementing its handler; the event goes to the first object, from the graphic hit upwards,
// that has an active and enabled handler.
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace engine {

class GameObject;
class Camera;

struct PointerEventData {
  int pointerId = 0;  // -1 the mouse, 0..9 the touches, kSimulatedPointer for SimulateClick
  Vector2 position{0};
  Vector2 delta{0};
  Vector2 pressPosition{0};
  Vector2 scrollDelta{0};
  const Camera* pressEventCamera = nullptr;  // overlay canvases: none
  Handle<GameObject> pointerPress;  // the object that received the press
  Handle<GameObject> pointerDrag;   // the object that receives the drag
  Handle<GameObject> pointerCurrentRaycast;
  Handle<GameObject> pointerEnter;  // the element the pointer is over (hover), as last told
  bool eligibleForClick = false;
  bool dragging = false;
  bool pressed = false;
};

inline constexpr int kMousePointer = -1;
inline constexpr int kSimulatedPointer = -100;

// Hover: an element and each of its ancestors hear enter when the pointer comes over it and exit
// when it leaves it; moving between two children of one panel tells the panel nothing. The mouse
// hovers whenever it is over the UI; a touch only while its finger is down.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A control that only stands in for fingers (a look pad over the scene): a mouse press on it
// stays the game's, so the mouse still shoots there.
class IMousePressPassThrough {
 public:
  virtual ~IMousePressPassThrough() = default;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
