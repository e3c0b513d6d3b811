// The scripted graphics system and device.
#include "platform/fake/fake_graphics_device.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Stands in for a graphics card with textures and buffers held in plain memory. The system creates
// devices; a device hands out textures, buffers and shaders, and notes the calls a test wants to
// examine. Clear and StretchRect really change pixels, whereas draws are only recorded, with their
// vertex bytes and the state bound at that moment. Queued results and a loss state decide what
// Present, Reset and TestCooperativeLevel answer. A surface is a view of one texture level and
// shares its texture's reference count.
class FakeSurface final : public Surface {
 public:
  FakeSurface(FakeTexture* texture, uint32_t level) : texture_(texture), level_(level) {}
  void AddRef() override { texture_->AddRef(); }
  // The texture owns this surface, so once the last reference is gone the surface must not be used
  // either.
  int Release() override { return texture_->Release(); }
  int References() const override { return texture_->References(); }
  SurfaceDesc GetDesc() const override {
    SurfaceDesc d;
    texture_->GetLevelDesc(level_, &d);
    return d;
  }
  FakeTexture* texture() const { return texture_; }
  uint32_t level() const { return level_; }

 private:
  FakeTexture* texture_;
  uint32_t level_;
};

namespace {

// Vertex memory that reports its locks to a log shared with the device. The shared pointer keeps
// the log valid for whichever of them lives longer.
class FakeVertexBuffer final : public VertexBuffer {
 public:
  FakeVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t format,
                   std::shared_ptr<std::vector<FakeGraphicsDevice::BufferLock>> locks)
      : data(bytes, 0), usage_(usage), format_(format), locks_(std::move(locks)) {}
  uint32_t GetSize() const override { return static_cast<uint32_t>(data.size()); }
  uint32_t GetUsage() const override { return usage_; }
  uint32_t GetFormat() const override { return format_; }
  void* Lock(uint32_t offset, uint32_t size, uint32_t flags) override {
    // Logged before any check and with the size as the caller gave it, so refused locks appear too
    // and the range check cannot alter the entry.
    if (locks_) locks_->push_back({this, offset, size, flags});
    // A buffer takes one lock at a time; a second one gets null until Unlock.
    if (locked || !BufferLockRange(data.size(), offset, &size)) return nullptr;
    locked = true;
    return data.data() + offset;
  }
  void Unlock() override { locked = false; }
  std::vector<uint8_t> data;
  bool locked = false;

 private:
  uint32_t usage_, format_;
  std::shared_ptr<std::vector<FakeGraphicsDevice::BufferLock>> locks_;
};

// Works as the vertex buffer does, but its locks are not logged.
class FakeIndexBuffer final : public IndexBuffer {
 public:
  FakeIndexBuffer(uint32_t bytes, Format format) : data(bytes, 0), format_(format) {}
  uint32_t GetSize() const override { return static_cast<uint32_t>(data.size()); }
  Format GetFormat() const override { return format_; }
  void* Lock(uint32_t offset, uint32_t size, uint32_t) override {
    if (locked || !BufferLockRange(data.size(), offset, &size)) return nullptr;
    locked = true;
    return data.data() + offset;
  }
  void Unlock() override { locked = false; }
  std::vector<uint8_t> data;
  bool locked = false;

 private:
  Format format_;
};

}  // namespace

// --- textures -------------------------------------------------------------------------------

FakeTexture::FakeTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         Pool pool)
    : usage_(usage), format_(format), pool_(pool) {
  // A render target has a single level, whatever was asked for. The parameter does not hide the
  // namespace of the same name, because a name before :: is looked up only among namespaces and
  // types.
  levels = LevelCount(width, height, usage & usage::kRenderTarget ? 1 : levels);
  // A format without a whole number of bytes per pixel is stored as one byte per pixel; LockRect
  // must use the same rule for its pitch.
  int bpp = std::max(BytesPerPixel(format), 1);
  for (uint32_t l = 0; l < levels; ++l) {
    LevelData d;
    d.width = LevelSize(width, l);
    d.height = LevelSize(height, l);
    // Rows are packed without padding and start at zero: a 4 x 2 level of 4-byte pixels takes 32
    // bytes, with a pitch of 16.
    d.bytes.assign(static_cast<size_t>(d.width) * d.height * bpp, 0);
    levels_.push_back(std::move(d));
  }
}

