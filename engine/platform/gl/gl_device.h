// The OpenGL device and its resources (platform layer only).
//
// How the device's meaning is kept on OpenGL:
// - Drawing goes into the device's own back buffer (a texture with a depth buffer); Present
//   copies it into the window. So the back buffer keeps its pixels after Present, as a copy swap
//   does, and can be read, copied and stretched like any render target.
// - Clip control puts the origin at the upper left with depth 0..1, so memory row 0 of every
//   target and texture is the top row and the engine's projections are used as they are.
// - Pixel centres on integer coordinates: every transformed vertex is moved by half a pixel
//   (the projection for the fixed-function path, a uniform for shaders); pre-transformed
//   vertices are converted to clip space on the CPU. The move is 1/256 pixel short, so that
//   edges on pixel centres cover the top row and the left column and leave the bottom row and
//   the right column out on every driver.
// - The state cache of GraphicsDevice is applied at each draw, category by category when it
//   changed.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics_device.h"

namespace platform::gl {

class GlShader;

// Puts the window full screen in the display mode nearest the parameters' size and refresh;
// with `exact`, only when that mode has the size asked for. False when it cannot.
bool EnterFullScreen(SDL_Window* window, const PresentParameters& params, bool exact);

// One linked pair of shaders with the uniforms it has.
struct GlProgram {
  GLuint program = 0;
  struct Uniform {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 0;
  };
  std::map<std::string, Uniform> uniforms;
  uint64_t uploaded_vs = ~0ull;  // change counts of the values last uploaded
  uint64_t uploaded_ps = ~0ull;
  GLint pixel_offset = -1;
};

// The GL context of a device. Resources keep it alive so that they can free their GL objects
// while it exists and skip that once it is gone.
struct GlContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool alive = false;
  // Linked programs by the serial numbers of their vertex and pixel shader (0: none).
  std::map<std::pair<uint64_t, uint64_t>, GlProgram> programs;
  uint64_t next_serial = 1;
  // Counts the texture names made and freed: either changes GL's bindings behind a device's
  // cache of what each unit holds (a freed name is unbound and may come back for a new texture).
  uint64_t texture_changes = 0;
  // Makes the context current; false once it is gone.
  bool MakeCurrent();
  void ForgetShader(uint64_t serial);
};
using ContextPtr = std::shared_ptr<GlContext>;

class GlTexture;

class GlSurface final : public Surface {
 public:
  GlSurface(GlTexture* texture, uint32_t level);
  ~GlSurface() override;
  void AddRef() override;
  int Release() override;
  int References() const override;
  SurfaceDesc GetDesc() const override;
  // The framebuffer that draws into this surface, with the depth buffer `depth` attached.
  GLuint Framebuffer(GLuint depth, bool depth_has_stencil, uint32_t depth_width, uint32_t depth_height,
                     uint64_t depth_generation);

 private:
  GlTexture* texture_;
  uint32_t level_;
  GLuint fbo_ = 0;
  uint64_t depth_generation_ = 0;
};

class GlTexture final : public Texture {
 public:
  GlTexture(ContextPtr context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
            Format format, Pool pool);
  ~GlTexture() override;
  bool Valid() const { return name_ != 0; }

  uint32_t GetLevelCount() const override { return levels_; }
  bool GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Surface* GetSurfaceLevel(uint32_t level) override;
  bool LockRect(uint32_t level, LockedRect* out, uint32_t flags) override;
  void UnlockRect(uint32_t level) override;

  GLuint name() const { return name_; }
  const ContextPtr& context() const { return context_; }

 private:
  void Upload(uint32_t level);

  ContextPtr context_;
  GLuint name_ = 0;
  uint32_t width_, height_, levels_, usage_;
  Format format_;
  Pool pool_;
  std::vector<std::unique_ptr<GlSurface>> surfaces_;  // made on demand, one per level
  std::vector<std::vector<uint8_t>> shadow_;          // CPU copy of each level (lockable textures)
  std::vector<bool> locked_;
  std::vector<bool> lock_read_only_;
};

class GlVertexBuffer final : public VertexBuffer {
 public:
  GlVertexBuffer(ContextPtr context, uint32_t bytes, uint32_t usage, uint32_t format);
  ~GlVertexBuffer() override;
  uint32_t GetSize() const override { return static_cast<uint32_t>(data_.size()); }
  uint32_t GetUsage() const override { return usage_; }
  uint32_t GetFormat() const override { return format_; }
  void* Lock(uint32_t offset, uint32_t size, uint32_t flags) override;
  void Unlock() override;
  GLuint name() const { return name_; }
  const uint8_t* data() const { return data_.data(); }

 private:
  ContextPtr context_;
  GLuint name_ = 0;
  uint32_t usage_, format_;
  std::vector<uint8_t> data_;
  bool locked_ = false;
  uint32_t lock_offset_ = 0, lock_size_ = 0, lock_flags_ = 0;
};

class GlIndexBuffer final : public IndexBuffer {
 public:
  GlIndexBuffer(ContextPtr context, uint32_t bytes, Format format);
  ~GlIndexBuffer() override;
  uint32_t GetSize() const override { return static_cast<uint32_t>(data_.size()); }
  Format GetFormat() const override { return format_; }
  void* Lock(uint32_t offset, uint32_t size, uint32_t flags) override;
  void Unlock() override;
  GLuint name() const { return name_; }
  const uint8_t* data() const { return data_.data(); }

