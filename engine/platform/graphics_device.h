// The graphics device: adapters and display modes, device creation, loss and reset, and the
// drawing device with its states, transforms, textures, buffers, render targets and shaders.
//
// The meaning is the one the engine's drawing code is written against:
// - States stay set: every render, sampler and texture-stage state, transform, light, material,
//   texture, stream and shader set on the device holds for every later draw until it is set
//   again (also across Reset, which only restores what the caller sets afterwards).
// - Matrices use row vectors (p' = p * M, translation in the fourth row); coordinates are
//   left-handed; the projection maps depth to 0 (near) .. 1 (far).
// - Screen and render-target pixels count from the top-left corner; pixel centres lie on
//   integer coordinates, so a quad from -0.5 to W - 0.5 covers a W-pixel target exactly.
// - Triangles are clockwise on screen when front-facing; Cull::CounterClockwise (the default)
//   removes the ones that appear counter-clockwise.
// - Colours passed as one word are A8R8G8B8: A << 24 | R << 16 | G << 8 | B.
//
// Resources (textures, surfaces, buffers, shaders) are reference counted: whoever creates or is
// handed one (CreateX, GetX returning a pointer) holds one reference and gives it back with
// Release(). The device keeps its own references to what is bound to it.
//
// Shaders are the game's GLSL files (see Shader below for what they receive).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "platform/window.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Formats, flags and state values.

// Pixel formats. The numbers are the ones stored in the engine's texture records (a loader
// request of 21 means A8R8G8B8; "DXT1" is the four-character code).
enum class Format : uint32_t {
  Unknown = 0,
  R8G8B8 = 20,
  A8R8G8B8 = 21,
  X8R8G8B8 = 22,
  R5G6B5 = 23,
  X1R5G5B5 = 24,
  A1R5G5B5 = 25,
  A4R4G4B4 = 26,
  D32 = 71,
  D24S8 = 75,
  D24X8 = 77,
  D16 = 80,
  Index16 = 101,
  Index32 = 102,
  Dxt1 = 0x31545844,  // 'D' | 'X' << 8 | 'T' << 16 | '1' << 24
};
// Bytes per pixel of an uncompressed colour format (0 for others).
int BytesPerPixel(Format format);

// Where a resource lives. Default-pool resources must be released before Reset and made again
// afterwards; managed ones survive it.
enum class Pool : uint32_t { Default = 0, Managed = 1, SystemMemory = 2 };

// Usage bits of textures and buffers.
namespace usage {
constexpr uint32_t kRenderTarget = 0x1;
constexpr uint32_t kDepthStencil = 0x2;
constexpr uint32_t kWriteOnly = 0x8;
constexpr uint32_t kPoints = 0x40;
constexpr uint32_t kDynamic = 0x200;
}  // namespace usage

// Lock flags.
namespace lock {
constexpr uint32_t kReadOnly = 0x10;
constexpr uint32_t kDiscard = 0x2000;      // the old contents may be thrown away
constexpr uint32_t kNoOverwrite = 0x1000;  // the caller promises not to touch data in use
}  // namespace lock

// Vertex formats: which fields a vertex has. Fields lie in this order, tightly packed:
// position (3 floats; 4 with kPositionRhw: screen x, y in pixels, z 0..1, reciprocal w),
// normal (3 floats), point size (1 float), diffuse colour (A8R8G8B8 word), specular colour
// (word), then the texture coordinate sets (2 floats each).
namespace fvf {
constexpr uint32_t kPosition = 0x002;
constexpr uint32_t kPositionRhw = 0x004;  // pre-transformed: not transformed, not lit
constexpr uint32_t kNormal = 0x010;
constexpr uint32_t kPointSize = 0x020;
constexpr uint32_t kDiffuse = 0x040;
constexpr uint32_t kSpecular = 0x080;
constexpr uint32_t kTexCountShift = 8;
constexpr uint32_t kTex1 = 0x100;
constexpr uint32_t kTex2 = 0x200;
constexpr uint32_t kTex3 = 0x300;
constexpr uint32_t kTex4 = 0x400;
constexpr uint32_t kTexCountMask = 0xF00;
// Number of texture coordinate sets in a format.
constexpr int TexCount(uint32_t format) {
  return static_cast<int>((format & kTexCountMask) >> kTexCountShift);
}
}  // namespace fvf
// Bytes per vertex of a format.
int VertexSize(uint32_t format);

