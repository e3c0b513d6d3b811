// BMP and JPEG coding, pixel formats and the texture helpers (on the fake device).
#include "platform/images.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fake/fake_graphics_device.h"
#include "platform/files.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Runs images through DecodeImage, the format converters and the texture helpers, and compares the
// results with expected pixels. Bmp and the two Put functions assemble files byte by byte for
// variants and errors, while the encoders supply well-formed ones. The texture tests fill textures
// on a fake device, whose stored bytes can be read back directly. Pattern supplies opaque test
// images whose red and green tell column and row. Its steps fit a byte up to 7 columns and 6 rows,
// and larger images spill into the neighbouring channel.
Image Pattern(uint32_t w, uint32_t h) {
  Image img;
  img.width = w;
  img.height = h;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x)
      img.pixels.push_back(0xFF000000u | (x * 40) << 16 | (y * 50) << 8 | 0x11);
  }
  return img;
}

// Writes the low byte first, as BMP files need, whatever the byte order of the machine: 40 becomes
// 28 00 00 00.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

// A BMP with a 40-byte header; `extra` goes between the header and the pixels (masks, palette).
std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression,
                         const std::vector<uint8_t>& extra, const std::vector<uint8_t>& pixels,
                         uint32_t colours = 0) {
  std::vector<uint8_t> v = {'B', 'M'};
  Put32(v, static_cast<uint32_t>(54 + extra.size() + pixels.size()));
  Put32(v, 0);
  // Offset of the pixels: 14 bytes of file header and 40 of image header make 54, and a palette of
  // two colours moves it to 62.
  Put32(v, static_cast<uint32_t>(54 + extra.size()));
  Put32(v, 40);
  Put32(v, static_cast<uint32_t>(w));
  // A negative height is stored in two's complement and marks rows that run from the top down.
  Put32(v, static_cast<uint32_t>(h));
  Put16(v, 1);
  Put16(v, bpp);
  Put32(v, compression);
  Put32(v, static_cast<uint32_t>(pixels.size()));
  Put32(v, 0);
  Put32(v, 0);
  // 0 stands for the full palette of the depth, so shorter palettes have to state their count.
  Put32(v, colours);
  Put32(v, 0);
  v.insert(v.end(), extra.begin(), extra.end());
  // Rows are copied as given. The caller pads each one to a multiple of 4 bytes and puts them in
  // file order.
  v.insert(v.end(), pixels.begin(), pixels.end());
  return v;
}

TEST(ImagesTest, BmpRoundTripsThroughTheWriter) {
  Image img = Pattern(5, 3);  // odd width: padded rows
  std::vector<uint8_t> bmp = EncodeBmp(img);
  // 5 pixels take 15 bytes, padded to 16 per row.
  EXPECT_EQ(bmp.size(), 54u + 16u * 3u);
  Image back;
  std::string error;
  ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), &back, &error)) << error;
  EXPECT_EQ(back.width, 5u);
  EXPECT_EQ(back.height, 3u);
  EXPECT_EQ(back.pixels, img.pixels);
  EXPECT_FALSE(back.has_alpha);
}

TEST(ImagesTest, BmpVariantsDecode) {
  // 8-bit palette, bottom-up, two colours used.
  std::vector<uint8_t> palette = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};  // red, blue (B, G, R, x)
  Image img;
  // The size is 54 for the headers, 8 for the palette and two rows of 4 bytes. The temporary file
  // lives until the call has returned.
  ASSERT_TRUE(
      DecodeImage(Bmp(2, 2, 8, 0, palette, {0, 1, 0, 0, 1, 0, 0, 0}, 2).data(), 62 + 8, &img, nullptr));
  // The first stored row, red then blue, is the bottom one, so the decoded image starts with blue.
  EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu}));

  // 32-bit with alpha bit fields, top-down (negative height).
  std::vector<uint8_t> masks;
  Put32(masks, 0x00FF0000u);
  Put32(masks, 0x0000FF00u);
  Put32(masks, 0x000000FFu);
  Put32(masks, 0xFF000000u);
  std::vector<uint8_t> px;
  Put32(px, 0x80102030u);
  Put32(px, 0xFF405060u);
  // Compression 6 means that four masks follow, alpha last. The 3 used further down has three
  // masks and no alpha.
  std::vector<uint8_t> file = Bmp(1, -2, 32, 6, masks, px);
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &img, nullptr));
  EXPECT_TRUE(img.has_alpha);
  EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0x80102030u, 0xFF405060u}));

  // 16-bit 5-6-5 bit fields.
  masks.clear();
  Put32(masks, 0xF800);
  Put32(masks, 0x07E0);
  Put32(masks, 0x001F);
  px.clear();
  Put16(px, 0xF800);
  Put16(px, 0x07E0);
  file = Bmp(2, 1, 16, 3, masks, px);
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), &img, nullptr));
  // Full 5-bit and 6-bit channels must widen to 0xFF. A bare shift would leave red at 0xF8.
  EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u}));
}

