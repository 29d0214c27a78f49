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
  // Handed out from the back, lowest first.
  for (int v = _backend->voiceCapacity() - 1; v >= 0; --v) _free.push_back(v);
  g_current = this;
}

AudioSystem::~AudioSystem() {
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

int AudioSystem::AcquireVoice() {
  if (_free.empty()) return -1;
  const int v = _free.back();
  _free.pop_back();
  return v;
}

void AudioSystem::ReleaseVoice(int voice) {
  if (voice >= 0) _free.push_back(voice);
}

}  // namespace engine
