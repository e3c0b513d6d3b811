// Solids built as mesh parts, and models gathered from them.
#include "Solids.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "framework/TextCopy.h"
#include "mesh/TavrelMeshFile.h"

namespace zrdata {

namespace {

using V = std::array<float, 3>;
constexpr float kPi = 3.14159265358979f;

V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Unit(const V& a) {
  float l = std::sqrt(Dot(a, a));
  // A zero-length vector has no direction, so +Z stands in for it and nothing is divided by zero.
  return l > 0 ? V{a[0] / l, a[1] / l, a[2] / l} : V{0, 0, 1};
}

// Geometry comes from the maths library's sines and roots, whose last bit may differ from one
// processor to another; stored values are rounded to 1/1024 so that the files do not.
float Quantize(float x) { return static_cast<float>(std::nearbyint(static_cast<double>(x) * 1024.0) / 1024.0); }

TavrelMayaVertex Vertex(const V& p, const V& n, float u, float v) {
  TavrelMayaVertex out;
  for (int i = 0; i < 3; ++i) {
    out.Position[i] = Quantize(p[i]);
    out.Normal[i] = Quantize(n[i]);
  }
  // Texture coordinates are stored unrounded: the callers pass only 0 or 1, which are exact on
  // every processor.
  out.TexCoord[0] = u;
  out.TexCoord[1] = v;
  return out;
}

void SetConstant(TavrelMayaChannel& channel, const Rgba& c) {
  // Color and CurrentColor get the same value, so the channel starts out showing its constant.
  channel.Kind = kChannelConstant;
  float v[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) channel.Color[i] = channel.CurrentColor[i] = v[i];
}

// A surface of revolution about Z: `profile` gives (radius, z) for t in 0..1; normals follow
// the profile's slope.
Shape Lathe(const V& at, int rows, int segments, const std::function<std::pair<float, float>(float)>& profile) {
  // Each cell of the grid becomes a flat quad with one normal taken at its middle, so neighbouring
  // cells share no vertices. One row of 16 segments gives 16 quads, which is 96 vertices.
  Shape s;
  for (int r = 0; r < rows; ++r) {
    float t0 = static_cast<float>(r) / rows, t1 = static_cast<float>(r + 1) / rows;
    auto [r0, z0] = profile(t0);
    auto [r1, z1] = profile(t1);
    for (int k = 0; k < segments; ++k) {
      float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
      V p00 = {at[0] + r0 * std::cos(a0), at[1] + r0 * std::sin(a0), at[2] + z0};
      V p01 = {at[0] + r0 * std::cos(a1), at[1] + r0 * std::sin(a1), at[2] + z0};
      V p10 = {at[0] + r1 * std::cos(a0), at[1] + r1 * std::sin(a0), at[2] + z1};
      V p11 = {at[0] + r1 * std::cos(a1), at[1] + r1 * std::sin(a1), at[2] + z1};
      float am = (a0 + a1) / 2;
      // Outward: away from the axis, tilted by the slope of the profile.
      float dr = r1 - r0, dz = z1 - z0;
      // The profile runs along (dr, dz), so (dz, -dr) is at right angles to it. For a cone of
      // radius 1 and height 2, dr = -1 and dz = 2, which gives (2, 1) before scaling: outward and
      // a little upward.
      V out = Unit({std::cos(am) * dz, std::sin(am) * dz, -dr});
      // A profile that runs downwards has a negative dz and would give an inward normal, so it is
      // turned round. A level row is left out of the test because its normal has almost no radial
      // part whose sign could be trusted.
      if (Dot(out, {std::cos(am), std::sin(am), 0}) < 0 && std::fabs(dz) > 1e-6f) out = {-out[0], -out[1], -out[2]};
      // Where the radius shrinks to 0, as at a cone's tip, p10 and p11 coincide and the quad's
      // second triangle has no area. Its normal still comes from `out`, so it stays well defined.
      s.Quad(p00, p01, p11, p10, out);
    }
  }
  return s;
}

}  // namespace

Material Matte(float r, float g, float b) {
  Material m;
  m.color = {r, g, b, 1};
  return m;
}

Material Glowing(float r, float g, float b, float strength) {
  // The glow is the colour times `strength` and is not clamped, so a strength above 1 can push its
  // parts past 1.
  Material m;
  m.color = {r, g, b, 1};
  m.glow = {r * strength, g * strength, b * strength, 1};
  return m;
}

Rgba Hsv(float hue, float saturation, float value) {
  float h = std::fmod(hue, 360.0f);
  // fmod keeps the sign of its argument, so a hue of -30 arrives here as -30 and becomes 330.
  if (h < 0) h += 360.0f;
  // c is the span between the strongest and weakest part, x the part in between and m the floor
  // added to all three. Hue 90 with saturation and value 1 gives h / 60 = 1.5, c = 1, x = 0.5 and
  // m = 0, so sector 1 yields (0.5, 1, 0).
  float c = value * saturation, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0f)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // This is sector 5. It also takes an h that rounding has brought to exactly 360, where x is 0
    // and the result is the same as for hue 0.
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

// `outward` picks the winding and is also the stored normal, so callers may pass the corners in
// either order. A zero `outward` keeps the given order and stores the face's own normal.
void Shape::Triangle(const V& a, const V& b, const V& c, const V& outward) {
  V n = Cross(Sub(b, a), Sub(c, a));
  // The drawing takes a face whose (b - a) x (c - a) points at the eye as the front.
  bool flip = Dot(n, outward) < 0;
  // With a = (0,0,0), b = (1,0,0), c = (0,1,0) the face normal is +Z. If `outward` is -Z the dot
  // product is -1, and the order stored is a, c, b.
  const V& second = flip ? c : b;
  const V& third = flip ? b : c;
  V smooth = Dot(outward, outward) > 0 ? Unit(outward) : Unit(n);
  vertices_.push_back(Vertex(a, smooth, 0, 0));
  vertices_.push_back(Vertex(second, smooth, 1, 0));
  vertices_.push_back(Vertex(third, smooth, 0, 1));
}

// The corners must follow one another round the edge, in either direction, because the split runs
// along the diagonal from a to c. Both halves get the same normal, so the quad shades as one flat
// face.
void Shape::Quad(const V& a, const V& b, const V& c, const V& d, const V& outward) {
  Triangle(a, b, c, outward);
  Triangle(a, c, d, outward);
}

Shape Box(V at, V half) {
  Shape s;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = -1; side <= 1; side += 2) {
      // Taking the other two axes in cyclic order makes u cross v point along +axis. The corner
      // order therefore suits the positive side as it is, and Triangle turns it over for the
      // negative one.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      V corner[4];
      float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        corner[k] = at;
        corner[k][axis] += side * half[axis];
        corner[k][u] += us[k] * half[u];
        corner[k][v] += vs[k] * half[v];
      }
      V out = {0, 0, 0};
      out[axis] = static_cast<float>(side);
      s.Quad(corner[0], corner[1], corner[2], corner[3], out);
    }
  }
  return s;
}

