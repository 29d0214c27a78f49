/*
 * Ties a solver's per-frame callback to its enabled state, holding at most one registration, whose
 * id is 0 when there is none.
 */
#include "engine/ik/IKComponent.h"

#include "engine/core/Engine.h"

namespace engine {

void IKComponent::OnEnable() {
  // Only one id is kept, so an earlier callback must be removed before it is overwritten.
  Unhook();
  _phaseCallback = Engine::Current().AddPhaseCallback(FramePhase::PostAnimation, [this] { Solve(); }, kSolvePhaseOrder);
}

void IKComponent::OnDisable() { Unhook(); }

void IKComponent::Unhook() {
  if (_phaseCallback == 0) return;
  // The engine may already be gone at this point; the id is cleared either way.
  if (Engine* engine = Engine::TryCurrent()) engine->RemovePhaseCallback(_phaseCallback);
  _phaseCallback = 0;
}

}  // namespace engine
