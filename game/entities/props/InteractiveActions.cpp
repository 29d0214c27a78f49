/*
 * Resolves each target handle at the moment of the press, so a part destroyed since loading is
 * reported just like one never set. FlushToilet also listens to its creature between Init and
 * Dispose. Its press only ends the health; the change to Blocked comes back through the
 * HealthEnded event, which is why a death from another cause has the same effect.
 */
#include "game/entities/props/InteractiveActions.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/props/UnlockableResource.h"

namespace bonebox {

void SimpleInteractiveAction::ReportMissing(std::string_view field) const {
  engine::log::Warningf("Action {}: {} is not set on the template; nothing done", ActionName(), field);
}

void ToggleAction::DoAction() {
  if (IToggle* toggle = _toggle.Get())
    toggle->Toggle();
  else
    ReportMissing("_toggle");
}

void LoseCharacterBalanceAction::DoAction() {
  if (RagdollCharacterController* character = _characterController.Get())
    character->LoseBalanceByRagdoll();
  else
    ReportMissing("_characterController");
}

void FlushToilet::Init() {
  // Drops an earlier subscription first, so calling Init twice does not leave two callbacks.
  Dispose();
  IHealth* creature = _skibidi.Get();
  // Without a creature here nothing is subscribed, and setting `_skibidi` later has no effect on
  // the state until Init runs again.
  if (!creature) return;
  _subscribed = _skibidi;
  // The callback keeps a raw `this`, so it must not outlive the action; Dispose is what removes
  // it.
  _healthEndedToken = creature->HealthEnded.Subscribe([this](IHealth* health) { ReactOnHealthEnded(health); });
}

void FlushToilet::Dispose() {
  if (IHealth* creature = _subscribed.Get()) creature->HealthEnded.Unsubscribe(_healthEndedToken);
  // Clearing both lets Dispose run again, or before any Init, without unsubscribing twice.
  _subscribed = nullptr;
  _healthEndedToken = {};
}

void FlushToilet::DoAction() {
  if (IHealth* creature = _skibidi.Get())
    creature->EndHealth();
  else
    ReportMissing("_skibidi");
}

// Neither Init nor Dispose puts the state back to Allowed, so it stays Blocked until someone calls
// SetCurrentState.
void FlushToilet::ReactOnHealthEnded(IHealth*) { SetCurrentState(ActionState::Blocked); }

void UnlockResourceEntity::DoAction() {
  if (UnlockableResource* resource = _unlockableResource.Get())
    resource->TryUnlock();
  else
    ReportMissing("_unlockableResource");
}

ENGINE_REGISTER_TYPE(ActivateAction, "bonebox.ActivateAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(ToggleAction, "bonebox.ToggleAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(LoseCharacterBalanceAction, "bonebox.LoseCharacterBalanceAction", IInteractiveAction)
ENGINE_REGISTER_TYPE(FlushToilet, "bonebox.FlushToilet", IInteractiveAction)
ENGINE_REGISTER_TYPE(PlayCharacterAnimation, "bonebox.PlayCharacterAnimation", IInteractiveAction)
ENGINE_REGISTER_TYPE(UnlockResourceEntity, "bonebox.UnlockResourceEntity", IInteractiveAction)

}  // namespace bonebox
