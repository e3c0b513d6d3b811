// BMP reading and writing, JPEG through libjpeg, and pixel format conversions.
#include "platform/images.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files.h"

namespace platform {

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Built byte by byte, so the offset need not be aligned and the result does not depend on the
// host's byte order.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A channel described by a bit mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // For mask 0x7C00 the shift is 10 and max is 31, so the field value 16 becomes (16 * 255 + 15) /
  // 31 = 132. An empty mask must return early, as the search for its lowest set bit would never
  // end; its max stays 0 and Get then answers 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  // A mask with holes is not a channel.
  bool Contiguous() const { return mask == 0 || (max & (max + 1)) == 0; }
  uint32_t Get(uint32_t v) const { return max ? (((v & mask) >> shift) * 255 + max / 2) / max : 0; }
};

// --- BMP ------------------------------------------------------------------------------------

bool DecodeBmp(const uint8_t* data, size_t size, Image* out, std::string* error) {
  // 26 bytes are the 14-byte file header and the smallest info header of 12. This check also keeps
  // `size - 14` below from wrapping.
  if (size < 26) return Fail(error, "BMP file too short");
  uint32_t bits_offset = U32(data + 10);
  uint32_t header = U32(data + 14);
  if (header < 12 || header > size - 14) return Fail(error, "BMP header is cut short");
  const uint8_t* h = data + 14;
  int64_t width = 0, height = 0;
  uint32_t planes = 0, bpp = 0, compression = 0, colours_used = 0;
  size_t palette_entry = 4;
  // The 12-byte header has 16-bit sizes, no compression field and palette entries of three bytes
  // instead of four.
  if (header == 12) {
    width = U16(h + 4);
    height = static_cast<int16_t>(U16(h + 6));
    planes = U16(h + 8);
    bpp = U16(h + 10);
    palette_entry = 3;
  } else if (header >= 40) {
    width = I32(h + 4);
    height = I32(h + 8);
    planes = U16(h + 12);
    bpp = U16(h + 14);
    compression = U32(h + 16);
    colours_used = U32(h + 32);
  } else {
    return Fail(error, "BMP header of unknown size");
  }
  // A negative height marks rows stored top first. In 64 bits even -2147483648 can be negated; the
  // range check then refuses it.
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    return Fail(error, "BMP size out of range");
  }
  if (planes != 1) return Fail(error, "BMP with more than one plane");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    return Fail(error, "BMP bit depth not supported");
  }
  const size_t after_header = 14 + header;
  uint32_t masks[4] = {0, 0, 0, 0};
  bool has_masks = false;
  size_t palette_at = after_header;
  if (compression == 3 || compression == 6) {  // bit fields (6: with alpha)
    if (bpp != 16 && bpp != 32) return Fail(error, "BMP bit fields need 16 or 32 bits");
    size_t count = compression == 6 ? 4 : 3;
    // A header of 52 bytes or more holds the masks itself, from offset 40. After a shorter one
    // they follow as separate words, and the palette position moves past them.
    if (header >= 52) {
      for (size_t i = 0; i < count && 40 + i * 4 + 4 <= header; ++i) masks[i] = U32(h + 40 + i * 4);
      // The alpha mask is taken from a long enough header even when the compression is 3, where
      // the loop reads just the three colour masks.
      if (header >= 56) masks[3] = U32(h + 52);
    } else {
      if (after_header + count * 4 > size) return Fail(error, "BMP bit fields are cut short");
      for (size_t i = 0; i < count; ++i) masks[i] = U32(data + after_header + i * 4);
      palette_at += count * 4;
    }
    has_masks = true;
  } else if (compression != 0) {
    return Fail(error, "BMP compression not supported");
  } else if (bpp == 16) {
    // 16-bit pixels without masks are 5-5-5. The alpha mask stays 0, so the top bit is ignored and
    // the image is opaque.
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
    has_masks = true;
  }
  Channel ch[4] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2]), Channel(masks[3])};
  if (has_masks) {
    for (const Channel& c : ch) {
      if (!c.Contiguous()) return Fail(error, "BMP bit field is not contiguous");
    }
    // A single empty colour mask is accepted and reads as 0; only when all three are empty is the
    // file refused.
    if (!masks[0] && !masks[1] && !masks[2]) return Fail(error, "BMP bit fields are empty");
  }

  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // A count of 0 stands for the full palette, 2^bpp entries. Limiting the count first keeps the
    // byte size computed below small, at most 256 * 4.
    size_t count = colours_used ? colours_used : (size_t{1} << bpp);
    if (count > (size_t{1} << bpp)) return Fail(error, "BMP palette too large");
    if (palette_at + count * palette_entry > size) return Fail(error, "BMP palette is cut short");
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* e = data + palette_at + i * palette_entry;
      palette.push_back(0xFF000000u | static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 |
                        e[0]);
    }
  }

  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, 16 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  // The offset is tested first so that the subtraction cannot wrap. This one check covers all row
  // reads below, and it runs before the pixels are allocated, so a short file claiming a large
  // size is refused without taking that memory.
  if (bits_offset > size || stride * static_cast<uint64_t>(height) > size - bits_offset) {
    return Fail(error, "BMP pixel data is cut short");
  }
  // Decoding goes into a local image, so `*out` is unchanged if a palette index turns out bad half
  // way.
  Image img;
  img.width = static_cast<uint32_t>(width);
  img.height = static_cast<uint32_t>(height);
  img.has_alpha = has_masks && masks[3] != 0;
  img.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = data + bits_offset + stride * static_cast<uint64_t>(row);
    // For a bottom-up file of height 3, stored row 0 goes to image row 2.
    int64_t y = top_down ? row : height - 1 - row;
    uint32_t* dst = img.pixels.data() + static_cast<size_t>(y * width);
    for (int64_t x = 0; x < width; ++x) {
      uint32_t p = 0;
      if (bpp <= 8) {
        size_t bit = static_cast<size_t>(x) * bpp;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and takes
        // the high half of byte 1 (shift 4), x = 3 the low half (shift 0).
        uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // The palette may have fewer than 2^bpp entries, so an index that fits the bit depth can
        // still lie outside it.
        if (index >= palette.size()) return Fail(error, "BMP colour index outside the palette");
        p = palette[index];
      } else if (bpp == 24) {
        const uint8_t* s = src + x * 3;
        p = 0xFF000000u | static_cast<uint32_t>(s[2]) << 16 | static_cast<uint32_t>(s[1]) << 8 | s[0];
      } else {
        uint32_t v = bpp == 16 ? U16(src + x * 2) : U32(src + x * 4);
        // Without masks the top byte of a 32-bit pixel is not taken as alpha, in keeping with
        // has_alpha being false.
        if (bpp == 32 && !has_masks) {
          p = 0xFF000000u | (v & 0xFFFFFFu);
        } else {
          uint32_t a = img.has_alpha ? ch[3].Get(v) : 255;
          p = a << 24 | ch[0].Get(v) << 16 | ch[1].Get(v) << 8 | ch[2].Get(v);
        }
      }
      dst[x] = p;
    }
  }
  *out = std::move(img);
  return true;
}

