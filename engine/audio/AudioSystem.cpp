/*
 * Opens a back end and hands out its voices by number. Between calls a number is either in _free
 * or has an owner in _claims: AcquireVoice moves it one way and ReleaseVoice the other, while
 * stealing swaps the owner directly. Owners report gain and loop changes through SetVoiceState,
 * because Victim compares only what the claims hold. Building a system makes it the current one.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

AudioSystem* g_current = nullptr;

std::unique_ptr<IAudioBackend> OpenDevice(int voices) {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (drivers && std::string_view(drivers) == "null") {
    log::Info("Sound: ALSOFT_DRIVERS=null, using the silent back end");
    return std::make_unique<NullAudioBackend>(voices);
  }
  Result<std::unique_ptr<OpenAlBackend>> al = OpenAlBackend::Create(voices);
  if (!al) {
    log::Infof("Sound: {}; using the silent back end", al.error());
    return std::make_unique<NullAudioBackend>(voices);
  }
  return std::move(al.value());
}

}  // namespace

AudioSystem::AudioSystem(int voices) : _backend(OpenDevice(voices)) { MakePool(); }

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) { MakePool(); }

void AudioSystem::MakePool() {
  const int voices = _backend->voiceCapacity() < 0 ? 0 : _backend->voiceCapacity();
  _claims.assign(static_cast<size_t>(voices), Claim{});
  _free.reserve(static_cast<size_t>(voices));
  // Handed out from the back, lowest first.
  for (int v = voices - 1; v >= 0; --v) _free.push_back(v);
  g_current = this;
}

AudioSystem::~AudioSystem() {
  // A system built later may have taken over as current, and its pointer must survive this one's
  // end.
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

// For a request at gain 0.5 against claims of 0.3 (order 7), 0.3 (order 4) and a looping 0.2, the
// loop is passed over and order 4 wins the tie.
int AudioSystem::Victim(float gain) const {
  int victim = -1;
  for (int v = 0; v < static_cast<int>(_claims.size()); ++v) {
    const Claim& c = _claims[static_cast<size_t>(v)];
    if (!c.owner || c.loop || c.gain > gain) continue;
    if (victim < 0) {
      victim = v;
      continue;
    }
    const Claim& best = _claims[static_cast<size_t>(victim)];
    if (c.gain < best.gain || (c.gain == best.gain && c.order < best.order)) victim = v;
  }
  return victim;
}

int AudioSystem::AcquireVoice(IVoiceOwner& owner, float gain, bool loop, bool steal) {
  int voice = -1;
  if (!_free.empty()) {
    voice = _free.back();
    _free.pop_back();
  } else if (steal) {
    voice = Victim(gain);
    if (voice < 0) return -1;
    IVoiceOwner* previous = _claims[static_cast<size_t>(voice)].owner;
    // Emptied before the callback, so a ReleaseVoice from inside it would find no owner and could
    // not put this number in _free while it is being handed on.
    _claims[static_cast<size_t>(voice)] = Claim{};
    previous->OnVoiceStolen(voice);
  } else {
    return -1;
  }
  _claims[static_cast<size_t>(voice)] = Claim{&owner, gain, loop, ++_nextOrder};
  return voice;
}

void AudioSystem::SetVoiceState(int voice, float gain, bool loop) {
  if (voice < 0 || voice >= static_cast<int>(_claims.size())) return;
  _claims[static_cast<size_t>(voice)].gain = gain;
  _claims[static_cast<size_t>(voice)].loop = loop;
}

void AudioSystem::ReleaseVoice(int voice) {
  // The owner check makes a second release do nothing; otherwise the number would be in _free
  // twice and go to two playbacks.
  if (voice < 0 || voice >= static_cast<int>(_claims.size()) || !_claims[static_cast<size_t>(voice)].owner) return;
  _claims[static_cast<size_t>(voice)] = Claim{};
  _free.push_back(voice);
}

}  // namespace engine
