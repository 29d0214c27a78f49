#pragma once
// Fades a whole subtree and switches its interaction and pointer blocking at once. Groups nest:
// alphas multiply and a "no" anywhere above wins, up to a group that ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

  // The product of the alphas of the enabled groups on `object` and above it.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  // False when a group on or above `object` lets pointers through.
  static bool BlocksRaycasts(const GameObject& object);

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("alpha", &CanvasGroup::_alpha);
    f.Field("interactable", &CanvasGroup::_interactable);
    f.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
  }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