FakeTexture::~FakeTexture() = default;

bool FakeTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  // On failure the description is left as it was.
  if (level >= levels_.size() || !desc) return false;
  desc->format = format_;
  desc->width = levels_[level].width;
  desc->height = levels_[level].height;
  desc->usage = usage_;
  desc->pool = pool_;
  return true;
}

Surface* FakeTexture::GetSurfaceLevel(uint32_t level) {
  if (level >= levels_.size()) return nullptr;
  if (surfaces_.size() < levels_.size()) surfaces_.resize(levels_.size());
  // Made on first request and then kept, so asking for the same level again gives the same
  // pointer. StretchRect relies on this to recognize a surface copied onto itself.
  if (!surfaces_[level]) surfaces_[level] = std::make_unique<FakeSurface>(this, level);
  // The reference taken here is the caller's to release.
  AddRef();
  return surfaces_[level].get();
}

bool FakeTexture::LockRect(uint32_t level, LockedRect* out, uint32_t) {
  // Each level has its own lock, so two levels may be locked together, but not one level twice.
  // Render targets cannot be locked; their pixels are read through ReadPixels.
  if (!out || level >= levels_.size() || levels_[level].locked || (usage_ & usage::kRenderTarget))
    return false;
  levels_[level].locked = true;
  out->pitch = static_cast<int32_t>(levels_[level].width * std::max(BytesPerPixel(format_), 1));
  out->bits = levels_[level].bytes.data();
  return true;
}

void FakeTexture::UnlockRect(uint32_t level) {
  if (level < levels_.size()) levels_[level].locked = false;
}

// Direct access to the bytes for the device, which ignores locks and works for render targets too.
// Null past the last level.
std::vector<uint8_t>* FakeTexture::Level(uint32_t level) {
  return level < levels_.size() ? &levels_[level].bytes : nullptr;
}

// --- shaders --------------------------------------------------------------------------------

FakeShader::FakeShader(ShaderStage stage, std::string name, const std::string& source)
    : stage_(stage), name_(std::move(name)) {
  // The constants are the names declared after "uniform <type>".
  size_t at = 0;
  // In "uniform float4 tint;" the type runs from 8 to 14 and the name from 15 to 19, which gives
  // "tint". The source is searched as text and not compiled.
  while ((at = source.find("uniform", at)) != std::string::npos) {
    // Steps over the seven letters of the word just found.
    at += 7;
    size_t type_start = source.find_first_not_of(" \t\r\n", at);
    if (type_start == std::string::npos) break;
    size_t type_end = source.find_first_of(" \t\r\n", type_start);
    if (type_end == std::string::npos) break;
    size_t name_start = source.find_first_not_of(" \t\r\n", type_end);
    if (name_start == std::string::npos) break;
    size_t name_end = source.find_first_of(" \t\r\n[;=", name_start);
    // When the text ends with the name, name_end is npos and substr simply takes the rest.
    uniforms_.push_back(source.substr(name_start, name_end - name_start));
    at = name_start;
  }
}

bool FakeShader::HasConstant(const char* name) const {
  return name && std::find(uniforms_.begin(), uniforms_.end(), name) != uniforms_.end();
}

void FakeShader::StoreConstant(const char* name, const float* v, uint32_t count) {
  // The count is in floats. A new value replaces the whole of the old one, so only the last value
  // set is kept.
  values[name].assign(v, v + count);
}

// --- device ---------------------------------------------------------------------------------

FakeGraphicsDevice::FakeGraphicsDevice(const PresentParameters& params, const DeviceCaps& caps_in,
                                       uint32_t window_width, uint32_t window_height)
    : caps(caps_in), params_(params), window_width_(window_width), window_height_(window_height) {
  // Must come before ResetState, because it fills in a back buffer size given as zero.
  MakeBackBuffer();
  ResetState(params_.back_buffer_width, params_.back_buffer_height);
}

