/*
 * Turns animation events and aim changes into one-shot sounds. OnEnable subscribes to whichever of
 * the two sources is wired, both handlers end in Play, and OnDisable removes them using the stored
 * tokens.
 */
#include "game/characters/HandlingSounds.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterCombat.h"
#include "game/characters/CharacterHandling.h"

namespace bonebox {

void HandlingSounds::OnEnable() {
  if (auto* provider = _animatorEventsProvider.Get())
    _eventToken = provider->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) {
      const std::string& id = e.text();
      if (id == THROW_ID) {
        Play(_throwClip.get());
      } else if (id == WHOOSH_ID && !_whooshClips.empty()) {
        // The upper bound must be exclusive for the index to stay valid: three clips allow 0 to 2.
        // The empty check above keeps the range from being empty.
        const int index = _random.Range(0, static_cast<int>(_whooshClips.size()));
        Play(_whooshClips[static_cast<size_t>(index)].get());
      }
    });
  if (auto* combat = _characterCombat.Get())
    _aimToken = combat->Aimed.Subscribe(
        [this](IAimer*, IAimable*, bool aim) { Play(aim ? _aimInClip.get() : _aimOutClip.get()); });
}

void HandlingSounds::OnDisable() {
  if (auto* provider = _animatorEventsProvider.Get()) provider->AnimatorEvent.Unsubscribe(_eventToken);
  if (auto* combat = _characterCombat.Get()) combat->Aimed.Unsubscribe(_aimToken);
  _eventToken = _aimToken = {};
}

// A missing source or clip means silence, so callers pass unset clips without checking.
void HandlingSounds::Play(engine::AudioClip* clip) {
  engine::AudioSource* source = _handlingSource.Get();
  if (!source || !clip) return;
  // Clips from the asset store live for the run: the source only borrows this one.
  source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(HandlingSounds, "bonebox.HandlingSounds")

}  // namespace bonebox