enum class Primitive : uint32_t {
  PointList = 1,
  LineList = 2,
  LineStrip = 3,
  TriangleList = 4,
  TriangleStrip = 5,
  TriangleFan = 6,
};
// Vertices used by `count` primitives of a type.
uint32_t VertexCountOf(Primitive type, uint32_t count);

enum class RenderState : uint32_t {
  ZEnable,                   // 1 depth test (default 1 when there is a depth buffer)
  ZWriteEnable,              // 1
  ZFunc,                     // Compare, LessEqual
  FillMode,                  // Fill, Solid
  ShadeMode,                 // 1 flat, 2 Gouraud (default)
  CullMode,                  // Cull, CounterClockwise
  AlphaTestEnable,           // 0
  AlphaRef,                  // 0..255, 0
  AlphaFunc,                 // Compare, Always
  AlphaBlendEnable,          // 0
  SrcBlend,                  // Blend, One
  DestBlend,                 // Blend, Zero
  BlendOp,                   // BlendOp, Add
  SeparateAlphaBlendEnable,  // 0: the alpha channel blends like the colour
  SrcBlendAlpha,             // Blend, One
  DestBlendAlpha,            // Blend, Zero
  BlendOpAlpha,              // BlendOp, Add
  ColorWriteEnable,          // bits 1 R, 2 G, 4 B, 8 A; 0xF
  Lighting,                  // 1
  Ambient,                   // colour word of the global ambient light, 0
  SpecularEnable,            // 0
  NormalizeNormals,          // 0
  ColorVertex,               // 1: a vertex colour feeds the material's diffuse when lit
  TextureFactor,             // colour word for texarg::kFactor, 0xFFFFFFFF
  PointSize,                 // float, 1 (pixels; world units with point scaling)
  PointSizeMin,              // float, 1
  PointSizeMax,              // float, 64
  PointSpriteEnable,         // 0: 1 draws points as textured squares, (0,0) at the top-left
  PointScaleEnable,          // 0: 1 sizes points by viewport height * size / sqrt(A + B d + C d^2)
  PointScaleA,               // float, 1
  PointScaleB,               // float, 0
  PointScaleC,               // float, 0
  Count
};

enum class Cull : uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };
enum class Fill : uint32_t { Point = 1, Wireframe = 2, Solid = 3 };
enum class Compare : uint32_t {
  Never = 1,
  Less = 2,
  Equal = 3,
  LessEqual = 4,
  Greater = 5,
  NotEqual = 6,
  GreaterEqual = 7,
  Always = 8
};
enum class Blend : uint32_t {
  Zero = 1,
  One = 2,
  SrcColor = 3,
  InvSrcColor = 4,
  SrcAlpha = 5,
  InvSrcAlpha = 6,
  DestAlpha = 7,
  InvDestAlpha = 8,
  DestColor = 9,
  InvDestColor = 10,
  SrcAlphaSat = 11
};
enum class BlendOp : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };

enum class SamplerState : uint32_t {
  AddressU,       // Address, Wrap
  AddressV,       // Address, Wrap
  AddressW,       // Address, Wrap
  BorderColor,    // colour word, 0
  MagFilter,      // Filter, Point
  MinFilter,      // Filter, Point
  MipFilter,      // Filter, None
  MaxAnisotropy,  // 1
  Count
};
enum class Address : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4 };
enum class Filter : uint32_t { None = 0, Point = 1, Linear = 2, Anisotropic = 3 };

