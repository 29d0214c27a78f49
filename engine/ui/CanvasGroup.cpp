#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Calls `fn` for the enabled group (one per object) of each object from `object` upwards until one ignores its parents;
// `fn` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F fn) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!fn(*g)) return;
    if (g->ignoreParentGroups()) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](CanvasGroup& g) {
    blocks = g.blocksRaycasts();
    return blocks;
  });
  return blocks;
}

}  // namespace engine
