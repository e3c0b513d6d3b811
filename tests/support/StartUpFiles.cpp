// The files start-up cannot do without.
#include "support/StartUpFiles.h"

#include <string>
#include <vector>

#include "platform/images.h"

namespace zrtest {

namespace {
std::string Jpeg(uint32_t colour) {
  platform::Image image;
  image.width = image.height = 8;
  image.pixels.assign(64, colour);
  std::vector<uint8_t> bytes = platform::EncodeJpeg(image, 90);
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

void WriteStartUpFiles(const TempFolder& dir) {
  dir.Write("StartDisplay.tvd", "/ display\n");
  dir.Write("Menu/Menu4.jpg", Jpeg(0xFF203060u));
  dir.Write("Menu/TavrelDev.jpg", Jpeg(0xFF000000u));
}

}  // namespace zrtest