// --- JPEG -----------------------------------------------------------------------------------

// The most memory the JPEG decoder may take for its own buffers.
constexpr long kMaxJpegWorkBytes = 256L << 20;

struct JpegError {
  // This must stay the first member: libjpeg knows only the jpeg_error_mgr, and JpegFatal casts
  // its address back to the JpegError around it.
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns. The text is formatted into the JpegError before
// the jump, so it is still there when control arrives back at the setjmp.
void JpegFatal(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

// libjpeg passes -1 for a warning and 0 or more for trace messages. Other warnings are dropped
// without a word and decoding goes on.
void JpegMessage(j_common_ptr info, int level) {
  // A file that ends early, or whose pixel data stops at a marker before the image is whole,
  // is broken, not an image with grey at the bottom.
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
    JpegFatal(info);
}

// Everything the decoder touches lives here, outside the frame that calls setjmp.
struct JpegDecode {
  jpeg_decompress_struct info;
  JpegError error;
  std::vector<uint8_t> row;
  Image image;
  std::string why;
};

bool RunJpegDecode(JpegDecode* d, const uint8_t* data, size_t size) {
  // The error manager and the jump target must be ready before jpeg_create_decompress, which can
  // itself report a fatal error.
  d->info.err = jpeg_std_error(&d->error.manager);
  d->error.manager.error_exit = JpegFatal;
  d->error.manager.emit_message = JpegMessage;
  // setjmp returns 0 at first and 1 when JpegFatal jumps back. The jump runs no destructors, so no
  // local with a destructor may be alive in this function across a libjpeg call; such objects
  // belong in JpegDecode.
  if (setjmp(d->error.jump)) {
    d->why = std::string("JPEG: ") + d->error.message;
    jpeg_destroy_decompress(&d->info);
    return false;
  }
  jpeg_create_decompress(&d->info);
  // The decoder's own buffers (a progressive file's whole coefficient image) may not grow
  // past this: a header that claims a huge image is then an error, not a huge allocation.
  d->info.mem->max_memory_to_use = kMaxJpegWorkBytes;
  // The source reads straight from `data` without copying it, so the bytes must stay valid until
  // the decoder is destroyed.
  jpeg_mem_src(&d->info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&d->info, TRUE);
  // Only the header has been read here, so an oversized image is refused before
  // jpeg_start_decompress allocates its working buffers.
  if (d->info.image_width == 0 || d->info.image_height == 0 || d->info.image_width > kMaxImageSide ||
      d->info.image_height > kMaxImageSide) {
    d->why = "JPEG size out of range";
    jpeg_destroy_decompress(&d->info);
    return false;
  }
  // libjpeg has no conversion from these two to RGB; refusing them here gives a clear reason.
  if (d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK) {
    d->why = "JPEG colour space not supported";
    jpeg_destroy_decompress(&d->info);
    return false;
  }
  // jpeg_read_header sets the default output, so this has to come after it and before the start.
  // Greyscale files then also arrive as three bytes per pixel, which the row buffer and the loop
  // count on.
  d->info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d->info);
  uint32_t w = d->info.output_width, h = d->info.output_height;
  d->image.width = w;
  d->image.height = h;
  d->row.resize(static_cast<size_t>(w) * 3);
  while (d->info.output_scanline < h) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    uint32_t y = d->info.output_scanline;
    JSAMPROW rows[1] = {d->row.data()};
    if (jpeg_read_scanlines(&d->info, rows, 1) != 1) break;
    // The image grows by the rows decoded, so that a file cut short never takes the memory of
    // the size its header claims.
    d->image.pixels.resize(static_cast<size_t>(y + 1) * w);
    uint32_t* dst = d->image.pixels.data() + static_cast<size_t>(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* s = d->row.data() + x * 3;
      dst[x] = 0xFF000000u | static_cast<uint32_t>(s[0]) << 16 | static_cast<uint32_t>(s[1]) << 8 | s[2];
    }
  }
  bool whole = d->info.output_scanline == h;
  // Finishing reads on to the end-of-image marker. A file that stops before it raises the
  // end-of-file warning, which JpegMessage makes fatal, so even an image with all its rows can
  // still fail here.
  jpeg_finish_decompress(&d->info);
  jpeg_destroy_decompress(&d->info);
  if (!whole) d->why = "JPEG pixel data is cut short";
  return whole;
}

