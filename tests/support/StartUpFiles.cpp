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
  // Each display gives its tool-tip box the text-box picture, as the game's own files do.
  dir.Write("StartDisplay.tvd", "/ display\n#TextBoxTexture Textures\\TextBox\\Back.bmp\n");
  dir.Write("EditorDisplay.tvd", "/ display\n#TextBoxTexture Textures\\TextBox\\Back.bmp\n");
  dir.Write("Menu/Menu4.jpg", Jpeg(0xFF203060u));
  dir.Write("Menu/TavrelDev.jpg", Jpeg(0xFF000000u));
  // The effect textures (JPEG data under their BMP names too: the loader reads either).
  const std::string grey = Jpeg(0xFF808080u);
  for (const char* name : {"Alpha_8A.bmp", "Alpha_3A.bmp", "PointStar.bmp", "LinearWall_Inc.bmp",
                           "LinearWall_Alpha.bmp", "TextBox/Back.bmp", "Halos/LMOHalo_Inner.jpg",
                           "Halos/LMOHalo_Outer.jpg", "Halos/PillarClusterHalo_Inner.jpg",
                           "Halos/PillarClusterHalo_Outer.jpg"})
    dir.Write(std::string("Textures/") + name, grey);
  for (int f = 0; f < 90; ++f) {
    dir.Write("Textures/FireAlphas/fire_" + std::to_string(f) + "A.jpg", grey);
    dir.Write("Textures/SmokeAlphas/smoke_" + std::to_string(f) + "A.jpg", grey);
  }
  for (const char* face : {"B", "F", "R", "L", "U", "D"})
    dir.Write(std::string("Textures/Skybox/nebula_") + face + ".jpg", grey);
}

}  // namespace zrtest