// How a texture stage combines its two arguments into the colour (and alpha) it hands on.
// Stage 0 starts as colour = texture x diffuse, alpha = texture; every other stage disabled.
// A stage that is disabled ends the chain. A stage without a texture reads it as opaque white.
enum class StageState : uint32_t {
  ColorOp,        // TextureOp
  ColorArg1,      // TextureArg
  ColorArg2,      // TextureArg
  AlphaOp,        // TextureOp
  AlphaArg1,      // TextureArg
  AlphaArg2,      // TextureArg
  TexCoordIndex,  // which texture coordinate set of the vertex the stage reads; the stage's own
  Count
};
enum class TextureOp : uint32_t {
  Disable = 1,
  SelectArg1 = 2,
  SelectArg2 = 3,
  Modulate = 4,
  Modulate2x = 5,
  Modulate4x = 6,
  Add = 7,
  AddSigned = 8,
  Subtract = 10,
  BlendDiffuseAlpha = 12,  // arg1 x diffuse alpha + arg2 x (1 - diffuse alpha)
  BlendTextureAlpha = 13,  // the same with the texture's alpha
};
// Arguments; kComplement (1 - x) and kAlphaReplicate (x's alpha in every channel) may be or-ed in.
namespace texarg {
constexpr uint32_t kDiffuse = 0;  // the vertex colour (lit colour when lighting is on)
constexpr uint32_t kCurrent = 1;  // the previous stage's result (diffuse at stage 0)
constexpr uint32_t kTexture = 2;
constexpr uint32_t kFactor = 3;  // RenderState::TextureFactor
constexpr uint32_t kSpecular = 4;
constexpr uint32_t kComplement = 0x10;
constexpr uint32_t kAlphaReplicate = 0x20;
}  // namespace texarg

constexpr int kMaxStages = 8;
constexpr int kMaxLights = 8;

enum class TransformType : uint32_t { World = 0, View = 1, Projection = 2, Count = 3 };

struct Color4 {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// The fixed-function material the lights shine on. Power is the specular exponent.
struct Material {
  Color4 diffuse, ambient, specular, emissive;
  float power = 0.0f;
};

enum class LightType : uint32_t { Point = 1, Spot = 2, Directional = 3 };
// A fixed-function light in world coordinates. Point and spot lights fade by
// 1 / (attenuation0 + attenuation1 d + attenuation2 d^2) and reach `range` units.
struct Light {
  LightType type = LightType::Directional;
  Color4 diffuse{1, 1, 1, 0}, specular, ambient;
  Vec3 position;
  Vec3 direction{0, 0, 1};  // where the light travels
  float range = 0.0f;
  float falloff = 0.0f;
  float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
  float theta = 0.0f, phi = 0.0f;  // spot inner and outer cone angles, radians
};

struct Viewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;  // pixels from the top-left of the target
  float min_z = 0.0f, max_z = 1.0f;
};

struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Clear flags.
namespace clear {
constexpr uint32_t kTarget = 0x1;
constexpr uint32_t kZBuffer = 0x2;
constexpr uint32_t kStencil = 0x4;
}  // namespace clear

// Results of the device calls that can fail.
enum class DeviceResult : uint32_t {
  Ok = 0,
  DeviceLost,      // the device is lost and cannot be reset yet
  DeviceNotReset,  // the device is lost and can be reset now
  InternalError,   // the driver failed
  OutOfVideoMemory,
  InvalidCall,   // bad parameters (an unsupported mode, a missing window)
  NotAvailable,  // the adapter cannot do it (a format or vertex processing it lacks)
};

// ---------------------------------------------------------------------------------------------
// Resources.

class GraphicsResource {
 public:
  GraphicsResource(const GraphicsResource&) = delete;
  GraphicsResource& operator=(const GraphicsResource&) = delete;
  virtual void AddRef() { ++references_; }
  // Gives back one reference; the last one frees the resource. Answers the references left.
  virtual int Release();
  virtual int References() const { return references_; }

 protected:
  GraphicsResource() = default;
  virtual ~GraphicsResource() = default;

 private:
  int references_ = 1;
};

struct SurfaceDesc {
  Format format = Format::Unknown;
  uint32_t width = 0, height = 0;
  uint32_t usage = 0;
  Pool pool = Pool::Managed;
};

