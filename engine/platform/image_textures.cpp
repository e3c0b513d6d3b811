// Textures from image files, mip levels, normal maps.
#include <algorithm>
#include <cmath>

#include "platform/images.h"

namespace platform {

namespace {

// Level `level` of a texture as A8R8G8B8 words.
bool ReadLevel(Texture* t, uint32_t level, std::vector<uint32_t>* argb, SurfaceDesc* desc) {
  // The level's size and format must be known first: both the output size and the row conversion
  // depend on them. A format with no byte size per pixel is refused before the lock, so no early
  // return leaves the level locked.
  if (!t->GetLevelDesc(level, desc)) return false;
  int bpp = BytesPerPixel(desc->format);
  LockedRect r;
  if (bpp == 0 || !t->LockRect(level, &r, lock::kReadOnly)) return false;
  argb->resize(static_cast<size_t>(desc->width) * desc->height);
  bool ok = true;
  // `argb` is packed without gaps, while the texture's rows start `pitch` bytes apart, so each row
  // is converted by itself.
  for (uint32_t y = 0; y < desc->height && ok; ++y) {
    ok = FromFormat(desc->format, static_cast<const uint8_t*>(r.bits) + static_cast<size_t>(y) * r.pitch,
                    desc->width, argb->data() + static_cast<size_t>(y) * desc->width);
  }
  // A failed conversion only ends the loop, so the level is unlocked on that path too.
  t->UnlockRect(level);
  return ok;
}

// The counterpart of ReadLevel. The size check comes before the lock because the loop reads width
// x height words from `argb` without further bounds checks. When a row fails, the rows before it
// have already been written.
bool WriteLevel(Texture* t, uint32_t level, const std::vector<uint32_t>& argb) {
  SurfaceDesc desc;
  if (!t->GetLevelDesc(level, &desc) || argb.size() != static_cast<size_t>(desc.width) * desc.height)
    return false;
  LockedRect r;
  if (BytesPerPixel(desc.format) == 0 || !t->LockRect(level, &r, 0)) return false;
  bool ok = true;
  for (uint32_t y = 0; y < desc.height && ok; ++y) {
    ok = ToFormat(desc.format, argb.data() + static_cast<size_t>(y) * desc.width, desc.width,
                  static_cast<uint8_t*>(r.bits) + static_cast<size_t>(y) * r.pitch);
  }
  t->UnlockRect(level);
  return ok;
}

// The rounded mean of four A8R8G8B8 words, channel by channel: (sum + 2) / 4. The two
// channels of each half-word lane add up without carrying into the next (4 x 255 + 2 < 2^16).
uint32_t Average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  constexpr uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00020002u;
  const uint32_t even = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kHalf;
  const uint32_t odd = (a >> 8 & kLanes) + (b >> 8 & kLanes) + (c >> 8 & kLanes) + (d >> 8 & kLanes) + kHalf;
  // Shifting by 2 pushes the low two bits of the upper lane into bits 14 and 15 of the lower one,
  // and the mask drops them. Channel values 255, 255, 0, 0 give (510 + 2) >> 2 = 128.
  return (even >> 2 & kLanes) | (odd >> 2 & kLanes) << 8;
}

}  // namespace

// Level 0 is read from the texture once; after that each level is averaged from the words just
// computed for the level above. In a narrow format the rounding of one stored level therefore does
// not add to the next. A failure part way leaves the levels already written in place.
bool FilterTexture(Texture* texture) {
  if (!texture) return false;
  std::vector<uint32_t> above, below;
  SurfaceDesc ad, bd;
  if (!ReadLevel(texture, 0, &above, &ad)) return false;
  for (uint32_t level = 1; level < texture->GetLevelCount(); ++level) {
    if (!texture->GetLevelDesc(level, &bd)) return false;
    below.assign(static_cast<size_t>(bd.width) * bd.height, 0);
    for (uint32_t y = 0; y < bd.height; ++y) {
      // The clamp handles a side that has already shrunk to 1: 4 x 1 becomes 2 x 1 by using row 0
      // twice. With an odd side the last column or row drops out: 5 wide becomes 2, read from
      // columns 0 to 3.
      const uint32_t* row0 = above.data() + static_cast<size_t>(std::min(y * 2, ad.height - 1)) * ad.width;
      const uint32_t* row1 = above.data() + static_cast<size_t>(std::min(y * 2 + 1, ad.height - 1)) * ad.width;
      uint32_t* out = below.data() + static_cast<size_t>(y) * bd.width;
      for (uint32_t x = 0; x < bd.width; ++x) {
        const uint32_t x0 = std::min(x * 2, ad.width - 1), x1 = std::min(x * 2 + 1, ad.width - 1);
        out[x] = Average4(row0[x0], row0[x1], row1[x0], row1[x1]);
      }
    }
    if (!WriteLevel(texture, level, below)) return false;
    // `above` and `ad` must move down together, since the next round indexes the pixels with that
    // width and height. The swap also lets the old storage be used again.
    above.swap(below);
    ad = bd;
  }
  return true;
}

