// Paints the loading screen's two pictures into a data folder: the logo shown at the start
// ("Menu\TavrelDev.jpg", a glowing ring on black) and the menu background it fades into
// ("Menu\Menu4.jpg", a deep blue sky with a faint grid). The same bytes on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/images.h"

namespace {

constexpr uint32_t kWidth = 512;
constexpr uint32_t kHeight = 384;

uint32_t Rgb(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

platform::Image Paint(uint32_t (*pixel)(double x, double y)) {
  platform::Image image;
  image.width = kWidth;
  image.height = kHeight;
  image.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      image.pixels[static_cast<size_t>(y) * kWidth + x] = pixel((x + 0.5) / kWidth, (y + 0.5) / kHeight);
    }
  }
  return image;
}

uint32_t Logo(double x, double y) {
  double dx = (x - 0.5) * kWidth / kHeight, dy = y - 0.5;
  double ring = std::exp(-std::pow((std::sqrt(dx * dx + dy * dy) - 0.25) / 0.03, 2.0));
  return Rgb(0.35 * ring, 0.75 * ring, 1.0 * ring);
}

uint32_t Background(double x, double y) {
  double grid = (std::fmod(x * 16.0, 1.0) < 0.04 || std::fmod(y * 12.0, 1.0) < 0.05) ? 0.08 : 0.0;
  return Rgb(0.05 + 0.25 * y + grid, 0.08 + 0.1 * y + grid, 0.3 + 0.3 * (1.0 - y) + grid);
}

bool Save(const std::filesystem::path& path, const platform::Image& image) {
  std::vector<uint8_t> bytes = platform::EncodeJpeg(image, 85);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zrloadscreen <data folder>\n");
    return 2;
  }
  std::filesystem::path menu = std::filesystem::path(argv[1]) / "Menu";
  std::error_code ec;
  std::filesystem::create_directories(menu, ec);
  if (!Save(menu / "TavrelDev.jpg", Paint(Logo)) || !Save(menu / "Menu4.jpg", Paint(Background))) {
    std::fprintf(stderr, "zrloadscreen: cannot write the pictures into %s\n", menu.string().c_str());
    return 1;
  }
  return 0;
}
