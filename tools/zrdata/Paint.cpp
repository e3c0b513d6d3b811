// The texture painters.
#include "Paint.h"

#include <cmath>
#include <functional>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace zrdata {

namespace {

constexpr double kPi = 3.14159265358979;

// NaN also comes out as 0, because fmax returns its other argument.
double Clamp01(double v) { return std::fmin(std::fmax(v, 0.0), 1.0); }

// The sums wrap as unsigned 32-bit numbers, so negative coordinates are fine and the same cell and
// seed give the same value on every run.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
double Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0; }

// The slope is zero at t = 0 and t = 1, which hides the cell borders in Noise; 0.25 gives 0.156.
double SmoothStep(double t) { return t * t * (3 - 2 * t); }

// A soft round spot: 1 in the middle, 0 at the edge.
double Spot(double u, double v, double sharpness) {
  // The factor 2 puts distance 1 at the middle of each side. Corners lie at about 1.41, and
  // without the clamp a fractional sharpness would turn them into NaN.
  double d = std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2;
  return std::pow(Clamp01(1 - d), sharpness);
}

// Counts only files that were written. On -1 MakeTextures returns at once, leaving the earlier
// files in place.
int Save(const std::string& path, const platform::Image& image, int* count) {
  if (!SaveImage(path, image)) {
    std::fprintf(stderr, "zrdata: cannot write %s\n", path.c_str());
    return -1;
  }
  ++*count;
  return 0;
}

}  // namespace

// Alpha is always 255. Painters lean on the clamp: a sum such as 0.62 + 0.5 becomes full
// brightness instead of spilling into the next channel.
uint32_t Argb(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0)); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// Blends the four lattice corners around the point. Floor, not truncation, keeps cells even below
// zero: -0.25 falls in cell -1 at fraction 0.75. The smoke frames do reach negative coordinates.
double Noise(double x, double y, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
  double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave doubles the frequency, halves the weight and takes another seed. Four octaves weigh
// 0.9375 together, so dividing by the total brings the result back to 0..1. Needs at least one
// octave, or it divides zero by zero.
double Fractal(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + static_cast<uint32_t>(o) * 101u) * amp;
    total += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5;
  }
  return sum / total;
}

// Calls the painter at pixel centres, row by row: at width 64, u runs from 0.0078 to 0.9922 and
// never touches 0 or 1.
platform::Image Paint(uint32_t width, uint32_t height, const std::function<uint32_t(double, double)>& pixel) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      image.pixels[static_cast<size_t>(y) * width + x] = pixel((x + 0.5) / width, (y + 0.5) / height);
  return image;
}

// The last four characters choose the format, and anything but .bmp or .BMP is written as JPEG.
// The path must have at least four characters, or substr throws.
bool SaveImage(const std::string& game_path, const platform::Image& image) {
  std::string ext = game_path.substr(game_path.size() - 4);
  if (ext == ".bmp" || ext == ".BMP") return platform::SaveBmpFile(game_path, image);
  std::vector<uint8_t> bytes = platform::EncodeJpeg(image, 85);
  FILE* f = platform::OpenFile(game_path, "wb");
  if (!f) return false;
  bool ok = !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write; it can also report
  // buffered data that did not reach the disk.
  return std::fclose(f) == 0 && ok;
}