FakeGraphicsDevice::~FakeGraphicsDevice() {
  UnbindAll();
  // Drops the device's own reference; a caller who still holds the surface keeps the texture.
  if (back_buffer_) back_buffer_->Release();
}

void FakeGraphicsDevice::MakeBackBuffer() {
  // In a window, one missing dimension replaces both: 0 x 480 in an 800 x 600 window becomes 800 x
  // 600.
  if (params_.windowed && (params_.back_buffer_width == 0 || params_.back_buffer_height == 0)) {
    params_.back_buffer_width = window_width_;
    params_.back_buffer_height = window_height_;
  }
  if (params_.back_buffer_format == Format::Unknown) params_.back_buffer_format = Format::X8R8G8B8;
  if (back_buffer_) back_buffer_->Release();
  // The texture has this 4-byte format whatever the parameters name, which Clear, StretchRect and
  // ReadPixels need to treat pixels as 32-bit words.
  back_buffer_ = new FakeTexture(params_.back_buffer_width, params_.back_buffer_height, 1,
                                 usage::kRenderTarget, Format::X8R8G8B8, Pool::Default);
}

DeviceResult FakeGraphicsDevice::TestCooperativeLevel() {
  // Queued answers go first, one per call, and leave the loss state as it is.
  if (!cooperative_results.empty()) {
    DeviceResult r = cooperative_results.front();
    cooperative_results.pop_front();
    return r;
  }
  switch (loss_) {
    case Loss::Lost:
      return DeviceResult::DeviceLost;
    case Loss::Resettable:
      return DeviceResult::DeviceNotReset;
    default:
      return DeviceResult::Ok;
  }
}

DeviceResult FakeGraphicsDevice::Reset(const PresentParameters& params) {
  // Every attempt is listed, including those that fail.
  resets.push_back(params);
  DeviceResult r = DeviceResult::Ok;
  // A queued result overrides the loss state, so a queued Ok revives even a lost device. Without
  // one, a lost device refuses until MakeResettable is called.
  if (!reset_results.empty()) {
    r = reset_results.front();
    reset_results.pop_front();
  } else if (loss_ == Loss::Lost) {
    r = DeviceResult::DeviceLost;
  }
  // A failed reset changes neither the parameters nor the back buffer nor the state.
  if (r != DeviceResult::Ok) return r;
  loss_ = Loss::Working;
  params_ = params;
  MakeBackBuffer();
  ResetState(params_.back_buffer_width, params_.back_buffer_height);
  return DeviceResult::Ok;
}

DeviceResult FakeGraphicsDevice::Present() {
  ++presents;
  // Checked before the queue, so queued results are not used up while the device is lost.
  if (loss_ != Loss::Working) return DeviceResult::DeviceLost;
  if (!present_results.empty()) {
    DeviceResult r = present_results.front();
    present_results.pop_front();
    // A queued loss lasts until a reset succeeds; other results count for one call only.
    if (r == DeviceResult::DeviceLost) loss_ = Loss::Lost;
    return r;
  }
  return DeviceResult::Ok;
}

void FakeGraphicsDevice::Lose() { loss_ = Loss::Lost; }
void FakeGraphicsDevice::MakeResettable() { loss_ = Loss::Resettable; }

void FakeGraphicsDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  // Recorded even when no pixel changes. Depth and stencil have no storage here, so the record is
  // the only trace of them.
  clears.push_back({flags, color, z, stencil, render_target_, state_.viewport});
  if (!(flags & clear::kTarget)) return;
  auto* surface = static_cast<FakeSurface*>(render_target_ ? render_target_ : nullptr);
  // With no render target set, the back buffer is the target.
  FakeTexture* t = surface ? surface->texture() : back_buffer_;
  uint32_t level = surface ? surface->level() : 0;
  SurfaceDesc d;
  if (!t->GetLevelDesc(level, &d) || BytesPerPixel(d.format) != 4) return;
  auto* px = reinterpret_cast<uint32_t*>(t->Level(level)->data());
  const Viewport& v = state_.viewport;
  // The viewport is cut to the surface: on a surface 640 wide, x 600 with width 100 fills columns
  // 600 to 639.
  for (uint32_t y = v.y; y < std::min(d.height, v.y + v.height); ++y) {
    for (uint32_t x = v.x; x < std::min(d.width, v.x + v.width); ++x) px[y * d.width + x] = color;
  }
}

