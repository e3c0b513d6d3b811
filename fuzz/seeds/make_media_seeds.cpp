// Writes the seed corpus of the media-file fuzz target with the game's own writers: a BMP and a
// JPEG image, an Ogg Vorbis sound, a mesh of each file version with an animated node, ramps and
// a companion, the options file as the game saves it, and the settings files of the data
// folder given.
//
//   fuzz_media_seeds FOLDER DATA_FOLDER
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../MediaFileFuzz.h"
#include "framework/TavrelError.h"
#include "framework/TextCopy.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/images.h"
#include "platform/sound.h"

namespace {

// Makes small sample media in memory, or copies settings files, and stores each as a seed: one
// byte that picks the reader, then the file's bytes. Images and sounds go straight from the
// encoders to the seed, while meshes and their companion, whose writers want a path, pass through
// a temporary file that is read back and removed. Failures are gathered in main's `ok` flag, which
// decides the exit status. The output folder must already exist, since nothing here creates it.
bool WriteSeed(const std::string& folder, const char* name, uint8_t reader, const std::string& bytes) {
  std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.put(static_cast<char>(reader));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state that put and write do not clear, so this one
  // test reports it too.
  if (!out) std::fprintf(stderr, "fuzz_media_seeds: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// Replaces what `bytes` held, but leaves it untouched when the file cannot be opened. An empty
// file counts as success and gives an empty string.
bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Copies the elements' raw memory, so T must be a plain type that holds no pointers.
template <class T>
std::string Bytes(const std::vector<T>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

platform::Image Picture() {
  platform::Image image;
  image.width = 5;
  image.height = 3;
  // The largest product, 14 * 0x113355 = 0xF0CEA6, stays below the top byte, so every one of the
  // 15 pixels keeps its alpha of 0xff.
  for (uint32_t i = 0; i < image.width * image.height; ++i) image.pixels.push_back(0xff000000u | (i * 0x113355u));
  return image;
}

// Returns interleaved samples, frames * channels of them. Channel c runs at c + 1 times the base
// frequency, so the two stereo channels differ, and the peak of 8000 fits in 16 bits.
std::vector<int16_t> Tone(int channels, size_t frames) {
  std::vector<int16_t> pcm;
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      pcm.push_back(static_cast<int16_t>(8000.0 * std::sin(0.05 * static_cast<double>(f) * (c + 1))));
  return pcm;
}

TavrelMayaNode Mesh() {
  TavrelMayaNode root;
  CopyText(root.Name, "root");
  // This reference points into root.Children, so adding another child while it is in use could
  // leave it dangling.
  TavrelMayaNode& child = root.Children.emplace_back();
  CopyText(child.Name, "arm");
  child.Transform = std::make_unique<TavrelMayaTransform>();
  TavrelMayaTrack& track = child.Transform->Tracks.emplace_back();
  track.Id = kTrackRotateZ;
  // Times and Values pair up by index: value 0 at time 0, value 1.5 at time 10. Keep them the same
  // length.
  track.Times = {0.0f, 10.0f};
  track.Values = {0.0f, 1.5f};
  child.Shape = std::make_unique<TavrelMayaShape>();
  TavrelMayaPart& part = child.Shape->Parts.emplace_back();
  CopyText(part.Name, "skin");
  part.TriangleCount = 2;
  // Three vertices for each triangle, none shared, so this count must follow TriangleCount.
  part.Vertices.resize(6);
  for (int v = 0; v < 6; ++v) {
    // The axis cycles with v while the distance grows: vertex 0 lies at x = 1, vertex 4 at y = 5.
    // Neither triangle collapses to a line.
    part.Vertices[v].Position[v % 3] = 1.0f + v;
    part.Vertices[v].Normal[2] = 1.0f;
    part.Vertices[v].TexCoord[0] = 0.25f * v;
  }
  part.Channels[kColorChannel].Kind = kChannelConstant;
  part.Channels[kColorChannel].Color[0] = 1.0f;
  TavrelMayaRamp& ramp = part.Channels[kIncandescenceChannel].Ramp;
  part.Channels[kIncandescenceChannel].Kind = kChannelRamp;
  // The first key keeps its defaults. The second list gets a different length, 1 against 2, so a
  // reader that mixes up the two counts would show.
  ramp.Keys.resize(2);
  ramp.Keys[1].Position = 1;
  ramp.Keys[1].Color[1] = 1.0f;
  ramp.Mode = 1;
  ramp.SecondKeys.resize(1);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_media_seeds FOLDER DATA_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1], data = argv[2];
  // Results are joined with `&=` and not `&&`, so the call on the right still runs after an
  // earlier failure.
  bool ok = true;
  const platform::Image picture = Picture();
  ok &= WriteSeed(folder, "image_bmp", zr_fuzz::kImage, Bytes(platform::EncodeBmp(picture)));
  ok &= WriteSeed(folder, "image_jpeg", zr_fuzz::kImage, Bytes(platform::EncodeJpeg(picture, 80)));
  for (int channels = 1; channels <= 2; ++channels) {
    std::vector<uint8_t> ogg;
    const std::vector<int16_t> pcm = Tone(channels, 4000);
    // The count is in frames, not samples: for stereo, 4000 frames are 8000 values in `pcm`.
    ok &= platform::EncodeVorbis(pcm.data(), 4000, channels, 22050, 0.2f, &ogg);
    ok &= WriteSeed(folder, channels == 1 ? "sound_mono" : "sound_stereo", zr_fuzz::kVorbis, Bytes(ogg));
  }
  try {
    const TavrelMayaNode mesh = Mesh();
    for (int32_t version : {kMeshVersion1001, kMeshVersion1002}) {
      const std::string path = folder + "/mesh.tmp.tvm";
      WriteMeshFile(path.c_str(), version, mesh);
      std::string bytes;
      ok &= ReadFile(path, &bytes);
      std::remove(path.c_str());
      ok &= WriteSeed(folder, version == kMeshVersion1001 ? "mesh_1001" : "mesh_1002", zr_fuzz::kMesh, bytes);
    }
    std::vector<TavrelMayaAnimation> animations(2);
    CopyText(animations[0].Name, "Walk");
    CopyText(animations[0].MayaNode, "arm");
    animations[0].EndFrame = 10;
    animations[0].Repeat = 1;
    // Only the name is set here, so the companion also holds an animation with default values.
    CopyText(animations[1].Name, "Rest");
    const std::string path = folder + "/mesh.tmp.ini";
    WriteMeshCompanion(path.c_str(), animations);
    std::string bytes;
    ok &= ReadFile(path, &bytes);
    std::remove(path.c_str());
    ok &= WriteSeed(folder, "mesh_companion", zr_fuzz::kMeshCompanion, bytes);
  } catch (const TavrelError& error) {
    // An error skips the mesh seeds not yet written; the options and settings seeds below are
    // still made.
    std::fprintf(stderr, "fuzz_media_seeds: %s\n", error.GetMessage());
    ok = false;
  }
  // This text is typed in, not produced by the options code, so a key changed there has to be
  // changed here by hand.
  ok &= WriteSeed(folder, "options", zr_fuzz::kOptions,
                  "Width=1280\nHeight=720\nRefresh=60\nWindowed=1\nGlow=1\nDamage=1\nSound=1\nScream=1\nMusic=1\n"
                  "OneSwitch=0\nGravityKey=LMB\nAntiGravityKey=RMB\nExitKey=ESCAPE\nSelectKey=SPACE\n");
  const struct {
    const char* file;
    uint8_t reader;
  } settings[] = {{"Objects.tvi", zr_fuzz::kObjectDefs}, {"Walls.tvi", zr_fuzz::kWallDefs},
                  {"Damage.tvi", zr_fuzz::kDamageTable}};
  for (const auto& s : settings) {
    std::string bytes;
    // A settings file that cannot be read costs only its own seed; the loop goes on, and the exit
    // status becomes 1.
    if (!ReadFile(data + "/" + s.file, &bytes)) {
      std::fprintf(stderr, "fuzz_media_seeds: cannot read %s/%s\n", data.c_str(), s.file);
      ok = false;
      continue;
    }
    ok &= WriteSeed(folder, s.file, s.reader, bytes);
  }
  return ok ? 0 : 1;
}
