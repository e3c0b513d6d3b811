// The model makers: every mesh built from a few solids with a material and a hue.
#include "Models.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Solids.h"
#include "Text.h"
#include "platform/files.h"

namespace zrdata {

namespace {

// Turns the mesh names in Objects.tvi and Walls.tvi into model files, along with a fixed set of
// meshes that neither catalogue has to name. A mesh name is the main input: words found in it
// choose the maker, the colours, the extra parts and the animations, and the radius or length from
// the catalogue scales most of the shapes. Makers return a finished Model and write nothing
// themselves; MakeModels and WriteBreakable do the writing and the counting. Objects go first,
// because the set of names made there decides which of the fixed meshes are still needed. Walls
// come last and keep their own set of names.
constexpr float kPi = 3.14159265f;

// A steady hue for a name, so that unrelated models differ.
float HueOf(const std::string& name) {
  // FNV-1a over the bytes of the name: xor first, then multiply, with the unsigned overflow
  // wrapping as the hash expects. The cast to uint8_t keeps a char above 127 from being
  // sign-extended into the upper bits, so the hue is the same whether char is signed or not. The
  // remainder gives whole degrees from 0 to 359. Changing one letter of a mesh name, its extension
  // included, changes its colour.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<float>(h % 360u);
}

// The hue is in degrees. Makers pass a low `val` such as 0.35 for names with "Dark" and a low
// `sat` for stone and machinery.
Material FromHue(float hue, float sat = 0.6f, float val = 0.8f) {
  Rgba c = Hsv(hue, sat, val);
  return Matte(c.r, c.g, c.b);
}
// Saturation and value are fixed here, so glowing parts differ by hue and strength alone. Callers
// that want a see-through glow set `transparency` on the result afterwards.
Material GlowHue(float hue, float strength = 0.8f) {
  Rgba c = Hsv(hue, 0.7f, 1.0f);
  return Glowing(c.r, c.g, c.b, strength);
}

// A five-pointed star in the XY plane with depth along Z.
Shape StarShape(float r) {
  // The rim lies at z 0 and is joined to one apex in front and one behind, which makes ten flat
  // facets on either side.
  Shape s;
  const int points = 5;
  float inner = r * 0.45f, depth = r * 0.35f;
  for (int k = 0; k < points * 2; ++k) {
    // One step is 36 degrees, starting at 90, so the first tip points along +Y. Even steps run
    // from a tip (radius r) down to a notch (0.45r) and odd steps back up, so the end of one step
    // is the start of the next and the rim closes after ten.
    float a0 = kPi / 2 + kPi * k / points, a1 = kPi / 2 + kPi * (k + 1) / points;
    float r0 = (k % 2 == 0) ? r : inner, r1 = (k % 2 == 0) ? inner : r;
    std::array<float, 3> p0 = {r0 * std::cos(a0), r0 * std::sin(a0), 0};
    std::array<float, 3> p1 = {r1 * std::cos(a1), r1 * std::sin(a1), 0};
    float am = (a0 + a1) / 2;
    // The last vector is the facet's facing: slightly outwards along the middle of its edge, and
    // mostly towards its own side of the plane. The two calls differ in the sign of Z alone.
    s.Triangle({0, 0, depth}, p0, p1, {std::cos(am) * 0.3f, std::sin(am) * 0.3f, 1});
    s.Triangle({0, 0, -depth}, p0, p1, {std::cos(am) * 0.3f, std::sin(am) * 0.3f, -1});
  }
  return s;
}

// Seven segments of a digit, as boxes in the XY plane.
Shape DigitShape(int digit, float r) {
  // Letters name the segments: a top, b upper right, c lower right, d bottom, e lower left, f
  // upper left, g middle. The digit indexes this table directly, so it must be 0 to 9. A 1 is
  // "bc", two boxes at x = +w; an 8 is the full seven.
  static const char* kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
  // Half sizes: the upright boxes are centred at h/2 with half-length h/2, so they span 0 to h and
  // meet the bars at the corners. With the bar's thickness the digit reaches 1.02r up and down.
  float w = r * 0.55f, h = r * 0.9f, t = r * 0.12f;
  std::vector<Shape> parts;
  for (const char* c = kSegments[digit]; *c; ++c) {
    switch (*c) {
      case 'a': parts.push_back(Box({0, h, 0}, {w, t, t})); break;
      case 'g': parts.push_back(Box({0, 0, 0}, {w, t, t})); break;
      case 'd': parts.push_back(Box({0, -h, 0}, {w, t, t})); break;
      case 'b': parts.push_back(Box({w, h / 2, 0}, {t, h / 2, t})); break;
      case 'c': parts.push_back(Box({w, -h / 2, 0}, {t, h / 2, t})); break;
      case 'e': parts.push_back(Box({-w, -h / 2, 0}, {t, h / 2, t})); break;
      case 'f': parts.push_back(Box({-w, h / 2, 0}, {t, h / 2, t})); break;
    }
  }
  return Join(std::move(parts));
}

// Spikes pointing out of a circle of radius r in the XY plane.
Shape Spikes(float r, int count, float length) {
  std::vector<Shape> parts;
  for (int k = 0; k < count; ++k) {
    float a = 2 * kPi * k / count, c = std::cos(a), sn = std::sin(a);
    Shape cone = Cone({0, 0, 0}, r * 0.18f, length, 6);
    // The cone is built along +Z: lay it along the direction a, starting at the circle.
    for (TavrelMayaVertex& v : cone.Vertices()) {
      // The same turn goes to positions and normals, or the lighting would not follow the shape.
      // It sends the cone's Z to the direction a, its X to the tangent and its Y to Z; that is a
      // pure rotation, so the triangles keep their winding.
      for (int which = 0; which < 2; ++which) {
        float* p = which == 0 ? v.Position : v.Normal;
        float along = p[2], side = p[0], depth = p[1];
        p[0] = c * along - sn * side;
        p[1] = sn * along + c * side;
        p[2] = depth;
      }
      // Positions alone are shifted, since normals are directions. Starting at 0.8r rather than r
      // buries the flat base in the body; with a length of 0.6r the tips reach 1.4r.
      v.Position[0] += c * r * 0.8f;
      v.Position[1] += sn * r * 0.8f;
    }
    parts.push_back(std::move(cone));
  }
  return Join(std::move(parts));
}

// The avatar family: a core, the gravity disc the drawing scales by the pull, and what the
// avatar type wears.
Model Avatar(const std::string& name, float r) {
  // The tests below are independent of one another, so one name can wear armour, spikes and blades
  // together. The core and the disc belong to every avatar.
  Model m("Avatar");
  m.Add("Core", "Core", Sphere({0, 0, 0}, r * 0.8f, 8, 14), Glowing(0.4f, 0.7f, 1.0f, 0.25f));
  m.Add("ActiveDisk", "ActiveDisk", Ring({0, 0, 0}, r * 0.95f, r * 0.08f, 20, 6), Glowing(0.6f, 0.9f, 1.0f, 0.9f));
  if (Has(name, "Armor")) m.Add("Armor", "Armor", Ring({0, 0, 0}, r * 0.85f, r * 0.18f, 16, 6), Matte(0.55f, 0.55f, 0.6f));
  if (Has(name, "Spiked")) m.Add("Spikes", "Spikes", Spikes(r, 8, r * 0.6f), Matte(0.8f, 0.8f, 0.85f));
  if (Has(name, "Blade")) {
    m.Add("Blade", "Blade", Join([&] {
            std::vector<Shape> v;
            v.push_back(Box({r * 1.3f, 0, 0}, {r * 0.5f, r * 0.08f, r * 0.04f}));
            v.push_back(Box({-r * 1.3f, 0, 0}, {r * 0.5f, r * 0.08f, r * 0.04f}));
            return v;
          }()),
          Glowing(1.0f, 0.9f, 0.5f, 0.6f));
    // Track lengths and frame counts in these makers go together at 30 frames to one unit of
    // track: here 1.0 and 30, for the stars 2.0 and 60. Changing one without the other cuts the
    // motion short or runs past it.
    m.Spin("Blade", kTrackRotateZ, 1.0f, 3.0f).Animation("BladeSpin", "Blade", 30, 1.0f, true, false);
  }
  return m;
}

// The fallback of GenericModel, so a name that matches no test there still gets a mesh of the
// right radius.
Model Ball(const std::string& name, float r) {
  Model m("Root");
  float hue = HueOf(name);
  float val = Has(name, "Dark") ? 0.35f : 0.8f;
  m.Add("Body", "Body", Sphere({0, 0, 0}, r, 8, 14), FromHue(hue, 0.55f, val));
  return m;
}

Model Cube(const std::string& name, float r) {
  Model m("Root");
  // With a half-side of 0.72r the corners of the square seen from above lie at 0.72 * 1.414 =
  // 1.02r, so the outline fits the object's radius.
  float h = r * 0.72f;
  float val = Has(name, "Dark") ? 0.35f : 0.75f;
  m.Add("Body", "Body", Box({0, 0, 0}, {h, h, h}), FromHue(HueOf(name), 0.45f, val));
  // The band is 4 percent wider than the cube in X and Z so that its faces lie outside the cube's;
  // at equal size the two surfaces would coincide and flicker.
  if (Has(name, "Crate")) m.Add("Body", "Bands", Box({0, 0, 0}, {h * 1.04f, h * 0.25f, h * 1.04f}), Matte(0.3f, 0.22f, 0.12f));
  return m;
}

Model Column(const std::string& name, float r) {
  Model m("Root");
  m.Add("Body", "Body", Cylinder({0, 0, 0}, r, r * 2.0f, 12), FromHue(HueOf(name), 0.3f, 0.7f));
  // The ring's z equals the height handed to the cylinder, so the glowing cap follows the body
  // when the proportions change together.
  m.Add("Body", "Cap", Ring({0, 0, r * 2.0f}, r, r * 0.15f, 12, 5), GlowHue(HueOf(name), 0.4f));
  return m;
}

Model StarModel(const std::string& name, float r) {
  Model m("Root");
  // The first match wins, so a name holding both "Super" and "Bomb" gets 300. "Zone" and the plain
  // star are nearly the same yellow; the halo is what tells them apart.
  float hue = Has(name, "Fast") ? 120.0f : Has(name, "Slow") ? 200.0f : Has(name, "Super") ? 300.0f
              : Has(name, "Bomb") ? 15.0f : Has(name, "Zone") ? 50.0f : 55.0f;
  m.Add("Star", "Star", StarShape(r), GlowHue(hue, 1.0f));
  // The halo is added to the star's own node, so the spin given to "Star" carries it along.
  if (Has(name, "Zone")) m.Add("Star", "Halo", Ring({0, 0, 0}, r * 1.2f, r * 0.08f, 20, 5), GlowHue(hue, 1.0f));
  m.Spin("Star", kTrackRotateZ, 2.0f, 1.0f).Animation("Spin", "Star", 60, 1.0f, true, true);
  return m;
}

Model Pickup(const std::string& name, float r) {
  Model m("Root");
  // Hue and shape are chosen by separate chains with different words. "Energy" and "Pulse" have a
  // hue but take the plain ellipsoid, while "Spikes" has a shape but takes the default hue 30. A
  // new kind of pickup may need an entry in both.
  float hue = Has(name, "Health") ? 0.0f : Has(name, "Heart") ? 340.0f : Has(name, "Energy") ? 60.0f
              : Has(name, "Pulse") ? 190.0f : Has(name, "Armor") ? 220.0f : 30.0f;
  Shape core;
  if (Has(name, "Health")) {
    std::vector<Shape> v;
    v.push_back(Box({0, 0, 0}, {r * 0.7f, r * 0.22f, r * 0.22f}));
    v.push_back(Box({0, 0, 0}, {r * 0.22f, r * 0.7f, r * 0.22f}));
    core = Join(std::move(v));
  } else if (Has(name, "Heart")) {
    std::vector<Shape> v;
    v.push_back(Sphere({-r * 0.3f, r * 0.2f, 0}, r * 0.4f, 6, 10));
    v.push_back(Sphere({r * 0.3f, r * 0.2f, 0}, r * 0.4f, 6, 10));
    v.push_back(Box({0, -r * 0.2f, 0}, {r * 0.35f, r * 0.35f, r * 0.3f}));
    core = Join(std::move(v));
  } else if (Has(name, "Spikes")) {
    core = Spikes(r * 0.6f, 6, r * 0.5f);
  } else if (Has(name, "Armor")) {
    core = Ring({0, 0, 0}, r * 0.6f, r * 0.25f, 14, 6);
  } else {
    core = Ellipsoid({0, 0, 0}, {r * 0.5f, r * 0.5f, r * 0.8f}, 6, 10);
  }
  m.Add("Pickup", "Pickup", std::move(core), GlowHue(hue, 0.9f));
  // A see-through shell of the full radius shows the object's size around the smaller core. It
  // shares the node "Pickup", so core and shell bob as one.
  m.Add("Pickup", "Shell", Sphere({0, 0, 0}, r, 6, 12), [&] {
    Material s = GlowHue(hue, 0.3f);
    s.transparency = 0.7f;
    return s;
  }());
  m.Bob("Pickup", kTrackTranslateZ, 2.0f, r * 0.2f).Animation("Bob", "Pickup", 60, 1.0f, true, true);
  return m;
}

Model Digit(const std::string& name, float r) {  // "Digit_<n>.tvm" or the ring
  Model m("Root");
  if (Has(name, "Ring")) {
    m.Add("Ring", "Ring", Ring({0, 0, 0}, r * 2.6f, r * 0.15f, 24, 6), GlowHue(50, 1.0f));
  } else {
    // "Digit_" is six characters long, so index 6 is the figure: "Digit_3.tvm" gives 3. The name
    // must therefore begin with "Digit_" and carry a figure from 0 to 9 right after it.
    int d = name[6] - '0';
    m.Add("Digit", "Digit", DigitShape(d, r), GlowHue(50, 1.0f));
  }
  return m;
}

Model Creature(const std::string& name, float r) {
  Model m("Root");
  float hue = HueOf(name);
  // The body is longest along X and the eyes sit at x = +0.7r, so +X is the front. Guy relies on
  // this when it puts the tail at -r.
  m.Add("Body", "Body", Ellipsoid({0, 0, 0}, {r, r * 0.8f, r * 0.7f}, 8, 12), FromHue(hue, 0.7f, 0.7f));
  m.Add("Body", "Eyes", Join([&] {
          std::vector<Shape> v;
          v.push_back(Sphere({r * 0.7f, r * 0.3f, r * 0.3f}, r * 0.18f, 4, 8));
          v.push_back(Sphere({r * 0.7f, -r * 0.3f, r * 0.3f}, r * 0.18f, 4, 8));
          return v;
        }()),
        Glowing(1.0f, 0.9f, 0.6f, 1.0f));
  return m;
}

// The guy: a small swimmer with the animations its behaviour plays.
Model Guy(const std::string& name, float r) {
  Model m = Creature(name, r);
  // The tail is a node of its own because the animations below turn it while the body stays still.
  m.Add("Tail", "Tail", Cone({-r, 0, 0}, r * 0.4f, r * 0.5f, 8), FromHue(HueOf(name), 0.7f, 0.6f));
  m.Spin("Tail", kTrackRotateX, 0.5f, 1.0f);
  // Behaviours ask for these by name, so the spelling matters, the blanks in "Sphere Cling1"
  // included. They share the tail's one track, and the last flag is set for "Swim" alone.
  for (const char* a : {"Swim", "FlyFast", "Shoot", "Squash", "Grab", "Sphere Cling1", "Sphere Cling2", "Sphere Cling3"})
    m.Animation(a, "Tail", 15, 1.0f, true, std::strcmp(a, "Swim") == 0);
  return m;
}

Model Machine(const std::string& name, float r) {
  Model m("Root");
  float hue = HueOf(name);
  m.Add("Base", "Base", Cylinder({0, 0, 0}, r, r * 0.35f, 14), FromHue(hue, 0.25f, 0.5f));
  // The top is a separate node so that the animations can move it over a base that stays put.
  m.Add("Top", "Top", Sphere({0, 0, r * 0.3f}, r * 0.6f, 6, 12), GlowHue(hue, 0.6f));
  m.Spin("Top", kTrackRotateZ, 2.0f, 1.0f).Animation("Idle", "Top", 60, 1.0f, true, true);
  // The animations the behaviours play on these machines.
  if (Has(name, "Launcher") || Has(name, "Bomb") || Has(name, "Mine"))
    m.Animation("Open", "Top", 15, 1.0f, false, false).Animation("Close", "Top", 15, -1.0f, false, false);
  if (Has(name, "Nest")) m.Animation("Squash", "Top", 31, 1.0f, false, false);
  // "ChargeStation" also holds "Station", so it gets "Catch" and "Release" as well as the prongs
  // below. "Release" has the rate -1 and so runs the frames of "Catch" backwards.
  if (Has(name, "Station"))
    m.Animation("Catch", "Top", 30, 1.0f, true, false).Animation("Release", "Top", 30, -1.0f, false, false);
  if (Has(name, "ChargeStation")) {
    // The four prongs on the diagonals, rising towards the camera to their ends 7.07 units
    // out and 4 up (for a station of radius 3): the drawing reports where their bones are,
    // and the station's arcs run between them.
    for (int p = 1; p <= 4; ++p) {
      // Angles of 45, 135, 225 and 315 degrees for p 1 to 4.
      float a = 3.14159265f / 4 + 3.14159265f / 2 * (p - 1);
      for (int j = 1; j <= 4; ++j) {
        char node[40];
        if (j < 4) std::snprintf(node, sizeof node, "Bone_CS_Prong%d_%d", p, j);
        else std::snprintf(node, sizeof node, "Bone_CS_Prong%d_End", p);
        // The four beads lie evenly along a straight line from the centre. For r = 3 the first is
        // 1.77 out and 1 up, the last 7.07 out and 4 up, so the end of prong 1 stands at (5, 5,
        // -4).
        float out = r * 2.357f * j / 4, up = r * 1.333f * j / 4;
        // The bead is built around the origin and then moved by Place, so the position is held by
        // the bone. Building it at its final place would leave the bone at the centre, and the
        // arcs would start there.
        m.Add(node, "Prong", Sphere({0, 0, 0}, r * 0.08f * (j == 4 ? 1.5f : 1.0f), 4, 6),
              GlowHue(HueOf(name) + 40, 0.8f));
        // "Up" is negative here: in these models the camera is on the side of negative Z.
        m.Place(node, {std::cos(a) * out, std::sin(a) * out, -up});
      }
    }
  }
  return m;
}

Model SawModel(const std::string&, float r) {
  // The name is not used, so saws differ in size alone. The spikes start at 0.8 * 0.8r = 0.64r,
  // inside the disc, and their tips reach 0.94r, just within the radius.
  Model m("Root");
  m.Add("Blade", "Blade", Join([&] {
          std::vector<Shape> v;
          v.push_back(Cylinder({0, 0, 0}, r * 0.8f, r * 0.06f, 16));
          v.push_back(Spikes(r * 0.8f, 12, r * 0.3f));
          return v;
        }()),
        Matte(0.75f, 0.75f, 0.8f));
  m.Spin("Blade", kTrackRotateZ, 0.5f, 1.0f).Animation("Saw", "Blade", 15, 1.0f, true, true);
  return m;
}

Model Tile(const std::string& name, float r) {
  Model m("Root");
  float h = r * 0.7f;
  // A light word beats "Dark": a tile whose name has both glows.
  bool light = Has(name, "Glow") || Has(name, "Light") || Has(name, "Star");
  Material mat = light ? GlowHue(HueOf(name), 0.5f) : FromHue(HueOf(name), 0.3f, Has(name, "Dark") ? 0.25f : 0.5f);
  m.Add("Tile", "Tile", Box({0, 0, 0}, {h, h, r * 0.05f}), mat);
  return m;
}

Model Torus(const std::string& name, float r) {
  Model m("Root");
  // 0.7r to the middle of the tube plus 0.3r for the tube itself puts the outer edge exactly at r.
  m.Add("Body", "Body", Ring({0, 0, 0}, r * 0.7f, r * 0.3f, 16, 8), FromHue(HueOf(name), 0.6f, 0.8f));
  return m;
}

Model ConeModel(const std::string& name, float r) {
  Model m("Root");
  m.Add("Body", "Body", Cone({0, 0, -r * 0.5f}, r, r * 1.5f, 14), FromHue(HueOf(name), 0.6f, 0.8f));
  return m;
}

Model Portal(const std::string&, float r) {
  Model m("Root");
  m.Add("Ring", "Ring", Ring({0, 0, 0}, r * 0.85f, r * 0.15f, 24, 8), GlowHue(280, 0.9f));
  Material inner = GlowHue(260, 0.6f);
  inner.transparency = 0.5f;
  // The disc's 0.75r overlaps the inner edge of the ring, which is at 0.7r, so no gap shows
  // between them.
  m.Add("Field", "Field", Disc({0, 0, 0}, r * 0.75f, 20), inner);
  m.Spin("Ring", kTrackRotateZ, 3.0f, 1.0f);
  // The three animations play on the ring's one spin track: "Open" takes its first third forwards,
  // "Close" the same frames backwards, and "Idle" the full 3.0 in 90 frames.
  m.Animation("Open", "Ring", 30, 1.0f, false, false).Animation("Close", "Ring", 30, -1.0f, false, false);
  m.Animation("Idle", "Ring", 90, 1.0f, true, true);
  return m;
}

// The hue of a barrier colour's name.
float BarrierHue(const std::string& colour) {
  // A colour not listed here falls to 280, the hue of "Purple".
  return colour == "Blue" ? 220.0f : colour == "Green" ? 120.0f : colour == "Orange" ? 30.0f : 280.0f;
}

// The barrier colours a name holds, in the order it gives them.
std::vector<std::string> BarrierColours(const std::string& name) {
  // The colours are looked up in a fixed order, so the position is kept beside each one and sorted
  // on. "Barrier_Switch_Green_Blue" finds Blue at 21 first and Green at 15 after it, and comes out
  // as Green, Blue: left lamp, then right. A colour is listed once at most, and a name without
  // colours gives an empty list.
  std::vector<std::pair<size_t, std::string>> found;
  for (const char* c : {"Blue", "Green", "Orange", "Purple"})
    if (size_t at = name.find(c); at != std::string::npos) found.emplace_back(at, c);
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// A rise from `low` to `high` over the first half of a track and back over the second.
std::function<float(float)> Rise(float low, float high) {
  // Expects u from 0 to 1. With low 0.35 and high 1 it gives 0.35 at 0, 0.675 at 0.25, 1 at 0.5
  // and 0.35 again at 1. The bounds are captured by value because the function is used after this
  // call has returned.
  return [=](float u) { return u <= 0.5f ? low + (high - low) * 2 * u : high - (high - low) * 2 * (u - 0.5f); };
}

// Gives `node` the rise on all three scale tracks and two animations: `on` grows it over
// frames 0 to 16 and holds, `off` shrinks it over frames 16 to 31 and holds. While neither
// has run it stands small.
void RiseAndFall(Model& m, const char* node, float low, bool uniform, const char* on, const char* off) {
  // Without `uniform` the Z track alone is written, so a barrier keeps its square footprint while
  // it goes flat; the lamps shrink evenly on all axes.
  for (int track : {kTrackScaleX, kTrackScaleY, kTrackScaleZ})
    if (uniform || track == kTrackScaleZ) m.Track(node, track, 1.0f, Rise(low, 1.0f));
  // Both animations read one track: frame 16 is about its top, so `off` begins where `on` ends and
  // there is no jump between them.
  m.Animation(on, node, 16, 1.0f, false, false).Animation(off, node, 31, 1.0f, false, false, 16);
}

// A coloured barrier: a square block of the half-side its edges stop things at (2.025), which
// rises out of the floor ("Up") and sinks back flat ("Down"); it starts down. A switch
// ("Barrier_Switch_<L>_<R>"): a sphere with a lamp of each of its two colours on either side,
// lit ("L_On", "R_On") or dark ("L_Off", "R_Off"; they start dark), that dips when struck
// ("Click").
Model Barrier(const std::string& name, float r) {
  Model m("Root");
  std::vector<std::string> colours = BarrierColours(name);
  if (Has(name, "Switch")) {
    m.Add("Switch", "Switch", Sphere({0, 0, 0}, r * 0.7f, 8, 12), FromHue(200, 0.1f, 0.6f));
    // Half a sine wave: the height goes from 1 to 0.7 in the middle and back to 1, so the sphere
    // ends as it began and can be struck again.
    m.Track("Switch", kTrackScaleZ, 0.5f, [](float u) { return 1.0f - 0.3f * std::sin(3.14159265f * u); });
    m.Animation("Click", "Switch", 16, 1.0f, false, false);
    const char* lamps[2][3] = {{"Lamp_L", "L_On", "L_Off"}, {"Lamp_R", "R_On", "R_Off"}};
    for (int side = 0; side < 2; ++side) {
      // A name with fewer than two colours still gets two lamps; a missing one is purple.
      float hue = BarrierHue(side < static_cast<int>(colours.size()) ? colours[side] : "Purple");
      m.Add(lamps[side][0], "Lamp", Sphere({0, 0, 0}, r * 0.45f, 6, 10), GlowHue(hue, 0.9f));
      // The lamp is built around its own origin and then placed, so scaling shrinks it where it
      // stands instead of drawing it towards the centre. The negative Z brings it forward to the
      // camera.
      m.Place(lamps[side][0], {side == 0 ? -r * 0.75f : r * 0.75f, 0, -r * 0.4f});
      RiseAndFall(m, lamps[side][0], 0.35f, true, lamps[side][1], lamps[side][2]);
    }
  } else {
    Material field = GlowHue(BarrierHue(colours.empty() ? "Purple" : colours[0]), 0.7f);
    field.transparency = 0.4f;
    // The size is fixed and the radius is ignored, because the block has to match the edges that
    // stop things and not the template.
    m.Add("Barrier", "Barrier", Box({0, 0, 0}, {2.025f, 2.025f, 1.5f}), field);
    RiseAndFall(m, "Barrier", 0.08f, false, "Up", "Down");
  }
  return m;
}

// The bars a barred gate closes with: a row of rods across a gate piece.
Model GateBars() {
  Model m("Root");
  std::vector<Shape> rods;
  // Seven rods at x = -6, -4 and so on to 6, whatever radius the template gives.
  for (int k = 0; k < 7; ++k) rods.push_back(Cylinder({-6.0f + 2.0f * k, 0, 0}, 0.25f, 3.0f, 8));
  m.Add("Bars", "Bars", Join(std::move(rods)), Glowing(0.8f, 0.3f, 0.2f, 0.6f));
  // The ramp takes the height from 0 to 1, so "Close" played forwards raises the bars and "Open",
  // the same frames backwards, lowers them.
  m.Ramp("Bars", kTrackScaleZ, 0.5f, 0.0f, 1.0f);
  m.Animation("Close", "Bars", 15, 1.0f, false, false).Animation("Open", "Bars", 15, -1.0f, false, false);
  return m;
}

Model GenericModel(const std::string& name, float r) {
  // The first match wins, so the order of the tests is part of the result. "Star_Bomb" is a star
  // and not a machine, "Digit_Ring" goes to Digit and not to Torus, and "Corner_Round" becomes a
  // column because it is tested before the plain "Corner" of the cubes. Put a narrower word ahead
  // of a wider one that it contains.
  if (Has(name, "Gate_Bar")) return GateBars();
  if (Has(name, "Avatar")) return Avatar(name, r);
  if (Has(name, "Star_")) return StarModel(name, r);
  if (Has(name, "Digit_")) return Digit(name, r);
  if (Has(name, "Pickup_")) return Pickup(name, r);
  if (Has(name, "Tile_")) return Tile(name, r);
  if (Has(name, "Guy")) return Guy(name, r);
  if (Has(name, "Saw") || Has(name, "BladeWheel")) return SawModel(name, r);
  if (Has(name, "Portal")) return Portal(name, r);
  if (Has(name, "Barrier_")) return Barrier(name, r);
  if (Has(name, "Fdr_") || Has(name, "Fodder") || Has(name, "Electriped") || Has(name, "Gravitar") ||
      Has(name, "Shifter") || Has(name, "Drone"))
    return Creature(name, r);
  if (Has(name, "Station") || Has(name, "Launcher") || Has(name, "Nest") || Has(name, "Flamer") ||
      Has(name, "Gunner") || Has(name, "Attractor") || Has(name, "Pylon") || Has(name, "SavePoint") ||
      Has(name, "Bumper") || Has(name, "Beacon") || Has(name, "Lantern") || Has(name, "Cage") || Has(name, "Mine") ||
      Has(name, "Bomb"))
    return Machine(name, r);
  if (Has(name, "Pillar") || Has(name, "Column") || Has(name, "Totem") || Has(name, "Spire") ||
      Has(name, "Cylinder") || Has(name, "Barrel") || Has(name, "Capsule") || Has(name, "Corner_Round"))
    return Column(name, r);
  if (Has(name, "Cube") || Has(name, "Crate") || Has(name, "Block") || Has(name, "Slab") || Has(name, "Corner") ||
      Has(name, "Monolith") || Has(name, "Weight") || Has(name, "Cart") || Has(name, "Gate_Bar"))
    return Cube(name, r);
  if (Has(name, "Ring") || Has(name, "Crosshair")) return Torus(name, r);
  if (Has(name, "Cone")) return ConeModel(name, r);
  return Ball(name, r);
}

// ---- walls ----

// A wall piece of length `length` along X, standing across the room's plane.
Model WallModel(const std::string& name, float length, bool diagonal) {
  Model m("Wall");
  bool second = Has(name, "2");
  float hue = second ? 200.0f : 30.0f;
  float half = length / 2;
  if (diagonal) half = length / 2;  // the mesh is turned by 45 degrees with the wall
  float thick = 0.6f, height = Has(name, "Low") ? 1.5f : 3.0f;
  Material stone = FromHue(hue, 0.2f, Has(name, "Dark") ? 0.3f : 0.55f);
  Material trim = GlowHue(hue, Has(name, "Lit") ? 0.9f : 0.35f);
  // Gates, switches, spawners and breakable walls return early with a build of their own. Other
  // names, gate frames among them, go on to the plain wall at the end, where spikes, a vent and a
  // window can be combined.
  if (Has(name, "Gate") && !Has(name, "Frame")) {
    // Two posts, a lintel and the ring that opens.
    m.Add("Frame", "Posts", Join([&] {
            std::vector<Shape> v;
            // The posts are 1.6 wide and end flush with the piece. For a length of 16 they cover
            // 6.4 to 8 on both sides, and the door's half-width of 8 - 1.6 = 6.4 fills the space
            // between them exactly. A gate must be longer than 3.2 for the door to have any width.
            v.push_back(Box({-half + 0.8f, 0, 0}, {0.8f, thick, height}));
            v.push_back(Box({half - 0.8f, 0, 0}, {0.8f, thick, height}));
            return v;
          }()),
          stone);
    m.Add("OuterRing", "OuterRing", Ring({0, 0, 0}, half * 0.8f, 0.35f, 24, 6), trim);
    Material door = GlowHue(hue, 0.5f);
    door.transparency = 0.5f;
    m.Add("Door", "Door", Box({0, 0, 0}, {half - 1.6f, 0.15f, height * 0.9f}), door);
    m.Spin("OuterRing", kTrackRotateY, 4.0f, 1.0f);
    // The door sinks into the floor over 30 frames as the gate opens.
    m.Ramp("Door", kTrackScaleZ, 1.0f, 1.0f, 0.0f);
    m.Animation("Outer Ring Cycle", "OuterRing", 120, 1.0f, true, false);
    m.Animation("Gate Open", "Door", 30, 1.0f, false, false);
    return m;
  }
  if (Has(name, "Switch")) {
    m.Add("Wall", "Plate", Box({0, 0, 0}, {half, thick, height}), stone);
    Material dyn = Glowing(0.0f, 0.25f, 0.5f, 0.8f);
    // The wall's face is at y = 0.6; a button centred there with half-depth 0.3 stands out to 0.9
    // on the room's side.
    m.Add("Button", "DynColor_Switch1", Box({0, thick, 0}, {half * 0.5f, 0.3f, height * 0.5f}), dyn);
    return m;
  }
  if (Has(name, "Spawner")) {
    m.Add("Wall", "Wall", Box({0, 0, 0}, {half, thick, height}), stone);
    // The mouth grows with the wall up to a radius of 2.5: a length of 4 gives 1.2, a length of 16
    // would give 4.8 and is held at 2.5.
    m.Add("Mouth", "Mouth", Ring({0, thick, 0}, std::fmin(half * 0.6f, 2.5f), 0.3f, 16, 6), GlowHue(100, 0.8f));
    return m;
  }
  if (Has(name, "Break")) {
    // Shattering pieces: the drawing moves nodes named Shatter_ apart when the wall breaks.
    int pieces = 4;
    for (int k = 0; k < pieces; ++k) {
      char node[32];
      std::snprintf(node, sizeof node, "Shatter_%d", k);
      // For a length of 16 the bricks are centred at -6, -2, 2 and 6 with a half-width of 1.9,
      // which leaves a joint of 0.2 between neighbours.
      float x = -half + length * (k + 0.5f) / pieces;
      m.Add(node, "Brick", Box({x, 0, 0}, {length / pieces / 2 * 0.95f, thick, height}), FromHue(hue + 20, 0.3f, 0.6f));
    }
    return m;
  }
  m.Add("Wall", "Wall", Box({0, 0, 0}, {half, thick, height}), stone);
  m.Add("Wall", "Trim", Box({0, 0, height}, {half, thick * 1.1f, 0.2f}), trim);
  if (Has(name, "Spiked")) m.Add("Spikes", "Spikes", [&] {
      std::vector<Shape> v;
      // One spike for every two units of wall: a length of 16 gives eight, from x = -7 to 7.
      for (int k = 0; k < static_cast<int>(length / 2); ++k) {
        Shape c = Cone({-half + 1.0f + 2.0f * k, thick, 0}, 0.4f, 1.2f, 6);
        for (TavrelMayaVertex& vx : c.Vertices()) {  // point along +Y (into the room)
          // The cone was built at y = thick, so that offset is taken off before the quarter turn
          // about X and put back after it; otherwise the cone would swing around the wall's
          // middle. The normals take the same turn without the offset.
          float y = vx.Position[1] - thick, z = vx.Position[2];
          vx.Position[1] = thick + z;
          vx.Position[2] = -y;
          float ny = vx.Normal[1], nz = vx.Normal[2];
          vx.Normal[1] = nz;
          vx.Normal[2] = -ny;
        }
        v.push_back(std::move(c));
      }
      return Join(std::move(v));
    }(), Matte(0.85f, 0.85f, 0.9f));
  if (Has(name, "Steam")) m.Add("Vent", "Vent", Ring({0, thick, 0}, 1.2f, 0.25f, 12, 5), Matte(0.4f, 0.4f, 0.4f));
  if (Has(name, "Window")) {
    Material glass = GlowHue(190, 0.3f);
    glass.transparency = 0.6f;
    // Slightly thicker than the wall, so that the pane shows on both faces of the solid box behind
    // it.
    m.Add("Glass", "Glass", Box({0, 0, 0}, {half * 0.7f, thick * 1.05f, height * 0.6f}), glass);
  }
  return m;
}

// The stretched wall: one unit long along Y, scaled to the wall's length when drawn.
Model LinearWall() {
  Model m("Linear");
  Material beam = GlowHue(180, 0.9f);
  beam.transparency = 0.3f;
  // A half-length of 0.5 in Y makes these parts exactly one unit long, so the scale applied when
  // drawing is the wall's length itself. Another size here would make stretched walls miss their
  // end points.
  m.Add("CylinderWall", "CylinderWall", Box({0, 0, 0}, {0.3f, 0.5f, 0.3f}), beam);
  m.Add("StaticPlain", "StaticPlain", Box({0, 0, 0}, {0.05f, 0.5f, 2.0f}), GlowHue(180, 0.5f));
  m.Add("Bone_ScalingPlane1", "Plane1", Box({0, 0, 0}, {0.02f, 0.5f, 1.0f}), GlowHue(170, 0.5f));
  m.Add("Bone_ScalingPlane2", "Plane2", Box({0, 0, 0}, {0.02f, 0.5f, 1.0f}), GlowHue(190, 0.5f));
  return m;
}

// ---- the catalogue ----

// The whole, shattering and broken forms of a breakable: "%s_Shards.tvm" flies apart by its
// Shatter_ nodes, "%s_Broke.tvm" is what is left.
void WriteBreakable(const std::string& base, float r, int* count) {
  // The caller writes the whole form; this adds the two others and counts them. `base` is the mesh
  // name without its extension.
  Model shards("Root");
  float hue = HueOf(base);
  for (int k = 0; k < 6; ++k) {
    char node[32];
    std::snprintf(node, sizeof node, "Shatter_%d", k);
    float a = 2 * kPi * k / 6;
    // Six boxes, 60 degrees apart at half the radius. Each has its own node, so each can fly off
    // separately.
    shards.Add(node, "Shard", Box({std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f, 0}, {r * 0.3f, r * 0.2f, r * 0.25f}),
               FromHue(hue, 0.7f, 0.7f));
  }
  shards.Write("Models", base + "_Shards.tvm");
  Model broke("Root");
  broke.Add("Core", "Core", Sphere({0, 0, 0}, r * 0.4f, 5, 8), FromHue(hue, 0.5f, 0.3f));
  broke.Write("Models", base + "_Broke.tvm");
  *count += 2;
}

}  // namespace

int MakeModels() {
  int count = 0;
  platform::CreateFolder("Models\\Walls");
  platform::CreateFolder("Models\\Menu");

  // Object models, sized by the first template that names them.
  std::set<std::string> made;
  // A count that cannot be read falls back to 0, so without the catalogue no object models are
  // made and the fixed meshes below still are.
  int templates = std::atoi(Setting("Objects.tvi", "OBJECT_INFO", "ObjectDefCount", "0").c_str());
  for (int i = 0; i < templates; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "OBJECTDEF%d", i);
    std::string mesh = Setting("Objects.tvi", section, "Mesh", "");
    // Several templates may share a mesh. The first one's radius shapes the file and the later
    // ones are passed over, so their order in the catalogue matters.
    if (mesh.empty() || made.count(mesh)) continue;
    made.insert(mesh);
    float r = static_cast<float>(std::atof(Setting("Objects.tvi", section, "Radius", "1").c_str()));
    // Written as "not greater" so that a NaN is caught as well as zero and negative values.
    if (!(r > 0)) r = 1;
    GenericModel(mesh, r).Write("Models", mesh);
    ++count;
    // The base ends at the first dot: "Fdr_Guy.tvm" gives "Fdr_Guy_Shards.tvm" and
    // "Fdr_Guy_Broke.tvm".
    if (Has(mesh, "Fdr_") || Has(mesh, "Fodder_")) WriteBreakable(mesh.substr(0, mesh.find('.')), r, &count);
  }

