/*
 * Tests PNG encoding and decoding on synthetic images. Pixels go out through EncodePng or
 * WritePngFile and come back through DecodePng or ReadPngFile, as RGBA even when the input was
 * RGB. The refusal tests damage either the image or a valid encoded file and expect a failed
 * Result instead of pixels. Oversize claims are forged by editing the header of a real file.
 */
#include "engine/platform/Png.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace engine {
namespace {

// Values wrap at 256, and the i / 13 term shifts the pattern so that it does not repeat every 256
// bytes. The channel count is not checked, which lets a test build an image the encoder must
// refuse.
PixelImage Gradient(int width, int height, int channels) {
  PixelImage image{width, height, channels, {}};
  image.pixels.resize(static_cast<std::size_t>(width * height * channels));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  return image;
}

TEST(PngTest, RgbaRoundTripsThroughAFile) {
  engine::testing::ScratchFolder dir;
  PixelImage original = Gradient(37, 21, 4);
  ASSERT_TRUE(WritePngFile(dir / "shot.png", original).ok());

  Result<PixelImage> decoded = ReadPngFile(dir / "shot.png");
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded->width, 37);
  EXPECT_EQ(decoded->height, 21);
  EXPECT_EQ(decoded->channels, 4);
  EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(PngTest, RgbDecodesToOpaqueRgba) {
  PixelImage original = Gradient(5, 3, 3);
  Result<std::vector<std::uint8_t>> encoded = EncodePng(original);
  ASSERT_TRUE(encoded.ok()) << encoded.error();
  Result<PixelImage> decoded = DecodePng(*encoded);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  ASSERT_EQ(decoded->pixels.size(), 5u * 3u * 4u);
  for (std::size_t pixel = 0; pixel < 15; ++pixel) {
    // Input steps by 3 bytes a pixel and output by 4: green of pixel 2 is byte 7 of the original
    // and byte 9 of the result.
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(decoded->pixels[pixel * 4 + c], original.pixels[pixel * 3 + c]);
    EXPECT_EQ(decoded->pixels[pixel * 4 + 3], 255);
  }
}

TEST(PngTest, EncodingRefusesImagesThatDoNotAddUp) {
  PixelImage twoChannels = Gradient(4, 4, 2);
  PixelImage shortPixels = Gradient(4, 4, 4);
  // Leaves 63 bytes where 4 x 4 x 4 needs 64.
  shortPixels.pixels.pop_back();
  PixelImage empty{0, 4, 4, {}};
  for (const PixelImage& image : {twoChannels, shortPixels, empty}) EXPECT_FALSE(EncodePng(image).ok());
}

TEST(PngTest, GarbageAndTruncatedDataAreRefused) {
  std::vector<std::uint8_t> encoded = *EncodePng(Gradient(64, 64, 4));
  std::vector<std::uint8_t> truncated(encoded.begin(), encoded.begin() + static_cast<long>(encoded.size() / 2));
  std::string text = "definitely not a PNG file";
  std::vector<std::uint8_t> garbage(text.begin(), text.end());
  std::vector<std::uint8_t> signatureOnly(encoded.begin(), encoded.begin() + 8);

  for (const auto& data : {truncated, garbage, signatureOnly, std::vector<std::uint8_t>{}}) {
    Result<PixelImage> decoded = DecodePng(data);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().find("cannot decode PNG"), std::string::npos) << decoded.error();
  }
}

// Rewrites the header's size (and its checksum, so libpng accepts the chunk itself).
std::vector<std::uint8_t> ClaimSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  auto putBigEndian = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  };
  // Signature (8), length (4), "IHDR" (4), then width and height; the CRC follows 13 data bytes.
  putBigEndian(16, width);
  putBigEndian(20, height);
  // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
  // stored at 12 + 17 = 29. It has to be computed after both sizes are written.
  putBigEndian(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

TEST(PngTest, OversizeHeadersAreRefusedBeforeDecoding) {
  std::vector<std::uint8_t> small = *EncodePng(Gradient(8, 8, 4));
  // Pixels for this claim would take 14 GB: only a check of the header can refuse it in time.
  Result<PixelImage> huge = DecodePng(ClaimSize(small, 60000, 60000));
  ASSERT_FALSE(huge.ok());
  EXPECT_NE(huge.error().find("60000x60000"), std::string::npos) << huge.error();

  // The limit is inclusive: a width of 4097 exceeds the default but passes a limit of 4097, while
  // 8 fails a limit of 7.
  std::vector<std::uint8_t> wide = *EncodePng(Gradient(4097, 1, 4));
  EXPECT_FALSE(DecodePng(wide).ok());
  EXPECT_TRUE(DecodePng(wide, 4097).ok());
  EXPECT_FALSE(DecodePng(small, 7).ok());
}

}  // namespace
}  // namespace engine