TEST(ImagesTest, MalformedBmpsAreErrors) {
  std::vector<uint8_t> good = EncodeBmp(Pattern(4, 4));
  // Every shorter prefix of a good file fails cleanly.
  for (size_t n = 0; n < good.size(); ++n) {
    Image img;
    EXPECT_FALSE(DecodeImage(good.data(), n, &img, nullptr)) << n;
  }
  std::vector<uint8_t> palette = {0, 0, 0xFF, 0};
  // Each file breaks the rule it is named after. The huge one would need about 30 GB at 3 bytes a
  // pixel but holds 4 bytes, so its size has to be checked against the data before memory is
  // taken.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"index past the palette", Bmp(2, 1, 8, 0, palette, {0, 5, 0, 0}, 1)},
      {"huge size", Bmp(100000, 100000, 24, 0, {}, {0, 0, 0, 0})},
      {"zero width", Bmp(0, 1, 24, 0, {}, {0, 0, 0, 0})},
      {"odd depth", Bmp(1, 1, 7, 0, {}, {0, 0, 0, 0})},
      {"run-length compression", Bmp(1, 1, 8, 1, palette, {0, 0, 0, 0}, 1)},
      {"empty bit fields", Bmp(1, 1, 32, 3, std::vector<uint8_t>(12, 0), {0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    Image img;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), &img, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  std::vector<uint8_t> bad_offset = good;
  // Byte 10 is the low byte of the pixel offset. It turns 54 into 240, while the file has only 54
  // + 48 = 102 bytes.
  bad_offset[10] = 0xF0;  // pixel data said to start past the end
  Image img;
  EXPECT_FALSE(DecodeImage(bad_offset.data(), bad_offset.size(), &img, nullptr));
  const uint8_t text[] = "hello";
  EXPECT_FALSE(DecodeImage(text, sizeof text, &img, nullptr));
}

TEST(ImagesTest, JpegRoundTripsCloselyAndTruncatedJpegsAreErrors) {
  Image flat;
  flat.width = 4;
  flat.height = 4;
  flat.pixels.assign(16, 0xFF3366CCu);
  std::vector<uint8_t> jpeg = EncodeJpeg(flat, 95);
  ASSERT_GT(jpeg.size(), 100u);
  Image back;
  std::string error;
  ASSERT_TRUE(DecodeImage(jpeg.data(), jpeg.size(), &back, &error)) << error;
  ASSERT_EQ(back.width, 4u);
  ASSERT_EQ(back.height, 4u);
  // JPEG is lossy, so the channels are compared with a margin. A single flat colour has no detail
  // to lose, which keeps the margin small.
  for (uint32_t p : back.pixels) {
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x33, 4);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x66, 4);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xCC, 4);
  }
  // The cuts fall within the first markers, early in the file, halfway, and just before the
  // two-byte end marker. Even that last one has to count as an error.
  for (size_t n : {size_t{3}, size_t{20}, jpeg.size() / 2, jpeg.size() - 2}) {
    EXPECT_FALSE(DecodeImage(jpeg.data(), n, &back, &error)) << n;
  }
  // Begins with the JPEG start marker, so the failure has to come from the JPEG decoder and not
  // from an unknown file type.
  std::vector<uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x00, 0x00};
  EXPECT_FALSE(DecodeImage(garbage.data(), garbage.size(), &back, &error));
}

