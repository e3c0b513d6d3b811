// The OpenGL device: buffers, frame, states applied at draw time, shaders and drawing.
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>

namespace platform::gl {

namespace {

// With the origin at the upper left, GL's facing test sees triangles as they appear on screen:
// a triangle that is clockwise on screen is counted clockwise.
constexpr GLenum kScreenClockwise = GL_CW;

// Edges that fall exactly on pixel centres: the device's rule covers the row of the upper edge
// and the column of the left edge and leaves those of the lower and right edges out (a quad
// from 2 to 8 covers rows and columns 2 to 7). GL drivers break such ties their own way (and
// through the upper-left origin the rows come out the other way round), so everything is moved
// up and left by a hair, 1/256 of a pixel, on the way to the half-pixel shift: no edge then
// falls on a centre, and each driver covers the same pixels.
constexpr float kEdgeNudge = 1.0f / 256.0f;
// This comes to 0.5 - 0.00390625 = 0.49609375 pixels.
constexpr float kCentreShift = 0.5f - kEdgeNudge;  // pixels right and down, to GL's centres

// Vectors are rows here, so the product applies a first and b second. Stored row by row, such a
// matrix has the same memory layout as GL's column-major one, which is why results go to
// glLoadMatrixf without a transpose.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  }
  return r;
}

// Splits a 0xAARRGGBB word into red, green, blue and alpha from 0 to 1: 0x80FF0000 gives 1, 0, 0
// and 128 / 255, about 0.502.
void ColorOf(uint32_t word, float out[4]) {
  out[0] = static_cast<float>((word >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((word >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(word & 0xFF) / 255.0f;
  out[3] = static_cast<float>((word >> 24) & 0xFF) / 255.0f;
}

// Values outside the listed cases end up as GL_ALWAYS, so an unknown comparison lets everything
// pass.
GLenum CompareOf(uint32_t v) {
  switch (static_cast<Compare>(v)) {
    case Compare::Never:
      return GL_NEVER;
    case Compare::Less:
      return GL_LESS;
    case Compare::Equal:
      return GL_EQUAL;
    case Compare::LessEqual:
      return GL_LEQUAL;
    case Compare::Greater:
      return GL_GREATER;
    case Compare::NotEqual:
      return GL_NOTEQUAL;
    case Compare::GreaterEqual:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

// An unlisted factor counts as one.
GLenum BlendOf(uint32_t v) {
  switch (static_cast<Blend>(v)) {
    case Blend::Zero:
      return GL_ZERO;
    case Blend::One:
      return GL_ONE;
    case Blend::SrcColor:
      return GL_SRC_COLOR;
    case Blend::InvSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha:
      return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha:
      return GL_DST_ALPHA;
    case Blend::InvDestAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor:
      return GL_DST_COLOR;
    case Blend::InvDestColor:
      return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat:
      return GL_SRC_ALPHA_SATURATE;
    default:
      return GL_ONE;
  }
}

GLenum BlendOpOf(uint32_t v) {
  switch (static_cast<BlendOp>(v)) {
    case BlendOp::Subtract:
      return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract:
      return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min:
      return GL_MIN;
    case BlendOp::Max:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

GLenum PrimitiveOf(Primitive p) {
  switch (p) {
    case Primitive::PointList:
      return GL_POINTS;
    case Primitive::LineList:
      return GL_LINES;
    case Primitive::LineStrip:
      return GL_LINE_STRIP;
    case Primitive::TriangleList:
      return GL_TRIANGLES;
    case Primitive::TriangleStrip:
      return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan:
      return GL_TRIANGLE_FAN;
  }
  // Reached only by a value outside the enumeration, as the switch has no default.
  return GL_POINTS;
}

// Plain repeat is also the answer for unlisted values.
GLenum WrapOf(uint32_t v) {
  switch (static_cast<Address>(v)) {
    case Address::Mirror:
      return GL_MIRRORED_REPEAT;
    case Address::Clamp:
      return GL_CLAMP_TO_EDGE;
    case Address::Border:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

// Where the fields of a vertex lie.
struct Layout {
  // Byte offsets from the start of the vertex; -1 marks a field the format does not have.
  int position = -1, normal = -1, diffuse = -1;
  int tex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int tex_count = 0;
  bool rhw = false;
};

// Walks the format flags in the fixed order the fields have in memory and adds up their sizes.
// Position, normal, diffuse and one texture set give offsets 0, 12, 24 and 28.
Layout LayoutOf(uint32_t format) {
  Layout l;
  int at = 0;
  // A transformed position has four floats (x, y, z, rhw) and takes precedence over the plain one
  // of three.
  if (format & fvf::kPositionRhw) {
    l.position = 0;
    l.rhw = true;
    at = 16;
  } else if (format & fvf::kPosition) {
    l.position = 0;
    at = 12;
  }
  if (format & fvf::kNormal) {
    l.normal = at;
    at += 12;
  }
  // Point size and specular colour only take up room: later offsets must step over them, but no
  // array is set up for either.
  if (format & fvf::kPointSize) at += 4;
  if (format & fvf::kDiffuse) {
    l.diffuse = at;
    at += 4;
  }
  if (format & fvf::kSpecular) at += 4;
  // At most eight sets fit the tex array; each is counted as two floats.
  l.tex_count = std::min(fvf::TexCount(format), 8);
  for (int i = 0; i < l.tex_count; ++i) {
    l.tex[i] = at;
    at += 8;
  }
  return l;
}

// The combiner source and operand for a stage argument.
void ArgOf(uint32_t arg, bool alpha, GLenum* source, GLenum* operand) {
  // The low four bits pick the source; the complement and alpha-replicate flags are tested apart
  // from them. Unlisted sources read the result of the previous stage.
  switch (arg & 0xF) {
    case texarg::kDiffuse:
      *source = GL_PRIMARY_COLOR;
      break;
    case texarg::kTexture:
      *source = GL_TEXTURE;
      break;
    case texarg::kFactor:
      *source = GL_CONSTANT;
      break;
    default:
      *source = GL_PREVIOUS;
      break;
  }
  bool complement = (arg & texarg::kComplement) != 0;
  // The alpha half of a combiner can only read alpha, so the colour operands are left to the
  // colour half without replication.
  if (alpha || (arg & texarg::kAlphaReplicate)) {
    *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  } else {
    *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  }
}

// Sets one half (colour or alpha) of a texture unit's combiner.
void SetCombiner(bool alpha, uint32_t op, uint32_t arg1, uint32_t arg2) {
  // Both halves have the same shape and differ only in GL's names, so the names are picked here
  // once and the rest of the function serves either half.
  GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  GLenum src0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB, src1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
  GLenum src2 = alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB;
  GLenum op0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB, op1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
  GLenum op2 = alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB;
  GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
  GLenum s1, o1, s2, o2;
  ArgOf(arg1, alpha, &s1, &o1);
  ArgOf(arg2, alpha, &s2, &o2);
  // The starting values describe a plain modulate of the two arguments at scale 1. The cases below
  // change just what differs, and an operation not listed stays a modulate.
  GLenum mode = GL_MODULATE;
  float factor = 1.0f;
  GLenum a0s = s1, a0o = o1, a1s = s2, a1o = o2, a2s = GL_PRIMARY_COLOR;
  switch (static_cast<TextureOp>(op)) {
    case TextureOp::SelectArg1:
      mode = GL_REPLACE;
      break;
    // GL_REPLACE reads source 0 alone, so the second argument is moved into that place.
    case TextureOp::SelectArg2:
      mode = GL_REPLACE;
      a0s = s2;
      a0o = o2;
      break;
    case TextureOp::Modulate2x:
      factor = 2.0f;
      break;
    case TextureOp::Modulate4x:
      factor = 4.0f;
      break;
    case TextureOp::Add:
      mode = GL_ADD;
      break;
    case TextureOp::AddSigned:
      mode = GL_ADD_SIGNED;
      break;
    case TextureOp::Subtract:
      mode = GL_SUBTRACT;
      break;
    // GL_INTERPOLATE gives source0 x source2 + source1 x (1 - source2). With a diffuse alpha of
    // 0.25 the result is a quarter of argument 1 and three quarters of argument 2.
    case TextureOp::BlendDiffuseAlpha:
      mode = GL_INTERPOLATE;
      a2s = GL_PRIMARY_COLOR;
      break;
    case TextureOp::BlendTextureAlpha:
      mode = GL_INTERPOLATE;
      a2s = GL_TEXTURE;
      break;
    // Passes the previous stage's value through unchanged. ApplyStages skips stages whose colour
    // operation is Disable, so this serves an alpha half that is off while its colour half is on.
    case TextureOp::Disable:
      mode = GL_REPLACE;
      a0s = GL_PREVIOUS;
      a0o = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
      break;
    default:
      break;
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, static_cast<GLint>(mode));
  glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(a0s));
  glTexEnvi(GL_TEXTURE_ENV, op0, static_cast<GLint>(a0o));
  glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(a1s));
  glTexEnvi(GL_TEXTURE_ENV, op1, static_cast<GLint>(a1o));
  glTexEnvi(GL_TEXTURE_ENV, src2, static_cast<GLint>(a2s));
  // Only interpolation reads the third source, and there it is the blend weight, taken from alpha
  // in both halves.
  glTexEnvi(GL_TEXTURE_ENV, op2, GL_SRC_ALPHA);
  // Written on each call, so that a factor of 2 or 4 from an earlier operation does not linger.
  glTexEnvf(GL_TEXTURE_ENV, scale, factor);
}

// Returns the compile status and, on failure, appends the driver's log to errors if the caller
// passed a string.
bool CheckShader(GLuint shader, std::string* errors) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  if (errors) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null and may be 0, hence at least one byte.
    // Appending through c_str() then stops at that null.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    *errors += log.c_str();
  }
  return false;
}

// Does for the link status of a program what CheckShader does for compiling.
bool CheckProgram(GLuint program, std::string* errors) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return true;
  if (errors) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    *errors += log.c_str();
  }
  return false;
}

// The active uniforms of a linked program, array names without their "[0]".
std::map<std::string, GlProgram::Uniform> UniformsOf(GLuint program) {
  std::map<std::string, GlProgram::Uniform> out;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    std::string n(name, static_cast<size_t>(length));
    // Built-in variables have no location that could be set from here.
    if (n.compare(0, 3, "gl_") == 0) continue;
    // An array reported as "bones[0]" is stored as "bones". The location below is still asked for
    // with the reported name.
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    GlProgram::Uniform u;
    u.location = glGetUniformLocation(program, name);
    u.type = type;
    u.size = size;
    out[n] = u;
  }
  return out;
}

// Where the device's own lines go: after the "#version" line (or at the start).
size_t AfterVersion(const std::string& source) {
  // A source without the line gives 0; one whose version line has no line end gives its full
  // length.
  size_t version = source.find("#version");
  if (version == std::string::npos) return 0;
  size_t end = source.find('\n', version);
  return end == std::string::npos ? source.size() : end + 1;
}

// Sampler bindings in the shader ("layout(binding = N)") on every GL the device runs on.
std::string WithBindings(const std::string& source) {
  // GLSL wants #version first and #extension before other code, which leaves this one place. The
  // word "enable" asks for a warning, not an error, where the extension is missing.
  size_t insert = AfterVersion(source);
  return source.substr(0, insert) + "#extension GL_ARB_shading_language_420pack : enable\n" +
         source.substr(insert);
}

// The vertex shader's source with the device's pixel-centre shift added after the game's main.
std::string WrapVertexSource(const std::string& source) {
  // The define renames the game's main, the undef ends that, and a new main calls the renamed one
  // before moving the position. The offset is multiplied by w because the later division by w
  // would otherwise shrink it with distance.
  size_t insert = AfterVersion(source);
  std::string out = source.substr(0, insert);
  out += "#define main zr_user_main\n";
  out += source.substr(insert);
  out +=
      "\n#undef main\n"
      "uniform vec2 zr_PixelOffset;\n"
      "void main() {\n"
      "  zr_user_main();\n"
      "  gl_Position.xy += zr_PixelOffset * gl_Position.w;\n"
      "}\n";
  return out;
}

}  // namespace

// --- creation and buffers -----------------------------------------------------------------

bool EnterFullScreen(SDL_Window* window, const PresentParameters& params, bool exact) {
  // Finds the display mode nearest to the requested one and switches the window to it. With exact
  // set, a mode of another size is refused, while a different refresh rate is still accepted.
  SDL_DisplayMode mode{};
  mode.w = static_cast<int>(params.back_buffer_width);
  mode.h = static_cast<int>(params.back_buffer_height);
  mode.refresh_rate = static_cast<int>(params.refresh_rate);
  SDL_DisplayMode closest{};
  if (!SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &mode, &closest)) return false;
  if (exact && (closest.w != mode.w || closest.h != mode.h)) return false;
  // The mode is set first, as SDL uses the window's stored mode when it goes full screen.
  return SDL_SetWindowDisplayMode(window, &closest) == 0 &&
         SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

// Stores its arguments and makes no GL call; Init has to succeed before the device can draw.
GlDevice::GlDevice(ContextPtr context, const PresentParameters& params)
    : context_(std::move(context)), params_(params) {}

// GL objects have to be deleted while their context is current, so the context itself goes last.
// If it cannot be made current, references are still dropped and the rest goes with the context.
GlDevice::~GlDevice() {
  if (context_->MakeCurrent()) {
    UnbindAll();
    FreeBuffers();
    glDeleteSamplers(kMaxStages, samplers_);
    if (white_) glDeleteTextures(1, &white_);
    if (point_program_) glDeleteProgram(point_program_);
    for (auto& p : context_->programs) {
      if (p.second.program) glDeleteProgram(p.second.program);
    }
    context_->programs.clear();
  } else {
    UnbindAll();
    FreeBuffers();
  }
  SDL_GL_MakeCurrent(context_->window, nullptr);
  SDL_GL_DeleteContext(context_->context);
  // The same context object is handed to textures, buffers and shaders; this flag and the null
  // pointer record in it that the GL context is gone.
  context_->alive = false;
  context_->context = nullptr;
}

bool GlDevice::Init() {
  if (!context_->MakeCurrent()) return false;
  // Row 0 of a rendered image becomes its top row and clip-space depth runs from 0 to 1. The
  // matrices, the culling choice, ReadPixels and the flip in Present rest on this.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // Rows are passed without padding; GL's default would expect each to start on a multiple of four
  // bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With flat shading a primitive takes the colour of its first vertex, where GL's default is the
  // last.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  // Keeps the specular part out of texturing: it is added after the texture stages, so a dark
  // texture does not dim highlights.
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  glGenSamplers(kMaxStages, samplers_);
  // One opaque white pixel, which ApplyStages binds to an enabled fixed-function stage that has no
  // texture.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  uint32_t white = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
  // With the highest level set to 0 the texture is complete with its single level, even under a
  // sampler that asks for mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!BuildBuffers()) return false;
  StartPresenting();
  return glGetError() == GL_NO_ERROR;
}

// The part of starting that Init and Reset share: vertical sync, frame pacing and default states.
// It marks what GL holds as unknown, so the next draw sends it again.
void GlDevice::StartPresenting() {
  // The interval is read back because a driver may accept the call without following it. Without
  // vertical sync the value read is not 1, so waits is false then too.
  bool waits = SDL_GL_SetSwapInterval(params_.presentation_interval ? 1 : 0) == 0 &&
               SDL_GL_GetSwapInterval() == 1;
  own_pacing_ = NeedsOwnPacing(params_.presentation_interval, SDL_GetCurrentVideoDriver(),
                               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), waits);
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(context_->window);
  bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
  // A refresh rate of 0 tells the pacer that the display's rate is not known.
  pacer_ = FramePacer(known ? static_cast<uint32_t>(mode.refresh_rate) : 0u);
  ResetState(params_.back_buffer_width, params_.back_buffer_height);
  // A value the change counter will not hold in practice, so the next ApplyStages forgets what it
  // believed was bound.
  bound_units_changes_ = ~0ull;
  all_dirty_ = true;
  target_dirty_ = true;
}

// Replaces the back buffer and the depth buffer by ones that fit params_, freeing the old pair
// first. The sizes really used are written back to params_, where Present and Reset read them.
bool GlDevice::BuildBuffers() {
  FreeBuffers();
  uint32_t width = params_.back_buffer_width, height = params_.back_buffer_height;
  // A window without a given size takes its drawable size in pixels, at least 1 by 1, so a
  // collapsed window still gets a buffer.
  if (params_.windowed && (width == 0 || height == 0)) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(context_->window, &dw, &dh);
    width = static_cast<uint32_t>(std::max(dw, 1));
    height = static_cast<uint32_t>(std::max(dh, 1));
  }
  Format depth_format = params_.auto_depth_stencil ? params_.depth_stencil_format : Format::Unknown;
  back_buffer_ =
      new GlTexture(context_, width, height, 1, usage::kRenderTarget, Format::X8R8G8B8, Pool::Default);
  if (!back_buffer_->Valid()) {
    back_buffer_->Release();
    back_buffer_ = nullptr;
    return false;
  }
  // Stays 0 for an unlisted format or when no depth buffer was asked for, and then none is made.
  GLenum depth = 0;
  switch (depth_format) {
    case Format::D24S8:
      depth = GL_DEPTH24_STENCIL8;
      break;
    case Format::D24X8:
      depth = GL_DEPTH_COMPONENT24;
      break;
    case Format::D16:
      depth = GL_DEPTH_COMPONENT16;
      break;
    case Format::D32:
      depth = GL_DEPTH_COMPONENT32;
      break;
    default:
      break;
  }
  if (depth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depth, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    depth_has_stencil_ = depth == GL_DEPTH24_STENCIL8;
    depth_width_ = width;
    depth_height_ = height;
  }
  // Handed to Framebuffer with the depth buffer's name: GL may give a deleted name out again, so
  // the name alone cannot tell a new buffer from the old one.
  ++depth_generation_;
  params_.back_buffer_width = width;
  params_.back_buffer_height = height;
  if (params_.back_buffer_format == Format::Unknown) params_.back_buffer_format = Format::X8R8G8B8;
  target_dirty_ = true;
  return glGetError() == GL_NO_ERROR;
}

// Clears each handle after freeing it, so calling it twice, or before anything was built, does
// nothing further.
void GlDevice::FreeBuffers() {
  if (back_buffer_) {
    back_buffer_->Release();
    back_buffer_ = nullptr;
  }
  if (depth_) {
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
  }
  depth_width_ = depth_height_ = 0;
  depth_has_stencil_ = false;
}

DeviceCaps GlDevice::GetCaps() const {
  DeviceCaps c;
  context_->MakeCurrent();
  c.vertex_shader_major = 3;
  c.pixel_shader_major = 3;
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  c.max_texture_width = c.max_texture_height = static_cast<uint32_t>(size);
  c.separate_alpha_blend = true;
  // The limits start at 1, which stays in place if the query writes nothing.
  GLfloat range[2] = {1.0f, 1.0f};
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
  c.max_point_size = range[1];
  c.max_active_lights = kMaxLights;
  return c;
}

// Changes the display mode first, then the buffers, then the presenting state. A refused mode
// returns before params_ or the buffers are touched.
DeviceResult GlDevice::Reset(const PresentParameters& params) {
  if (!context_->MakeCurrent()) return DeviceResult::InternalError;
  SDL_Window* window = context_->window;
  if (!params.windowed) {
    if (params.back_buffer_width == 0 || params.back_buffer_height == 0 ||
        !EnterFullScreen(window, params, true)) {
      return DeviceResult::InvalidCall;
    }
  } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window, 0);
  }
  // Kept because BuildBuffers frees the old buffers before making new ones: after a failure they
  // have to be built again from these values.
  PresentParameters old = params_;
  params_ = params;
  if (!BuildBuffers()) {
    params_ = old;  // its sizes are the ones the old buffers had
    BuildBuffers();
    return DeviceResult::OutOfVideoMemory;
  }
  // This resets the states too, so the caller has to set its own again after a successful Reset.
  StartPresenting();
  return DeviceResult::Ok;
}

