/*
 * Converts between raw pixels and PNG bytes in memory, and wraps both directions for files.
 * Writing encodes first and hands the finished bytes to the file layer; reading loads a
 * size-capped file and then decodes it. Each conversion starts from a blank png_image, which
 * carries the size, format and error message between the libpng calls.
 */
#include "engine/platform/Png.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/platform/Files.h"

namespace engine {

// libpng's simplified API runs every call under its own setjmp and reports failures through
// `png_image::message`, so no longjmp ever crosses our frames.

namespace {

// A 4096 x 4096 RGBA image compresses to far less; anything bigger on disk is not ours.
constexpr std::size_t kMaxPngFileBytes = 64u * 1024u * 1024u;

// libpng checks the version field and expects the remaining fields to be zero before the first
// call.
png_image BlankImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

Result<std::vector<std::uint8_t>> EncodePng(const PixelImage& image) {
  if (image.channels != 3 && image.channels != 4) {
    return Error{fmt::format("cannot encode PNG: {} channels (3 or 4 expected)", image.channels)};
  }
  if (image.width <= 0 || image.height <= 0) {
    return Error{fmt::format("cannot encode PNG: size {}x{} is empty", image.width, image.height)};
  }
  // The product is formed in 64 bits because 50000 x 50000 x 4 is 10,000,000,000, more than an int
  // holds. Even two largest ints times 4 stay below 2^64, so the comparison is exact.
  std::uint64_t expected = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) *
                           static_cast<std::uint64_t>(image.channels);
  if (image.pixels.size() != expected) {
    return Error{fmt::format("cannot encode PNG: {} bytes of pixels for {}x{}x{}", image.pixels.size(), image.width,
                             image.height, image.channels)};
  }

  png_image png = BlankImage();
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

  // The worst-case size is reserved but not touched, so only the bytes written cost memory.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  // Plain new leaves the bytes uninitialised, whereas std::make_unique or a vector would zero the
  // whole buffer.
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
  // size goes in as the buffer's capacity and comes back as the number of bytes written. The row
  // stride of 0 tells libpng that rows are tightly packed.
  if (!png_image_write_to_memory(&png, buffer.get(), &size, 0, image.pixels.data(), 0, nullptr)) {
    std::string message = png.message;
    png_image_free(&png);
    return Error{fmt::format("cannot encode PNG: {}", message)};
  }
  return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

Result<PixelImage> DecodePng(std::span<const std::uint8_t> data, int maxDimension) {
  if (data.empty()) return Error{"cannot decode PNG: no data"};
  png_image png = BlankImage();
  // This reads only the header. libpng keeps pointing into data, which must stay alive until
  // png_image_finish_read.
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
    std::string message = png.message;
    png_image_free(&png);
    return Error{fmt::format("cannot decode PNG: {}", message)};
  }
  // Checked from the header, before the pixel buffer exists.
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxDimension) ||
      png.height > static_cast<png_uint_32>(maxDimension)) {
    Error error{fmt::format("cannot decode PNG: size {}x{} is outside 1..{}", png.width, png.height, maxDimension)};
    png_image_free(&png);
    return error;
  }

  // Set between the two read calls, this makes libpng convert grey, palette or 16-bit images to
  // 8-bit RGBA. PNG_IMAGE_SIZE depends on it, so it comes before the resize: a 2x3 image needs 2 *
  // 3 * 4 = 24 bytes.
  png.format = PNG_FORMAT_RGBA;
  PixelImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = 4;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    std::string message = png.message;
    png_image_free(&png);
    return Error{fmt::format("cannot decode PNG: {}", message)};
  }
  return image;
}

// Encoding comes first, so an image that is refused never touches the file already at path.
Status WritePngFile(const std::filesystem::path& path, const PixelImage& image) {
  Result<std::vector<std::uint8_t>> encoded = EncodePng(image);
  if (!encoded) return Error{fmt::format("cannot write '{}': {}", path.string(), encoded.error())};
  return files::WriteBytesAtomic(path, *encoded);
}

Result<PixelImage> ReadPngFile(const std::filesystem::path& path, int maxDimension) {
  Result<std::vector<std::uint8_t>> bytes = files::ReadBytes(path, kMaxPngFileBytes);
  // This error is passed on as it is, while a decoding error knows nothing of the file and gets
  // the path added below.
  if (!bytes) return Error{bytes.error()};
  Result<PixelImage> image = DecodePng(*bytes, maxDimension);
  if (!image) return Error{fmt::format("cannot read '{}': {}", path.string(), image.error())};
  return image;
}

}  // namespace engine