  // Meshes the game finds by name.
  auto extra = [&](const char* folder, const std::string& name, const Model& model) {
    // A mesh that the catalogue has already produced is kept and not overwritten. The set holds
    // bare names without folders, so a fixed mesh needs a name that is unique across "Models" and
    // "Models\Menu".
    if (made.count(name)) return;
    made.insert(name);
    model.Write(folder, name);
    ++count;
  };
  {
    Model goober("Root");
    Material slime = GlowHue(100, 0.4f);
    slime.transparency = 0.5f;
    goober.Add("Goober", "Goober", Sphere({0, 0, 0}, 2.0f, 8, 12), slime);
    extra("Models", "Avatar_Goober.tvm", goober);
    Model drone("Root");
    drone.Add("Goober", "Goober", Sphere({0, 0, 0}, 1.3f, 6, 10), slime);
    extra("Models", "Drone_Goober.tvm", drone);
  }
  {
    Model tongue("Root");
    tongue.Add("Tongue", "Tongue", Cylinder({0, 0, 0}, 0.2f, 0.5f, 8), Matte(0.9f, 0.3f, 0.4f));
    extra("Models", "Fdr_Encapsulator_Tounge.tvm", tongue);
    Model link("Root");
    link.Add("Link", "Link", Cylinder({0, 0, 0}, 0.15f, 0.5f, 6), GlowHue(100, 0.5f));
    extra("Models", "Fodder_Sticky_Connector.tvm", link);
    // The guys' laser: scaled by the same bones as the stretched wall.
    Model laser("Root");
    Material beam = GlowHue(0, 1.0f);
    beam.transparency = 0.3f;
    // The four node names and the length of one unit repeat those of LinearWall and must stay in
    // step with it; the beam is just thinner.
    laser.Add("CylinderWall", "CylinderWall", Box({0, 0, 0}, {0.08f, 0.5f, 0.08f}), beam);
    laser.Add("StaticPlain", "StaticPlain", Box({0, 0, 0}, {0.02f, 0.5f, 0.3f}), GlowHue(0, 0.6f));
    laser.Add("Bone_ScalingPlane1", "Plane1", Box({0, 0, 0}, {0.01f, 0.5f, 0.2f}), GlowHue(10, 0.6f));
    laser.Add("Bone_ScalingPlane2", "Plane2", Box({0, 0, 0}, {0.01f, 0.5f, 0.2f}), GlowHue(350, 0.6f));
    extra("Models", "Linear1.tvm", laser);
  }
  for (int k = 1; k < 4; ++k) {  // the doom ball's frames after DB0
    Model ball("Root");
    // The frames grow and brighten: DB1 has radius 1.08 and strength 0.65, DB3 has 1.24 and 0.95.
    ball.Add("Body", "Body", Sphere({0, 0, 0}, 1.0f + 0.08f * k, 8, 12), GlowHue(10.0f * k, 0.5f + 0.15f * k));
    extra("Models", "DB" + std::to_string(k) + ".tvm", ball);
  }
  {
    // The HUD's meshes: counters, icons and digits drawn over the room.
    Model hud("HUD");
    hud.Add("Frame", "Frame", Box({0, 0, 0}, {1, 0.1f, 0.05f}), GlowHue(200, 0.5f));
    for (const char* a : {"HealthFlash", "StarFlash", "PulseFlash"}) hud.Animation(a, "Frame", 30, 1.0f, false, false);
    extra("Models\\Menu", "HUD.tvm", hud);
    Model health("Root"), star("Root"), bomb("Root"), slash("Root");
    health.Add("Icon", "Icon", Join([] {
                 std::vector<Shape> v;
                 v.push_back(Box({0, 0, 0}, {0.5f, 0.16f, 0.1f}));
                 v.push_back(Box({0, 0, 0}, {0.16f, 0.5f, 0.1f}));
                 return v;
               }()),
               GlowHue(0, 0.9f));
    star.Add("Icon", "Icon", StarShape(0.6f), GlowHue(55, 0.9f));
    bomb.Add("Icon", "Icon", Sphere({0, 0, 0}, 0.45f, 6, 10), GlowHue(15, 0.9f));
    slash.Add("Icon", "Icon", Box({0, 0, 0}, {0.08f, 0.5f, 0.08f}), GlowHue(50, 0.9f));
    extra("Models\\Menu", "Icon_Health.tvm", health);
    extra("Models\\Menu", "Icon_Star.tvm", star);
    extra("Models\\Menu", "Icon_Bomb.tvm", bomb);
    extra("Models\\Menu", "Menu_NSlash.tvm", slash);
    for (int d = 0; d < 10; ++d) {
      Model digit("Root");
      digit.Add("Digit", "Digit", DigitShape(d, 0.6f), GlowHue(50, 0.9f));
      extra("Models\\Menu", "Menu_N" + std::to_string(d) + ".tvm", digit);
    }
  }