int MakeTextures() {
  int count = 0;
  for (const char* folder : {"Textures\\TextBox", "Textures\\FireAlphas", "Textures\\SmokeAlphas", "Textures\\Halos",
                             "Textures\\Skybox"})
    platform::CreateFolder(folder);

  // The menus' pictures. Magenta (the display files' colour key) is see-through.
  const uint32_t key = 0xFFFF00FFu;
  // Folds the point into one corner, so a single test serves all four. With radius 0.06, the point
  // (0.01, 0.01) is 0.071 from the arc's centre and becomes key. The radius is a fraction of each
  // side, so corners on these 128 by 64 pictures are wider than high.
  auto rounded = [key](double u, double v, double radius, uint32_t inside) {
    double x = std::fmin(u, 1 - u), y = std::fmin(v, 1 - v);
    if (x < radius && y < radius && std::hypot(radius - x, radius - y) > radius) return key;
    return inside;
  };
  struct MenuPicture {
    const char* path;
    std::function<uint32_t(double, double)> paint;
  };
  // The painters hold references to key and rounded, so the table must not outlive this call.
  const MenuPicture menu[] = {
      {"Menu\\Panel.bmp", [&](double u, double v) { return rounded(u, v, 0.06, Argb(0.05, 0.08 + 0.05 * v, 0.2 + 0.1 * v)); }},
      {"Menu\\Button.bmp", [&](double u, double v) {
         // The unequal factors offset the picture's shape: the rim is 3 pixels wide at the sides
         // and 5 at top and bottom.
         double edge = std::fmin(std::fmin(u, 1 - u) * 6, std::fmin(v, 1 - v) * 2);
         double rim = edge < 0.15 ? 0.5 : 0.0;
         return rounded(u, v, 0.2, Argb(0.55 + rim, 0.62 + rim, 0.75 + rim * 0.5 - 0.15 * v));
       }},
      {"Menu\\ButtonHover.bmp", [&](double u, double v) {
         double glow = 0.3 * std::sin(3.14159 * u);
         return rounded(u, v, 0.2, Argb(0.75 + glow, 0.85 + glow, 1.0 - 0.1 * v));
       }},
      {"Menu\\Check.bmp", [&](double u, double v) {
         // Keep these bounds equal to those in CheckTicked, or the box shifts when one picture
         // replaces the other.
         bool box = u > 0.02 && u < 0.14 && v > 0.2 && v < 0.8;
         return box ? Argb(0.15, 0.2, 0.35) : key;
       }},
      {"Menu\\CheckTicked.bmp", [&](double u, double v) {
         bool box = u > 0.02 && u < 0.14 && v > 0.2 && v < 0.8;
         bool tick = u > 0.04 && u < 0.12 && v > 0.32 && v < 0.68;
         // The tick lies inside the box, so it has to be tested first.
         return tick ? Argb(0.4, 1.0, 0.5) : box ? Argb(0.15, 0.2, 0.35) : key;
       }},
      {"Menu\\ListBox.bmp", [](double, double v) { return Argb(0.08, 0.1, 0.2 + 0.05 * v); }},
      {"Menu\\Arrow.bmp", [&](double u, double v) { return std::fabs(u - 0.5) < v * 0.5 ? Argb(0.7, 0.8, 1.0) : key; }},
      {"Menu\\Thumb.bmp", [&](double u, double v) { return rounded(u, v, 0.3, Argb(0.5, 0.6, 0.9)); }},
      {"Menu\\Title.bmp", [&](double u, double v) {
         // Peaks at v = 0.3 and turns negative past v = 0.63, which darkens the lower part.
         double shine = 0.15 * (1 - std::fabs(v - 0.3) * 3);
         return rounded(u, v, 0.15, Argb(0.2 + shine, 0.25 + shine, 0.55 + shine + 0.2 * u));
       }},
      {"Menu\\EditBox.bmp", [&](double u, double v) {
         double edge = std::fmin(std::fmin(u, 1 - u) * 8, std::fmin(v, 1 - v) * 2);
         return edge < 0.1 ? Argb(0.6, 0.7, 0.9) : Argb(0.02, 0.03, 0.08);
       }},
      {"Menu\\Clear.bmp", [&](double, double) { return key; }},
  };
  platform::CreateFolder("Menu");
  for (const MenuPicture& p : menu)
    if (Save(p.path, Paint(128, 64, p.paint), &count) < 0) return -1;

  // The text box: a dark translucent-looking panel with a light border.
  if (Save("Textures\\TextBox\\Back.bmp", Paint(128, 128, [](double u, double v) {
             double edge = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
             double border = edge < 0.03 ? 0.7 : edge < 0.05 ? 0.35 : 0.0;
             return Argb(0.05 + border * 0.6, 0.08 + border * 0.8, 0.18 + border);
           }), &count) < 0) return -1;

  // Particle sprites: soft spots (brightness is their alpha where the game asks for it).
  if (Save("Textures\\Alpha_8A.bmp", Paint(64, 64, [](double u, double v) {
             double s = Spot(u, v, 2.0);
             return Argb(s, s, s);
           }), &count) < 0) return -1;
  if (Save("Textures\\Alpha_3A.bmp", Paint(64, 64, [](double u, double v) {
             double s = Spot(u, v, 1.2);
             return Argb(s, s, s);
           }), &count) < 0) return -1;
  if (Save("Textures\\PointStar.bmp", Paint(64, 64, [](double u, double v) {
             double x = std::fabs(u - 0.5) * 2, y = std::fabs(v - 0.5) * 2;
             // Each ray is narrow across and fades towards its tips. At the centre the rays and
             // the spot add up to nearly 3, hence the clamp below.
             double rays = std::pow(Clamp01(1 - x * 6), 2) * Clamp01(1 - y) + std::pow(Clamp01(1 - y * 6), 2) * Clamp01(1 - x);
             double s = Clamp01(Spot(u, v, 3.0) + rays);
             return Argb(s, s, s);
           }), &count) < 0) return -1;

  // The linear wall's strips: a bright core along the length, fading to the sides.
  if (Save("Textures\\LinearWall_Inc.bmp", Paint(64, 64, [](double u, double v) {
             // Four whole waves along v, so the ripple meets itself where the strip repeats.
             double s = std::pow(1 - std::fabs(u - 0.5) * 2, 1.5) * (0.8 + 0.2 * std::sin(v * 2 * kPi * 4));
             return Argb(s * 0.4, s * 0.9, s);
           }), &count) < 0) return -1;
  if (Save("Textures\\LinearWall_Alpha.bmp", Paint(64, 64, [](double u, double) {
             // The lower exponent makes this wider than the colour strip: halfway to the side it
             // is 0.57 against 0.35.
             double s = std::pow(1 - std::fabs(u - 0.5) * 2, 0.8);
             return Argb(s, s, s);
           }), &count) < 0) return -1;

  // Fire and smoke: 90 frames each, the alpha files the game loads ("fire_<n>A.jpg").
  for (int f = 0; f < 90; ++f) {
    double t = f / 90.0;
    char path[96];
    std::snprintf(path, sizeof path, "Textures\\FireAlphas\\fire_%dA.jpg", f);
    if (Save(path, Paint(64, 64, [t](double u, double v) {
               // Only the noise moves with t; the spot below uses plain v, so the flame flickers
               // inside a fixed outline.
               double rise = v + t * 2;
               double n = Fractal(u * 4, rise * 4, 11, 4);
               double body = Spot(u, 0.5 + (v - 0.5) * 0.8, 1.0) * (0.4 + 1.2 * n);
               double s = Clamp01(body * (0.6 + 0.6 * (1 - v)));
               return Argb(s, s, s);
             }), &count) < 0) return -1;
    std::snprintf(path, sizeof path, "Textures\\SmokeAlphas\\smoke_%dA.jpg", f);
    if (Save(path, Paint(64, 64, [t](double u, double v) {
               double n = Fractal(u * 3 + t * 3, v * 3 - t * 1.5, 23, 4);
               double s = Clamp01(Spot(u, v, 1.0) * (0.3 + n));
               return Argb(s, s, s);
             }), &count) < 0) return -1;
  }

  // Halos: a soft inner glow and a ring around it.
  struct HaloFile {
    const char* path;
    double ring;
  };
  for (const HaloFile& h : {HaloFile{"Textures\\Halos\\LMOHalo_Inner.jpg", 0.0}, HaloFile{"Textures\\Halos\\LMOHalo_Outer.jpg", 0.8},
                            HaloFile{"Textures\\Halos\\PillarClusterHalo_Inner.jpg", 0.0},
                            HaloFile{"Textures\\Halos\\PillarClusterHalo_Outer.jpg", 0.65}}) {
    double ring = h.ring;
    if (Save(h.path, Paint(128, 128, [ring](double u, double v) {
               double d = std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2;
               // A ring above 0 picks a bell curve that is 1 at that distance and 0.37 at 0.08 to
               // either side; 0 picks the plain glow.
               double s = ring > 0 ? std::exp(-std::pow((d - ring) / 0.08, 2)) : std::pow(Clamp01(1 - d), 2.0);
               return Argb(s, s, s);
             }), &count) < 0) return -1;
  }

  // The sky box: a nebula of red and violet clouds with stars, one face per direction.
  const char* faces = "BFRLUD";
  for (int k = 0; k < 6; ++k) {
    char path[64];
    std::snprintf(path, sizeof path, "Textures\\Skybox\\nebula_%c.jpg", faces[k]);
    // A separate seed per face gives each its own clouds and stars.
    uint32_t seed = 1000u + static_cast<uint32_t>(k) * 17u;
    if (Save(path, Paint(256, 256, [seed](double u, double v) {
               double cloud = Fractal(u * 3, v * 3, seed, 5);
               double wisp = Fractal(u * 7 + 3, v * 7, seed + 7, 4);
               // Cloud values below about 0.28 go black, leaving empty sky between the clouds. The
               // clamp also keeps pow away from negative bases.
               double c = std::pow(Clamp01(cloud * 1.6 - 0.45), 1.5);
               // 256 matches the picture size, so each pixel gets its own hash and a star is one
               // pixel; about 1 in 600 lights up, some 109 per face.
               uint32_t h = Hash(static_cast<int32_t>(u * 256), static_cast<int32_t>(v * 256), seed + 99);
               double star = (h % 600u == 0) ? 0.9 : 0.0;
               return Argb(c * 0.7 + wisp * 0.1 + star, c * 0.15 + star, c * 0.45 + wisp * 0.15 + star);
             }), &count) < 0) return -1;
  }
  return count;
}

}  // namespace zrdata