// `b` runs from 0 at the +Z pole to pi at the -Z pole. At least two rings are needed, since with
// one ring both lower corners of its triangles would fall on the same pole.
Shape Ellipsoid(V at, V radii, int rings, int segments) {
  Shape s;
  for (int r = 0; r < rings; ++r) {
    float b0 = kPi * r / rings, b1 = kPi * (r + 1) / rings;
    for (int k = 0; k < segments; ++k) {
      float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
      auto point = [&](float a, float b) {
        return V{at[0] + radii[0] * std::sin(b) * std::cos(a), at[1] + radii[1] * std::sin(b) * std::sin(a),
                 at[2] + radii[2] * std::cos(b)};
      };
      V p00 = point(a0, b0), p01 = point(a1, b0), p10 = point(a0, b1), p11 = point(a1, b1);
      float am = (a0 + a1) / 2, bm = (b0 + b1) / 2;
      // Dividing by the radii gives the true surface normal, which leans towards the shorter axes,
      // so no radius may be 0. With radii (2, 1, 1) at 45 degrees on the equator the point lies
      // along (1.41, 0.71), but the normal runs along (0.35, 0.71).
      V out = Unit({std::sin(bm) * std::cos(am) / radii[0], std::sin(bm) * std::sin(am) / radii[1],
                    std::cos(bm) / radii[2]});
      // At a pole two of the four corners meet, so one triangle covers the cell. With 10 rings and
      // 16 segments that makes 2 * 16 + 8 * 32 = 288 triangles.
      if (r == 0)
        s.Triangle(p00, p10, p11, out);
      else if (r == rings - 1)
        s.Triangle(p00, p01, p10, out);
      else
        s.Quad(p00, p01, p11, p10, out);
    }
  }
  return s;
}

Shape Sphere(V at, float radius, int rings, int segments) {
  return Ellipsoid(at, {radius, radius, radius}, rings, segments);
}