  // The world map's meshes (3DMenu.tvd): places, their bases, paths and rings, zones with
  // their completed and hovered looks, covers, win tabs and the hover marker.
  {
    // Every part is drawn blended, so closed worlds show dimmed and covers fade.
    auto map = [&](const char* name, const Model& m) { extra("Models\\Menu", name, m); };
    Model world("Root");
    world.Add("Core", "Core", Sphere({0, 0, 0}, 9, 10, 16), Blended(GlowHue(200, 0.5f)));
    world.Add("Halo", "Halo", Ring({0, 0, 0}, 14, 1.0f, 28, 6), Blended(GlowHue(190, 0.9f)));
    world.Spin("Halo", kTrackRotateZ, 6.0f, 1.0f).Animation("Turn", "Halo", 180, 1.0f, true, true);
    map("Map_World.tvm", world);
    Model base("Root");
    // Depth sorts the map's layers: the base at z 4 and the paths at 3 lie behind the world at 0,
    // and the zones at -3 stand in front of it.
    base.Add("Base", "Base", Cylinder({0, 0, 4}, 30, 1.0f, 28), Blended(FromHue(220, 0.4f, 0.35f)));
    map("Map_Base.tvm", base);
    Model h("Root"), v("Root");
    // Half sizes again: this path is 200 long and 3 wide, the upright one below 150 long.
    h.Add("Path", "Path", Box({0, 0, 3}, {100, 1.5f, 0.5f}), Blended(GlowHue(180, 0.4f)));
    v.Add("Path", "Path", Box({0, 0, 3}, {1.5f, 75, 0.5f}), Blended(GlowHue(180, 0.4f)));
    map("Map_PathH.tvm", h);
    map("Map_PathV.tvm", v);
    Model ring("Root");
    ring.Add("Ring", "Ring", Ring({0, 0, 0}, 26, 0.8f, 32, 6), Blended(GlowHue(40, 0.6f)));
    map("Map_Ring.tvm", ring);
    Model zone("Root"), done("Root"), hover("Root");
    zone.Add("Zone", "Zone", Sphere({0, 0, -3}, 4.5f, 8, 12), Blended(GlowHue(200, 0.4f)));
    done.Add("Zone", "Zone", Sphere({0, 0, -3}, 4.5f, 8, 12), Blended(GlowHue(50, 0.8f)));
    // The hovered look has the same centre but a radius of 5 against 4.5, so it encloses the
    // zone's sphere if both are drawn. The cover further down, at 6, encloses both.
    hover.Add("Zone", "Zone", Sphere({0, 0, -3}, 5.0f, 8, 12), Blended(GlowHue(120, 1.0f)));
    map("Map_Zone.tvm", zone);
    map("Map_ZoneDone.tvm", done);
    map("Map_ZoneHover.tvm", hover);
    Model cover("Root");
    cover.Add("Cover", "Cover", Sphere({0, 0, -3}, 6.0f, 8, 12), Blended(Matte(0.08f, 0.08f, 0.12f)));
    map("Map_Cover.tvm", cover);
    Model tab("Root");
    tab.Add("Tab", "Tab", StarShape(2.5f), Blended(GlowHue(55, 1.0f)));
    map("Map_WinTab.tvm", tab);
    Model marker("Root");
    marker.Add("Marker", "Marker", Ring({0, 0, -2}, 20, 0.6f, 32, 5), Blended(GlowHue(120, 1.0f)));
    map("Map_Marker.tvm", marker);
  }

