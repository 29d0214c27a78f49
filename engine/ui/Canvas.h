#pragma once
// The root of a tree of UI elements, drawn over the scene. With a reference resolution set, the
// canvas scales so that the layout authored for that resolution fills any screen, matching width
// (0), height (1) or a blend between them, like a typical canvas scaler.
//
// A world-space canvas is a label that follows a point in the scene: its root rectangle (the
// size delta and pivot of its RectTransform, in canvas units) is placed with its pivot on the
// screen point where the main camera sees the canvas object's position, and keeps its size on
// screen whatever the distance. It is hidden (neither drawn nor hit) while that point is behind
// the camera, or when there is no main camera. The event system projects it once a frame, before
// layout, pointer handling and drawing, so it follows the camera after the frame's late updates.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class EventSystem;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  // The canvas that holds the application's windows: created on first use, it survives scene
  // loads and draws above scene canvases. Laid out for 1280x720, scaled to the screen's width.
  static Canvas& WindowsRoot(Engine& engine);

  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Zero (the default) turns scaling off: one canvas unit is one pixel.
  const Vector2& referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vector2& resolution) { _referenceResolution = resolution; }
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = match < 0 ? 0 : (match > 1 ? 1 : match); }

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // Drawn and hit: always for an overlay; for a world-space canvas, while its point is in front
  // of the main camera (as of the last projection).
  bool isVisible() const { return _renderMode == RenderMode::ScreenSpaceOverlay || _inFront; }
  // Where the main camera sees this canvas's position, in screen pixels (x, y) and its distance
  // in front of the camera (z); the event system calls it once a frame.
  void UpdateProjection();

  // The root rectangle, in canvas units from the screen's bottom left: for an overlay, the whole
  // screen less the strips another canvas reserved (EventSystem::ReserveStrips); for a
  // world-space canvas, the label's rectangle.
  Rect rootRect() const;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The screen in canvas units.
  Vector2 canvasSize() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("sortingOrder", &Canvas::_sortingOrder);
    f.Field("referenceResolution", &Canvas::_referenceResolution);
    f.Field("matchWidthOrHeight", &Canvas::_match);
    f.Field("renderMode", &Canvas::_renderMode);
  }

 private:
  // The event system registered with, or the running one; null in a template or at teardown.
  EventSystem* system() const;

  Handle<EventSystem> _system;
  int _sortingOrder = 0;
  Vector2 _referenceResolution{0};
  float _match = 0;
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  Vector3 _projected{0};
  bool _inFront = false;
};

}  // namespace engine
