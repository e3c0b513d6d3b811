// A graphics system and device that tests script and inspect: adapters with chosen modes and
// depth formats, devices that fail to be made, get lost, fail resets, and that record every
// clear, draw, present and reset. Resources are real CPU memory: textures and vertex buffers
// can be locked, clears fill render targets, StretchRect copies and ReadPixels reads them, so a
// screenshot of the fake back buffer shows the clear colour. Draws are recorded, not rasterised.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics_device.h"

namespace platform {

class FakeGraphicsDevice;

// Texture of the fake: every level in CPU memory (render targets too).
class FakeTexture final : public Texture {
 public:
  FakeTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool);
  ~FakeTexture() override;
  uint32_t GetLevelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  bool GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Surface* GetSurfaceLevel(uint32_t level) override;
  bool LockRect(uint32_t level, LockedRect* out, uint32_t flags) override;
  void UnlockRect(uint32_t level) override;

  // The bytes of a level (rows top first, tightly packed); null for a missing level.
  std::vector<uint8_t>* Level(uint32_t level);

 private:
  struct LevelData {
    uint32_t width, height;
    std::vector<uint8_t> bytes;
    bool locked = false;
  };
  std::vector<LevelData> levels_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  uint32_t usage_;
  Format format_;
  Pool pool_;
  friend class FakeSurface;
};

class FakeShader final : public Shader {
 public:
  FakeShader(ShaderStage stage, std::string name, const std::string& source);
  ShaderStage GetStage() const override { return stage_; }
  bool HasConstant(const char* name) const override;

  const std::string& name() const { return name_; }
  // The last values set per constant name.
  std::map<std::string, std::vector<float>> values;

 protected:
  void StoreConstant(const char* name, const float* v, uint32_t count) override;

 private:
  ShaderStage stage_;
  std::string name_;
  std::vector<std::string> uniforms_;
};

class FakeGraphicsDevice final : public GraphicsDevice {
 public:
  FakeGraphicsDevice(const PresentParameters& params, const DeviceCaps& caps, uint32_t window_width,
                     uint32_t window_height);
  ~FakeGraphicsDevice() override;

  DeviceCaps GetCaps() const override { return caps; }
  PresentParameters GetPresentParameters() const override { return params_; }
  DeviceResult TestCooperativeLevel() override;
  DeviceResult Reset(const PresentParameters& params) override;
  void BeginScene() override { ++begin_scenes; }
  void EndScene() override { ++end_scenes; }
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

  // --- scripting ---
  // The device is lost: Present answers DeviceLost and TestCooperativeLevel DeviceLost until
  // MakeResettable, then DeviceNotReset until a Reset succeeds.
  void Lose();
  void MakeResettable();
  // Results the next Reset calls answer, in order (when empty: Ok, or DeviceLost while lost).
  std::deque<DeviceResult> reset_results;
  // Results the next Present calls answer while the device works (DeviceLost loses it).
  std::deque<DeviceResult> present_results;
  // Results the next TestCooperativeLevel calls answer before the loss state is asked.
  std::deque<DeviceResult> cooperative_results;
  DeviceCaps caps;
  // Vertex and index buffer creation fails.
  bool fail_buffers = false;

  // --- records ---
  enum class DrawKind { Buffer, Indexed, Memory };
  struct Draw {
    DrawKind kind = DrawKind::Buffer;
    Primitive type = Primitive::TriangleList;
    uint32_t start = 0;  // start vertex, or start index
    uint32_t count = 0;  // primitives
    int32_t base_vertex = 0;
    uint32_t stride = 0;
    VertexBuffer* buffer = nullptr;  // not held
    Texture* textures[kMaxStages] = {};
    Shader* vertex_shader = nullptr;
    Shader* pixel_shader = nullptr;
    Surface* target = nullptr;  // null: the back buffer
    DeviceState state;
    // The vertices drawn: of memory and buffer draws; of indexed draws the range of vertex_count
    // vertices from base_vertex + min_index.
    std::vector<uint8_t> vertices;
  };
  struct ClearCall {
    uint32_t flags, color;
    float z;
    uint32_t stencil;
    Surface* target;
    Viewport viewport;
  };
  std::vector<Draw> draws;
  std::vector<ClearCall> clears;
  // Every Lock of a vertex buffer made by this device (also failed ones), in order; shared
  // with the buffers, which may outlive the device.
  struct BufferLock {
    const VertexBuffer* buffer;  // not held
    uint32_t offset, size, flags;
  };
  std::shared_ptr<std::vector<BufferLock>> vertex_locks = std::make_shared<std::vector<BufferLock>>();
  std::vector<PresentParameters> resets;  // every Reset call, also failed ones
  int presents = 0;                       // every Present call
  int begin_scenes = 0, end_scenes = 0;

 private:
  void RecordDraw(Draw draw, const uint8_t* data, size_t bytes);
  void MakeBackBuffer();
  enum class Loss { Working, Lost, Resettable };
  Loss loss_ = Loss::Working;
  PresentParameters params_;
  uint32_t window_width_, window_height_;
  FakeTexture* back_buffer_ = nullptr;
};

class FakeGraphicsSystem final : public GraphicsSystem {
 public:
  struct Adapter {
    std::string description;
    DisplayMode desktop;
    std::vector<DisplayMode> modes;     // what EnumAdapterModes answers for X8R8G8B8
    std::vector<Format> depth_formats;  // what CheckDepthFormat accepts
  };

  // One adapter "Fake Graphics Adapter" with a 1920 x 1200 desktop at 60 Hz, a few modes and
  // every depth format.
  FakeGraphicsSystem();

  uint32_t GetAdapterCount() override { return static_cast<uint32_t>(adapters.size()); }
  std::string GetAdapterDescription(uint32_t adapter) override;
  bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override;
  std::vector<DisplayMode> EnumAdapterModes(uint32_t adapter, Format format) override;
  bool CheckDepthFormat(uint32_t adapter, Format display_format, Format depth_format) override;
  DeviceResult CreateDevice(uint32_t adapter, VertexProcessing processing, const PresentParameters& params,
                            GraphicsDevice** device) override;
  bool IsHeadless() override { return headless; }

  std::vector<Adapter> adapters;
  // CreateDevice fails for these kinds of vertex processing.
  std::vector<VertexProcessing> failing_processing;
  DeviceCaps caps;  // given to every device
  bool headless = false;
  uint32_t window_width = 800, window_height = 600;  // client size a windowed device takes
  // Records.
  std::vector<VertexProcessing> create_calls;
  std::vector<PresentParameters> created_with;
  FakeGraphicsDevice* last_device = nullptr;  // the newest device made (owned by the caller)
};

// Installs a fake graphics system for the life of a scope.
class ScopedFakeGraphicsSystem {
 public:
  ScopedFakeGraphicsSystem() : system(std::make_shared<FakeGraphicsSystem>()) { SetGraphicsSystem(system); }
  ~ScopedFakeGraphicsSystem() { SetGraphicsSystem(nullptr); }
  ScopedFakeGraphicsSystem(const ScopedFakeGraphicsSystem&) = delete;
  ScopedFakeGraphicsSystem& operator=(const ScopedFakeGraphicsSystem&) = delete;
  FakeGraphicsSystem* operator->() const { return system.get(); }
  std::shared_ptr<FakeGraphicsSystem> system;
};

}  // namespace platform