// A null surface means the back buffer, which must exist then. The current depth buffer goes along
// with its size and generation, so that the framebuffer can be matched to it.
GLuint GlDevice::FramebufferOf(Surface* surface) {
  Surface* back = surface ? nullptr : GetBackBuffer();
  GLuint fbo = static_cast<GlSurface*>(surface ? surface : back)
                   ->Framebuffer(depth_, depth_has_stencil_, depth_width_, depth_height_, depth_generation_);
  // GetBackBuffer returned a counted reference, needed just long enough to get the framebuffer's
  // name.
  if (back) back->Release();
  return fbo;
}

// Called when target_dirty_ is set, which the functions here do after binding some other
// framebuffer.
void GlDevice::BindTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(render_target_));
  target_dirty_ = false;
}

// The caller has to release the surface it gets.
Surface* GlDevice::GetBackBuffer() { return back_buffer_ ? back_buffer_->GetSurfaceLevel(0) : nullptr; }

// --- frame ----------------------------------------------------------------------------------

DeviceResult GlDevice::Present() {
  if (!context_->MakeCurrent() || !back_buffer_) return DeviceResult::InternalError;
  GLuint fbo = FramebufferOf(nullptr);
  int ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(context_->window, &ww, &wh);
  // The scissor test would also cut the blit below.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  auto w = static_cast<GLint>(params_.back_buffer_width), h = static_cast<GLint>(params_.back_buffer_height);
  // The window's rows count from the bottom: turn the image over on the way.
  glBlitFramebuffer(0, 0, w, h, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT,
                    (w == ww && h == wh) ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(context_->window);
  // The window's own framebuffer is still bound, so the next draw or clear must bind the target
  // again.
  target_dirty_ = true;
  // Where the driver does not hold frames back itself, the thread sleeps after the swap for as
  // long as the pacer says, in microseconds.
  if (own_pacing_ && PresentPacing()) {
    auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    uint64_t wait = pacer_.Delay(static_cast<uint64_t>(now.count()));
    if (wait) std::this_thread::sleep_for(std::chrono::microseconds(wait));
  }
  return DeviceResult::Ok;
}

// Clears the parts named in flags inside the current viewport. A request for depth or stencil is
// ignored when the buffer has none.
void GlDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  if (!context_->MakeCurrent() || !back_buffer_) return;
  if (target_dirty_) BindTarget();
  const Viewport& v = state_.viewport;
  // glClear ignores the viewport but obeys the scissor rectangle, so the rectangle stands in for
  // it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
            static_cast<GLsizei>(v.height));
  GLbitfield mask = 0;
  if (flags & clear::kTarget) {
    float c[4];
    ColorOf(color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    // glClear also obeys the write masks. They are opened here and below, as a draw may have left
    // them closed.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if ((flags & clear::kZBuffer) && depth_) {
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if ((flags & clear::kStencil) && depth_has_stencil_) {
    glClearStencil(static_cast<GLint>(stencil));
    glStencilMask(0xFF);
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  if (mask) glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  all_dirty_ = true;  // the masks are put back at the next draw
}

// --- resources ------------------------------------------------------------------------------

Texture* GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 Format format, Pool pool) {
  // An object that could not set itself up is released again, so the caller sees either a usable
  // texture or null.
  auto* t = new GlTexture(context_, width, height, levels, usage, format, pool);
  if (!t->Valid()) {
    t->Release();
    return nullptr;
  }
  return t;
}

// Null for an empty buffer or when the context cannot be made current. The pool has no name
// because it makes no difference here.
VertexBuffer* GlDevice::CreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, Pool) {
  if (bytes == 0 || !context_->MakeCurrent()) return nullptr;
  return new GlVertexBuffer(context_, bytes, usage, format);
}

