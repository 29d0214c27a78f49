#pragma once
// PNG images for screenshots, thumbnails and generated textures. Decoding treats the data as
// hostile: the size is checked from the header before any pixel memory is taken, and libpng's
// errors come back as an Error.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 4;                 // 3 (RGB) or 4 (RGBA), 8 bits each
  std::vector<std::uint8_t> pixels;  // rows from top to bottom, tightly packed
};

inline constexpr int kDefaultMaxImageDimension = 4096;

// Accepts 3 or 4 channels and pixels of exactly width * height * channels bytes.
Result<std::vector<std::uint8_t>> EncodePng(const PixelImage& image);
// Always gives 4 channels (RGBA), whatever the file holds.
Result<PixelImage> DecodePng(std::span<const std::uint8_t> data, int maxDimension = kDefaultMaxImageDimension);

// Written atomically.
Status WritePngFile(const std::filesystem::path& path, const PixelImage& image);
Result<PixelImage> ReadPngFile(const std::filesystem::path& path, int maxDimension = kDefaultMaxImageDimension);

}  // namespace engine
