// Textures: frames from files, colour keys, alpha from brightness or companions, normal maps.
#include "render/TavrelTexture.h"

#include <new>
#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/images.h"

using platform::Format;

namespace {

// A name split at its first ".": "fire.jpg" is "fire" and ".jpg". A name without a "." is all
// stem, with no extension.
struct SplitName {
  std::string stem, extension;
  explicit SplitName(const char* name) {
    std::string n = name ? name : "";
    // The first dot counts, not the last: "fire.big.jpg" splits into "fire" and ".big.jpg", and a
    // dot in a folder name would split there. Without a dot, substr takes the whole name.
    size_t dot = n.find('.');
    stem = n.substr(0, dot);
    if (dot != std::string::npos) extension = n.substr(dot);
  }
};

// "fire.jpg", frame 3: "fire_3.jpg"; its alpha companion "fire_3A.jpg".
std::string FrameName(const char* name, int32_t frame, bool alpha) {
  SplitName s(name);
  return s.stem + "_" + std::to_string(frame) + (alpha ? "A" : "") + s.extension;
}

// "fire.jpg": "fireA.jpg".
std::string CompanionName(const char* name) {
  SplitName s(name);
  return s.stem + "A" + s.extension;
}

// The plain mean of red, green and blue, rounded down, with the pixel's alpha ignored: 0x00FF8000
// gives (255 + 128 + 0) / 3 = 127. It never exceeds 255, so it fits an alpha byte.
uint32_t Brightness(uint32_t p) { return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }

[[noreturn]] void LoadFailed(const char* name) {
  std::string message = std::string("D3DXCreateTextureFromFile failed: ") + name;
  throw TavrelError(TavrelError::kFailed, message.c_str());
}

}  // namespace

TavrelTexture::TavrelTexture() = default;

TavrelTexture::~TavrelTexture() { FreeLists(); }

// A frame count of 0 still has one slot, as AllocateFrames makes at least one; without a list
// there are none, so loops over the slots need no null check of their own.
int32_t TavrelTexture::SlotCount() const { return Frames ? (FrameCount > 0 ? FrameCount : 1) : 0; }

void TavrelTexture::FreeLists() {
  for (int32_t i = 0; i < SlotCount(); ++i) {
    if (Frames[i]) Frames[i]->Release();
  }
  delete[] Frames;
  Frames = nullptr;
  delete[] Sequence;
  Sequence = nullptr;
}

void TavrelTexture::AllocateFrames(int32_t count) {
  // Must run before FrameCount changes, because it walks the old list by the old count.
  FreeLists();
  FrameCount = count > 0 ? count : 0;
  // At least one slot: the single-image path always uses frame 0.
  Frames = new (std::nothrow) platform::Texture*[FrameCount > 0 ? FrameCount : 1]();
  if (!Frames) {
    FrameCount = 0;
    throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate texture list");
  }
}

void TavrelTexture::SetFile(const char* name, int32_t compress, int32_t type) {
  Type = type;
  AllocateFrames(1);
  CopyText(FileName, name);
  // Load replaces this with A8R8G8B8 when alpha has to be written, since ApplyAlpha edits single
  // 32-bit pixels. Without compression the format stays as it was.
  if (compress) Format = Format::Dxt1;
}

void TavrelTexture::SetTintedFile(uint32_t tint, const char* name, int32_t compress, int32_t type) {
  SetFile(name, compress, type);
  TintColor = tint;
  // At loading, the image's brightness becomes its alpha and every pixel takes the tint's colour.
  TintAlpha = 1;
}

void TavrelTexture::SetAnimated(uint32_t tint, const char* name, int32_t frame_count, const int32_t* sequence,
                                int32_t sequence_length, float frame_rate, int32_t type) {
  Type = type;
  CopyText(FileName, name);
  // Frees the old sequence along with the old frames, so it has to come before the new sequence is
  // allocated.
  AllocateFrames(frame_count);
  SequenceLength = sequence_length > 0 ? sequence_length : 0;
  if (SequenceLength > 0) {
    Sequence = new (std::nothrow) int32_t[static_cast<size_t>(SequenceLength) + 1]();
    if (!Sequence) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate texture frames");
    // A null sequence leaves all entries 0; the extra last entry is 0 as well.
    for (int32_t i = 0; i < SequenceLength && sequence; ++i) Sequence[i] = sequence[i];
    Sequence[SequenceLength] = 0;
  }
  FrameRate = frame_rate;
  TintColor = tint;
  AlphaMap = 1;
}

