// The sound and song synthesiser.
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Text.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace zrdata {

namespace {

constexpr double kPi = 3.14159265358979;

// A small generator of our own so that the output never depends on the C library's.
class Dice {
 public:
  // The multiplication spreads neighbouring seeds far apart, and the added 1 gives seed 0 a state
  // other than 0.
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double Next() {  // 0..1
    // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits.
    state_ = state_ * 1664525u + 1013904223u;
    // The low 8 bits, the least random in such a generator, are dropped. The remaining 24 are
    // divided by 2^24, so the result can be 0 but never 1.
    return (state_ >> 8) / 16777216.0;
  }
  double Signed() { return Next() * 2 - 1; }

 private:
  uint32_t state_;
};

uint32_t Seed(const std::string& s, int index) {
  uint32_t h = 2166136261u;
  // This is the 32-bit FNV-1a hash. The cast keeps characters above 127 from being sign-extended,
  // which would make the result depend on whether char is signed.
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h + static_cast<uint32_t>(index) * 7919u;
}

std::vector<int16_t> ToPcm(const std::vector<double>& x, double gain) {
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    // tanh bends loud peaks smoothly instead of clipping them and keeps the result within 30000
    // either way, so the cast to 16 bits cannot overflow. A sample of 1.0 at gain 1.2 becomes
    // about 25010.
    double v = std::tanh(x[i] * gain) * 30000.0;
    out[i] = static_cast<int16_t>(std::lround(v));
  }
  return out;
}

enum class Voice { Blip, Thud, Noise, Zap, Hum, Cry, Chime, Boom };

// The first test that matches decides, so the order of the tests is part of the result. A stem
// that matches none of them, an empty one included, is a Blip.
Voice VoiceOf(const std::string& stem) {
  if (Has(stem, "Hum") || Has(stem, "Loop") || Has(stem, "Pull") || Has(stem, "Push") || Has(stem, "Alarm") ||
      Has(stem, "Flame") || Has(stem, "Steam") || Has(stem, "Crackle") || Has(stem, "Amb"))
    return Voice::Hum;
  if (Has(stem, "Star") || Has(stem, "Pickup") || Has(stem, "PowerUp") || Has(stem, "Charge") || Has(stem, "Checkpoint") ||
      Has(stem, "Respawn") || Has(stem, "Pulse"))
    return Voice::Chime;
  if (Has(stem, "Guy") || Has(stem, "Scream") || Has(stem, "Hurt") || Has(stem, "Wig")) return Voice::Cry;
  if (Has(stem, "Zap") || Has(stem, "Shield") || Has(stem, "Electric") || Has(stem, "Charged") || Has(stem, "Station"))
    return Voice::Zap;
  if (Has(stem, "Boom") || Has(stem, "Shockwave") || Has(stem, "Death") || Has(stem, "Launch") || Has(stem, "Habitat"))
    return Voice::Boom;
  if (Has(stem, "Shatter") || Has(stem, "Break") || Has(stem, "Crack") || Has(stem, "Saw") || Has(stem, "Blade") ||
      Has(stem, "Splat") || Has(stem, "Dart"))
    return Voice::Noise;
  if (Has(stem, "Bounce") || Has(stem, "Thud") || Has(stem, "Wall") || Has(stem, "Bumper") || Has(stem, "Gate"))
    return Voice::Thud;
  return Voice::Blip;
}

}  // namespace

