#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Engine* engine = _gameObject ? _gameObject->_engine : nullptr;
  if (!engine || _gameObject->_dormant || !_gameObject->activeInHierarchy()) return;
  if (enabled)
    engine->ActivateComponent(*this);
  else
    engine->DeactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && !_beingDestroyed && _gameObject && _gameObject->activeInHierarchy();
}

// The base tick callbacks mark themselves unused, so the engine stops calling them.
void Component::FixedUpdate() { _skipTicks |= kNoFixedUpdate; }
void Component::Update() { _skipTicks |= kNoUpdate; }
void Component::LateUpdate() { _skipTicks |= kNoLateUpdate; }

void Component::RejoinFixedUpdate() {
  if (InFixedUpdate()) return;
  _skipTicks &= static_cast<uint8_t>(~kNoFixedUpdate);
  Engine* engine = _gameObject ? _gameObject->_engine : nullptr;
  // Off or dying components are added by their next enable, if any; a listed entry just ticks again.
  if (!engine || !_enableCalled || _beingDestroyed || _fixedListedGeneration == _tickGeneration) return;
  engine->_fixedTicks.Add(this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  Engine* engine = _gameObject ? _gameObject->_engine : nullptr;
  // Like a typical engine, an inactive host cannot start a sequence.
  if (!engine || _beingDestroyed || !_gameObject->activeInHierarchy()) return {};
  return engine->sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (Engine* engine = Engine::TryCurrent()) engine->sequences().Stop(handle);
}

void Component::StopAllSequences() {
  if (Engine* engine = Engine::TryCurrent()) engine->sequences().StopAllOf(*this);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
  Engine* engine = Engine::TryCurrent();
  return engine && engine->sequences().IsRunning(handle);
}

}  // namespace engine
