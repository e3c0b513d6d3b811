// The parts of the graphics device that every backend shares: the state cache, the bindings
// with their references, and the sizes of formats and vertices.
#include "platform/graphics_device.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/gl/gl_system.h"

namespace platform {

// Holds the state and the bound resources that a backend draws from. Set calls write into plain
// arrays or swap counted references, and out of range indices are ignored; SetRenderTarget also
// resets the viewport and then notifies the backend. Bound resources stay alive through the slot's
// reference and delete themselves when the last one is released. Shader setters check the
// constant's name, then pass floats to the backend's StoreConstant. Around this stand the size
// rules for formats, vertices, mip levels and locks, the frame pacing and the choice of the
// graphics system.
int GraphicsResource::Release() {
  int left = --references_;
  if (left <= 0) delete this;
  return left;
}

// Zero means that the format has no pixel size here, as for depth formats. Callers multiply by the
// result, so they must turn such formats away first.
int BytesPerPixel(Format format) {
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
      return 4;
    case Format::R8G8B8:
      return 3;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
      return 2;
    default:
      return 0;
  }
}

// A vertex with position, diffuse colour and one texture set takes 12 + 4 + 8 = 24 bytes. The rhw
// test comes first, so with both position bits set only its 16 bytes count.
int VertexSize(uint32_t format) {
  int size = 0;
  if (format & fvf::kPositionRhw) {
    size += 16;
  } else if (format & fvf::kPosition) {
    size += 12;
  }
  if (format & fvf::kNormal) size += 12;
  if (format & fvf::kPointSize) size += 4;
  if (format & fvf::kDiffuse) size += 4;
  if (format & fvf::kSpecular) size += 4;
  // Each texture set counts as two floats.
  size += 8 * fvf::TexCount(format);
  return size;
}

// Turns a number of primitives into the vertices they use: 10 triangles take 30 as a list and 12
// as a strip or fan.
uint32_t VertexCountOf(Primitive type, uint32_t count) {
  // Without this a strip of no triangles would ask for 2 vertices.
  if (count == 0) return 0;
  switch (type) {
    case Primitive::PointList:
      return count;
    case Primitive::LineList:
      return count * 2;
    case Primitive::LineStrip:
      return count + 1;
    case Primitive::TriangleList:
      return count * 3;
    case Primitive::TriangleStrip:
    case Primitive::TriangleFan:
      return count + 2;
  }
  return 0;
}