Texture* FakeGraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                           Format format, Pool pool) {
  // Creation fails with null for an empty size, a format without a pixel size, or a size beyond
  // the caps.
  if (width == 0 || height == 0 || BytesPerPixel(format) == 0) return nullptr;
  if (width > caps.max_texture_width || height > caps.max_texture_height) return nullptr;
  return new FakeTexture(width, height, levels, usage, format, pool);
}

VertexBuffer* FakeGraphicsDevice::CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, Pool) {
  // The fail_buffers switch makes both kinds of buffer fail, so a test can follow the caller's
  // error path.
  if (fail_buffers || bytes == 0) return nullptr;
  return new FakeVertexBuffer(bytes, usage, format, vertex_locks);
}

IndexBuffer* FakeGraphicsDevice::CreateIndexBuffer(uint32_t bytes, uint32_t, Format format, Pool) {
  if (fail_buffers || bytes == 0 || (format != Format::Index16 && format != Format::Index32)) return nullptr;
  return new FakeIndexBuffer(bytes, format);
}

Shader* FakeGraphicsDevice::CreateShaderFromText(ShaderStage stage, const std::string& source,
                                                 const char* name, std::string*) {
  // Any source is accepted, and the error text is never written.
  return new FakeShader(stage, name ? name : "", source);
}

Surface* FakeGraphicsDevice::GetBackBuffer() {
  // Takes a reference through GetSurfaceLevel, which the caller must release.
  return back_buffer_ ? back_buffer_->GetSurfaceLevel(0) : nullptr;
}

bool FakeGraphicsDevice::StretchRect(Surface* source, const PixelRect* source_rect, Surface* dest,
                                     const PixelRect* dest_rect, Filter) {
  // Two levels of one texture are different surfaces and may be copied between.
  if (!source || !dest || source == dest) return false;
  auto* s = static_cast<FakeSurface*>(source);
  auto* d = static_cast<FakeSurface*>(dest);
  SurfaceDesc sd = s->GetDesc(), dd = d->GetDesc();
  if (!(dd.usage & usage::kRenderTarget)) return false;
  // Pixels are copied as whole 32-bit words, with no conversion between formats.
  if (BytesPerPixel(sd.format) != 4 || BytesPerPixel(dd.format) != 4) return false;
  PixelRect sr{0, 0, static_cast<int32_t>(sd.width), static_cast<int32_t>(sd.height)};
  PixelRect dr{0, 0, static_cast<int32_t>(dd.width), static_cast<int32_t>(dd.height)};
  if (source_rect) sr = *source_rect;
  if (dest_rect) dr = *dest_rect;
  // Both rectangles are checked before the first write, so a refused copy changes nothing.
  if (!RectInside(sr, sd) || !RectInside(dr, dd)) return false;
  auto* sp = reinterpret_cast<const uint32_t*>(s->texture()->Level(s->level())->data());
  auto* dp = reinterpret_cast<uint32_t*>(d->texture()->Level(d->level())->data());
  int32_t dw = dr.right - dr.left, dh = dr.bottom - dr.top, sw = sr.right - sr.left, shh = sr.bottom - sr.top;
  for (int32_t y = 0; y < dh; ++y) {
    for (int32_t x = 0; x < dw; ++x) {
      // Takes the nearest source pixel, whatever the filter. Stretching 2 pixels to 4 reads
      // columns 0, 0, 1, 1. The product comes before the division, since x / dw alone would be 0
      // throughout. An empty target rectangle never gets here, so there is no division by zero.
      int32_t sx = sr.left + x * sw / dw, sy = sr.top + y * shh / dh;
      dp[(dr.top + y) * dd.width + dr.left + x] = sp[sy * sd.width + sx];
    }
  }
  return true;
}