IndexBuffer* GlDevice::CreateIndexBuffer(uint32_t bytes, uint32_t, Format format, Pool) {
  // Accepts 16-bit and 32-bit indices only; DrawIndexedPrimitive relies on that when it takes
  // whatever is not 32-bit as two bytes wide.
  if (bytes == 0 || (format != Format::Index16 && format != Format::Index32) || !context_->MakeCurrent()) {
    return nullptr;
  }
  return new GlIndexBuffer(context_, bytes, format);
}

Shader* GlDevice::CreateShaderFromText(ShaderStage stage, const std::string& source, const char* name,
                                       std::string* errors) {
  if (!context_->MakeCurrent()) return nullptr;
  // The vertex source is wrapped first and the extension line added second, so the extension line
  // ends up above the define, directly after #version.
  std::string text = WithBindings(stage == ShaderStage::Vertex ? WrapVertexSource(source) : source);
  GLuint shader = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  std::string log;
  if (!CheckShader(shader, &log)) {
    // The message starts with the shader's name, or with "shader" when there is none.
    if (errors) *errors = std::string(name ? name : "shader") + ": " + log;
    glDeleteShader(shader);
    return nullptr;
  }
  // Linked alone, the shader shows its constants and any error that only linking finds. The
  // probe is linked as a separable program: otherwise the linker, seeing no later stage, drops
  // the vertex stage's own outputs and with them every constant that only feeds them.
  GLuint probe = glCreateProgram();
  glProgramParameteri(probe, GL_PROGRAM_SEPARABLE, GL_TRUE);
  glAttachShader(probe, shader);
  glLinkProgram(probe);
  if (!CheckProgram(probe, &log)) {
    if (errors) *errors = std::string(name ? name : "shader") + ": " + log;
    glDeleteProgram(probe);
    glDeleteShader(shader);
    return nullptr;
  }
  // Names starting with "zr_" are the device's own and are kept out of the list the game sees.
  std::map<std::string, GLenum> uniforms;
  for (const auto& u : UniformsOf(probe)) {
    if (u.first.compare(0, 3, "zr_") != 0) uniforms[u.first] = u.second.type;
  }
  // The probe has served its purpose. The compiled shader lives on and is linked again in
  // ApplyProgram, paired with the other stage in use.
  glDeleteProgram(probe);
  return new GlShader(context_, stage, shader, std::move(uniforms));
}