namespace {

// memcpy keeps the exact bits without breaking the aliasing rules: 1.0f becomes 0x3F800000.
uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Takes the new reference before it drops the old one. Two levels of one GL texture share a count,
// so in the other order a switch between them could delete the texture while it is being bound.
// Null is allowed on both sides.
template <typename T>
void Hold(T*& slot, T* value) {
  if (slot == value) return;
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

}  // namespace

void DeviceState::SetDefaults() {
  auto set = [this](RenderState s, uint32_t v) { render[static_cast<int>(s)] = v; };
  // Floats are stored as their bits so that all render states fit in one integer array;
  // GetRenderStateFloat turns them back.
  auto setf = [this](RenderState s, float v) { render[static_cast<int>(s)] = FloatBits(v); };
  // States not named below start at 0.
  std::memset(render, 0, sizeof render);
  set(RenderState::ZEnable, 1);
  set(RenderState::ZWriteEnable, 1);
  set(RenderState::ZFunc, static_cast<uint32_t>(Compare::LessEqual));
  set(RenderState::FillMode, static_cast<uint32_t>(Fill::Solid));
  set(RenderState::ShadeMode, 2);
  set(RenderState::CullMode, static_cast<uint32_t>(Cull::CounterClockwise));
  set(RenderState::AlphaFunc, static_cast<uint32_t>(Compare::Always));
  set(RenderState::SrcBlend, static_cast<uint32_t>(Blend::One));
  set(RenderState::DestBlend, static_cast<uint32_t>(Blend::Zero));
  set(RenderState::BlendOp, static_cast<uint32_t>(BlendOp::Add));
  set(RenderState::SrcBlendAlpha, static_cast<uint32_t>(Blend::One));
  set(RenderState::DestBlendAlpha, static_cast<uint32_t>(Blend::Zero));
  set(RenderState::BlendOpAlpha, static_cast<uint32_t>(BlendOp::Add));
  set(RenderState::ColorWriteEnable, 0xF);
  set(RenderState::Lighting, 1);
  set(RenderState::ColorVertex, 1);
  set(RenderState::TextureFactor, 0xFFFFFFFFu);
  setf(RenderState::PointSize, 1.0f);
  setf(RenderState::PointSizeMin, 1.0f);
  setf(RenderState::PointSizeMax, 64.0f);
  setf(RenderState::PointScaleA, 1.0f);
  setf(RenderState::PointScaleB, 0.0f);
  setf(RenderState::PointScaleC, 0.0f);

  for (int s = 0; s < kMaxStages; ++s) {
    uint32_t* sm = sampler[s];
    sm[static_cast<int>(SamplerState::AddressU)] = static_cast<uint32_t>(Address::Wrap);
    sm[static_cast<int>(SamplerState::AddressV)] = static_cast<uint32_t>(Address::Wrap);
    sm[static_cast<int>(SamplerState::AddressW)] = static_cast<uint32_t>(Address::Wrap);
    sm[static_cast<int>(SamplerState::BorderColor)] = 0;
    sm[static_cast<int>(SamplerState::MagFilter)] = static_cast<uint32_t>(Filter::Point);
    sm[static_cast<int>(SamplerState::MinFilter)] = static_cast<uint32_t>(Filter::Point);
    sm[static_cast<int>(SamplerState::MipFilter)] = static_cast<uint32_t>(Filter::None);
    sm[static_cast<int>(SamplerState::MaxAnisotropy)] = 1;

    uint32_t* st = stage[s];
    // Stage 0 multiplies the texture with the current colour and takes alpha from the texture
    // alone. The later stages start disabled.
    bool first = s == 0;
    st[static_cast<int>(StageState::ColorOp)] =
        static_cast<uint32_t>(first ? TextureOp::Modulate : TextureOp::Disable);
    st[static_cast<int>(StageState::ColorArg1)] = texarg::kTexture;
    st[static_cast<int>(StageState::ColorArg2)] = texarg::kCurrent;
    st[static_cast<int>(StageState::AlphaOp)] =
        static_cast<uint32_t>(first ? TextureOp::SelectArg1 : TextureOp::Disable);
    st[static_cast<int>(StageState::AlphaArg1)] = texarg::kTexture;
    st[static_cast<int>(StageState::AlphaArg2)] = texarg::kCurrent;
    // Each stage starts with the texture coordinate set of its own number.
    st[static_cast<int>(StageState::TexCoordIndex)] = static_cast<uint32_t>(s);
  }
  for (auto& t : transform) t = Mat4{};
  material = Material{};
  for (auto& l : lights) l = Light{};
  for (bool& e : light_enabled) e = false;
  // Replaces the size too, so ResetState writes the target's size after this call.
  viewport = Viewport{};
  vertex_format = 0;
}

GraphicsDevice::GraphicsDevice() { state_.SetDefaults(); }

// Runs after the backend's own destructor, so a resource that loses its last reference here can't
// rely on the backend any more.
GraphicsDevice::~GraphicsDevice() { UnbindAll(); }

void GraphicsDevice::SetRenderState(RenderState state, uint32_t value) {
  auto i = static_cast<uint32_t>(state);
  if (i < static_cast<uint32_t>(RenderState::Count)) state_.render[i] = value;
}

void GraphicsDevice::SetRenderStateFloat(RenderState state, float value) {
  SetRenderState(state, FloatBits(value));
}

// An unknown state reads as 0, the same as a state that is set to 0.
uint32_t GraphicsDevice::GetRenderState(RenderState state) const {
  auto i = static_cast<uint32_t>(state);
  return i < static_cast<uint32_t>(RenderState::Count) ? state_.render[i] : 0;
}

float GraphicsDevice::GetRenderStateFloat(RenderState state) const {
  return BitsFloat(GetRenderState(state));
}

void GraphicsDevice::SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) {
  auto i = static_cast<uint32_t>(state);
  if (stage < kMaxStages && i < static_cast<uint32_t>(SamplerState::Count)) state_.sampler[stage][i] = value;
}