bool FillTexture(Texture* texture, const Image& image) {
  SurfaceDesc d;
  if (!texture || !texture->GetLevelDesc(0, &d) || d.width != image.width || d.height != image.height)
    return false;
  return WriteLevel(texture, 0, image.pixels) && FilterTexture(texture);
}

Texture* CreateTextureFromFile(GraphicsDevice* device, std::string_view game_path,
                               const TextureLoadOptions& options, std::string* error) {
  if (!device) {
    if (error) *error = "no device";
    return nullptr;
  }
  Image image;
  if (!LoadImageFile(game_path, &image, error)) return nullptr;
  Format format = options.format;
  if (format == Format::Unknown) {
    format = (image.has_alpha || options.color_key != 0) ? Format::A8R8G8B8 : Format::X8R8G8B8;
  } else if (format == Format::Dxt1) {
    format = Format::A8R8G8B8;
  }
  // The whole word is compared, alpha included, so for a file without alpha the key needs alpha
  // 255: 0xFFFF00FF matches magenta, 0x00FF00FF matches nothing. Keying before the mip chain is
  // built blends the cut-out into the smaller levels: one keyed pixel among four opaque ones gives
  // alpha (765 + 2) / 4 = 191.
  if (options.color_key != 0) {
    for (uint32_t& p : image.pixels) {
      if (p == options.color_key) p = 0;
    }
  }
  Texture* t = device->CreateTexture(image.width, image.height, options.levels, 0, format, options.pool);
  if (!t) {
    if (error) *error = "cannot make a texture for " + std::string(game_path);
    return nullptr;
  }
  if (!FillTexture(t, image)) {
    // The caller gets null and could not release the texture, so it is released here.
    t->Release();
    if (error) *error = "cannot fill the texture for " + std::string(game_path);
    return nullptr;
  }
  return t;
}

// The heights are copied out and the level unlocked before anything is written, so `dest` and
// `height` may be the same texture.
bool ComputeNormalMap(Texture* dest, Texture* height, float amplitude) {
  if (!dest || !height) return false;
  std::vector<uint32_t> h;
  SurfaceDesc hd, dd;
  if (!ReadLevel(height, 0, &h, &hd) || !dest->GetLevelDesc(0, &dd) || dd.width != hd.width ||
      dd.height != hd.height) {
    return false;
  }
  const uint32_t w = hd.width, ht = hd.height;
  // The coordinates are unsigned, so the left and upper neighbours are asked for as x + w - 1 and
  // y + ht - 1, not x - 1 and y - 1; with w = 4, x = 0 wraps to column 3.
  auto at = [&](uint32_t x, uint32_t y) {
    return static_cast<float>((h[static_cast<size_t>(y % ht) * w + x % w] >> 16) & 0xFF) / 255.0f;
  };
  std::vector<uint32_t> out(static_cast<size_t>(w) * ht);
  for (uint32_t y = 0; y < ht; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      float nx = (at(x + w - 1, y) - at(x + 1, y)) * amplitude * 0.5f;
      float ny = (at(x, y + ht - 1) - at(x, y + 1)) * amplitude * 0.5f;
      float nz = 1.0f;
      // nz is 1, so the length is at least 1 and the division below cannot be by zero.
      float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      auto byte = [len](float c) {
        // Flat ground gives (128, 128, 255); the clamp brings the 255.5 of z back to 255. With
        // left 1, right 0 and amplitude 2, nx is 1, the length 1.414, and x and z both become 218.
        float v = (c / len + 1.0f) * 0.5f * 255.0f + 0.5f;
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f));
      };
      out[static_cast<size_t>(y) * w + x] = 0xFF000000u | byte(nx) << 16 | byte(ny) << 8 | byte(nz);
    }
  }
  // The smaller levels are plain averages of the stored colours, so their normals are not brought
  // back to unit length.
  return WriteLevel(dest, 0, out) && FilterTexture(dest);
}

}  // namespace platform