// --- render targets -------------------------------------------------------------------------

bool GlDevice::StretchRect(Surface* source, const PixelRect* source_rect, Surface* dest,
                           const PixelRect* dest_rect, Filter filter) {
  // Copies a rectangle of colour between two surfaces, scaling it if the sizes differ. A missing
  // rectangle means the whole surface, and one that reaches outside its surface makes the call
  // fail before anything is drawn.
  if (!source || !dest || source == dest || !context_->MakeCurrent()) return false;
  SurfaceDesc sd = source->GetDesc(), dd = dest->GetDesc();
  // Any 32-bit image can be read through a framebuffer; only render targets are written.
  bool readable = (sd.usage & usage::kRenderTarget) || BytesPerPixel(sd.format) == 4;
  if (!readable || !(dd.usage & usage::kRenderTarget)) return false;
  PixelRect s{0, 0, static_cast<int32_t>(sd.width), static_cast<int32_t>(sd.height)};
  PixelRect d{0, 0, static_cast<int32_t>(dd.width), static_cast<int32_t>(dd.height)};
  if (source_rect) s = *source_rect;
  if (dest_rect) d = *dest_rect;
  if (!RectInside(s, sd) || !RectInside(d, dd)) return false;
  GLuint read = FramebufferOf(source);
  GLuint draw = FramebufferOf(dest);
  // Left on, the scissor test would limit what the blit writes.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
  glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom, GL_COLOR_BUFFER_BIT,
                    filter == Filter::Linear ? GL_LINEAR : GL_NEAREST);
  target_dirty_ = true;
  return true;
}

// Reads a whole render target into one word per pixel. With the origin at the upper left, the
// first row returned is the top one.
bool GlDevice::ReadPixels(Surface* surface, std::vector<uint32_t>* pixels, uint32_t* width,
                          uint32_t* height) {
  if (!surface || !pixels || !context_->MakeCurrent()) return false;
  SurfaceDesc d = surface->GetDesc();
  if (!(d.usage & usage::kRenderTarget) || d.width == 0 || d.height == 0) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(surface));
  pixels->assign(static_cast<size_t>(d.width) * d.height, 0);
  // BGRA with the reversed packed type yields 0xAARRGGBB words, the order ColorOf takes apart,
  // whatever the machine's byte order.
  glReadPixels(0, 0, static_cast<GLsizei>(d.width), static_cast<GLsizei>(d.height), GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
  if (width) *width = d.width;
  if (height) *height = d.height;
  target_dirty_ = true;
  return glGetError() == GL_NO_ERROR;
}

// --- states ---------------------------------------------------------------------------------