bool FakeGraphicsDevice::ReadPixels(Surface* surface, std::vector<uint32_t>* pixels, uint32_t* width,
                                    uint32_t* height) {
  if (!surface || !pixels) return false;
  auto* s = static_cast<FakeSurface*>(surface);
  SurfaceDesc d = s->GetDesc();
  // Only render targets with 4-byte pixels can be read.
  if (!(d.usage & usage::kRenderTarget) || BytesPerPixel(d.format) != 4) return false;
  const auto* px = reinterpret_cast<const uint32_t*>(s->texture()->Level(s->level())->data());
  // Copied row by row from the top without gaps, so pixel x, y is at y * width + x.
  pixels->assign(px, px + static_cast<size_t>(d.width) * d.height);
  if (width) *width = d.width;
  if (height) *height = d.height;
  return true;
}

// Completes a draw that already holds its call's arguments by adding what is bound now.
void FakeGraphicsDevice::RecordDraw(Draw draw, const uint8_t* data, size_t bytes) {
  for (int i = 0; i < kMaxStages; ++i) draw.textures[i] = textures_[i];
  draw.vertex_shader = vertex_shader_;
  draw.pixel_shader = pixel_shader_;
  draw.target = render_target_;
  draw.state = state_;
  // The bytes are copied, so a buffer refilled later does not change draws already recorded.
  if (data && bytes) draw.vertices.assign(data, data + bytes);
  draws.push_back(std::move(draw));
}

void FakeGraphicsDevice::DrawPrimitive(Primitive type, uint32_t start_vertex, uint32_t count) {
  auto* vb = static_cast<FakeVertexBuffer*>(stream_.buffer);
  if (!vb || count == 0 || stream_.stride == 0) return;
  // Computed in 64 bits so that large arguments cannot wrap past the check. With offset 32, start
  // 2 and stride 16 the range begins at byte 64; two triangles of a list take 96 bytes and end it
  // at 160.
  uint64_t begin = stream_.offset + static_cast<uint64_t>(start_vertex) * stream_.stride;
  uint64_t end = begin + static_cast<uint64_t>(VertexCountOf(type, count)) * stream_.stride;
  // A draw that reaches past the buffer is dropped and not recorded.
  if (end > vb->data.size()) return;
  Draw d;
  d.kind = DrawKind::Buffer;
  d.type = type;
  d.start = start_vertex;
  d.count = count;
  d.stride = stream_.stride;
  d.buffer = vb;
  RecordDraw(std::move(d), vb->data.data() + begin, static_cast<size_t>(end - begin));
}

void FakeGraphicsDevice::DrawIndexedPrimitive(Primitive type, int32_t base_vertex, uint32_t min_index,
                                              uint32_t vertex_count, uint32_t start_index, uint32_t count) {
  // Unlike a plain draw, this one is recorded even if its vertex range does not fit.
  if (!stream_.buffer || !indices_ || count == 0) return;
  Draw d;
  d.kind = DrawKind::Indexed;
  d.type = type;
  d.start = start_index;
  d.count = count;
  d.base_vertex = base_vertex;
  d.stride = stream_.stride;
  d.buffer = stream_.buffer;
  // The vertex range the draw names, as far as it lies in the buffer.
  auto* vb = static_cast<FakeVertexBuffer*>(stream_.buffer);
  // Signed, because the base vertex may be negative: base -2 with lowest index 4 and stride 16
  // starts at byte 32. The index buffer's contents are not read; the range comes from the
  // arguments alone.
  int64_t begin = static_cast<int64_t>(stream_.offset) +
                  (static_cast<int64_t>(base_vertex) + static_cast<int64_t>(min_index)) * stream_.stride;
  int64_t end = begin + static_cast<int64_t>(vertex_count) * stream_.stride;
  // A range that runs over the end is cut short, so the record may hold fewer vertices than the
  // call named.
  end = std::min<int64_t>(end, static_cast<int64_t>(vb->data.size()));
  if (begin >= 0 && begin < end) {
    RecordDraw(std::move(d), vb->data.data() + begin, static_cast<size_t>(end - begin));
  } else {
    // Nothing of the range lies in the buffer, or it starts before it; the draw is recorded
    // without vertices.
    RecordDraw(std::move(d), nullptr, 0);
  }
}