// The same stem and index always give the same samples. The draws from `dice` come in a fixed
// order, so adding or moving one changes every value drawn after it.
std::vector<int16_t> SynthesiseEffect(const std::string& stem, int index) {
  Dice dice(Seed(stem, index));
  const double rate = kSoundRate;
  Voice voice = VoiceOf(stem);
  // The draw shifts the pitch by up to a quarter octave either way, and each index adds 0.17
  // octave, about two semitones. Index 3 with a middle draw gives 2^0.51, about 1.42 times the
  // frequency.
  double pitch = std::pow(2.0, (dice.Next() - 0.5) * 0.5 + index * 0.17);
  double seconds = 0.3;
  switch (voice) {
    case Voice::Hum: seconds = 2.0; break;
    case Voice::Boom: seconds = 1.0; break;
    case Voice::Cry: seconds = 0.6; break;
    case Voice::Chime: seconds = 0.5; break;
    case Voice::Noise: seconds = 0.45; break;
    default: break;
  }
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> x(n);
  // Voices whose frequency glides add up their phase sample by sample, since sin(2 * pi * f * t)
  // would bend the pitch wrongly while f changes. `low` is the memory of a one-pole low-pass
  // filter over the noise.
  double phase = 0, phase2 = 0, low = 0;
  // Drawn for every voice although only Zap and Hum use it, so the noise that follows starts from
  // the same place in the sequence whichever voice was chosen.
  double base = 110 + dice.Next() * 220;
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate, u = t / seconds;
    double v = 0;
    switch (voice) {
      case Voice::Blip: {
        double f = (600 + 400 * (1 - u)) * pitch;
        phase += 2 * kPi * f / rate;
        v = std::sin(phase) * std::exp(-t * 14);
        break;
      }
      case Voice::Thud: {
        double f = (90 + 120 * std::exp(-t * 30)) * pitch;
        phase += 2 * kPi * f / rate;
        // Each sample moves `low` 8% of the way to a new random value, which leaves a dull rumble.
        // A larger share lets more of the hiss through.
        low += (dice.Signed() - low) * 0.08;
        v = (std::sin(phase) + low * 0.6) * std::exp(-t * 18);
        break;
      }
      case Voice::Noise: {
        // The filter opens with the pitch: pitch 1 gives a share of 0.55, and higher indexes sound
        // brighter.
        low += (dice.Signed() - low) * (0.3 + 0.5 * pitch / 2);
        v = low * std::exp(-t * 8) * (1 + 0.5 * std::sin(2 * kPi * 37 * t));
        break;
      }
      case Voice::Zap: {
        double f = base * 2 * pitch * (1 + 0.3 * std::sin(2 * kPi * 23 * t));
        phase += 2 * kPi * f / rate;
        // The fractional part of the phase, stretched to -1..1, is a sawtooth. The noise on top
        // dies away faster than the tone, so it is heard mostly at the onset.
        v = (std::fmod(phase / (2 * kPi), 1.0) * 2 - 1) * 0.6 * std::exp(-t * 6) + dice.Signed() * 0.2 * std::exp(-t * 10);
        break;
      }
      case Voice::Hum: {
        // Whole cycles over the loop's length, so that it repeats without a click.
        double f1 = std::round(base * pitch * seconds) / seconds;
        // f2 is taken from the rounded f1 and rounded again. Over 2 seconds the steps are 0.5 Hz:
        // 220.3 becomes 220.5, then 330.75 becomes 331, which is 441 and 662 whole cycles.
        double f2 = std::round(f1 * 1.5 * seconds) / seconds;
        double wob = std::sin(2 * kPi * 2 * u);  // two wobbles per loop
        v = 0.5 * std::sin(2 * kPi * f1 * t) + 0.25 * std::sin(2 * kPi * f2 * t) * (0.6 + 0.4 * wob);
        if (Has(stem, "Flame") || Has(stem, "Steam") || Has(stem, "Crackle")) {
          low += (dice.Signed() - low) * 0.2;
          v = v * 0.3 + low * 0.9;
          double edge = std::fmin(u, 1 - u) * seconds;  // fade the noise at the seam
          // The factor 40 makes the fade 25 ms long at each end; 12.5 ms from the seam the level
          // is half.
          v *= std::fmin(1.0, edge * 40);
        }
        v *= 0.6;
        break;
      }
      case Voice::Cry: {
        double f = (300 + 250 * std::sin(kPi * u)) * pitch * (1 + 0.04 * std::sin(2 * kPi * 7 * t));
        phase += 2 * kPi * f / rate;
        // Slightly more than twice the frequency, so this partial drifts against the octave of the
        // first and roughens the tone.
        phase2 += 2 * kPi * f * 2.01 / rate;
        v = (std::sin(phase) + 0.4 * std::sin(phase2)) * std::sin(kPi * u) * 0.7;
        break;
      }
      case Voice::Chime: {
        double f = 880 * pitch;
        // The frequency is fixed here, so t can be used directly without a running phase. The
        // second tone, a fifth higher, joins after 80 ms.
        v = (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 1.5 * t) * (t > 0.08 ? 1 : 0) +
             0.3 * std::sin(2 * kPi * f * 2 * t)) *
            std::exp(-t * 6) * 0.6;
        break;
      }
      case Voice::Boom: {
        double f = (50 + 80 * std::exp(-t * 6)) * pitch;
        phase += 2 * kPi * f / rate;
        low += (dice.Signed() - low) * 0.05;
        v = (std::sin(phase) * 0.8 + low * 2.0) * std::exp(-t * 4);
        break;
      }
    }
    double attack = std::fmin(1.0, t * 400);  // no click at the start
    // The attack lasts 2.5 ms. Hum does without it, because a ramp from silence would be heard as
    // a gap each time the loop starts again.
    x[i] = v * (voice == Voice::Hum ? 1.0 : attack);
  }
  return ToPcm(x, 1.2);
}