void GlDevice::ApplyRenderStates() {
  // Compares the wanted states with the copy of what was last sent. If one differs, the whole set
  // is sent again, which spares tracking states one by one.
  const uint32_t* r = state_.render;
  bool changed = all_dirty_ || std::memcmp(r, applied_.render, sizeof applied_.render) != 0;
  const Viewport& v = state_.viewport;
  const Viewport& av = applied_.viewport;
  if (all_dirty_ || v.x != av.x || v.y != av.y || v.width != av.width || v.height != av.height ||
      v.min_z != av.min_z || v.max_z != av.max_z) {
    glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
               static_cast<GLsizei>(v.height));
    glDepthRange(v.min_z, v.max_z);
    applied_.viewport = v;
    changed = true;  // point scaling depends on the viewport height
  }
  if (!changed) return;
  // The states are stored as raw words; atf reads those that hold a float.
  auto at = [r](RenderState s) { return r[static_cast<int>(s)]; };
  auto atf = [this](RenderState s) { return GetRenderStateFloat(s); };

  bool has_depth = depth_ != 0;
  // A target without a depth buffer has nothing to test against. GL also writes no depth while the
  // test is off.
  if (at(RenderState::ZEnable) && has_depth) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(at(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
  glDepthFunc(CompareOf(at(RenderState::ZFunc)));
  switch (static_cast<Fill>(at(RenderState::FillMode))) {
    case Fill::Point:
      glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
      break;
    case Fill::Wireframe:
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      break;
    default:
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
  }
  glShadeModel(at(RenderState::ShadeMode) == 1 ? GL_FLAT : GL_SMOOTH);
  switch (static_cast<Cull>(at(RenderState::CullMode))) {
    // Clockwise triangles are declared the front faces in both cases. Culling clockwise ones thus
    // means GL_FRONT, culling the others GL_BACK.
    case Cull::Clockwise:
      glEnable(GL_CULL_FACE);
      glFrontFace(kScreenClockwise);
      glCullFace(GL_FRONT);
      break;
    case Cull::CounterClockwise:
      glEnable(GL_CULL_FACE);
      glFrontFace(kScreenClockwise);
      glCullFace(GL_BACK);
      break;
    default:
      glDisable(GL_CULL_FACE);
      break;
  }
  if (at(RenderState::AlphaTestEnable)) {
    glEnable(GL_ALPHA_TEST);
  } else {
    glDisable(GL_ALPHA_TEST);
  }
  // Only the low byte of the reference counts: 0x80 becomes 128 / 255, about 0.502.
  glAlphaFunc(CompareOf(at(RenderState::AlphaFunc)),
              static_cast<float>(at(RenderState::AlphaRef) & 0xFF) / 255.0f);
  if (at(RenderState::AlphaBlendEnable)) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  GLenum src = BlendOf(at(RenderState::SrcBlend)), dst = BlendOf(at(RenderState::DestBlend));
  GLenum op = BlendOpOf(at(RenderState::BlendOp));
  // With this on, alpha gets its own factors and operation; otherwise the colour settings serve
  // for both.
  if (at(RenderState::SeparateAlphaBlendEnable)) {
    glBlendFuncSeparate(src, dst, BlendOf(at(RenderState::SrcBlendAlpha)),
                        BlendOf(at(RenderState::DestBlendAlpha)));
    glBlendEquationSeparate(op, BlendOpOf(at(RenderState::BlendOpAlpha)));
  } else {
    glBlendFunc(src, dst);
    glBlendEquation(op);
  }
  uint32_t mask = at(RenderState::ColorWriteEnable);
  // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha: a mask of 7 writes the colour and
  // leaves alpha alone.
  glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
  float ambient[4];
  ColorOf(at(RenderState::Ambient), ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  if (at(RenderState::NormalizeNormals)) {
    glEnable(GL_NORMALIZE);
  } else {
    glDisable(GL_NORMALIZE);
  }
  float factor[4];
  ColorOf(at(RenderState::TextureFactor), factor);
  // GL keeps the constant colour per texture unit, so the single factor is copied to each one.
  for (int i = 0; i < kMaxStages; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  }
  glActiveTexture(GL_TEXTURE0);

  // Points: a size in pixels, or with scaling the size as seen at a distance.
  float size = atf(RenderState::PointSize);
  float lo = atf(RenderState::PointSizeMin), hi = atf(RenderState::PointSizeMax);
  // GL divides the size by the root of A + B d + C d^2, so multiplying by the viewport height
  // completes the formula. At a height of 600, a size of 0.05 starts out as 30.
  if (at(RenderState::PointScaleEnable)) {
    float att[3] = {atf(RenderState::PointScaleA), atf(RenderState::PointScaleB),
                    atf(RenderState::PointScaleC)};
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, att);
    size *= static_cast<float>(v.height);
  } else {
    // These values make the division one by 1, which leaves the size as given.
    float att[3] = {1.0f, 0.0f, 0.0f};
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, att);
    // Ordering the limits first matters: std::clamp is undefined when the lower one is the larger.
    size = std::clamp(size, std::min(lo, hi), std::max(lo, hi));
  }
  glPointParameterf(GL_POINT_SIZE_MIN, lo);
  glPointParameterf(GL_POINT_SIZE_MAX, hi);
  // glPointSize rejects zero and negative sizes, so those, NaN and infinities become 1.
  glPointSize(std::isfinite(size) && size > 0.0f ? size : 1.0f);
  bool sprites = at(RenderState::PointSpriteEnable) != 0;
  if (sprites) {
    glEnable(GL_POINT_SPRITE);
  } else {
    glDisable(GL_POINT_SPRITE);
  }
  for (int i = 0; i < kMaxStages; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, sprites ? GL_TRUE : GL_FALSE);
  }
  glActiveTexture(GL_TEXTURE0);
  // From here on these count as sent. all_dirty_ stays set until PrepareDraw ends, because
  // ApplyStages reads it too.
  std::memcpy(applied_.render, r, sizeof applied_.render);
}

// Loads the fixed-function matrices. Pre-transformed vertices get identities, since SetupArrays
// has put them into clip space and added the shift itself.
void GlDevice::ApplyTransforms(bool pretransformed) {
  const Viewport& v = state_.viewport;
  glMatrixMode(GL_PROJECTION);
  if (pretransformed) {
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return;
  }
  // Pixel centres on integer coordinates: half a pixel right and down (less the edge nudge).
  Mat4 shift;
  // The last row is added in proportion to w, so the shift survives the perspective division. For
  // a width of 800 it is 2 x 0.49609375 / 800, about 0.00124, which is 0.496 pixels. Y is negative
  // because clip space points up.
  shift.m[3][0] = v.width ? 2.0f * kCentreShift / static_cast<float>(v.width) : 0.0f;
  shift.m[3][1] = v.height ? -2.0f * kCentreShift / static_cast<float>(v.height) : 0.0f;
  // The shift is the second factor, so it acts on the projected position.
  Mat4 projection = Multiply(state_.transform[static_cast<int>(TransformType::Projection)], shift);
  glLoadMatrixf(&projection.m[0][0]);
  glMatrixMode(GL_MODELVIEW);
  Mat4 modelview = Multiply(state_.transform[static_cast<int>(TransformType::World)],
                            state_.transform[static_cast<int>(TransformType::View)]);
  glLoadMatrixf(&modelview.m[0][0]);
}

void GlDevice::ApplyLights() {
  // Lights are given in world space: place them under the view alone.
  glMatrixMode(GL_MODELVIEW);
  // GL transforms a light's position and direction by the matrix current at the time of the call.
  // The world-view matrix is set aside for that and comes back for the vertices.
  glPushMatrix();
  glLoadMatrixf(&state_.transform[static_cast<int>(TransformType::View)].m[0][0]);
  for (int i = 0; i < kMaxLights; ++i) {
    GLenum id = GL_LIGHT0 + i;
    if (!state_.light_enabled[i]) {
      glDisable(id);
      continue;
    }
    const Light& l = state_.lights[i];
    glEnable(id);
    float d[4] = {l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a};
    float s[4] = {l.specular.r, l.specular.g, l.specular.b, l.specular.a};
    float a[4] = {l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a};
    glLightfv(id, GL_DIFFUSE, d);
    glLightfv(id, GL_SPECULAR, s);
    glLightfv(id, GL_AMBIENT, a);
    if (l.type == LightType::Directional) {
      // GL wants the way towards the light and a w of 0 for one infinitely far off: light falling
      // along (0, -1, 0) becomes (0, 1, 0, 0).
      float p[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0.0f};
      glLightfv(id, GL_POSITION, p);
      // A cutoff of 180 means no cone. It and the attenuation have to be written, as the same slot
      // may have held a spot or point light before.
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
    } else {
      float p[4] = {l.position.x, l.position.y, l.position.z, 1.0f};
      glLightfv(id, GL_POSITION, p);
      float a0 = l.attenuation0, a1 = l.attenuation1, a2 = l.attenuation2;
      // Three zeros would make GL divide by zero, so such a light gets no falloff with distance.
      if (a0 == 0.0f && a1 == 0.0f && a2 == 0.0f) a0 = 1.0f;
      glLightf(id, GL_CONSTANT_ATTENUATION, a0);
      glLightf(id, GL_LINEAR_ATTENUATION, a1);
      glLightf(id, GL_QUADRATIC_ATTENUATION, a2);
      if (l.type == LightType::Spot) {
        float dir[3] = {l.direction.x, l.direction.y, l.direction.z};
        glLightfv(id, GL_SPOT_DIRECTION, dir);
        // The light holds the full cone angle in radians, GL takes half of it in degrees: 1.5708
        // gives 0.7854 x 57.29578, or 45 degrees. Cutoffs above 90 are not allowed.
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(l.phi * 0.5f * 57.29578f, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.falloff, 0.0f, 128.0f));
      } else {
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      }
    }
  }
  glPopMatrix();
  const Material& m = state_.material;
  float d[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
  float a[4] = {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a};
  float e[4] = {m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a};
  // With specular switched off the material reflects none, whatever the lights send.
  float s[4] = {0, 0, 0, 0};
  if (state_.render[static_cast<int>(RenderState::SpecularEnable)]) {
    s[0] = m.specular.r;
    s[1] = m.specular.g;
    s[2] = m.specular.b;
    s[3] = m.specular.a;
  }
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, d);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, e);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, s);
  // GL refuses a shininess outside 0 to 128.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
}