  // Wall models, sized by the definition's length (its Size).
  int walls = std::atoi(Setting("Walls.tvi", "WALL_INFO", "WallDefCount", "0").c_str());
  // Separate from `made`, because walls go to a folder of their own and may share a name with an
  // object.
  std::set<std::string> wall_made;
  for (int i = 0; i < walls; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "WALLDEF%d", i);
    std::string mesh = Setting("Walls.tvi", section, "Mesh", "");
    if (mesh.empty() || wall_made.count(mesh)) continue;
    wall_made.insert(mesh);
    float length = static_cast<float>(std::atof(Setting("Walls.tvi", section, "Size", "16").c_str()));
    bool diagonal = std::atoi(Setting("Walls.tvi", section, "Angle", "0").c_str()) != 0;
    // Stretched walls get their length when drawn, so their Size is not used. Other walls need a
    // positive length, and 16 stands in for a zero, negative or unreadable one.
    if (Has(mesh, "Linear"))
      LinearWall().Write("Models\\Walls", mesh);
    else
      WallModel(mesh, length > 0 ? length : 16, diagonal).Write("Models\\Walls", mesh);
    ++count;
  }
  // The total takes in the shards and the broken forms as well as the models themselves; names
  // passed over as duplicates are not counted.
  return count;
}

}  // namespace zrdata