Shape Cylinder(V at, float radius, float half_height, int segments) {
  Shape side = Lathe(at, 1, segments, [&](float t) { return std::pair<float, float>(radius, -half_height + 2 * half_height * t); });
  std::vector<Shape> parts;
  parts.push_back(std::move(side));
  parts.push_back(Disc({at[0], at[1], at[2] + half_height}, radius, segments));
  Shape bottom = Disc({at[0], at[1], at[2] - half_height}, radius, segments);
  // Disc faces +Z. Its normals and its winding must be turned together: the normal serves the
  // shading, while the winding decides which side is culled.
  for (TavrelMayaVertex& v : bottom.Vertices()) v.Normal[2] = -v.Normal[2];
  // Turn the bottom disc over: swap the second and third vertex of every triangle.
  auto& vs = bottom.Vertices();
  for (size_t i = 0; i + 2 < vs.size(); i += 3) std::swap(vs[i + 1], vs[i + 2]);
  parts.push_back(std::move(bottom));
  return Join(std::move(parts));
}

// `at` is the centre of the base, not of the whole solid: the tip stands at at.z + height.
Shape Cone(V at, float radius, float height, int segments) {
  std::vector<Shape> parts;
  parts.push_back(Lathe(at, 1, segments, [&](float t) { return std::pair<float, float>(radius * (1 - t), height * t); }));
  Shape bottom = Disc(at, radius, segments);
  auto& vs = bottom.Vertices();
  for (TavrelMayaVertex& v : vs) v.Normal[2] = -v.Normal[2];
  for (size_t i = 0; i + 2 < vs.size(); i += 3) std::swap(vs[i + 1], vs[i + 2]);
  parts.push_back(std::move(bottom));
  return Join(std::move(parts));
}

// `a` goes round the Z axis and `b` round the tube, with b = 0 on the outer rim, so the ring
// reaches radius + tube from its centre.
Shape Ring(V at, float radius, float tube, int segments, int sides) {
  Shape s;
  for (int k = 0; k < segments; ++k) {
    float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
    for (int j = 0; j < sides; ++j) {
      float b0 = 2 * kPi * j / sides, b1 = 2 * kPi * (j + 1) / sides;
      auto point = [&](float a, float b) {
        float r = radius + tube * std::cos(b);
        return V{at[0] + r * std::cos(a), at[1] + r * std::sin(a), at[2] + tube * std::sin(b)};
      };
      float am = (a0 + a1) / 2, bm = (b0 + b1) / 2;
      // This is already of unit length, being built from sines and cosines of two angles.
      V out = {std::cos(bm) * std::cos(am), std::cos(bm) * std::sin(am), std::sin(bm)};
      s.Quad(point(a0, b0), point(a1, b0), point(a1, b1), point(a0, b1), out);
    }
  }
  return s;
}

Shape Disc(V at, float radius, int segments) {
  Shape s;
  for (int k = 0; k < segments; ++k) {
    float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
    s.Triangle(at, {at[0] + radius * std::cos(a0), at[1] + radius * std::sin(a0), at[2]},
               {at[0] + radius * std::cos(a1), at[1] + radius * std::sin(a1), at[2]}, {0, 0, 1});
  }
  return s;
}

// The triangles are copied one after another without merging. The result goes into Add as one
// part, so everything joined shares one material.
Shape Join(std::vector<Shape> shapes) {
  Shape out;
  for (Shape& s : shapes) out.Vertices().insert(out.Vertices().end(), s.Vertices().begin(), s.Vertices().end());
  return out;
}

Model::Model(const char* root_name) { CopyText(root_.Name, root_name); }

// Only the root and its direct children are searched, so a model is at most two levels deep. Using
// a name again returns the same node, which is how parts, tracks and a placement come together on
// it.
TavrelMayaNode* Model::Node(const char* name) {
  if (std::strcmp(root_.Name, name) == 0) return &root_;
  for (TavrelMayaNode& child : root_.Children)
    if (std::strcmp(child.Name, name) == 0) return &child;
  root_.Children.emplace_back();
  CopyText(root_.Children.back().Name, name);
  return &root_.Children.back();
}

TavrelMayaTransform* Model::TransformOf(const char* name) {
  TavrelMayaNode* node = Node(name);
  // The transform is made on first use, so a node that is never placed or animated has none.
  if (!node->Transform) node->Transform = std::make_unique<TavrelMayaTransform>();
  return node->Transform.get();
}

Material Blended(Material material) {
  material.blended = true;
  return material;
}

