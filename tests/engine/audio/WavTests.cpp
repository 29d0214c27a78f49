/*
 * Tests that AudioClip loads a well-formed WAV and answers a broken one with an error that names
 * the sound and the cause. A small builder writes the file's bytes in memory, and a table row
 * changes one of its fields before the shared test hands the bytes to the loader. Rows without an
 * expected error check length, channel count and one sample; the others look for a piece of the
 * message. A separate test covers a wrong signature, a size limit and a path that does not exist.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// A WAV file built field by field, so each case can break one thing.
struct Wav {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 800;
  int dataSizeDelta = 0;  // lie about the data size
  bool withFormat = true;
  bool withData = true;
  bool withOddChunk = false;

  // Numbers are copied in the host's byte order, so the fields come out little-endian, as RIFF
  // wants them, only on a little-endian host.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) { out.insert(out.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    // The RIFF size stays 0 in every case, also in those that must load.
    u32(0);
    put("WAVE", 4);
    if (withOddChunk) {
      put("LIST", 4);
      // The chunk claims 3 bytes but takes up 4, so a reader that skips exactly 3 would miss the
      // format chunk behind it.
      u32(3);
      put("abc\0", 4);  // padded to even
    }
    if (withFormat) {
      put("fmt ", 4);
      u32(16);
      u16(format);
      u16(channels);
      u32(rate);
      u32(rate * channels * bits / 8);
      u16(static_cast<uint16_t>(channels * bits / 8));
      u16(bits);
    }
    if (withData) {
      // Two bytes a sample whatever `bits` says: 800 mono frames give 1600 bytes, and a delta of
      // 10 then claims 1610.
      const uint32_t size = frames * channels * 2;
      put("data", 4);
      u32(static_cast<uint32_t>(static_cast<int>(size) + dataSizeDelta));
      for (uint32_t i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(i * 37));
    }
    return out;
  }
};

struct WavCase {
  const char* name;
  Wav wav;
  const char* error;  // null: loads
};

class WavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavTest, LoadsOrSaysWhy) {
  const auto bytes = GetParam().wav.Bytes();
  auto clip = AudioClip::FromWav(bytes, "clip");
  if (!GetParam().error) {
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_NEAR((*clip)->length(), GetParam().wav.frames / static_cast<float>(GetParam().wav.rate), 1e-6f);
    EXPECT_EQ((*clip)->channels(), GetParam().wav.channels);
    // Sample 1 is 1 * 37 in mono and in stereo alike; in stereo it is the second channel of the
    // first frame.
    EXPECT_EQ((*clip)->samples()[1], 37);
  } else {
    ASSERT_FALSE(clip.ok());
    EXPECT_NE(clip.error().find(GetParam().error), std::string::npos) << clip.error();
    EXPECT_NE(clip.error().find("sound 'clip'"), std::string::npos);
  }
}

Wav With(auto change) {
  Wav w;
  change(w);
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WavTest,
    ::testing::Values(WavCase{"Mono", Wav{}, nullptr},
                      WavCase{"Stereo", With([](Wav& w) { w.channels = 2; }), nullptr},
                      WavCase{"PaddedChunkBeforeFormat", With([](Wav& w) { w.withOddChunk = true; }), nullptr},
                      WavCase{"TruncatedData", With([](Wav& w) { w.dataSizeDelta = 10; }), "truncated"},
                      WavCase{"EightBit", With([](Wav& w) { w.bits = 8; }), "only 16-bit PCM"},
                      WavCase{"Float", With([](Wav& w) { w.format = 3; }), "only 16-bit PCM"},
                      WavCase{"SixChannels", With([](Wav& w) { w.channels = 6; }), "only mono or stereo"},
                      WavCase{"NoFormat", With([](Wav& w) { w.withFormat = false; }), "no format chunk"},
                      WavCase{"NoData", With([](Wav& w) { w.withData = false; }), "no data chunk"},
                      WavCase{"Empty", With([](Wav& w) { w.frames = 0; }), "no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavLimits, NotWavAndOversizeAreRefused) {
  const std::vector<uint8_t> junk = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_NE(AudioClip::FromWav(junk, "junk").error().find("not a RIFF/WAVE"), std::string::npos);
  const auto bytes = Wav{}.Bytes();
  // The default file has 12 + 24 + 8 + 1600 = 1644 bytes, well over the limit passed here.
  EXPECT_NE(AudioClip::FromWav(bytes, "big", 100).error().find("over the 100-byte limit"), std::string::npos);
  EXPECT_FALSE(AudioClip::FromWavFile("/nonexistent/sound.wav").ok());
}

}  // namespace
}  // namespace engine