// A locked level: `bits` points at the top row; rows are `pitch` bytes apart.
struct LockedRect {
  int32_t pitch = 0;
  void* bits = nullptr;
};

// One image: a level of a texture, or the back buffer. Render targets are surfaces of textures
// made with usage::kRenderTarget, or the back buffer. A level's surface shares the references
// of its texture: holding the surface keeps the texture.
class Surface : public GraphicsResource {
 public:
  virtual SurfaceDesc GetDesc() const = 0;
};

class Texture : public GraphicsResource {
 public:
  virtual uint32_t GetLevelCount() const = 0;
  // False for a level that does not exist.
  virtual bool GetLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
  // Level `level` as a surface (one reference for the caller); null when it does not exist.
  virtual Surface* GetSurfaceLevel(uint32_t level) = 0;
  // Maps a level of a managed or system-memory texture for the CPU (pixels in the texture's
  // format, rows top first). Render targets cannot be locked. False when the lock fails.
  virtual bool LockRect(uint32_t level, LockedRect* out, uint32_t flags) = 0;
  // Ends the lock; what was written shows from the next draw on.
  virtual void UnlockRect(uint32_t level) = 0;
};

class VertexBuffer : public GraphicsResource {
 public:
  virtual uint32_t GetSize() const = 0;  // bytes
  virtual uint32_t GetUsage() const = 0;
  virtual uint32_t GetFormat() const = 0;
  // Maps `size` bytes from `offset` (size 0: to the end); null on failure (a range outside the
  // buffer, a buffer already locked). With lock::kDiscard the old contents are gone.
  virtual void* Lock(uint32_t offset, uint32_t size, uint32_t flags) = 0;
  virtual void Unlock() = 0;
};

class IndexBuffer : public GraphicsResource {
 public:
  virtual uint32_t GetSize() const = 0;
  virtual Format GetFormat() const = 0;  // Index16 or Index32
  virtual void* Lock(uint32_t offset, uint32_t size, uint32_t flags) = 0;
  virtual void Unlock() = 0;
};

// For backends: the range a buffer Lock maps. `size` 0 means to the end of the buffer; answers
// false when the range leaves a buffer of `buffer_size` bytes, else stores the size in `*size`.
bool BufferLockRange(size_t buffer_size, uint32_t offset, uint32_t* size);

// For backends: the side of mip level `level` of a side of `size` pixels (at least 1).
uint32_t LevelSize(uint32_t size, uint32_t level);
// For backends: the levels a texture of that size gets when `levels` are asked for (0, or more
// than the whole chain: the whole chain down to 1 x 1).
uint32_t LevelCount(uint32_t width, uint32_t height, uint32_t levels);
// For backends: whether a rectangle has pixels and lies within a surface.
bool RectInside(const PixelRect& rect, const SurfaceDesc& desc);

enum class ShaderStage : uint32_t { Vertex = 0, Pixel = 1 };

// A compiled GLSL shader of one stage and its constants, addressed by name.
//
// Shader files are GLSL 3.30 with the compatibility profile ("#version 330 compatibility").
// What a shader file gets:
// - vertex inputs as the compatibility profile's gl_Vertex, gl_Normal, gl_Color (the diffuse
//   word as RGBA) and gl_MultiTexCoord0..; a pre-transformed format (fvf::kPositionRhw) arrives
//   in gl_Vertex already in clip space (write gl_Position = gl_Vertex);
// - constants as uniforms of the same name; a matrix constant arrives so that
//   `m * vec4(p, 1.0)` is the engine's row-vector product p * M;
// - texture stage N through a sampler declared `layout(binding = N)` (stage 0 without it).
// A vertex shader writes gl_Position in the device's clip space (depth 0..1, y up); the device
// adds its pixel-centre and orientation fix-ups itself. Names starting with "zr_" are the
// device's own.
// Setting a constant the shader lacks is harmless and answers false; values stay with the
// shader and are used by every later draw with it.
class Shader : public GraphicsResource {
 public:
  virtual ShaderStage GetStage() const = 0;
  virtual bool HasConstant(const char* name) const = 0;
  bool SetFloat(const char* name, float value);
  bool SetVector(const char* name, const Vec4& value);
  bool SetMatrix(const char* name, const Mat4& value);
  // `count` floats (a float array, or vectors as runs of four).
  bool SetFloatArray(const char* name, const float* values, uint32_t count);
  bool SetVectorArray(const char* name, const Vec4* values, uint32_t count);