void FakeGraphicsDevice::DrawPrimitiveFromMemory(Primitive type, uint32_t count, const void* vertices,
                                                 uint32_t stride) {
  // Happens before the checks, so even a refused call unbinds the vertex buffer. A caller must set
  // it again before its next buffer draw.
  SetStreamSource(0, nullptr, 0, 0);
  if (!vertices || count == 0 || stride == 0) return;
  Draw d;
  d.kind = DrawKind::Memory;
  d.type = type;
  d.count = count;
  d.stride = stride;
  RecordDraw(std::move(d), static_cast<const uint8_t*>(vertices),
             static_cast<size_t>(VertexCountOf(type, count)) * stride);
}

// --- system ---------------------------------------------------------------------------------

FakeGraphicsSystem::FakeGraphicsSystem() {
  // One adapter with four modes in one format, as a starting point that a test can alter before
  // creating a device.
  Adapter a;
  a.description = "Fake Graphics Adapter";
  a.desktop = {1920, 1200, 60, Format::X8R8G8B8};
  a.modes = {{640, 480, 60, Format::X8R8G8B8},
             {800, 600, 60, Format::X8R8G8B8},
             {1024, 768, 60, Format::X8R8G8B8},
             {1920, 1200, 60, Format::X8R8G8B8}};
  a.depth_formats = {Format::D32, Format::D24S8, Format::D24X8, Format::D16};
  adapters.push_back(a);
  caps.vertex_shader_major = 2;
  caps.pixel_shader_major = 2;
  caps.max_texture_width = caps.max_texture_height = 4096;
  caps.separate_alpha_blend = true;
  caps.max_point_size = 64.0f;
  caps.max_active_lights = 8;
}

std::string FakeGraphicsSystem::GetAdapterDescription(uint32_t adapter) {
  return adapter < adapters.size() ? adapters[adapter].description : std::string();
}

bool FakeGraphicsSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) {
  if (adapter >= adapters.size() || !mode) return false;
  *mode = adapters[adapter].desktop;
  return true;
}

std::vector<DisplayMode> FakeGraphicsSystem::EnumAdapterModes(uint32_t adapter, Format format) {
  std::vector<DisplayMode> out;
  if (adapter >= adapters.size()) return out;
  for (const DisplayMode& m : adapters[adapter].modes) {
    // Only exact matches count; another format gives an empty list.
    if (m.format == format) out.push_back(m);
  }
  return out;
}

// The display format is not considered, only the adapter's own list of depth formats.
bool FakeGraphicsSystem::CheckDepthFormat(uint32_t adapter, Format, Format depth_format) {
  if (adapter >= adapters.size()) return false;
  const auto& f = adapters[adapter].depth_formats;
  return std::find(f.begin(), f.end(), depth_format) != f.end();
}

DeviceResult FakeGraphicsSystem::CreateDevice(uint32_t adapter, VertexProcessing processing,
                                              const PresentParameters& params, GraphicsDevice** device) {
  // Recorded before any check, so the list shows the order in which a caller tried the processing
  // modes.
  create_calls.push_back(processing);
  if (!device) return DeviceResult::InvalidCall;
  *device = nullptr;
  if (adapter >= adapters.size() || !params.window) return DeviceResult::InvalidCall;
  // Lets a test refuse chosen modes and watch the caller fall back to another.
  if (std::find(failing_processing.begin(), failing_processing.end(), processing) !=
      failing_processing.end()) {
    return DeviceResult::NotAvailable;
  }
  // Holds only the parameters of devices that were really created.
  created_with.push_back(params);
  // The test and the caller share this one device. The pointer does not keep it alive, so it must
  // not be used after the caller has let the device go.
  last_device = new FakeGraphicsDevice(params, caps, window_width, window_height);
  *device = last_device;
  return DeviceResult::Ok;
}

}  // namespace platform