uint32_t GraphicsDevice::GetSamplerState(uint32_t stage, SamplerState state) const {
  auto i = static_cast<uint32_t>(state);
  return stage < kMaxStages && i < static_cast<uint32_t>(SamplerState::Count) ? state_.sampler[stage][i] : 0;
}

void GraphicsDevice::SetTextureStageState(uint32_t stage, StageState state, uint32_t value) {
  auto i = static_cast<uint32_t>(state);
  if (stage < kMaxStages && i < static_cast<uint32_t>(StageState::Count)) state_.stage[stage][i] = value;
}

uint32_t GraphicsDevice::GetTextureStageState(uint32_t stage, StageState state) const {
  auto i = static_cast<uint32_t>(state);
  return stage < kMaxStages && i < static_cast<uint32_t>(StageState::Count) ? state_.stage[stage][i] : 0;
}

void GraphicsDevice::SetTransform(TransformType type, const Mat4& matrix) {
  auto i = static_cast<uint32_t>(type);
  if (i < static_cast<uint32_t>(TransformType::Count)) state_.transform[i] = matrix;
}

Mat4 GraphicsDevice::GetTransform(TransformType type) const {
  auto i = static_cast<uint32_t>(type);
  return i < static_cast<uint32_t>(TransformType::Count) ? state_.transform[i] : Mat4{};
}

void GraphicsDevice::SetMaterial(const Material& material) { state_.material = material; }
Material GraphicsDevice::GetMaterial() const { return state_.material; }

// Setting a light doesn't switch it on; LightEnable keeps that flag apart, and either may be
// called first.
void GraphicsDevice::SetLight(uint32_t index, const Light& light) {
  if (index < kMaxLights) state_.lights[index] = light;
}

void GraphicsDevice::LightEnable(uint32_t index, bool enable) {
  if (index < kMaxLights) state_.light_enabled[index] = enable;
}

// SetRenderTarget and ResetState overwrite the viewport, so a smaller one must be set after them.
void GraphicsDevice::SetViewport(const Viewport& viewport) { state_.viewport = viewport; }
Viewport GraphicsDevice::GetViewport() const { return state_.viewport; }

void GraphicsDevice::SetVertexFormat(uint32_t format) { state_.vertex_format = format; }
uint32_t GraphicsDevice::GetVertexFormat() const { return state_.vertex_format; }

void GraphicsDevice::SetTexture(uint32_t stage, Texture* texture) {
  if (stage < kMaxStages) Hold(textures_[stage], texture);
}

// The pointer is borrowed: unlike GetRenderTarget, this adds no reference.
Texture* GraphicsDevice::GetTexture(uint32_t stage) const {
  return stage < kMaxStages ? textures_[stage] : nullptr;
}

void GraphicsDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset,
                                     uint32_t stride) {
  // Stream 0 is the only one; calls for others change nothing.
  if (stream != 0) return;
  Hold(stream_.buffer, buffer);
  // Written even if the buffer stays the same, so one buffer can be drawn from at several offsets.
  stream_.offset = offset;
  stream_.stride = stride;
}

void GraphicsDevice::SetIndices(IndexBuffer* buffer) { Hold(indices_, buffer); }

void GraphicsDevice::SetVertexShader(Shader* shader) {
  // A shader of the wrong stage is ignored and the old one stays bound. Null passes and unbinds.
  if (shader && shader->GetStage() != ShaderStage::Vertex) return;
  Hold(vertex_shader_, shader);
}

void GraphicsDevice::SetPixelShader(Shader* shader) {
  if (shader && shader->GetStage() != ShaderStage::Pixel) return;
  Hold(pixel_shader_, shader);
}

// Reads the file and hands its bytes as text to the backend's CreateShaderFromText. If the read
// fails, the result is null and the message goes to errors, which may be null here.
Shader* GraphicsDevice::CreateShaderFromFile(ShaderStage stage, const char* game_path, std::string* errors) {
  std::vector<uint8_t> bytes;
  if (!game_path || !ReadWholeFile(game_path, &bytes)) {
    if (errors) *errors = std::string("cannot read ") + (game_path ? game_path : "(null)");
    return nullptr;
  }
  return CreateShaderFromText(stage, std::string(bytes.begin(), bytes.end()), game_path, errors);
}

