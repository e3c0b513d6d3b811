// Which sound device the program opens: the machine's, unless a test installed another.
#include "platform/sound.h"

#include <utility>

#include "platform/al/al_sound.h"

namespace platform {
namespace {
std::function<std::unique_ptr<SoundDevice>()>& Opener() {
  static std::function<std::unique_ptr<SoundDevice>()> opener;
  return opener;
}
}  // namespace

std::unique_ptr<SoundDevice> OpenSoundDevice() {
  if (Opener()) return Opener()();
  return al::OpenDefaultDevice();
}

void SetSoundDeviceOpener(std::function<std::unique_ptr<SoundDevice>()> opener) {
  Opener() = std::move(opener);
}

}  // namespace platform
