#pragma once
// The root of a tree of UI elements, drawn over the scene. With a reference resolution set, the
// canvas scales so that the layout authored for that resolution fills any screen, matching width
// (0), height (1) or a blend between them, like a typical canvas scaler.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace engine {

class Engine;
class EventSystem;

class Canvas : public Component {
 public:
  // The canvas that holds the application's windows: created on first use, it survives scene
  // loads and draws above scene canvases.
  static Canvas& WindowsRoot(Engine& engine);

  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Zero (the default) turns scaling off: one canvas unit is one pixel.
  const Vector2& referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vector2& resolution) { _referenceResolution = resolution; }
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = match < 0 ? 0 : (match > 1 ? 1 : match); }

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
  }

 private:
  // The event system registered with, or the running one; null in a template or at teardown.
  EventSystem* system() const;

  Handle<EventSystem> _system;
  int _sortingOrder = 0;
  Vector2 _referenceResolution{0};
  float _match = 0;
};

}  // namespace engine