std::vector<int16_t> SynthesiseSong(uint32_t seed, double seconds) {
  Dice dice(seed);
  const double rate = kSoundRate;
  double bpm = 84 + dice.Next() * 40;
  double beat = 60.0 / bpm;
  int root = 45 + static_cast<int>(dice.Next() * 10);  // MIDI note of the key
  // Semitones from the key note, one chord for each bar of four beats. With root 45 they are A
  // minor, F major, G major and E major, and then the round begins again.
  static const int kMinor[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}};
  size_t n = static_cast<size_t>(seconds * rate);
  std::vector<double> left(n), right(n);
  // Note 69 is 440 Hz and twelve notes make an octave, so 57 gives 220 Hz.
  auto hz = [](double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); };
  double noise = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = i / rate;
    double beats = t / beat;
    int bar = static_cast<int>(beats / 4);
    const int* chord = kMinor[bar % 4];
    // Seconds since the last beat, used to restart the bass decay. At 120 beats a minute, t = 1.3
    // is beat 2.6, so this is 0.3.
    double in_beat = std::fmod(beats, 1.0) * beat;
    // Pad: the chord, slowly swelling.
    double pad = 0;
    // The added k starts the three sines at different phases, so they do not all rise together.
    for (int k = 0; k < 3; ++k) pad += std::sin(2 * kPi * hz(root + 12 + chord[k]) * t + k);
    pad *= 0.12 * (0.7 + 0.3 * std::sin(2 * kPi * t / (beat * 8)));
    // Bass on every beat.
    double bass = std::sin(2 * kPi * hz(root - 12 + chord[0]) * t) * std::exp(-in_beat * 3) * 0.35;
    // Arpeggio in eighths.
    int eighth = static_cast<int>(beats * 2);
    double in_eighth = std::fmod(beats * 2, 1.0) * beat / 2;
    // Three chord notes, then the same three an octave up. The count runs on across bars: bar 1
    // starts at eighth 8, so it opens on the third note of its chord, 45 + 24 + 3 = 72 for root
    // 45.
    double arp_note = root + 24 + chord[eighth % 3] + ((eighth / 3) % 2) * 12;
    double arp = std::sin(2 * kPi * hz(arp_note) * t) * std::exp(-in_eighth * 9) * 0.16;
    // A soft noise tick on the off-beats.
    noise += (dice.Signed() - noise) * 0.6;
    double hat = (eighth % 2 == 1) ? noise * std::exp(-in_eighth * 60) * 0.12 : 0;
    // The song fades in and out over 1.5 seconds: 0.75 seconds from either end the level is half.
    double fade = std::fmin(1.0, std::fmin(t, seconds - t) / 1.5);
    // The arpeggio leans to the right and the tick to the left, while pad and bass stay in the
    // middle.
    left[i] = (pad + bass + arp * 0.7 + hat) * fade;
    right[i] = (pad + bass + arp * 1.3 + hat * 0.6) * fade;
  }
  std::vector<int16_t> l = ToPcm(left, 1.0), r = ToPcm(right, 1.0);
  std::vector<int16_t> out(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Left and right samples alternate. WriteOgg divides the total by the channel count to get the
    // frames.
    out[i * 2] = l[i];
    out[i * 2 + 1] = r[i];
  }
  return out;
}

