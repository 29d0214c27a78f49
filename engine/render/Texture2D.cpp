/*
 * Builds RGBA8 textures in memory from raw images or PNG bytes and gives bounds-checked access to
 * their pixels. A PNG is decoded and then takes the same path as a raw image: checked, flipped
 * vertically and widened to four channels. Pixels are tightly packed, so pixel (x, y) starts at
 * byte (y * width + x) * 4. Writing pixels does not change the version; the caller calls Apply
 * once after a batch of changes.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::Texture2D(int width, int height, std::string_view name)
    : _width(std::clamp(width, 1, kDefaultMaxImageDimension)),
      _height(std::clamp(height, 1, kDefaultMaxImageDimension)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {
  SetName(name);
}

Result<std::shared_ptr<Texture2D>> Texture2D::FromImage(const PixelImage& image, std::string_view name) {
  // Refused before construction because the constructor would clamp a bad size, and the loops
  // below index both buffers by the image's own size. A 2x2 RGB image must hold exactly 12 bytes.
  if (image.width < 1 || image.height < 1 || image.width > kDefaultMaxImageDimension ||
      image.height > kDefaultMaxImageDimension || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
    return Error{"texture '" + std::string(name) + "': the image size or channel count is invalid"};
  }
  auto texture = std::make_shared<Texture2D>(image.width, image.height, name);
  const size_t rowIn = static_cast<size_t>(image.width) * image.channels;
  // With a height of 3, output row 0 reads input row 2 and output row 2 reads input row 0.
  for (int y = 0; y < image.height; ++y) {
    // Images run top-down, textures bottom-up.
    const uint8_t* in = image.pixels.data() + rowIn * (image.height - 1 - y);
    uint8_t* out = texture->_pixels.data() + static_cast<size_t>(y) * image.width * 4;
    for (int x = 0; x < image.width; ++x) {
      out[x * 4 + 0] = in[x * image.channels + 0];
      out[x * 4 + 1] = in[x * image.channels + 1];
      out[x * 4 + 2] = in[x * image.channels + 2];
      // Three-channel images carry no alpha, so their pixels become opaque.
      out[x * 4 + 3] = image.channels == 4 ? in[x * 4 + 3] : 255;
    }
  }
  return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::FromPng(std::span<const std::uint8_t> png, std::string_view name) {
  Result<PixelImage> image = DecodePng(png);
  if (!image) return Error{"texture '" + std::string(name) + "': " + image.error()};
  return FromImage(*image, name);
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color32{};
  const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Texture2D::Fill(Color32 color) {
  // Copies the colour as raw bytes, which relies on Color32 being four bytes laid out as r, g, b,
  // a.
  for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], &color, 4);
}

}  // namespace engine
