/*
 * Checks that sound files load by address as AudioClip assets and that a template can name one.
 * Content writes a valid WAV built by MakeWav, a file that is no WAV and a template with an
 * AudioSource. The test loads the clip first and the template afterwards, so that it can compare
 * the clip on the instantiated source with the one the store already holds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `frames` silent samples at 8 kHz.
std::vector<uint8_t> MakeWav(uint32_t frames) {
  // Each mono 16-bit sample takes two bytes, so 4000 frames make 8000 bytes of data.
  const uint32_t dataBytes = frames * 2;
  std::vector<uint8_t> w;
  // WAV numbers are little-endian, so the lowest byte goes first.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i])); };
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples.
  tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
  // In order: chunk size, PCM format, one channel, 8000 samples a second, 16000 bytes a second, 2
  // bytes per frame and 16 bits per sample.
  tag("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
  tag("data"); u32(dataBytes);
  w.resize(w.size() + dataBytes, 0);
  return w;
}

struct Content {
  // The path depends only on the process id, so only one Content may exist at a time in a process.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("bonebox-clip-" + std::to_string(::getpid()));
  Content() {
    std::filesystem::create_directories(root / "Sounds");
    const auto wav = MakeWav(4000);
    std::ofstream(root / "Sounds/Beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::ofstream(root / "Sounds/Broken.wav") << "not a wav";
    std::ofstream(root / "Speaker.json") << R"({"name": "Speaker", "components": [
        {"$type": "engine.AudioSource", "clip": "Sounds/Beep", "loop": true}]})";
  }
  ~Content() { std::filesystem::remove_all(root); }
};

}  // namespace

TEST(AudioClipAssets, SoundsLoadByAddressAndTemplatesNameThem) {
  Content content;
  Engine engine;
  AssetStore store(content.root);
  AudioClip* clip = store.Load<AudioClip>("Sounds/Beep");
  ASSERT_NE(clip, nullptr);
  // 4000 frames at 8000 a second last half a second.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->address(), "Sounds/Beep");

  std::string error;
  EXPECT_EQ(store.Load<AudioClip>("Sounds/Broken", &error), nullptr);
  // A file that cannot be decoded gives a null clip and a reason, not an empty clip.
  EXPECT_FALSE(error.empty());

  Template* speaker = store.Load<Template>("Speaker");
  ASSERT_NE(speaker, nullptr);
  GameObject* o = Instantiate(*speaker);
  auto* source = o->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.get(), clip);  // shared with the store, not copied
  EXPECT_TRUE(source->loop);
}
