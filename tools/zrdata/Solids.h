// Simple solids for the game's models: boxes, spheres, cylinders, cones, rings and discs built
// as mesh parts with a material, gathered into node trees that the mesh writer stores.
//
// Rooms lie in the XY plane with Z towards the camera. Every triangle is wound so that it faces
// outwards (the drawing culls the other side).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "mesh/TavrelMayaAnimation.h"
#include "mesh/TavrelMayaNode.h"

namespace zrdata {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// A part's material: its colour, how much light it gives off on its own (incandescence; any
// colour above black makes the part glow) and how see-through it is (0 opaque).
struct Material {
  Rgba color;
  Rgba glow{0, 0, 0, 1};
  float transparency = 0;
  // Drawn blended even at transparency 0, so that a caller's alpha fades it (the world map).
  bool blended = false;
};

// The same material, drawn blended.
Material Blended(Material material);

Material Matte(float r, float g, float b);
Material Glowing(float r, float g, float b, float strength);
// A colour from a hue in degrees, a saturation and a value (all 0..1 but the hue).
Rgba Hsv(float hue, float saturation, float value);

// Triangles under construction, three vertices each.
class Shape {
 public:
  void Triangle(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
                const std::array<float, 3>& outward);
  void Quad(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
            const std::array<float, 3>& d, const std::array<float, 3>& outward);
  std::vector<TavrelMayaVertex>& Vertices() { return vertices_; }

 private:
  std::vector<TavrelMayaVertex> vertices_;
};

// Solids centred on `at`.
Shape Box(std::array<float, 3> at, std::array<float, 3> half);
Shape Sphere(std::array<float, 3> at, float radius, int rings = 10, int segments = 16);
Shape Ellipsoid(std::array<float, 3> at, std::array<float, 3> radii, int rings = 10, int segments = 16);
// Along Z, from at.z - half_height to at.z + half_height.
Shape Cylinder(std::array<float, 3> at, float radius, float half_height, int segments = 16);
Shape Cone(std::array<float, 3> at, float radius, float height, int segments = 16);
// A ring in the XY plane (a torus of tube radius `tube`).
Shape Ring(std::array<float, 3> at, float radius, float tube, int segments = 24, int sides = 8);
// A flat disc in the XY plane facing +Z.
Shape Disc(std::array<float, 3> at, float radius, int segments = 16);
// Several shapes as one.
Shape Join(std::vector<Shape> shapes);

// A node with one part per (shape, material) pair, optionally with a transform of its own.
class Model {
 public:
  explicit Model(const char* root_name);
  // Adds a part to the node called `node` (made under the root when new).
  Model& Add(const char* node, const char* part, Shape shape, const Material& material);
  // Gives a node a spinning, bobbing or scaling track so that an animation can drive it.
  Model& Spin(const char* node, int axis_track, float seconds, float turns);
  Model& Bob(const char* node, int axis_track, float seconds, float distance);
  Model& Ramp(const char* node, int track, float seconds, float from, float to);
  // A track of any shape: `value` of the share of the track run (0 at its first key, 1 at its
  // last).
  Model& Track(const char* node, int track, float seconds, const std::function<float(float)>& value);
  // Moves a node (and its parts and children) by `at` from its parent: its bones stand there.
  Model& Place(const char* node, std::array<float, 3> at);
  // An animation of frames `start_frame` to `end_frame` (30 a second).
  Model& Animation(const char* name, const char* node, int end_frame, float speed, bool repeat,
                   bool play_at_start, int start_frame = 0);
  // Writes "<folder>\<file>" and, when it has animations, its ".ini" companion.
  void Write(const std::string& folder, const std::string& file) const;
  const TavrelMayaNode& Root() const { return root_; }

 private:
  TavrelMayaNode* Node(const char* name);
  TavrelMayaTransform* TransformOf(const char* name);
  TavrelMayaNode root_;
  std::vector<TavrelMayaAnimation> animations_;
};

}  // namespace zrdata