 private:
  ContextPtr context_;
  GLuint name_ = 0;
  Format format_;
  std::vector<uint8_t> data_;
  bool locked_ = false;
  uint32_t lock_offset_ = 0, lock_size_ = 0;
};

class GlShader final : public Shader {
 public:
  GlShader(ContextPtr context, ShaderStage stage, GLuint name, std::map<std::string, GLenum> uniforms);
  ~GlShader() override;
  ShaderStage GetStage() const override { return stage_; }
  bool HasConstant(const char* name) const override;

  GLuint name() const { return name_; }
  uint64_t serial() const { return serial_; }
  uint64_t changes() const { return changes_; }
  const std::map<std::string, std::vector<float>>& values() const { return values_; }

 protected:
  void StoreConstant(const char* name, const float* values, uint32_t count) override;

 private:

  ContextPtr context_;
  ShaderStage stage_;
  GLuint name_;
  uint64_t serial_;
  uint64_t changes_ = 0;
  std::map<std::string, GLenum> uniforms_;
  std::map<std::string, std::vector<float>> values_;
};

class GlDevice final : public GraphicsDevice {
 public:
  // Takes over a current context made for the window.
  GlDevice(ContextPtr context, const PresentParameters& params);
  ~GlDevice() override;
  // Builds the back and depth buffers; false when they cannot be made.
  bool Init();

  DeviceCaps GetCaps() const override;
  PresentParameters GetPresentParameters() const override { return params_; }
  DeviceResult TestCooperativeLevel() override { return DeviceResult::Ok; }
  DeviceResult Reset(const PresentParameters& params) override;
  void BeginScene() override {}
  void EndScene() override {}
  DeviceResult Present() override;
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;

  Texture* CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         Pool pool) override;
  VertexBuffer* CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, Pool pool) override;
  IndexBuffer* CreateIndexBuffer(uint32_t bytes, uint32_t usage, Format format, Pool pool) override;
  Shader* CreateShaderFromText(ShaderStage stage, const std::string& source, const char* name,
                               std::string* errors) override;

  Surface* GetBackBuffer() override;
  bool StretchRect(Surface* source, const PixelRect* source_rect, Surface* dest, const PixelRect* dest_rect,
                   Filter filter) override;
  bool ReadPixels(Surface* surface, std::vector<uint32_t>* pixels, uint32_t* width,
                  uint32_t* height) override;

  void DrawPrimitive(Primitive type, uint32_t start_vertex, uint32_t count) override;
  void DrawIndexedPrimitive(Primitive type, int32_t base_vertex, uint32_t min_index, uint32_t vertex_count,
                            uint32_t start_index, uint32_t count) override;
  void DrawPrimitiveFromMemory(Primitive type, uint32_t count, const void* vertices,
                               uint32_t stride) override;

 protected:
  void OnRenderTargetChanged() override { target_dirty_ = true; }

 private:
  // Builds the back and depth buffers that params_ asks for (a windowed back buffer of size 0
  // takes the window's drawable size) and notes their size in params_.
  bool BuildBuffers();
  // After the buffers: the swap interval, and every state and binding back to its default.
  void StartPresenting();
  void FreeBuffers();
  // The framebuffer that draws into a surface (the back buffer for null) with the depth buffer.
  GLuint FramebufferOf(Surface* surface);
  void BindTarget();
  void ApplyRenderStates();
  void ApplyTransforms(bool pretransformed);
  void ApplyLights();
  void ApplyStages();
  bool ApplyProgram(bool pretransformed);
  // Scaled points without shaders or lighting: a vertex program of the device's own sizes
  // each point by its distance from the eye (GL's own attenuation uses the depth alone);
  // the texture stages stay fixed-function. False (nothing changed) for any other draw.
  bool ApplyScaledPoints(Primitive type, bool pretransformed);
  // Sets the vertex arrays for `count` vertices from `base` (client memory) or from the bound
  // buffer at `offset` (base null). Pre-transformed positions are converted into scratch memory.
  void SetupArrays(const uint8_t* base, GLuint buffer, uint32_t offset, uint32_t stride, uint32_t first,
                   uint32_t count);
  bool PrepareDraw(Primitive type, bool* pretransformed);
  void FinishDraw();

  ContextPtr context_;
  PresentParameters params_;
  GlTexture* back_buffer_ = nullptr;
  GLuint depth_ = 0;
  bool depth_has_stencil_ = false;
  uint32_t depth_width_ = 0, depth_height_ = 0;
  uint64_t depth_generation_ = 1;
  GLuint samplers_[kMaxStages] = {};
  GLuint white_ = 0;  // 1 x 1 opaque white, for stages without a texture
  GLuint point_program_ = 0;  // made on first use; see ApplyScaledPoints
  bool point_program_failed_ = false;
  GLint point_scale_ = -1, point_range_ = -1;

  // What was last applied to GL.
  DeviceState applied_;
  bool all_dirty_ = true;
  bool target_dirty_ = true;
  GLuint bound_units_[kMaxStages] = {};
  uint64_t bound_units_changes_ = ~0ull;  // texture_changes when bound_units_ was last true
  uint32_t applied_samplers_[kMaxStages][static_cast<int>(SamplerState::Count)] = {};
  std::vector<float> scratch_;
  // Present's own pacing where the driver does not wait for the retrace (see FramePacer).
  bool own_pacing_ = false;
  FramePacer pacer_;
};

}  // namespace platform::gl