bool DecodeJpeg(const uint8_t* data, size_t size, Image* out, std::string* error) {
  // make_unique zeroes the libjpeg structs, so jpeg_destroy_decompress finds a null memory manager
  // if creation fails early.
  auto d = std::make_unique<JpegDecode>();
  if (!RunJpegDecode(d.get(), data, size)) return Fail(error, d->why);
  *out = std::move(d->image);
  return true;
}

struct JpegEncode {
  jpeg_compress_struct info;
  JpegError error;
  // jpeg_mem_dest allocates this with malloc. jpeg_destroy_compress does not free it; EncodeJpeg
  // does.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row;
};

// Uses the same setjmp scheme as RunJpegDecode, with the same ban on locals that need destructors.
// The caller must have checked that `pixels` holds width x height words, as the rows are read
// without a bounds check.
bool RunJpegEncode(JpegEncode* e, const Image& image, int quality) {
  e->info.err = jpeg_std_error(&e->error.manager);
  e->error.manager.error_exit = JpegFatal;
  if (setjmp(e->error.jump)) {
    jpeg_destroy_compress(&e->info);
    return false;
  }
  jpeg_create_compress(&e->info);
  jpeg_mem_dest(&e->info, &e->buffer, &e->size);
  e->info.image_width = image.width;
  e->info.image_height = image.height;
  e->info.input_components = 3;
  e->info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call; the quality comes after,
  // or the defaults would overwrite it.
  jpeg_set_defaults(&e->info);
  // The quality is clamped to 1..100, so 0 acts as 1 and 150 as 100. TRUE limits the quantisation
  // values to 255, as baseline JPEG needs.
  jpeg_set_quality(&e->info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&e->info, TRUE);
  e->row.resize(static_cast<size_t>(image.width) * 3);
  // jpeg_write_scanlines advances next_scanline, which both moves the loop on and selects the
  // source row.
  while (e->info.next_scanline < image.height) {
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(e->info.next_scanline) * image.width;
    for (uint32_t x = 0; x < image.width; ++x) {
      e->row[x * 3 + 0] = static_cast<uint8_t>(src[x] >> 16);
      e->row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      e->row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
    }
    JSAMPROW rows[1] = {e->row.data()};
    jpeg_write_scanlines(&e->info, rows, 1);
  }
  // The final buffer address and size are stored here, so `buffer` and `size` may be used only
  // after this has succeeded.
  jpeg_finish_compress(&e->info);
  jpeg_destroy_compress(&e->info);
  return true;
}

}  // namespace