void TavrelTexture::UseBrightnessAlpha() { BrightnessAlpha = 1; }

// Takes over the caller's reference: no reference is added here, yet ReleaseDev and FreeLists
// release the texture like a loaded one.
void TavrelTexture::Wrap(platform::Texture* texture) {
  ReleaseDev();
  SetFile("", 0, kTypeImage);  // frees the old lists
  Frames[0] = texture;
  // Set last, because ReleaseDev clears it; it makes Load keep the given texture instead of
  // reading a file.
  Wrapped = 1;
}

void TavrelTexture::Bind() { BindToStage(0); }

void TavrelTexture::BindToStage(uint32_t stage) {
  if (!Device) return;
  Device->SetTexture(stage, Frames ? Frames[0] : nullptr);
}

void TavrelTexture::BindFrame(int32_t index) {
  if (!Device) return;
  if (!Frames) {
    Device->SetTexture(0, nullptr);
    return;
  }
  // The sequence may be longer than the frame list: such numbers show frame 0 too.
  if (index < 0 || index >= SequenceLength || index >= FrameCount) index = 0;
  // The index picks the frame directly, without a look into Sequence. With 4 frames and a sequence
  // length of 6, index 3 shows frame 3 and index 5 shows frame 0. Frame 0's slot exists even when
  // the frame count is 0.
  Device->SetTexture(0, Frames[index]);
}

// Each successful call needs an UnlockFirstFrame; on failure it throws and nothing stays locked.
platform::LockedRect TavrelTexture::LockFirstFrame() {
  platform::LockedRect r;
  if (!Frames || !Frames[0] || !Frames[0]->LockRect(0, &r, platform::lock::kReadOnly)) {
    throw TavrelError(TavrelError::kFailed, "LockRect failed");
  }
  return r;
}

void TavrelTexture::UnlockFirstFrame() {
  if (Frames && Frames[0]) Frames[0]->UnlockRect(0);
}

void TavrelTexture::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  if (!device) return;
  Load();
  platform::SurfaceDesc d;
  // Read after loading, so the size and format are those of frame 0, also for a wrapped texture
  // and even where ApplyAlpha has stored a later frame's.
  if (Frames && Frames[0] && Frames[0]->GetLevelDesc(0, &d)) {
    Width = d.width;
    Height = d.height;
    LevelFormat = d.format;
  }
}

void TavrelTexture::ReleaseDev() {
  for (int32_t i = 0; i < SlotCount(); ++i) {
    if (Frames[i]) Frames[i]->Release();
    // The slots are emptied but the list and the file name stay, so a later InitDev can load the
    // frames again.
    Frames[i] = nullptr;
  }
  Wrapped = 0;
  TavrelDevObj::ReleaseDev();
}

platform::Texture* TavrelTexture::LoadFile(const char* name) {
  platform::TextureLoadOptions options;
  options.format = Format;
  options.color_key = ColorKey;
  std::string error;
  platform::Texture* t = platform::CreateTextureFromFile(Device, name, options, &error);
  if (!t) LoadFailed(name);
  return t;
}

platform::Texture* TavrelTexture::LoadNormalMap(const char* name) {
  // This height image is only a source: each way out below releases it, and the caller owns just
  // the normal map.
  platform::Texture* height = LoadFile(name);
  platform::SurfaceDesc d;
  height->GetLevelDesc(0, &d);
  platform::Texture* normals =
      Device->CreateTexture(d.width, d.height, 0, 0, Format::A8R8G8B8, platform::Pool::Managed);
  if (!normals) {
    height->Release();
    throw TavrelError(TavrelError::kFailed, "D3DXCreateTexture failed");
  }
  if (!platform::ComputeNormalMap(normals, height, 10.0f)) {
    normals->Release();
    height->Release();
    throw TavrelError(TavrelError::kFailed, "D3DXComputeNormalMap failed");
  }
  height->Release();
  return normals;
}