 protected:
  // Backends: keeps `count` floats as the value of a constant the shader has.
  virtual void StoreConstant(const char* name, const float* values, uint32_t count) = 0;
};

// ---------------------------------------------------------------------------------------------
// The device.

enum class SwapEffect : uint32_t { Discard = 1, Flip = 2, Copy = 3 };

struct PresentParameters {
  uint32_t back_buffer_width = 0;  // 0 (windowed): the window's client size
  uint32_t back_buffer_height = 0;
  Format back_buffer_format = Format::Unknown;
  uint32_t back_buffer_count = 0;  // 0 and 1 both mean one back buffer
  SwapEffect swap_effect = SwapEffect::Copy;
  WindowHandle window = nullptr;
  bool windowed = true;
  bool auto_depth_stencil = false;
  Format depth_stencil_format = Format::Unknown;
  uint32_t refresh_rate = 0;           // full screen only
  uint32_t presentation_interval = 1;  // 1: wait for the vertical retrace
};

enum class VertexProcessing : uint32_t { Hardware = 1, Mixed = 2, Software = 3 };

struct DeviceCaps {
  uint32_t vertex_shader_major = 0;  // shader model of the vertex stage (0: none)
  uint32_t pixel_shader_major = 0;
  uint32_t max_texture_width = 0, max_texture_height = 0;
  bool separate_alpha_blend = false;
  float max_point_size = 1.0f;
  uint32_t max_active_lights = 0;
};

struct DisplayMode {
  uint32_t width = 0, height = 0, refresh_rate = 0;
  Format format = Format::Unknown;
};

// Everything the device remembers between draws. Backends read it at draw time.
struct DeviceState {
  uint32_t render[static_cast<int>(RenderState::Count)] = {};
  uint32_t sampler[kMaxStages][static_cast<int>(SamplerState::Count)] = {};
  uint32_t stage[kMaxStages][static_cast<int>(StageState::Count)] = {};
  Mat4 transform[static_cast<int>(TransformType::Count)];
  Material material;
  Light lights[kMaxLights];
  bool light_enabled[kMaxLights] = {};
  Viewport viewport;
  uint32_t vertex_format = 0;
  // The defaults listed with the states.
  void SetDefaults();
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // --- frame and loss ---
  virtual DeviceCaps GetCaps() const = 0;
  // The parameters of the last creation or reset (with the back buffer's actual size filled in).
  virtual PresentParameters GetPresentParameters() const = 0;
  // Ok while the device works; DeviceLost or DeviceNotReset after it was lost.
  virtual DeviceResult TestCooperativeLevel() = 0;
  // Rebuilds the back buffer and the depth buffer with new parameters. States, transforms and
  // bindings go back to their defaults; managed resources survive. On failure the device is
  // left as it was (the caller may reset again with the old parameters).
  virtual DeviceResult Reset(const PresentParameters& params) = 0;
  // Moves managed resources out of video memory (a hint before a reset).
  virtual void EvictManagedResources() {}
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  // Shows the back buffer in the window. DeviceLost when the device was lost.
  virtual DeviceResult Present() = 0;
  // Clears the viewport of the current render target (and the depth and stencil buffer).
  virtual void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;