// The length is tested before the signature bytes, so empty or tiny input falls through to the
// last error.
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error) {
  if (!data || !out) return Fail(error, "no image data");
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out, error);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return DecodeJpeg(data, size, out, error);
  return Fail(error, "not a BMP or JPEG file");
}

bool LoadImageFile(std::string_view game_path, Image* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(game_path, &bytes)) return Fail(error, "cannot read " + std::string(game_path));
  return DecodeImage(bytes.data(), bytes.size(), out, error);
}

// `pixels` must hold width x height words; SaveBmpFile checks that before it calls this.
std::vector<uint8_t> EncodeBmp(const Image& image) {
  std::vector<uint8_t> v;
  // Rounds the row up to a multiple of 4 bytes: width 5 gives (15 + 3) & ~3 = 16, one byte of
  // padding.
  const uint32_t stride = (image.width * 3 + 3) & ~3u;
  const uint32_t pixels = stride * image.height;
  v.reserve(54 + pixels);
  v.push_back('B');
  v.push_back('M');
  // The Put calls follow the field order of the file. 54 is the 14-byte file header plus the
  // 40-byte info header, and so also the offset of the pixels.
  Put32(v, 54 + pixels);
  Put32(v, 0);
  Put32(v, 54);
  Put32(v, 40);
  Put32(v, image.width);
  // A positive height declares the rows bottom-up, which is why the loop below starts with the
  // last image row.
  Put32(v, image.height);
  Put16(v, 1);
  Put16(v, 24);
  Put32(v, 0);
  Put32(v, pixels);
  Put32(v, 2835);  // 72 dots per inch
  Put32(v, 2835);
  Put32(v, 0);
  Put32(v, 0);
  for (uint32_t row = 0; row < image.height; ++row) {
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(image.height - 1 - row) * image.width;
    for (uint32_t x = 0; x < image.width; ++x) {
      v.push_back(static_cast<uint8_t>(src[x]));
      v.push_back(static_cast<uint8_t>(src[x] >> 8));
      v.push_back(static_cast<uint8_t>(src[x] >> 16));
    }
    for (uint32_t pad = image.width * 3; pad < stride; ++pad) v.push_back(0);
  }
  return v;
}

bool SaveBmpFile(std::string_view game_path, const Image& image) {
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) return false;
  std::vector<uint8_t> bytes = EncodeBmp(image);
  FILE* f = OpenFile(game_path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first in the condition so that the file is closed even after a short write, and
  // an error when flushing also counts as failure.
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  std::vector<uint8_t> out;
  // An empty vector is the failure result, given for an image without area, for a pixel count that
  // does not match and for an encoder error.
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    return out;
  }
  auto e = std::make_unique<JpegEncode>();
  if (RunJpegEncode(e.get(), image, quality) && e->buffer) out.assign(e->buffer, e->buffer + e->size);
  std::free(e->buffer);
  return out;
}

// --- pixel formats ----------------------------------------------------------------------------

