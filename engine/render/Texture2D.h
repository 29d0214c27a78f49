#pragma once
// An RGBA8 image kept on the CPU and uploaded on first use after each change (`Apply`).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/platform/Png.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D : public Asset {
 public:
  // Sizes are clamped to 1..kDefaultMaxImageDimension; pixels start transparent black.
  Texture2D(int width, int height, std::string_view name = "Texture2D");

  static Result<std::shared_ptr<Texture2D>> FromImage(const PixelImage& image, std::string_view name = "Texture2D");
  static Result<std::shared_ptr<Texture2D>> FromPng(std::span<const std::uint8_t> png, std::string_view name = "Texture2D");

  int width() const { return _width; }
  int height() const { return _height; }
  // Rows from bottom to top, as texture coordinates run (v = 0 at the bottom).
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }

  // Coordinates outside the texture read clear and write nothing.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  void Fill(Color32 color);
  // Marks the CPU pixels as changed so the next draw uploads them.
  void Apply() { ++_version; }

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  uint64_t version() const { return _version; }
  GpuSlot& gpu() const { return _gpu; }

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
  uint64_t _version = 1;
  mutable GpuSlot _gpu;
};

}  // namespace engine