  // --- states (kept here; see the state lists for the defaults) ---
  void SetRenderState(RenderState state, uint32_t value);
  template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  void SetRenderState(RenderState state, E value) {
    SetRenderState(state, static_cast<uint32_t>(value));
  }
  void SetRenderStateFloat(RenderState state, float value);  // the float states
  uint32_t GetRenderState(RenderState state) const;
  float GetRenderStateFloat(RenderState state) const;
  void SetSamplerState(uint32_t stage, SamplerState state, uint32_t value);
  template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  void SetSamplerState(uint32_t stage, SamplerState state, E value) {
    SetSamplerState(stage, state, static_cast<uint32_t>(value));
  }
  uint32_t GetSamplerState(uint32_t stage, SamplerState state) const;
  void SetTextureStageState(uint32_t stage, StageState state, uint32_t value);
  template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  void SetTextureStageState(uint32_t stage, StageState state, E value) {
    SetTextureStageState(stage, state, static_cast<uint32_t>(value));
  }
  uint32_t GetTextureStageState(uint32_t stage, StageState state) const;
  void SetTransform(TransformType type, const Mat4& matrix);
  Mat4 GetTransform(TransformType type) const;
  void SetMaterial(const Material& material);
  Material GetMaterial() const;
  // Index 0 .. kMaxLights - 1; others are ignored.
  void SetLight(uint32_t index, const Light& light);
  void LightEnable(uint32_t index, bool enable);
  // Defaults to the whole render target; setting a render target resets it to that target.
  void SetViewport(const Viewport& viewport);
  Viewport GetViewport() const;
  void SetVertexFormat(uint32_t format);
  uint32_t GetVertexFormat() const;
  const DeviceState& State() const { return state_; }

  // --- bindings (the device holds a reference to what is bound; null unbinds) ---
  void SetTexture(uint32_t stage, Texture* texture);
  Texture* GetTexture(uint32_t stage) const;  // no reference added
  void SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride);
  void SetIndices(IndexBuffer* buffer);
  void SetVertexShader(Shader* shader);  // null: fixed-function transform and lighting
  void SetPixelShader(Shader* shader);   // null: the texture stages
  Shader* GetVertexShader() const { return vertex_shader_; }
  Shader* GetPixelShader() const { return pixel_shader_; }

  // --- resources (one reference for the caller; null on failure) ---
  // Levels 0: the whole chain down to 1 x 1. Render targets have one level, Pool::Default.
  virtual Texture* CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 Format format, Pool pool) = 0;
  virtual VertexBuffer* CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, Pool pool) = 0;
  virtual IndexBuffer* CreateIndexBuffer(uint32_t bytes, uint32_t usage, Format format, Pool pool) = 0;
  // Compiles a GLSL file named by a game path (resolved by the file layer). On failure answers
  // null and puts the compiler's words in `errors` (when given).
  Shader* CreateShaderFromFile(ShaderStage stage, const char* game_path, std::string* errors);
  // The same from source text (`name` is used in messages).
  virtual Shader* CreateShaderFromText(ShaderStage stage, const std::string& source, const char* name,
                                       std::string* errors) = 0;

  // --- render targets ---
  // The back buffer (one reference for the caller).
  virtual Surface* GetBackBuffer() = 0;
  // Render target 0 (one reference for the caller).
  Surface* GetRenderTarget(uint32_t index);
  // Only index 0. Null puts the back buffer back. False for a surface that is no render target.
  bool SetRenderTarget(uint32_t index, Surface* surface);
  // Copies a rectangle of a render target (or the back buffer), or of a plain 32-bit image
  // such as a level of a managed texture, onto a render target, scaling with Filter::Point or
  // Filter::Linear. Null rectangles mean the whole surface.
  virtual bool StretchRect(Surface* source, const PixelRect* source_rect, Surface* dest,
                           const PixelRect* dest_rect, Filter filter) = 0;
  // The pixels of a render target or the back buffer as A8R8G8B8 words, rows top first
  // (alpha as stored). False when it cannot be read.
  virtual bool ReadPixels(Surface* surface, std::vector<uint32_t>* pixels, uint32_t* width,
                          uint32_t* height) = 0;

  // --- drawing (with everything set above) ---
  // `count` primitives from vertex `start_vertex` of stream 0.
  virtual void DrawPrimitive(Primitive type, uint32_t start_vertex, uint32_t count) = 0;
  // Indexed: vertex = stream 0 [base_vertex + index]; `count` primitives from `start_index`.
  virtual void DrawIndexedPrimitive(Primitive type, int32_t base_vertex, uint32_t min_index,
                                    uint32_t vertex_count, uint32_t start_index, uint32_t count) = 0;
  // `count` primitives from vertices in caller memory (`stride` bytes apart). Stream 0 is
  // unbound afterwards.
  virtual void DrawPrimitiveFromMemory(Primitive type, uint32_t count, const void* vertices,
                                       uint32_t stride) = 0;

 protected:
  GraphicsDevice();
  // Backends: called when the render target changed (after the viewport was reset to it).
  virtual void OnRenderTargetChanged() {}
  // Puts every state and binding back to its default (Reset, creation).
  void ResetState(uint32_t target_width, uint32_t target_height);
  // Drops every binding's reference (before the device goes).
  void UnbindAll();

  struct Stream {
    VertexBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t stride = 0;
  };

  DeviceState state_;
  Texture* textures_[kMaxStages] = {};
  Stream stream_;
  IndexBuffer* indices_ = nullptr;
  Shader* vertex_shader_ = nullptr;
  Shader* pixel_shader_ = nullptr;
  Surface* render_target_ = nullptr;  // null: the back buffer
};