// A JPEG whose header claims the largest size allowed but whose data is cut short takes no
// more memory than the rows it holds, baseline and progressive alike.
TEST(ImagesTest, AJpegClaimingAHugeSizeWithLittleDataIsAnErrorWithoutAHugeAllocation) {
  Image small = Pattern(16, 16);
  std::vector<uint8_t> jpeg = EncodeJpeg(small, 90);
  // The frame header: FF C0, length, precision, then height and width big-endian.
  size_t sof = 0;
  // Stops 8 bytes early because the size fields patched below reach up to sof + 8.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) sof = i;
  ASSERT_GT(sof, 0u);
  // The peak never goes down, so memory that is taken and freed again inside the decoder still
  // counts. Linux reports it in kilobytes.
  auto peak_kb = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
  };
  // 0xC0 marks a baseline frame and 0xC2 a progressive one. Only the marker changes, the data
  // behind it stays the same.
  for (uint8_t kind : {uint8_t{0xC0}, uint8_t{0xC2}}) {
    std::vector<uint8_t> huge = jpeg;
    huge[sof + 1] = kind;
    huge[sof + 5] = huge[sof + 7] = 0x40;  // 16384 x 16384
    huge[sof + 6] = huge[sof + 8] = 0x00;
    const long before = peak_kb();
    Image out;
    std::string error;
    EXPECT_FALSE(DecodeImage(huge.data(), huge.size(), &out, &error)) << int{kind};
    EXPECT_FALSE(error.empty());
    // The whole image would be 1 GiB of pixels.
    EXPECT_LT(peak_kb() - before, 300L * 1024) << int{kind};
  }
}

TEST(ImagesTest, PixelFormatsConvertBothWays) {
  // Every colour channel is either 0 or 0xFF, which survives even 4 bits unchanged. Other values
  // would come back rounded.
  const uint32_t in[3] = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu};
  for (Format f : {Format::A8R8G8B8, Format::A4R4G4B4, Format::A1R5G5B5, Format::R5G6B5, Format::R8G8B8}) {
    uint8_t bytes[12];
    uint32_t out[3];
    ASSERT_TRUE(ToFormat(f, in, 3, bytes));
    ASSERT_TRUE(FromFormat(f, bytes, 3, out));
    // Alpha is masked out, since R5G6B5 and R8G8B8 cannot store it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i] & 0x00FFFFFFu, in[i] & 0x00FFFFFFu) << static_cast<int>(f);
  }
  uint8_t bytes[2];
  uint32_t out;
  ToFormat(Format::A4R4G4B4, &in[1], 1, bytes);
  FromFormat(Format::A4R4G4B4, bytes, 1, &out);
  // Alpha 0x80 keeps its top four bits, 8, and widening repeats them: 0x88.
  EXPECT_EQ(out >> 24, 0x88u);
  EXPECT_FALSE(ToFormat(Format::D16, in, 1, bytes));
}

struct TextureHelpersTest : ::testing::Test {
  void SetUp() override {
    PresentParameters p;
    p.window = reinterpret_cast<WindowHandle>(&p);
    ASSERT_EQ(system.CreateDevice(0, VertexProcessing::Hardware, p, &device), DeviceResult::Ok);
  }
  void TearDown() override { delete device; }
  // Copies a level's stored bytes as 32-bit texels. The cast holds because the device comes from
  // the fake system, and the result makes sense only for formats of 4 bytes a pixel.
  std::vector<uint32_t> Level(Texture* t, uint32_t level) {
    auto* f = static_cast<FakeTexture*>(t);
    const auto* p = reinterpret_cast<const uint32_t*>(f->Level(level)->data());
    return std::vector<uint32_t>(p, p + f->Level(level)->size() / 4);
  }
  FakeGraphicsSystem system;
  GraphicsDevice* device = nullptr;
  zrtest::TempFolder folder;
};

TEST_F(TextureHelpersTest, FileTexturesTakeTheColourKeyAndAMipChain) {
  Image img;
  img.width = 4;
  img.height = 2;
  img.pixels = {0xFFFF00FFu, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFFFF00FFu};
  ASSERT_TRUE(CreateFolder("Textures"));
  ASSERT_TRUE(SaveBmpFile("Textures\\key.bmp", img));
  TextureLoadOptions options;
  options.color_key = 0xFFFF00FFu;
  std::string error;
  Texture* t = CreateTextureFromFile(device, "TEXTURES\\KEY.BMP", options, &error);
  ASSERT_NE(t, nullptr) << error;
  SurfaceDesc d;
  ASSERT_TRUE(t->GetLevelDesc(0, &d));
  // A colour key needs alpha to hide texels. Without one the same file loads as X8R8G8B8 below.
  EXPECT_EQ(d.format, Format::A8R8G8B8);
  EXPECT_EQ(t->GetLevelCount(), 3u);
  std::vector<uint32_t> top = Level(t, 0);
  // Keyed texels lose their colour as well as their alpha, so no magenta can bleed into the
  // smaller levels.
  EXPECT_EQ(top[0], 0u);
  EXPECT_EQ(top[1], 0xFF00FF00u);
  EXPECT_EQ(top[7], 0u);
  // The 2 x 1 level averages the keyed corner into its 2 x 2 block.
  std::vector<uint32_t> mid = Level(t, 1);
  // Green and alpha are each (3 * 255 + 2) / 4 = 191, which is 0xBF.
  EXPECT_EQ(mid[0], 0xBF00BF00u);  // three green texels of four
  t->Release();

  EXPECT_EQ(CreateTextureFromFile(device, "Textures\\missing.bmp", options, &error), nullptr);
  EXPECT_NE(error.find("missing.bmp"), std::string::npos);
  // A key of 0 turns keying off.
  options.color_key = 0;
  t = CreateTextureFromFile(device, "Textures\\key.bmp", options, &error);
  ASSERT_TRUE(t->GetLevelDesc(0, &d));
  EXPECT_EQ(d.format, Format::X8R8G8B8);
  t->Release();
}