void TavrelTexture::Load() {
  RestoreWorkingDirectory();
  if (Wrapped) return;
  bool alpha = TintAlpha || BrightnessAlpha || AlphaMap;
  if (alpha) Format = Format::A8R8G8B8;
  // A texture never given a file has no type either.
  if (Type == kTypeInvalid) throw TavrelError(TavrelError::kInvalidArgument, "Texture Type is invalid");
  if (!Frames) return;
  // Releases what the slot held, so loading again without a ReleaseDev in between does not leak
  // the earlier frame.
  auto put = [this](int32_t i, platform::Texture* t) {
    if (Frames[i]) Frames[i]->Release();
    Frames[i] = t;
  };
  // One image uses the plain file name; from two frames on, the names are numbered from 0. An
  // alpha mask is loaded only in the numbered case.
  if (FrameCount < 2) {
    if (Type == kTypeImage) {
      put(0, LoadFile(FileName));
    } else if (Type == kTypeNormalMap) {
      put(0, LoadNormalMap(FileName));
    } else {
      return;
    }
    if (alpha) ApplyAlpha(0, CompanionName(FileName).c_str());
    return;
  }
  for (int32_t i = 0; i < FrameCount; ++i) {
    std::string frame = FrameName(FileName, i, false);
    std::string companion = FrameName(FileName, i, true);
    if (Type == kTypeImage) {
      put(i, LoadFile(frame.c_str()));
    } else if (Type == kTypeNormalMap) {
      put(i, LoadNormalMap(frame.c_str()));
    } else if (Type == kTypeAlphaMask) {
      // The companion file itself serves as the frame. With AlphaMap set, ApplyAlpha then takes
      // the alpha from that file's brightness and the colour from the tint.
      put(i, LoadFile(companion.c_str()));
    } else {
      continue;
    }
    if (alpha) ApplyAlpha(i, companion.c_str());
  }
}

// Rewrites the alpha of one loaded frame in place. AlphaMap takes precedence over TintAlpha, and
// brightness alpha is what remains; a frame in another format than A8R8G8B8 is left untouched.
void TavrelTexture::ApplyAlpha(int32_t index, const char* companion_name) {
  platform::Texture* frame = Frames[index];
  platform::SurfaceDesc d;
  if (!frame || !frame->GetLevelDesc(0, &d)) return;
  Width = d.width;
  Height = d.height;
  LevelFormat = d.format;
  if (d.format != Format::A8R8G8B8) return;

  platform::Texture* companion = nullptr;
  platform::LockedRect cr;
  platform::SurfaceDesc cd;
  if (AlphaMap) {
    platform::TextureLoadOptions options;
    options.format = Format::A8R8G8B8;
    std::string ignored;
    companion = platform::CreateTextureFromFile(Device, companion_name, options, &ignored);
    // A companion that cannot be used is as none: the frame keeps its own alpha.
    if (companion && (!companion->GetLevelDesc(0, &cd) || cd.format != Format::A8R8G8B8 ||
                      !companion->LockRect(0, &cr, platform::lock::kReadOnly))) {
      companion->Release();
      companion = nullptr;
    }
  }
  platform::LockedRect fr;
  if (frame->LockRect(0, &fr, 0)) {
    const uint32_t tint = TintColor & 0x00FFFFFFu;
    for (uint32_t y = 0; y < Height; ++y) {
      // The pitch is in bytes and may be larger than four times the width, so each row is found by
      // byte address.
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(fr.bits) + static_cast<size_t>(y) * fr.pitch);
      for (uint32_t x = 0; x < Width; ++x) {
        uint32_t p = row[x];
        uint32_t a, rgb;
        if (AlphaMap) {
          a = p >> 24;
          if (companion) {
            // The companion's pixel at the same place (scaled when the sizes differ).
            uint32_t cx = static_cast<uint32_t>(static_cast<uint64_t>(x) * cd.width / Width);
            uint32_t cy = static_cast<uint32_t>(static_cast<uint64_t>(y) * cd.height / Height);
            const auto* crow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(cr.bits) +
                                                                 static_cast<size_t>(cy) * cr.pitch);
            a = Brightness(crow[cx]);
          }
          rgb = Type == kTypeAlphaMask ? tint : (p & 0x00FFFFFFu);
        } else if (TintAlpha) {
          // Taken from the original pixel before the tint replaces its colour: 0xFF404040 with the
          // tint 0xFF8000 becomes 0x40FF8000.
          a = Brightness(p);
          rgb = tint;
        } else {
          a = Brightness(p);
          rgb = p & 0x00FFFFFFu;
        }
        row[x] = a << 24 | rgb;
      }
    }
    frame->UnlockRect(0);
    // Only level 0 was edited; the smaller mip levels are rebuilt from it, or they would keep the
    // old alpha at a distance. The frame has to be unlocked first.
    platform::FilterTexture(frame);
  }
  // Outside the block above, so that the companion is let go even when the frame could not be
  // locked.
  if (companion) {
    companion->UnlockRect(0);
    companion->Release();
  }
}
