/*
 * Passes a hand's finger bones to a pose asset, either to apply it or to overwrite it; without a
 * hand or an asset, nothing happens.
 */
#include "game/characters/handposing/HandPoser.h"

#include "engine/serialization/Registration.h"

namespace bonebox::handposing {

void HandPoser::ApplyPose() {
  const Hand* hand = _hand.Get();
  if (hand && _handPose) _handPose->ApplyPose(hand->GetFingerBones());
}

void HandPoseSaver::SavePose() {
  const Hand* hand = _hand.Get();
  if (hand && _pose) _pose->SavePose(hand->GetFingerBones());
}

ENGINE_REGISTER_COMPONENT(HandPoser, "bonebox.handposing.HandPoser")
ENGINE_REGISTER_COMPONENT(HandPoseSaver, "bonebox.handposing.HandPoseSaver")

}  // namespace bonebox::handposing