// Sets up each texture unit's texture, combiner and sampler. The combiner is used when no pixel
// shader is set; the texture and the sampler serve both ways of drawing.
void GlDevice::ApplyStages() {
  if (bound_units_changes_ != context_->texture_changes) {
    // Textures were made or freed since: what the units hold is no longer known.
    std::fill(std::begin(bound_units_), std::end(bound_units_), ~0u);
    bound_units_changes_ = context_->texture_changes;
  }
  bool fixed = pixel_shader_ == nullptr;
  // The first stage whose colour operation is Disable ends the chain. With stages 0 and 2 set to
  // modulate and stage 1 disabled, only stage 0 takes part.
  bool chain_open = true;
  for (int i = 0; i < kMaxStages; ++i) {
    const uint32_t* st = state_.stage[i];
    GlTexture* texture = static_cast<GlTexture*>(textures_[i]);
    glActiveTexture(GL_TEXTURE0 + i);
    bool enabled =
        chain_open && st[static_cast<int>(StageState::ColorOp)] != static_cast<uint32_t>(TextureOp::Disable);
    if (fixed && !enabled) chain_open = false;
    GLuint name = texture ? texture->name() : 0;
    // White leaves the other argument of a modulate as it was, so the stage still runs its
    // operation without a texture.
    if (fixed && enabled && name == 0) name = white_;
    // Binding is skipped when the unit already holds the texture. bound_units_ has to match GL for
    // that, hence the reset above.
    if (bound_units_[i] != name) {
      glBindTexture(GL_TEXTURE_2D, name);
      bound_units_[i] = name;
    }
    if (fixed) {
      if (enabled) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SetCombiner(false, st[static_cast<int>(StageState::ColorOp)],
                    st[static_cast<int>(StageState::ColorArg1)], st[static_cast<int>(StageState::ColorArg2)]);
        uint32_t alpha_op = st[static_cast<int>(StageState::AlphaOp)];
        SetCombiner(true, alpha_op, st[static_cast<int>(StageState::AlphaArg1)],
                    st[static_cast<int>(StageState::AlphaArg2)]);
      } else {
        glDisable(GL_TEXTURE_2D);
      }
    } else {
      // Fixed texturing is off under a pixel shader, but the texture bound above is still there
      // for its samplers.
      glDisable(GL_TEXTURE_2D);
    }
    const uint32_t* sm = state_.sampler[i];
    // Filtering and wrapping live in a sampler object per unit, not in the texture, so one texture
    // can be used with different settings on two units.
    if (all_dirty_ || std::memcmp(sm, applied_samplers_[i], sizeof applied_samplers_[i]) != 0) {
      GLuint s = samplers_[i];
      auto filter = [](uint32_t f) {
        // Kinds other than Point, such as Anisotropic, count as linear.
        return static_cast<Filter>(f) == Filter::Point ? GL_NEAREST : GL_LINEAR;
      };
      GLenum mag = filter(sm[static_cast<int>(SamplerState::MagFilter)]);
      // GL packs the filter within a level and the one between levels into a single value. Linear
      // with a mip filter of Point gives GL_LINEAR_MIPMAP_NEAREST; with no mip filter only the
      // base level is read.
      bool min_linear = filter(sm[static_cast<int>(SamplerState::MinFilter)]) == GL_LINEAR;
      GLenum min = min_linear ? GL_LINEAR : GL_NEAREST;
      switch (static_cast<Filter>(sm[static_cast<int>(SamplerState::MipFilter)])) {
        case Filter::Point:
          min = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
          break;
        case Filter::Linear:
        case Filter::Anisotropic:
          min = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
          break;
        default:
          break;
      }
      glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mag));
      glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min));
      glSamplerParameteri(s, GL_TEXTURE_WRAP_S,
                          static_cast<GLint>(WrapOf(sm[static_cast<int>(SamplerState::AddressU)])));
      glSamplerParameteri(s, GL_TEXTURE_WRAP_T,
                          static_cast<GLint>(WrapOf(sm[static_cast<int>(SamplerState::AddressV)])));
      glSamplerParameteri(s, GL_TEXTURE_WRAP_R,
                          static_cast<GLint>(WrapOf(sm[static_cast<int>(SamplerState::AddressW)])));
      float border[4];
      ColorOf(sm[static_cast<int>(SamplerState::BorderColor)], border);
      glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
      glBindSampler(static_cast<GLuint>(i), s);
      std::memcpy(applied_samplers_[i], sm, sizeof applied_samplers_[i]);
    }
  }
  // Other code here binds textures without choosing a unit, so unit 0 is made active again.
  glActiveTexture(GL_TEXTURE0);
}

// Selects the linked program for the current pair of shaders and brings its constants up to date.
// False means that no program is in use and the fixed-function pipeline draws, either by choice or
// because linking failed.
bool GlDevice::ApplyProgram(bool pretransformed) {
  auto* vs = static_cast<GlShader*>(vertex_shader_);
  auto* ps = static_cast<GlShader*>(pixel_shader_);
  if (!vs && !ps) {
    glUseProgram(0);
    return false;
  }
  // A serial of 0 stands for a stage without a shader, which the fixed-function pipeline then
  // fills.
  auto key = std::make_pair(vs ? vs->serial() : 0, ps ? ps->serial() : 0);
  auto it = context_->programs.find(key);
  if (it == context_->programs.end()) {
    GlProgram p;
    p.program = glCreateProgram();
    if (vs) glAttachShader(p.program, vs->name());
    if (ps) glAttachShader(p.program, ps->name());
    glLinkProgram(p.program);
    std::string log;
    if (!CheckProgram(p.program, &log)) {
      std::fprintf(stderr, "Shader link failed: %s\n", log.c_str());
      glDeleteProgram(p.program);
      // The failure is stored under its key as program 0, so the pair is not linked again and the
      // message appears once for it.
      p.program = 0;
    } else {
      p.uniforms = UniformsOf(p.program);
      // Gives -1 when the program has no such uniform, as with a pixel shader on its own; the
      // offset is skipped then.
      p.pixel_offset = glGetUniformLocation(p.program, "zr_PixelOffset");
    }
    it = context_->programs.emplace(key, std::move(p)).first;
  }
  GlProgram& p = it->second;
  glUseProgram(p.program);
  if (!p.program) return false;
  auto upload = [&p](const GlShader* shader) {
    std::vector<float> padded;
    for (const auto& [name, values] : shader->values()) {
      // Constants that the linked program does not have, for instance because nothing uses them,
      // are passed over.
      auto u = p.uniforms.find(name);
      if (u == p.uniforms.end() || values.empty()) continue;
      int components = 1;
      switch (u->second.type) {
        case GL_FLOAT_VEC2:
          components = 2;
          break;
        case GL_FLOAT_VEC3:
          components = 3;
          break;
        case GL_FLOAT_VEC4:
          components = 4;
          break;
        case GL_FLOAT_MAT4:
          components = 16;
          break;
        default:
          break;
      }
      // Counts elements, rounding a partial one up and stopping at the array's size. Ten floats
      // for a vec4 array give (10 + 3) / 4 = 3 elements, and the resize below fills the last two
      // floats with zeros.
      size_t n = std::min<size_t>(static_cast<size_t>(u->second.size),
                                  (values.size() + components - 1) / static_cast<size_t>(components));
      padded.assign(values.begin(), values.end());
      padded.resize(n * components, 0.0f);
      auto count = static_cast<GLsizei>(n);
      GLint loc = u->second.location;
      switch (u->second.type) {
        case GL_FLOAT:
          glUniform1fv(loc, count, padded.data());
          break;
        case GL_FLOAT_VEC2:
          glUniform2fv(loc, count, padded.data());
          break;
        case GL_FLOAT_VEC3:
          glUniform3fv(loc, count, padded.data());
          break;
        case GL_FLOAT_VEC4:
          glUniform4fv(loc, count, padded.data());
          break;
        case GL_FLOAT_MAT4:
          glUniformMatrix4fv(loc, count, GL_FALSE, padded.data());
          break;
        case GL_INT:
        case GL_BOOL:
          // Constants are kept as floats, so an integer or boolean is converted back, and just its
          // first value is sent.
          glUniform1i(loc, static_cast<GLint>(padded[0]));
          break;
        default:
          break;
      }
    }
  };
  // GL stores uniforms per program, so each program remembers the shader's change count it last
  // received. A shader used in two programs is thus uploaded to both.
  if (vs && p.uploaded_vs != vs->changes()) {
    upload(vs);
    p.uploaded_vs = vs->changes();
  }
  if (ps && p.uploaded_ps != ps->changes()) {
    upload(ps);
    p.uploaded_ps = ps->changes();
  }
  // Depends on the viewport and the vertex format, not on the shaders' constants, so it is sent on
  // each call. Pre-transformed vertices already carry the shift.
  if (p.pixel_offset >= 0) {
    const Viewport& v = state_.viewport;
    if (pretransformed || v.width == 0 || v.height == 0) {
      glUniform2f(p.pixel_offset, 0.0f, 0.0f);
    } else {
      glUniform2f(p.pixel_offset, 2.0f * kCentreShift / static_cast<float>(v.width),
                  -2.0f * kCentreShift / static_cast<float>(v.height));
    }
  }
  return true;
}

