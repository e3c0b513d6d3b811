// A texture of the engine: one image or a run of animation frames loaded from BMP or JPEG
// files when the device comes, with a colour key, alpha from brightness (optionally tinted),
// alpha from a companion "A" file, or a normal map made from a height image. It can also wrap
// a device texture made elsewhere (the font's glyph sheet).
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "platform/graphics_device.h"

class TavrelTexture : public TavrelDevObj {
 public:
  // Type values.
  static constexpr int32_t kTypeInvalid = 0;
  static constexpr int32_t kTypeImage = 1;
  static constexpr int32_t kTypeNormalMap = 2;  // from the red channel of a height image
  static constexpr int32_t kTypeAlphaMask = 3;  // frames load their "A" file, tinted

  TavrelTexture();
  ~TavrelTexture() override;
  TavrelTexture(const TavrelTexture&) = delete;
  TavrelTexture& operator=(const TavrelTexture&) = delete;

  // One image file (a game path). Compression asks the loader for "DXT1". Throws TavrelError 3
  // when the frame list cannot be allocated.
  void SetFile(const char* name, int32_t compress, int32_t type);
  // As SetFile, then every pixel takes the tint's colour and its own brightness as alpha.
  void SetTintedFile(uint32_t tint, const char* name, int32_t compress, int32_t type);
  // `frame_count` frames named from `name` ("fire.jpg": "fire_0.jpg", "fire_1.jpg", ...), alpha
  // from each frame's "A" companion, `sequence` (sequence_length frame numbers) kept for the
  // users. Throws TavrelError 3 when the lists cannot be allocated.
  void SetAnimated(uint32_t tint, const char* name, int32_t frame_count, const int32_t* sequence,
                   int32_t sequence_length, float frame_rate, int32_t type);
  void UseBrightnessAlpha();
  // Releases what the texture holds and becomes a single image of `texture`, taking over the
  // caller's reference. InitDev then loads nothing; ReleaseDev lets the texture go.
  void Wrap(platform::Texture* texture);

  // Frame 0 (or no texture) on stage 0, or on a given stage.
  void Bind();
  void BindToStage(uint32_t stage);
  // Frame `index` on stage 0; an index outside the sequence or the frames binds frame 0.
  void BindFrame(int32_t index);
  // Level 0 of frame 0 mapped for reading. Throws TavrelError 5 "LockRect failed".
  platform::LockedRect LockFirstFrame();
  void UnlockFirstFrame();

  // Loads the frames (throws TavrelError 5 naming the file when one cannot be loaded, 2 for a
  // texture without a type) and notes the size and format of frame 0.
  void InitDev(platform::GraphicsDevice* device) override;
  // Releases every frame.
  void ReleaseDev() override;

  int32_t Type = kTypeInvalid;
  char FileName[160] = {};
  platform::Format Format = platform::Format::Unknown;  // what the loader is asked for
  uint32_t ColorKey = 0;                                // A8R8G8B8; 0: none
  int32_t FrameCount = 0;
  platform::Texture** Frames = nullptr;  // owned list of FrameCount device textures
  float FrameRate = 0.0f;
  int32_t SequenceLength = 0;
  int32_t* Sequence = nullptr;  // owned: SequenceLength frame numbers and a 0
  uint32_t Width = 0, Height = 0;
  platform::Format LevelFormat = platform::Format::Unknown;
  int32_t Wrapped = 0;
  uint32_t TintColor = 0;
  int32_t TintAlpha = 0;
  int32_t BrightnessAlpha = 0;
  int32_t AlphaMap = 0;

 private:
  // Slots of the frame list: FrameCount, and at least the one the single-image path uses.
  int32_t SlotCount() const;
  void FreeLists();
  void AllocateFrames(int32_t count);
  void Load();
  platform::Texture* LoadFile(const char* name);
  platform::Texture* LoadNormalMap(const char* name);
  void ApplyAlpha(int32_t frame, const char* companion);
};
