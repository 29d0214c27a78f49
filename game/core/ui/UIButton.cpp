/*
 * Forwards clicks of the toolkit button to ButtonClicked between OnEnable and OnDisable. Code may
 * also call Press directly, which takes the same path.
 */
#include "game/core/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace bonebox {

void UIButton::OnEnable() {
  // A template that names no toolkit button uses the one on the same object.
  if (!_button) _button = gameObject().GetComponent<engine::Button>();
  engine::Button* target = _button.Get();
  if (!target) return;
  // The button actually listened to is remembered apart from _button, so OnDisable removes the
  // listener from the right one even if _button has changed since.
  _listenedButton = target;
  _pressListener = target->onClick.AddListener([this] { Press(); });
}

void UIButton::OnDisable() {
  if (engine::Button* target = _listenedButton.Get()) target->onClick.RemoveListener(_pressListener);
  _listenedButton = nullptr;
  _pressListener = {};
}

void UIButton::Press() {
  if (_scaleWhenPressed) {
    // Running tweens are finished first, so a quick second press does not punch from a
    // half-changed scale. With _pressedScale 0.1 the punch is 0.1 on each axis.
    engine::TweenManager::Current().CompleteAll(transform(), false);
    engine::PunchScale(transform(), engine::Vector3(1.0f) * _pressedScale, kPressSeconds, 0, 0);
  }
  ButtonClicked.Raise(this);
}

void UIButton::Activate() {
  _isActive = true;
  gameObject().SetActive(true);
}

void UIButton::Deactivate() {
  _isActive = false;
  gameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(UIButton, "bonebox.UIButton")

}  // namespace bonebox