// The caller owns a reference to the result and must release it, whether it is a bound target or
// the back buffer.
Surface* GraphicsDevice::GetRenderTarget(uint32_t index) {
  if (index != 0) return nullptr;
  if (render_target_) {
    render_target_->AddRef();
    return render_target_;
  }
  return GetBackBuffer();
}

bool GraphicsDevice::SetRenderTarget(uint32_t index, Surface* surface) {
  if (index != 0) return false;
  Surface* back = GetBackBuffer();
  // The back buffer is stored as null, so GetRenderTarget asks for it anew each time instead of
  // holding a reference to it.
  if (surface == back) surface = nullptr;
  // GetBackBuffer gave a reference that was needed only for the comparison.
  if (back) back->Release();
  // Checked before anything is changed, so a refused surface leaves the old target and viewport in
  // place.
  if (surface && !(surface->GetDesc().usage & usage::kRenderTarget)) return false;
  Hold(render_target_, surface);
  // A new target always gets a viewport over its full size; the other fields return to their
  // defaults.
  Viewport v;
  if (surface) {
    SurfaceDesc d = surface->GetDesc();
    v.width = d.width;
    v.height = d.height;
  } else {
    PresentParameters p = GetPresentParameters();
    v.width = p.back_buffer_width;
    v.height = p.back_buffer_height;
  }
  state_.viewport = v;
  // Comes last, so the backend sees the new target and viewport together.
  OnRenderTargetChanged();
  return true;
}

// SetDefaults leaves the bindings alone, so they are dropped separately. OnRenderTargetChanged
// isn't called here, unlike in SetRenderTarget.
void GraphicsDevice::ResetState(uint32_t target_width, uint32_t target_height) {
  UnbindAll();
  state_.SetDefaults();
  state_.viewport.width = target_width;
  state_.viewport.height = target_height;
}

void GraphicsDevice::UnbindAll() {
  // The casts are needed because Hold can't deduce its type from a bare nullptr.
  for (auto& t : textures_) Hold(t, static_cast<Texture*>(nullptr));
  Hold(stream_.buffer, static_cast<VertexBuffer*>(nullptr));
  // Clears offset and stride. The buffer must be released before this, or its pointer would be
  // overwritten and the reference lost.
  stream_ = Stream{};
  Hold(indices_, static_cast<IndexBuffer*>(nullptr));
  Hold(vertex_shader_, static_cast<Shader*>(nullptr));
  Hold(pixel_shader_, static_cast<Shader*>(nullptr));
  Hold(render_target_, static_cast<Surface*>(nullptr));
}

bool Shader::SetFloat(const char* name, float value) { return SetFloatArray(name, &value, 1); }

bool Shader::SetVector(const char* name, const Vec4& v) {
  float f[4] = {v.x, v.y, v.z, v.w};
  return SetFloatArray(name, f, 4);
}

// Passes the 16 floats in memory order, without transposing.
bool Shader::SetMatrix(const char* name, const Mat4& m) { return SetFloatArray(name, &m.m[0][0], 16); }

bool Shader::SetFloatArray(const char* name, const float* values, uint32_t count) {
  // A null pointer is accepted only with a count of 0, which stores an empty value. False tells
  // the caller that nothing was stored.
  if (!HasConstant(name) || (!values && count)) return false;
  StoreConstant(name, values, count);
  return true;
}

bool Shader::SetVectorArray(const char* name, const Vec4* values, uint32_t count) {
  // Must come before the loop, which reads values. The name is checked later, in SetFloatArray.
  if (!values && count) return false;
  std::vector<float> f;
  f.reserve(static_cast<size_t>(count) * 4);
  for (uint32_t i = 0; i < count; ++i)
    f.insert(f.end(), {values[i].x, values[i].y, values[i].z, values[i].w});
  return SetFloatArray(name, f.data(), count * 4);
}