// ---------------------------------------------------------------------------------------------
// The graphics system: adapters, display modes and device creation.

class GraphicsSystem {
 public:
  virtual ~GraphicsSystem() = default;

  virtual uint32_t GetAdapterCount() = 0;
  // A line of text naming the adapter (empty for a bad index).
  virtual std::string GetAdapterDescription(uint32_t adapter) = 0;
  // The desktop's current mode on that adapter.
  virtual bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) = 0;
  // Every full-screen mode of a format, in the adapter's order (duplicates possible).
  virtual std::vector<DisplayMode> EnumAdapterModes(uint32_t adapter, Format format) = 0;
  // Whether a depth-stencil buffer of `depth_format` works with a display of `display_format`
  // and a back buffer of the same format.
  virtual bool CheckDepthFormat(uint32_t adapter, Format display_format, Format depth_format) = 0;
  // Creates a device for a window. On success *device is the new device (owned by the caller).
  virtual DeviceResult CreateDevice(uint32_t adapter, VertexProcessing processing,
                                    const PresentParameters& params, GraphicsDevice** device) = 0;
  // True when there is no screen and the device draws offscreen.
  virtual bool IsHeadless() = 0;
};

// ---------------------------------------------------------------------------------------------
// Present pacing.
//
// A presentation interval of one waits for the display's retrace. Where the driver gives no
// retrace (offscreen, a virtual X server, a software renderer) Present paces itself to the
// display's refresh rate instead, so that a frame loop does not spin at full speed. Benchmarks
// and the replay tool switch the pacing off for the whole process; it is on by default.
void SetPresentPacing(bool on);
bool PresentPacing();

// The pacing of one device: frames shown no closer together than one refresh period.
class FramePacer {
 public:
  // `refresh_hz` 0 (unknown) counts as 60.
  explicit FramePacer(uint32_t refresh_hz = 60);
  // Microseconds to wait before showing a frame at `now_us` (any steady time), and notes the
  // frame as shown at the end of that wait. A frame that comes late waits nothing and starts
  // the count anew, so late frames are never made up for by a burst.
  uint64_t Delay(uint64_t now_us);
  uint64_t period_us() const { return period_us_; }

 private:
  uint64_t period_us_;
  uint64_t last_us_ = 0;
  bool started_ = false;
};

// Whether a device with this presentation interval must pace itself: interval one, and the
// driver does not wait for a retrace. `renderer` is the driver's renderer name, `video_driver`
// the window system's driver name, `swap_waits` whether the driver accepted waiting for the
// retrace.
bool NeedsOwnPacing(uint32_t presentation_interval, const char* video_driver, const char* renderer,
                    bool swap_waits);

// The graphics system the program uses: a new OpenGL system unless a test installed another.
std::shared_ptr<GraphicsSystem> CreateGraphicsSystem();
// Installs the system that CreateGraphicsSystem answers (null: back to OpenGL).
void SetGraphicsSystem(std::shared_ptr<GraphicsSystem> system);

}  // namespace platform
