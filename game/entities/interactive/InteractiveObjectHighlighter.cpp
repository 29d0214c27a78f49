/*
 * Follows a collector's nearest entity with a material overlay. Enabling, each announcement and
 * disabling all go through NearestChangedReact, which keeps at most one entity recorded as
 * highlighted.
 */
#include "game/entities/interactive/InteractiveObjectHighlighter.h"

#include "engine/serialization/Registration.h"
#include "game/entities/interactive/InteractableObjectHigthlighter.h"

namespace bonebox {

void InteractiveObjectHighlighter::OnEnable() {
  InteractableObjectCollector* collector = _collector.Get();
  if (!collector) return;
  _subscribed = collector;
  _nearestChanged = collector->NearestObjectChanged.Subscribe([this](IInteractable* e) { NearestChangedReact(e); });
  // Picks up a nearest entity chosen before this subscription existed.
  NearestChangedReact(collector->NearestObject());
}

void InteractiveObjectHighlighter::OnDisable() {
  if (InteractableObjectCollector* collector = _subscribed.Get()) collector->NearestObjectChanged.Unsubscribe(_nearestChanged);
  _subscribed = nullptr;
  _nearestChanged = {};
  // Null matches no entity, so this only strips the material from the last one.
  NearestChangedReact(nullptr);
}

void InteractiveObjectHighlighter::NearestChangedReact(IInteractable* nearest) {
  // Null for an entity of another class as well, so such a nearest just ends the current
  // highlight.
  auto* entity = dynamic_cast<InteractableObject*>(nearest);
  // Without a material there is nothing to lay on (and a null would end up in the renderers).
  if (!_material || entity == _highlighted.Get()) return;
  // Must precede the assignment, which overwrites the only record of the old entity.
  InteractableObjectHigthlighter::UnhighlightInteractiveObject(_highlighted.Get(), _material.get());
  _highlighted = entity;
  InteractableObjectHigthlighter::HighlightInteraciveObject(entity, _material.get());
}

ENGINE_REGISTER_COMPONENT(InteractiveObjectHighlighter, "bonebox.InteractiveObjectHighlighter")

}  // namespace bonebox