namespace {

// Points of scaled size: viewport height x size / sqrt(A + B d + C d^2) pixels, d the eye
// distance, within the smallest and largest size. Colours and texture coordinates pass
// through to the fixed-function stages (point sprites replace the coordinates).
const char kScaledPointSource[] = R"(#version 330 compatibility
uniform vec4 zr_PointScale;  // viewport height x size, A, B, C
uniform vec2 zr_PointRange;  // smallest and largest size in pixels
void main() {
  vec4 eye = gl_ModelViewMatrix * gl_Vertex;
  gl_Position = gl_ProjectionMatrix * eye;
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_TexCoord[1] = gl_MultiTexCoord1;
  float d = length(eye.xyz);
  float attenuation = zr_PointScale.y + zr_PointScale.z * d + zr_PointScale.w * d * d;
  float size = attenuation > 0.0 ? zr_PointScale.x * inversesqrt(attenuation) : zr_PointRange.y;
  gl_PointSize = clamp(size, zr_PointRange.x, zr_PointRange.y);
}
)";

}  // namespace

// Draws unlit, scaled point lists with the shader above in place of the fixed vertex stage. Other
// draws return false and leave the program that ApplyProgram chose.
bool GlDevice::ApplyScaledPoints(Primitive type, bool pretransformed) {
  const uint32_t* r = state_.render;
  bool wanted = type == Primitive::PointList && !pretransformed && !vertex_shader_ && !pixel_shader_ &&
                r[static_cast<int>(RenderState::PointScaleEnable)] != 0 &&
                r[static_cast<int>(RenderState::Lighting)] == 0;
  if (!wanted) {
    // With this off GL takes the size from glPointSize, as set in ApplyRenderStates.
    glDisable(GL_PROGRAM_POINT_SIZE);
    return false;
  }
  // Built on first use. A failure is remembered, so later draws do not compile it again and keep
  // to the fixed-function point size.
  if (!point_program_ && !point_program_failed_) {
    GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    const char* source = kScaledPointSource;
    glShaderSource(vs, 1, &source, nullptr);
    glCompileShader(vs);
    std::string log;
    if (CheckShader(vs, &log)) {
      point_program_ = glCreateProgram();
      glAttachShader(point_program_, vs);
      glLinkProgram(point_program_);
      if (!CheckProgram(point_program_, &log)) {
        glDeleteProgram(point_program_);
        point_program_ = 0;
      }
    }
    // A linked program keeps its attached shader, so the name can be given up at once.
    glDeleteShader(vs);
    if (!point_program_) {
      std::fprintf(stderr, "Scaled point program failed: %s\n", log.c_str());
      point_program_failed_ = true;
      return false;
    }
    point_scale_ = glGetUniformLocation(point_program_, "zr_PointScale");
    point_range_ = glGetUniformLocation(point_program_, "zr_PointRange");
  }
  if (!point_program_) return false;
  glUseProgram(point_program_);
  glEnable(GL_PROGRAM_POINT_SIZE);
  float size = GetRenderStateFloat(RenderState::PointSize);
  if (!std::isfinite(size)) size = 1.0f;
  // At a viewport height of 600 and size 2, the first value is 1200. With A and B 0 and C 1, a
  // point 10 units away gets 1200 / sqrt(100) = 120 pixels.
  glUniform4f(point_scale_, size * static_cast<float>(state_.viewport.height),
              GetRenderStateFloat(RenderState::PointScaleA), GetRenderStateFloat(RenderState::PointScaleB),
              GetRenderStateFloat(RenderState::PointScaleC));
  float lo = GetRenderStateFloat(RenderState::PointSizeMin), hi = GetRenderStateFloat(RenderState::PointSizeMax);
  glUniform2f(point_range_, std::min(lo, hi), std::max(lo, hi));
  return true;
}

// Brings GL in line with the wanted state before a draw and tells the caller whether the vertices
// are pre-transformed. The draw calls check their arguments first, so a refused draw changes no GL
// state.
bool GlDevice::PrepareDraw(Primitive type, bool* pretransformed) {
  if (!context_->MakeCurrent() || !back_buffer_) return false;
  if (target_dirty_) BindTarget();
  *pretransformed = (state_.vertex_format & fvf::kPositionRhw) != 0;
  ApplyRenderStates();
  // Comes before the steps below because they depend on whether a program is really in use.
  bool program = ApplyProgram(*pretransformed);
  bool lit = !program && !*pretransformed && state_.render[static_cast<int>(RenderState::Lighting)] != 0;
  // The fixed matrices are skipped only while a vertex shader runs. If its program failed to link,
  // the fixed pipeline takes over and needs them.
  if (!vertex_shader_ || !program) ApplyTransforms(*pretransformed);
  // Must follow ApplyProgram, whose glUseProgram(0) would otherwise switch the point program off
  // again.
  ApplyScaledPoints(type, *pretransformed);
  if (lit) {
    glEnable(GL_LIGHTING);
    ApplyLights();
    bool vertex_colour = (state_.vertex_format & fvf::kDiffuse) &&
                         state_.render[static_cast<int>(RenderState::ColorVertex)] != 0;
    if (vertex_colour) {
      glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
      glEnable(GL_COLOR_MATERIAL);
    } else {
      glDisable(GL_COLOR_MATERIAL);
    }
  } else {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
  }
  ApplyStages();
  // Cleared last, since both ApplyRenderStates and ApplyStages look at it.
  all_dirty_ = false;
  return true;
}