TEST_F(TextureHelpersTest, EachMipLevelIsTheRoundedMeanOfItsBlockChannelByChannel) {
  // Odd sizes clamp the blocks at the far edges; extreme channels must not carry into others.
  Image img;
  img.width = 7;
  img.height = 5;
  uint32_t seed = 12345;
  for (uint32_t i = 0; i < img.width * img.height; ++i) {
    // A fixed seed gives the same texels on every run, and unsigned overflow wraps by definition.
    seed = seed * 1103515245u + 12345u;
    const uint32_t pick[] = {0xFFFFFFFFu, 0x00000000u, 0xFF00FF00u, 0x01FE02FDu, seed};
    img.pixels.push_back(pick[i % 5]);
  }
  Texture* t = device->CreateTexture(img.width, img.height, 0, 0, Format::A8R8G8B8, Pool::Managed);
  ASSERT_TRUE(FillTexture(t, img));
  std::vector<uint32_t> above = img.pixels;
  uint32_t aw = img.width, ah = img.height;
  for (uint32_t level = 1; level < t->GetLevelCount(); ++level) {
    // Sizes halve rounding down, but not below 1: 7 x 5, 3 x 2, 1 x 1. Three blocks of two read
    // columns 0 to 5, so the seventh column feeds none.
    const uint32_t w = std::max(1u, aw / 2), h = std::max(1u, ah / 2);
    std::vector<uint32_t> expected(w * h);
    for (uint32_t y = 0; y < h; ++y) {
      for (uint32_t x = 0; x < w; ++x) {
        uint32_t p = 0;
        for (int c = 0; c < 32; c += 8) {
          // Starting at 2 makes the division by 4 round to nearest. Four texels of 255 give 1022 /
          // 4 = 255, so nothing carries into the next channel.
          uint32_t sum = 2;
          for (uint32_t dy = 0; dy < 2; ++dy)
            for (uint32_t dx = 0; dx < 2; ++dx)
              sum += above[std::min(y * 2 + dy, ah - 1) * aw + std::min(x * 2 + dx, aw - 1)] >> c & 0xFF;
          p |= sum / 4 << c;
        }
        expected[y * w + x] = p;
      }
    }
    EXPECT_EQ(Level(t, level), expected) << "level " << level;
    // The next level is averaged from these rounded values and not from the full image, so
    // rounding adds up in the same way.
    above = expected;
    aw = w;
    ah = h;
  }
  t->Release();
}

TEST_F(TextureHelpersTest, NormalMapOfASlopePointsDownhill) {
  Texture* height = device->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed);
  Image ramp;
  ramp.width = ramp.height = 4;
  for (uint32_t y = 0; y < 4; ++y) {
    // Red climbs by 60 per column, 0 to 180, and is the same in every row, so the only slope is
    // along x.
    for (uint32_t x = 0; x < 4; ++x) ramp.pixels.push_back(0xFF000000u | (x * 60) << 16);
  }
  ASSERT_TRUE(FillTexture(height, ramp));
  Texture* normals = device->CreateTexture(4, 4, 0, 0, Format::A8R8G8B8, Pool::Managed);
  ASSERT_TRUE(ComputeNormalMap(normals, height, 10.0f));
  uint32_t n =
      Level(normals, 0)[static_cast<size_t>(1 * 4 + 1)];  // inside the ramp: height rises to the right
  // Channels hold -1 to 1 as 0 to 255, so 0x80 stands for zero and smaller values are negative.
  EXPECT_LT((n >> 16) & 0xFF, 0x80u);                     // x points left, down the slope
  EXPECT_EQ((n >> 8) & 0xFF, 0x80u);                      // no slope in y
  EXPECT_GT(n & 0xFF, 0x80u);                             // z up
  EXPECT_EQ(n >> 24, 0xFFu);
  normals->Release();
  height->Release();
}

}  // namespace
