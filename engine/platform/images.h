// Images: reading BMP and JPEG files, writing BMP (screenshots) and JPEG (the data tools), and
// the texture helpers built on them: a texture made from an image file (with a colour key and a
// mip chain), a normal map from a height image, and rebuilding a texture's smaller levels.
//
// Decoding never trusts a file: sizes, offsets, palettes and bit fields are checked against the
// bytes there are, and a truncated or malformed file is an error, never a partial image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_device.h"

namespace platform {

// Pixels as A8R8G8B8 words (A << 24 | R << 16 | G << 8 | B), rows top first.
struct Image {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool has_alpha = false;  // the file gave an alpha channel (otherwise every alpha is 255)
};

// The largest side a decoded image may have; larger files are refused.
constexpr uint32_t kMaxImageSide = 16384;

// BMP (1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit fields) or JPEG, told apart by
// their first bytes. False with a reason in `error` (when given) on any fault.
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error);
// Reads and decodes a file named by a game path.
bool LoadImageFile(std::string_view game_path, Image* out, std::string* error);

// A 24-bit bottom-up BMP of the image (alpha dropped).
std::vector<uint8_t> EncodeBmp(const Image& image);
// Writes EncodeBmp's bytes to a file named by a game path; false when it cannot be written.
bool SaveBmpFile(std::string_view game_path, const Image& image);
// A baseline JPEG of the image (alpha dropped), quality 1..100.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);

// Converts between A8R8G8B8 words and the pixel bytes of a texture format (the uncompressed
// colour formats of graphics_device.h; false for others).
bool ToFormat(Format format, const uint32_t* argb, size_t count, uint8_t* out);
bool FromFormat(Format format, const uint8_t* bytes, size_t count, uint32_t* argb);

struct TextureLoadOptions {
  // Format::Unknown: A8R8G8B8 when the file has alpha or a colour key is given, else X8R8G8B8.
  // Format::Dxt1 is kept as A8R8G8B8 (no block compression).
  Format format = Format::Unknown;
  uint32_t color_key = 0;  // A8R8G8B8 colour that becomes transparent black; 0: none
  uint32_t levels = 0;     // 0: the whole mip chain
  Pool pool = Pool::Managed;
};

// A texture of the image's own size made from a file, levels filled down the chain. Null with
// a reason in `error` when the file cannot be read or decoded or the texture cannot be made.
Texture* CreateTextureFromFile(GraphicsDevice* device, std::string_view game_path,
                               const TextureLoadOptions& options, std::string* error);
// Fills level 0 of a lockable texture with an image of the same size and rebuilds the rest.
bool FillTexture(Texture* texture, const Image& image);
// Rebuilds every level below 0 from the one above it with a 2 x 2 box filter.
bool FilterTexture(Texture* texture);
// Level 0 of `dest` (A8R8G8B8, the size of `height`'s level 0) becomes the normal map of the
// height in `height`'s red channel: n = normalise((left - right) x a / 2, (up - down) x a / 2, 1)
// with heights in 0..1 and wrapping edges, stored as RGB = (n + 1) / 2, alpha 255. The other
// levels are rebuilt.
bool ComputeNormalMap(Texture* dest, Texture* height, float amplitude);

}  // namespace platform
