#pragma once
// Stable 32-bit hashes of parameter, state and tag names (FNV-1a), so callers can look names up
// once and pass numbers every frame.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