// Points GL's vertex arrays at the fields of the current format. With a buffer name the addresses
// are offsets into it; with 0 they are client memory from base. Pre-transformed vertices need
// base, as their positions are read and converted here.
void GlDevice::SetupArrays(const uint8_t* base, GLuint buffer, uint32_t offset, uint32_t stride,
                           uint32_t first, uint32_t count) {
  Layout l = LayoutOf(state_.vertex_format);
  // Field addresses: in client memory, or offsets into the bound buffer.
  uintptr_t at = 0;
  auto field = [&at](int offset_in_vertex) {
    return reinterpret_cast<const void*>(at + static_cast<uintptr_t>(offset_in_vertex));
  };
  if (l.rhw) {
    // Pre-transformed: screen pixels to clip space, with pixel centres on integer coordinates.
    const Viewport& v = state_.viewport;
    float vw = v.width ? static_cast<float>(v.width) : 1.0f,
          vh = v.height ? static_cast<float>(v.height) : 1.0f;
    // GL reads client arrays at the draw call, so the converted positions live in a member that
    // outlasts this function.
    scratch_.resize(static_cast<size_t>(count) * 4);
    for (uint32_t i = 0; i < count; ++i) {
      float p[4];
      std::memcpy(p, base + static_cast<size_t>(first + i) * stride, sizeof p);
      // The fourth value is 1 / w. Zero or a value that is not finite cannot be inverted and gives
      // w = 1.
      float w = (p[3] != 0.0f && std::isfinite(p[3])) ? 1.0f / p[3] : 1.0f;
      // Maps pixels to -1 .. 1 across the viewport: x 400 in a viewport of 800 starting at 0 gives
      // 2 x 400.496 / 800 - 1, about 0.00124. Y is turned over, since screen rows count downward.
      float x = 2.0f * (p[0] + kCentreShift - static_cast<float>(v.x)) / vw - 1.0f;
      float y = 1.0f - 2.0f * (p[1] + kCentreShift - static_cast<float>(v.y)) / vh;
      // Multiplying by w cancels GL's later division, so the point lands where it was given while
      // textures are still interpolated in perspective.
      scratch_[i * 4 + 0] = x * w;
      scratch_[i * 4 + 1] = y * w;
      scratch_[i * 4 + 2] = p[2] * w;
      scratch_[i * 4 + 3] = w;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, scratch_.data());
    buffer = 0;
    // The remaining fields come straight from the caller's vertices. Their address is moved on by
    // first, so that element 0 matches element 0 of scratch_.
    at = reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(first) * stride;
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    at = (buffer ? static_cast<uintptr_t>(offset) : reinterpret_cast<uintptr_t>(base)) +
         static_cast<uintptr_t>(first) * stride;
    if (l.position >= 0) {
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), field(l.position));
    } else {
      glDisableClientState(GL_VERTEX_ARRAY);
    }
  }
  auto gstride = static_cast<GLsizei>(stride);
  if (l.normal >= 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, gstride, field(l.normal));
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0.0f, 0.0f, 0.0f);
  }
  if (l.diffuse >= 0) {
    glEnableClientState(GL_COLOR_ARRAY);
    // GL_BGRA fits a 0xAARRGGBB word as it lies in little-endian memory: blue, green, red, alpha.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, gstride, field(l.diffuse));
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    // Vertices without a colour count as opaque white.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  bool shader = vertex_shader_ != nullptr;
  for (int i = 0; i < kMaxStages; ++i) {
    glClientActiveTexture(GL_TEXTURE0 + i);
    // A vertex shader gets set i on unit i. Without one, the low 16 bits of the stage's index
    // choose the set, so several stages can share one.
    int set =
        shader ? i : static_cast<int>(state_.stage[i][static_cast<int>(StageState::TexCoordIndex)] & 0xFFFF);
    if (set < l.tex_count && l.tex[set] >= 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, gstride, field(l.tex[set]));
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  glClientActiveTexture(GL_TEXTURE0);
}

// Later client-memory arrays need buffer 0 bound, or GL would take their pointers as offsets.
void GlDevice::FinishDraw() { glBindBuffer(GL_ARRAY_BUFFER, 0); }

// --- drawing --------------------------------------------------------------------------------

void GlDevice::DrawPrimitive(Primitive type, uint32_t start_vertex, uint32_t count) {
  auto* vb = static_cast<GlVertexBuffer*>(stream_.buffer);
  // The count is in primitives; the checks and the GL call need vertices.
  uint32_t vertices = VertexCountOf(type, count);
  if (!vb || vertices == 0 || stream_.stride == 0) return;
  // Computed in 64 bits so that a large start or count cannot wrap round and slip past the size
  // check. Start 10, 6 vertices and stride 32 at offset 0 end at byte 512.
  uint64_t end = stream_.offset + (static_cast<uint64_t>(start_vertex) + vertices) * stream_.stride;
  if (end > vb->GetSize() || VertexSize(state_.vertex_format) > static_cast<int>(stream_.stride)) return;
  bool pretransformed = false;
  if (!PrepareDraw(type, &pretransformed)) return;
  if (pretransformed) {
    // The positions have to be converted, so they come from the buffer's data in memory. The start
    // vertex is used up here, which is why the draw begins at 0.
    SetupArrays(vb->data() + stream_.offset, 0, 0, stream_.stride, start_vertex, vertices);
    glDrawArrays(PrimitiveOf(type), 0, static_cast<GLsizei>(vertices));
  } else {
    SetupArrays(nullptr, vb->name(), stream_.offset, stream_.stride, 0, 0);
    glDrawArrays(PrimitiveOf(type), static_cast<GLint>(start_vertex), static_cast<GLsizei>(vertices));
  }
  FinishDraw();
}

// The two unnamed arguments are ignored; the range of vertices in use is found by scanning the
// indices.
void GlDevice::DrawIndexedPrimitive(Primitive type, int32_t base_vertex, uint32_t, uint32_t,
                                    uint32_t start_index, uint32_t count) {
  auto* vb = static_cast<GlVertexBuffer*>(stream_.buffer);
  auto* ib = static_cast<GlIndexBuffer*>(indices_);
  uint32_t indices = VertexCountOf(type, count);
  if (!vb || !ib || indices == 0 || stream_.stride == 0 || base_vertex < 0) return;
  uint32_t index_size = ib->GetFormat() == Format::Index32 ? 4 : 2;
  if ((static_cast<uint64_t>(start_index) + indices) * index_size > ib->GetSize()) return;
  if (VertexSize(state_.vertex_format) > static_cast<int>(stream_.stride)) return;
  // Every index must name a vertex of the buffer.
  uint64_t available = (vb->GetSize() - std::min<uint64_t>(vb->GetSize(), stream_.offset)) / stream_.stride;
  uint32_t highest = 0;
  const uint8_t* id = ib->data() + static_cast<size_t>(start_index) * index_size;
  for (uint32_t i = 0; i < indices; ++i) {
    uint32_t v;
    if (index_size == 4) {
      // Copied byte by byte, so the index data needs no particular alignment.
      std::memcpy(&v, id + i * 4, 4);
    } else {
      uint16_t s;
      std::memcpy(&s, id + i * 2, 2);
      v = s;
    }
    highest = std::max(highest, v);
  }
  if (static_cast<uint64_t>(base_vertex) + highest >= available) return;
  bool pretransformed = false;
  if (!PrepareDraw(type, &pretransformed)) return;
  GLenum itype = index_size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  if (pretransformed) {
    // Converts the vertices from the base up to the highest index. The base thus becomes element 0
    // and the indices are used as they are.
    SetupArrays(vb->data() + stream_.offset, 0, 0, stream_.stride, static_cast<uint32_t>(base_vertex),
                highest + 1);
    // With no element buffer bound, GL takes id as an address in memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawElements(PrimitiveOf(type), static_cast<GLsizei>(indices), itype, id);
  } else {
    SetupArrays(nullptr, vb->name(), stream_.offset, stream_.stride, 0, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->name());
    glDrawElementsBaseVertex(PrimitiveOf(type), static_cast<GLsizei>(indices), itype,
                             reinterpret_cast<const void*>(static_cast<uintptr_t>(start_index) * index_size),
                             base_vertex);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }
  FinishDraw();
}

void GlDevice::DrawPrimitiveFromMemory(Primitive type, uint32_t count, const void* vertices,
                                       uint32_t stride) {
  // Drops the current stream source, even when the checks below then refuse the draw. A caller has
  // to set its vertex buffer again before drawing from it.
  SetStreamSource(0, nullptr, 0, 0);
  uint32_t n = VertexCountOf(type, count);
  if (!vertices || n == 0 || stride == 0 || VertexSize(state_.vertex_format) > static_cast<int>(stride))
    return;
  bool pretransformed = false;
  if (!PrepareDraw(type, &pretransformed)) return;
  SetupArrays(static_cast<const uint8_t*>(vertices), 0, 0, stride, 0, n);
  glDrawArrays(PrimitiveOf(type), 0, static_cast<GLsizei>(n));
  FinishDraw();
}

}  // namespace platform::gl
