/*
 * Plays clips on a pool of OpenAL sources, where a voice number is an index into the pool. Create
 * opens the device, makes a context current and fills the pool. Play hangs a clip's buffer on a
 * voice, sets its parameters through Update and starts it. Samples are uploaded on a clip's first
 * play and the buffer stays with the clip, so other voices and later plays share it.
 */
#include "engine/audio/OpenAlBackend.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Owned by the clip, which may outlive the back end. The flag is shared so that it can still be
// read then, and the delete is skipped once the context is gone.
struct AlBuffer : AudioClip::DeviceData {
  std::shared_ptr<bool> alive;
  ALuint id = 0;
  ~AlBuffer() override {
    if (*alive) alDeleteBuffers(1, &id);
  }
};

void SetVector(ALuint source, ALenum what, const Vector3& v) { alSource3f(source, what, v.x, v.y, -v.z); }

}  // namespace

// An early error return destroys the half-built back end, and its destructor releases whatever was
// opened so far.
Result<std::unique_ptr<OpenAlBackend>> OpenAlBackend::Create(int voices) {
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->_device = alcOpenDevice(nullptr);
  if (!backend->_device) return Error{"no sound device could be opened"};
  backend->_context = alcCreateContext(backend->_device, nullptr);
  if (!backend->_context || !alcMakeContextCurrent(backend->_context)) return Error{"no OpenAL context on the sound device"};
  // As many voices as the device gives, up to the pool size.
  for (int i = 0; i < voices; ++i) {
    ALuint s = 0;
    // Clears any older error, so the check below judges this alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    backend->_sources.push_back(s);
  }
  log::Infof("Sound: {} with {} voices", alcGetString(backend->_device, ALC_DEVICE_SPECIFIER), backend->_sources.size());
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go first, while their context is still current. The pool is empty after a failed
  // Create, when there may be no context to call.
  if (!_sources.empty()) alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
  *_alive = false;
  // A context has to be released before it is destroyed, and destroyed before its device closes.
  alcMakeContextCurrent(nullptr);
  if (_context) alcDestroyContext(_context);
  if (_device) alcCloseDevice(_device);
}

ALuint OpenAlBackend::BufferOf(const AudioClip& clip) {
  auto& data = clip.deviceData();
  // The cast gives null when the clip has no device data yet, which leads to the upload below.
  if (auto* existing = dynamic_cast<AlBuffer*>(data.get())) return existing->id;
  auto buffer = std::make_unique<AlBuffer>();
  buffer->alive = _alive;
  alGenBuffers(1, &buffer->id);
  // The size is in bytes: one second of 44100 Hz stereo is 88200 samples, so 176400 bytes.
  alBufferData(buffer->id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
               static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.frequency());
  const ALuint id = buffer->id;
  data = std::move(buffer);
  return id;
}

void OpenAlBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view, bool) {
  const ALuint s = _sources[static_cast<size_t>(voice)];
  // OpenAL refuses a new buffer on a playing or paused source, so the stop has to come first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
  Update(voice, params);
  if (params.offset > 0) alSourcef(s, AL_SEC_OFFSET, params.offset);
  alSourcePlay(s);
}

void OpenAlBackend::Update(int voice, const VoiceParams& p) {
  const ALuint s = _sources[static_cast<size_t>(voice)];
  alSourcef(s, AL_GAIN, p.gain);
  alSourcef(s, AL_PITCH, p.pitch);
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A 2D sound sits on the listener, so distance and direction do not change it.
  alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  SetVector(s, AL_POSITION, p.spatial ? p.position : Vector3(0));
  SetVector(s, AL_VELOCITY, p.spatial ? p.velocity : Vector3(0));
  alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
  alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
  alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? p.rolloff : 0.0f);
}

void OpenAlBackend::Stop(int voice, std::string_view) { alSourceStop(_sources[static_cast<size_t>(voice)]); }

void OpenAlBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  // OpenAL takes the facing direction first, then up. Forward (0, 0, 1) becomes (0, 0, -1), its
  // default facing.
  const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
