/*
 * Turns the bytes of a WAV file into a clip of 16-bit samples. FromWavFile reads the file and
 * hands the bytes to FromWav, which walks the chunk list once, remembers the format fields and the
 * data span, and judges them only after the walk, so the two chunks may come in either order.
 * Failures in FromWav come back as an Error whose text starts with the sound's name; one from
 * reading the file is passed on as it is.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/Files.h"

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift; p[3] << 24 on a promoted int would reach the sign bit for
// bytes from 0x80 up.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Clamping to at least 1 keeps sampleFrames() and length() from dividing by zero, whatever the
// caller passes.
AudioClip::AudioClip(std::string_view name, std::vector<int16_t> samples, int channels, int frequency)
    : _samples(std::move(samples)), _channels(std::clamp(channels, 1, 2)), _frequency(std::max(frequency, 1)) {
  SetName(name);
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string_view name,
                                                      size_t maxBytes) {
  const std::string who = "sound '" + std::string(name) + "': ";
  if (bytes.size() > maxBytes) {
    return Error{who + std::to_string(bytes.size()) + " bytes is over the " + std::to_string(maxBytes) + "-byte limit"};
  }
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return Error{who + "not a RIFF/WAVE file"};
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const uint32_t size = U32(header + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap; in a
    // 50-byte file a chunk at 12 has its body at 20 and may claim up to 30 bytes.
    if (size > bytes.size() - body) {
      return Error{who + "truncated: the '" + std::string(reinterpret_cast<const char*>(header), 4) + "' chunk runs past the end"};
    }
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // The last fixed field read below, bits, ends at byte 16.
      if (size < 16) return Error{who + "the format chunk is too short"};
      const uint8_t* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      bits = U16(f + 14);
      // The extensible header names the real format in its sub-format GUID's first two bytes.
      if (format == kFormatExtensible && size >= 26) format = U16(f + 24);
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // Chunks are padded to even sizes.
    at = body + size + (size & 1u);
  }
  if (!haveFormat) return Error{who + "no format chunk"};
  if (format != kFormatPcm || bits != 16) {
    return Error{who + "only 16-bit PCM is supported (format " + std::to_string(format) + ", " + std::to_string(bits) +
                 " bits)"};
  }
  if (channels < 1 || channels > 2) return Error{who + std::to_string(channels) + " channels; only mono or stereo"};
  if (rate < 1000 || rate > 192000) return Error{who + "sample rate " + std::to_string(rate) + " is out of range"};
  if (!haveData) return Error{who + "no data chunk"};
  const size_t frameBytes = 2u * channels;
  // The division drops a partial last frame: 10 bytes of stereo give 2 frames, so 4 samples, and
  // the last 2 bytes are left out.
  const size_t frames = data.size() / frameBytes;
  if (frames == 0) return Error{who + "no samples"};
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(U16(data.data() + i * 2));
  return std::make_shared<AudioClip>(name, std::move(samples), channels, static_cast<int>(rate));
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromWavFile(const std::filesystem::path& path, size_t maxBytes) {
  Result<std::vector<uint8_t>> bytes = files::ReadBytes(path, maxBytes);
  if (!bytes) return Error{bytes.error()};
  return FromWav(*bytes, path.stem().string(), maxBytes);
}

}  // namespace engine