namespace {
// While set, CreateGraphicsSystem returns this shared system instead of making a new GL one.
// Setting it to null brings the GL system back.
std::shared_ptr<GraphicsSystem> g_installed_system;
}

namespace {
// One switch for the whole process. NeedsOwnPacing doesn't look at it.
bool g_present_pacing = true;
}  // namespace

void SetPresentPacing(bool on) { g_present_pacing = on; }
bool PresentPacing() { return g_present_pacing; }

// 60 Hz gives 16666 microseconds, rounded down. An unknown rate of 0 counts as 60.
FramePacer::FramePacer(uint32_t refresh_hz) : period_us_(1000000u / (refresh_hz ? refresh_hz : 60u)) {}

// Returns how long to wait before showing a frame, and keeps its due time in last_us_. With a
// period of 16666, a first call at 0 returns 0, a call at 10000 returns 6666 and makes 16666 the
// due time, and a call at 20000 returns 13332 for 33332.
uint64_t FramePacer::Delay(uint64_t now_us) {
  // The first frame, a late one and a clock behind the last due time all restart the rhythm at
  // now. Lost time is thus not made up with short frames, and a wait is never longer than one
  // period.
  if (!started_ || now_us >= last_us_ + period_us_ || now_us < last_us_) {
    started_ = true;
    last_us_ = now_us;
    return 0;
  }
  uint64_t wait = last_us_ + period_us_ - now_us;
  // Moves on by one period from the due time, not from now, so small delays in the caller's sleep
  // don't add up.
  last_us_ += period_us_;
  return wait;
}

// True if the caller wants one frame per refresh but the swap can't be relied on to wait for it.
// Other intervals are never paced here.
bool NeedsOwnPacing(uint32_t presentation_interval, const char* video_driver, const char* renderer,
                    bool swap_waits) {
  if (presentation_interval != 1) return false;
  if (!swap_waits) return true;
  // Searches for a part of the text, as renderer strings carry more than the name; null text
  // matches nothing.
  auto has = [](const char* text, const char* part) { return text && std::strstr(text, part) != nullptr; };
  // Drivers that show nothing, or draw in software and swap at once.
  for (const char* name : {"offscreen", "dummy"}) {
    if (video_driver && std::strcmp(video_driver, name) == 0) return true;
  }
  return has(renderer, "llvmpipe") || has(renderer, "softpipe") || has(renderer, "swrast") ||
         has(renderer, "Software Rasterizer");
}

std::shared_ptr<GraphicsSystem> CreateGraphicsSystem() {
  if (g_installed_system) return g_installed_system;
  return gl::CreateOpenGlSystem();
}

void SetGraphicsSystem(std::shared_ptr<GraphicsSystem> system) { g_installed_system = std::move(system); }

// With a buffer of 100 and an offset of 40, size 0 becomes 60 and size 61 fails. An offset at the
// very end passes with a size of 0. Subtracting after the first test avoids the overflow that
// offset + size could have.
bool BufferLockRange(size_t buffer_size, uint32_t offset, uint32_t* size) {
  if (offset > buffer_size) return false;
  if (*size == 0) *size = static_cast<uint32_t>(buffer_size - offset);
  return *size <= buffer_size - offset;
}

// Level 7 of a 256x64 texture is 2x1: 64 >> 7 is 0 and is raised to 1. The level must be below 32,
// as a wider shift is undefined.
uint32_t LevelSize(uint32_t size, uint32_t level) { return std::max<uint32_t>(1, size >> level); }

// Counts the levels until both sides have reached 1: 5x3 has three, 5x3, 2x1 and 1x1. A request
// for 0 or for too many gives the full chain.
uint32_t LevelCount(uint32_t width, uint32_t height, uint32_t levels) {
  uint32_t full = 1;
  while ((width >> full) || (height >> full)) ++full;
  return levels == 0 || levels > full ? full : levels;
}

// right and bottom are exclusive, so a rectangle over the full surface passes, while empty and
// flipped ones fail.
bool RectInside(const PixelRect& r, const SurfaceDesc& desc) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         r.right <= static_cast<int32_t>(desc.width) && r.bottom <= static_cast<int32_t>(desc.height);
}

}  // namespace platform