Model& Model::Add(const char* node_name, const char* part_name, Shape shape, const Material& material) {
  TavrelMayaNode* node = Node(node_name);
  // Later calls for the same node append to this shape, so one node can carry several parts with
  // different materials.
  if (!node->Shape) node->Shape = std::make_unique<TavrelMayaShape>();
  TavrelMayaPart part;
  CopyText(part.Name, part_name);
  part.Vertices = std::move(shape.Vertices());
  // This relies on Shape storing whole triangles, three vertices each with no index list.
  part.TriangleCount = static_cast<int32_t>(part.Vertices.size() / 3);
  SetConstant(part.Channels[kColorChannel], material.color);
  float t = material.transparency;
  // A transparency constant whose last three words are all 0 draws opaque; (0, 0, 0, 1) is no
  // transparency of its own, but blended by the alpha it is drawn with.
  Rgba transparency = t > 0 ? Rgba{t, t, t, 1} : material.blended ? Rgba{0, 0, 0, 1} : Rgba{0, 0, 0, 0};
  SetConstant(part.Channels[kTransparencyChannel], transparency);
  SetConstant(part.Channels[kThirdChannel], Rgba{0, 0, 0, 0});
  SetConstant(part.Channels[kIncandescenceChannel], material.glow);
  node->Shape->Parts.push_back(std::move(part));
  return *this;
}

namespace {
// Frames run at 30 a second; the first key sits on frame 1, so its time is the frame length.
constexpr float kFrame = 1.0f / 30.0f;

// `frames` must be at least 2, because frames - 1 is the divisor that turns a frame into a share
// of the run. With 61 frames, frame 31 gives 30 / 60 = 0.5.
void AddTrack(TavrelMayaTransform* t, int id, int frames, const std::function<float(float)>& value) {
  TavrelMayaTrack track;
  track.Id = id;
  for (int f = 1; f <= frames; ++f) {
    track.Times.push_back(f * kFrame);
    track.Values.push_back(Quantize(value(static_cast<float>(f - 1) / static_cast<float>(frames - 1))));
  }
  t->Tracks.push_back(std::move(track));
}
}  // namespace

Model& Model::Spin(const char* node, int axis_track, float seconds, float turns) {
  // The extra key makes the keys span the full time: 2 seconds give 61 keys with 60 steps between
  // them. A whole number of turns then ends in the pose it began with, so a repeat shows no jump.
  int frames = static_cast<int>(seconds * 30.0f) + 1;
  AddTrack(TransformOf(node), axis_track, frames, [&](float u) { return u * turns * 2 * kPi; });
  return *this;
}

Model& Model::Bob(const char* node, int axis_track, float seconds, float distance) {
  int frames = static_cast<int>(seconds * 30.0f) + 1;
  // One full sine cycle: the node starts at 0, reaches +distance a quarter of the way through,
  // -distance at three quarters, and is back at 0 for the repeat.
  AddTrack(TransformOf(node), axis_track, frames, [&](float u) { return distance * std::sin(u * 2 * kPi); });
  return *this;
}

Model& Model::Ramp(const char* node, int track, float seconds, float from, float to) {
  int frames = static_cast<int>(seconds * 30.0f) + 1;
  // The last key holds `to`, so a repeating animation jumps back to `from` unless the two are
  // equal.
  AddTrack(TransformOf(node), track, frames, [&](float u) { return from + (to - from) * u; });
  return *this;
}

Model& Model::Track(const char* node, int track, float seconds, const std::function<float(float)>& value) {
  int frames = static_cast<int>(seconds * 30.0f) + 1;
  AddTrack(TransformOf(node), track, frames, value);
  return *this;
}

// This sets the position and does not add to it, so a second call replaces the first.
Model& Model::Place(const char* node, std::array<float, 3> at) {
  TavrelMayaTransform* t = TransformOf(node);
  for (int i = 0; i < 3; ++i) {
    t->Translation[i] = Quantize(at[i]);
    t->Matrix[12 + i] = t->Translation[i];  // the translation row, for the mesh's bounds
  }
  return *this;
}

// The node is recorded by name only and is neither looked up nor created here, so the name has to
// match one given to Add or to a track call.
Model& Model::Animation(const char* name, const char* node, int end_frame, float speed, bool repeat,
                        bool play_at_start, int start_frame) {
  TavrelMayaAnimation a;
  CopyText(a.Name, name);
  CopyText(a.MayaNode, node);
  a.StartFrame = start_frame;
  a.EndFrame = end_frame;
  a.Speed = speed;
  a.Repeat = repeat ? 1 : 0;
  a.PlayAtStart = play_at_start ? 1 : 0;
  a.RunSubAnimations = 1;
  animations_.push_back(a);
  return *this;
}

void Model::Write(const std::string& folder, const std::string& file) const {
  std::string path = folder + "\\" + file;
  WriteMeshFile(path.c_str(), kMeshVersion1002, root_);
  if (!animations_.empty()) {
    // The last four characters are replaced, so `file` must end in a dot and three letters:
    // "Ball.abc" gets "Ball.ini".
    std::string ini = path.substr(0, path.size() - 4) + ".ini";
    WriteMeshCompanion(ini.c_str(), animations_);
  }
}

}  // namespace zrdata