namespace {

bool WriteOgg(const std::string& path, const std::vector<int16_t>& pcm, int channels) {
  std::vector<uint8_t> bytes;
  // Encoding is finished in memory before the file is opened, so a failed encoding does not
  // truncate a file that is already there.
  if (!platform::EncodeVorbis(pcm.data(), pcm.size() / channels, channels, kSoundRate, 0.1f, &bytes)) return false;
  FILE* f = platform::OpenFile(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the expression so that it also runs after a short write. Its own
  // result counts because buffered bytes may only reach the disk then.
  return std::fclose(f) == 0 && ok;
}

constexpr const char* kCategories[] = {
    "GUY_SCREAMING", "BOUNCE_OFF_GATE", "BOUNCE_LARGE_OBJECT", "BOUNCE_MEDIUM_OBJECT", "BOUNCE_SMALL_OBJECT",
    "POINT_STAR", "BOMB_STAR", "SLOW_STAR", "FAST_STAR", "SUPER_STAR", "BOUNCE_HABITAT_OBJECT", "GUY_BORN",
    "AVATAR_WALL_BOUNCE", "OBJECT_WALL_BOUNCE", "OBJECT_LINEAR_WALL_BOUNCE", "GUY_SQUISHING", "GUY_BURNING",
    "GUY_BOUNCE", "GUY_HABITAT_DAMAGED", "GUY_LEAVING_HABITAT", "GUY_KNOCKED_OUT_OF_OBJECT",
    "GUY_DISOLVES_INTO_ORBITAL", "GUY_ENTERING_OBJECT", "GUY_HABITAT_DESTROYED", "ORBITAL_SHIELD_DAMAGED",
    "GRAVITAR_WAKING", "GRAVITAR_SLEEP", "CHARGE_STATION", "DOOM_BALL_LAUNCH", "DOOM_BALL_EXPLOSION",
    "DOOM_BALL_TOUCHES_AVATAR", "GRAVITY_WIG_DAMAGED", "GRAVITY_WIG_NOISES", "SHOCKWAVE", "ORBITAL_DART_LAUNCH",
    "FLAMING_DEATH", "BUZZSAW_HIT", "PLAYER_DAMAGED", "FOD_SHATTER", "DRONE_BOUNCE", "GRAVPILLAR1_BOUNCE",
    "SLASHBLADE", "ELECTRIC", "BUMPER", "AMBIENT_WEIRD", "AMBIENT_SCARY", "AMBIENT_FREAKY"};

}  // namespace

// The first failure ends the run with -1 and leaves the files written so far in place.
int MakeSounds() {
  platform::CreateFolder("Sounds");
  platform::CreateFolder("Music");
  int count = 0;
  std::set<std::string> done;
  auto effect = [&](const std::string& file, int index) {
    std::string lower = file;
    // Empty names, "NULL" and names already made count as success and write nothing. The first
    // call for a file fixes its index, and therefore its pitch.
    if (file.empty() || file == "NULL" || done.count(file)) return true;
    done.insert(file);
    std::string stem = file.size() > 4 && file.substr(file.size() - 4) == ".ogg" ? file.substr(0, file.size() - 4) : file;
    if (!WriteOgg("Sounds\\" + file, SynthesiseEffect(stem, index), 1)) {
      std::fprintf(stderr, "zrdata: cannot write Sounds\\%s\n", file.c_str());
      return false;
    }
    ++count;
    return true;
  };
  for (const char* category : kCategories) {
    // atoi gives 0 for text that is not a number, so such a category simply makes no files.
    int n = std::atoi(Setting("SoundFX.tvi", category, "Number").c_str());
    std::string stem = Setting("SoundFX.tvi", category, "File");
    // A stem "Hit" with a number of 3 gives Hit0.ogg to Hit2.ogg, and the position also goes in as
    // the index that raises the pitch.
    for (int i = 0; i < n && i < 64; ++i)
      if (!effect(stem + std::to_string(i) + ".ogg", i)) return -1;
  }
  int general = std::atoi(Setting("SoundFX.tvi", "SOUND_INFO", "SoundCount").c_str());
  for (int i = 0; i < general; ++i)
    if (!effect(Setting("SoundFX.tvi", ("SOUND" + std::to_string(i)).c_str(), "File"), 0)) return -1;
  struct Table {
    const char* file;
    const char* info;
    const char* count;
    const char* prefix;
  };
  for (const Table& table : {Table{"Objects.tvi", "OBJECT_INFO", "ObjectDefCount", "OBJECTDEF"},
                             Table{"Walls.tvi", "WALL_INFO", "WallDefCount", "WALLDEF"}}) {
    int n = std::atoi(Setting(table.file, table.info, table.count).c_str());
    // Sections are numbered from 0 but their sound keys from 1, so the first object is read from
    // OBJECTDEF0, keys Sound1 to Sound5.
    for (int i = 0; i < n; ++i)
      for (int k = 1; k <= 5; ++k)
        if (!effect(Setting(table.file, (table.prefix + std::to_string(i)).c_str(), ("Sound" + std::to_string(k)).c_str()), 0))
          return -1;
  }
  // The menus' own sounds (the display files name them).
  for (const char* file : {"MenuOver.ogg", "MenuSelect.ogg"})
    if (!effect(file, 0)) return -1;
  // Songs: the first is the menus' theme; the loading screen has a short one of its own.
  int songs = std::atoi(Setting("Music.tvi", "MUSIC_INFO", "NumberOfSongs").c_str());
  for (int i = 0; i < songs && i < 64; ++i) {
    std::string path = Setting("Music.tvi", ("SONG" + std::to_string(i)).c_str(), "Path");
    // The folder prefix keeps a song apart from an effect of the same name in the shared set.
    if (path.empty() || done.count("Music\\" + path)) continue;
    done.insert("Music\\" + path);
    // The seed follows the song's number, so each song has its own tempo and key draws, the same
    // on every run.
    if (!WriteOgg("Music\\" + path, SynthesiseSong(100u + static_cast<uint32_t>(i), 24.0), 2)) return -1;
    ++count;
  }
  if (!WriteOgg("Music\\logomusic.ogg", SynthesiseSong(7u, 8.0), 2)) return -1;
  // The loading screen's song is written outside the counting above, hence the extra 1.
  return count + 1;
}

}  // namespace zrdata