namespace {
// Scales to 0..255 with rounding, so the largest value becomes exactly 255: for 5 bits, 16 gives
// 132 and 31 gives 255.
uint32_t Expand(uint32_t v, uint32_t bits) {
  uint32_t max = (1u << bits) - 1;
  return (v * 255 + max / 2) / max;
}
// Drops the low bits without rounding. For 4, 5 and 6 bits this undoes Expand exactly (132 >> 3 =
// 16), so reading and rewriting a level does not shift its colours.
uint32_t Narrow(uint32_t v8, uint32_t bits) { return v8 >> (8 - bits); }
}  // namespace

// The format is tested per pixel, so a count of 0 returns true for any format.
bool ToFormat(Format format, const uint32_t* argb, size_t count, uint8_t* out) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = argb[i];
    uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    switch (format) {
      case Format::A8R8G8B8:
      case Format::X8R8G8B8:
        std::memcpy(out + i * 4, &p, 4);  // little-endian: B, G, R, A
        break;
      case Format::R8G8B8:
        out[i * 3] = static_cast<uint8_t>(b);
        out[i * 3 + 1] = static_cast<uint8_t>(g);
        out[i * 3 + 2] = static_cast<uint8_t>(r);
        break;
      case Format::R5G6B5: {
        // 0xFFFF8000 gives red 31, green 128 >> 2 = 32 and blue 0, packed as 0xFC00.
        auto v = static_cast<uint16_t>(Narrow(r, 5) << 11 | Narrow(g, 6) << 5 | Narrow(b, 5));
        std::memcpy(out + i * 2, &v, 2);
        break;
      }
      case Format::A1R5G5B5:
      case Format::X1R5G5B5: {
        // One bit of alpha is left: 128 and above count as opaque. The bit is written for X1R5G5B5
        // as well, and FromFormat ignores it there.
        auto v = static_cast<uint16_t>((a >= 128 ? 1u : 0u) << 15 | Narrow(r, 5) << 10 | Narrow(g, 5) << 5 |
                                       Narrow(b, 5));
        std::memcpy(out + i * 2, &v, 2);
        break;
      }
      case Format::A4R4G4B4: {
        auto v =
            static_cast<uint16_t>(Narrow(a, 4) << 12 | Narrow(r, 4) << 8 | Narrow(g, 4) << 4 | Narrow(b, 4));
        std::memcpy(out + i * 2, &v, 2);
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// Alpha starts at 255, so formats that store none come out opaque.
bool FromFormat(Format format, const uint8_t* bytes, size_t count, uint32_t* argb) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t a = 255, r = 0, g = 0, b = 0;
    uint16_t v = 0;
    switch (format) {
      case Format::A8R8G8B8:
      case Format::X8R8G8B8: {
        uint32_t p;
        std::memcpy(&p, bytes + i * 4, 4);
        // The unused byte of X8R8G8B8 may hold anything, so it is forced to 255. The word is
        // already packed, hence the continue past the shared packing below.
        argb[i] = format == Format::X8R8G8B8 ? (p | 0xFF000000u) : p;
        continue;
      }
      case Format::R8G8B8:
        b = bytes[i * 3];
        g = bytes[i * 3 + 1];
        r = bytes[i * 3 + 2];
        break;
      case Format::R5G6B5:
        // memcpy is used because the bytes need not be aligned for a 16-bit read.
        std::memcpy(&v, bytes + i * 2, 2);
        r = Expand(v >> 11, 5);
        g = Expand((v >> 5) & 0x3F, 6);
        b = Expand(v & 0x1F, 5);
        break;
      case Format::A1R5G5B5:
      case Format::X1R5G5B5:
        std::memcpy(&v, bytes + i * 2, 2);
        a = format == Format::X1R5G5B5 || (v >> 15) ? 255 : 0;
        r = Expand((v >> 10) & 0x1F, 5);
        g = Expand((v >> 5) & 0x1F, 5);
        b = Expand(v & 0x1F, 5);
        break;
      case Format::A4R4G4B4:
        std::memcpy(&v, bytes + i * 2, 2);
        a = Expand(v >> 12, 4);
        r = Expand((v >> 8) & 0xF, 4);
        g = Expand((v >> 4) & 0xF, 4);
        b = Expand(v & 0xF, 4);
        break;
      default:
        return false;
    }
    argb[i] = a << 24 | r << 16 | g << 8 | b;
  }
  return true;
}

}  // namespace platform
