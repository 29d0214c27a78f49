#pragma once
// A sound held in memory as 16-bit PCM (mono or stereo). Loaded from WAV bytes, which are
// treated as hostile: every chunk size is checked against the data before it is read.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr size_t kDefaultMaxBytes = 32u * 1024u * 1024u;

  // Samples interleaved by channel.
  AudioClip(std::string_view name, std::vector<int16_t> samples, int channels, int frequency);

  static Result<std::shared_ptr<AudioClip>> FromWav(std::span<const uint8_t> bytes, std::string_view name,
                                                    size_t maxBytes = kDefaultMaxBytes);
  static Result<std::shared_ptr<AudioClip>> FromWavFile(const std::filesystem::path& path,
                                                        size_t maxBytes = kDefaultMaxBytes);

  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  size_t sampleFrames() const { return _samples.size() / static_cast<size_t>(_channels); }
  const std::vector<int16_t>& samples() const { return _samples; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(_frequency); }

  // The audio back end's copy of the samples (an OpenAL buffer), made on first play.
  struct DeviceData {
    virtual ~DeviceData() = default;
  };
  std::unique_ptr<DeviceData>& deviceData() const { return _deviceData; }

 private:
  std::vector<int16_t> _samples;
  int _channels;
  int _frequency;
  mutable std::unique_ptr<DeviceData> _deviceData;
};

}  // namespace engine
