#pragma once
// Lays a material over whatever entity a collector has chosen as its nearest, and takes it off the
// one before: a highlight in any material (a tint, a glow), beside the collector's own outline.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/InteractableObjectCollector.h"

namespace bonebox {

class InteractiveObjectHighlighter : public engine::Component {
 public:
  void SetCollector(InteractableObjectCollector* collector) { _collector = collector; }
  void SetMaterial(engine::AssetRef<engine::Material> material) { _material = std::move(material); }
  InteractableObject* Highlighted() const { return _highlighted.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_collector", &InteractiveObjectHighlighter::_collector);
    f.Field("_material", &InteractiveObjectHighlighter::_material);
  }

 private:
  void NearestChangedReact(IInteractable* nearest);

  engine::Handle<InteractableObjectCollector> _collector;
  engine::AssetRef<engine::Material> _material;
  engine::Handle<InteractableObject> _highlighted;
  engine::Handle<InteractableObjectCollector> _subscribed;
  engine::SubscriptionToken _nearestChanged;
};

}  // namespace bonebox
