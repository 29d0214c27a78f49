/*
 * Ties one endless tween to two firearm events: the first shot starts it, and StopShoting or
 * disabling the component kills it. The rotating flag tells whether it runs, and OnEnable and
 * OnDisable keep the subscriptions in step with the component.
 */
#include "game/combat/ranged/MinigunBarrel.h"

#include "engine/serialization/Registration.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace bonebox {

void MinigunBarrel::OnEnable() {
  // Releases the previous gun, so enabling twice does not subscribe twice.
  Unsubscribe();
  InteractableObject* entity = interactableObject.Get();
  Firearm* found = entity ? entity->GetInteractive<Firearm>() : nullptr;
  firearm = found;
  if (!found) return;
  _shoted = found->Shoted.Subscribe([this](ShotData) { OnShoted(); });
  _stopped = found->StopShoting.Subscribe([this] { Halt(); });
}

void MinigunBarrel::OnDisable() {
  Halt();
  Unsubscribe();
}

void MinigunBarrel::OnShoted() {
  // Without this, each further shot would stack another endless tween on the barrel.
  if (rotating) return;
  engine::Transform* spun = barrel.Get();
  if (!spun || duration <= 0) return;
  rotating = true;
  // Each loop adds a full turn to wherever the last one ended, so the spin never jumps back.
  engine::LocalRotate(*spun, spun->localEulerAngles() + engine::Vector3(0, 0, 360), duration,
                      engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}

void MinigunBarrel::Halt() {
  rotating = false;
  // No tween handle is kept, so the spin is ended through its transform.
  if (engine::Transform* spun = barrel.Get()) engine::TweenManager::Current().KillAll(*spun);
}

void MinigunBarrel::Unsubscribe() {
  if (Firearm* gun = firearm.Get()) {
    gun->Shoted.Unsubscribe(_shoted);
    gun->StopShoting.Unsubscribe(_stopped);
  }
  _shoted = {};
  _stopped = {};
  firearm = nullptr;
}

ENGINE_REGISTER_COMPONENT(MinigunBarrel, "bonebox.MinigunBarrel")

}  // namespace bonebox
