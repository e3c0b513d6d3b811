// Textures, surfaces, vertex and index buffers and shaders of the OpenGL device.
#include <algorithm>
#include <cstring>

#include "platform/gl/gl_device.h"

namespace platform::gl {

// Keeps a CPU copy of the contents of lockable textures and of buffers, and sends it to OpenGL
// when a lock ends. A lock hands out a pointer into that copy and the unlock uploads from it, so
// no contents are read back from GL here. Textures, buffers and shaders share one context object
// and make it current before they touch GL. Once it is no longer alive they skip their GL calls,
// so a resource may be destroyed after the context is gone. Surfaces are owned by their texture
// and pass their reference counts on to it.
bool GlContext::MakeCurrent() {
  if (!alive) return false;
  if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
  return true;
}

// The program cache is keyed by a pair of shader serials, so a match in either half makes the
// entry useless. The context must be current already; ~GlShader sees to that.
void GlContext::ForgetShader(uint64_t serial) {
  for (auto it = programs.begin(); it != programs.end();) {
    if (it->first.first == serial || it->first.second == serial) {
      if (it->second.program) glDeleteProgram(it->second.program);
      // erase returns the next entry, so the iterator is advanced by hand only in the other
      // branch.
      it = programs.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// internal is how GL stores the texels; format and type tell it how to read the shadow copy. An
// internal of 0 marks a format that textures don't support, which the GlTexture constructor tests.
struct GlFormat {
  GLenum internal = 0, format = 0, type = 0;
  bool opaque = false;  // alpha reads as 1
};

// With the REV types the first component sits in the lowest bits. For GL_BGRA, a pixel 0xAARRGGBB
// thus gives blue from bits 0 to 7 and alpha from bits 24 to 31.
GlFormat GlFormatOf(Format f) {
  switch (f) {
    case Format::A8R8G8B8:
      return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    case Format::X8R8G8B8:
      return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
    case Format::R8G8B8:
      return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, true};
    case Format::R5G6B5:
      // Not a REV type: red, the first component, takes the top five bits, so 0xF800 is pure red.
      return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
    case Format::A1R5G5B5:
      return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case Format::X1R5G5B5:
      return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
    case Format::A4R4G4B4:
      return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
    default:
      return {};
  }
}

}  // namespace

// --- surfaces ---------------------------------------------------------------------------------

GlSurface::GlSurface(GlTexture* texture, uint32_t level) : texture_(texture), level_(level) {}

// Needs the texture to reach the context, so a surface must go before its texture does.
GlSurface::~GlSurface() {
  if (fbo_ && texture_->context()->MakeCurrent()) glDeleteFramebuffers(1, &fbo_);
}

// A surface has no count of its own: a reference to it keeps the whole texture alive. The last
// Release deletes the texture and this surface with it.
void GlSurface::AddRef() { texture_->AddRef(); }
int GlSurface::Release() { return texture_->Release(); }
int GlSurface::References() const { return texture_->References(); }

SurfaceDesc GlSurface::GetDesc() const {
  SurfaceDesc d;
  texture_->GetLevelDesc(level_, &d);
  return d;
}

// Creates the framebuffer on first use and renews its depth attachment only when the generation
// differs from the last one, so a new depth buffer needs a new generation. The context must be
// current. The early return binds nothing; the other paths leave fbo_ bound.
GLuint GlSurface::Framebuffer(GLuint depth, bool depth_has_stencil, uint32_t depth_width,
                              uint32_t depth_height, uint64_t depth_generation) {
  if (fbo_ && depth_generation_ == depth_generation) return fbo_;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(),
                           static_cast<GLint>(level_));
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  SurfaceDesc d = GetDesc();
  // The depth buffer serves every target that it covers, as the device's one depth buffer does.
  bool covers = depth && d.width <= depth_width && d.height <= depth_height;
  // Attaching 0 detaches. A 1024x512 target with an 800x600 depth buffer fails the width test and
  // gets none, since GL would otherwise limit drawing to the area both attachments share.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, covers ? depth : 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            covers && depth_has_stencil ? depth : 0);
  depth_generation_ = depth_generation;
  return fbo_;
}

// --- textures ---------------------------------------------------------------------------------

GlTexture::GlTexture(ContextPtr context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                     Format format, Pool pool)
    : context_(std::move(context)),
      width_(width),
      height_(height),
      levels_(levels),
      usage_(usage),
      format_(format),
      pool_(pool) {
  GlFormat f = GlFormatOf(format);
  // An early return leaves shadow_ empty, so LockRect refuses the texture.
  if (f.internal == 0 || width == 0 || height == 0 || !context_->MakeCurrent()) return;
  // Targets are limited to the two 32-bit formats, one level and the default pool, whatever the
  // caller asked for. GetLevelDesc reports the adjusted pool.
  if (usage & usage::kRenderTarget) {
    if (format != Format::A8R8G8B8 && format != Format::X8R8G8B8) return;
    levels_ = 1;
    pool_ = Pool::Default;
  }
  levels_ = LevelCount(width, height, levels_);

  glGenTextures(1, &name_);
  // Counted here and in the destructor, where bindings can change: this constructor ends with 0
  // bound, and GL unbinds a texture that is deleted. Upload restores the binding and leaves the
  // count alone.
  ++context_->texture_changes;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // Without this limit GL expects levels down to 1x1 and treats a shorter chain as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_ - 1));
  if (f.opaque) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  bool lockable = !(usage & usage::kRenderTarget);
  int bpp = BytesPerPixel(format);
  if (lockable) {
    shadow_.resize(levels_);
    locked_.assign(levels_, false);
    lock_read_only_.assign(levels_, false);
  }
  for (uint32_t l = 0; l < levels_; ++l) {
    uint32_t w = LevelSize(width, l), h = LevelSize(height, l);
    // The zeroed copy is uploaded below, so both sides start equal. A render target passes nullptr
    // and its contents start undefined.
    if (lockable) shadow_[l].assign(static_cast<size_t>(w) * h * bpp, 0);
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), static_cast<GLint>(f.internal),
                 static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, f.format, f.type,
                 lockable ? shadow_[l].data() : nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  // One check covers the whole chain. After a failure the shadow copy stays, so locks still work,
  // but Upload returns early.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name_);
    name_ = 0;
  }
}

GlTexture::~GlTexture() {
  // The surfaces' destructors call back into this texture for its context, so they run while its
  // members are still intact.
  surfaces_.clear();
  if (name_ && context_->MakeCurrent()) {
    glDeleteTextures(1, &name_);
    ++context_->texture_changes;
  }
}

bool GlTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (level >= levels_ || !desc) return false;
  desc->format = format_;
  desc->width = LevelSize(width_, level);
  desc->height = LevelSize(height_, level);
  desc->usage = usage_;
  desc->pool = pool_;
  return true;
}

// The surface is made on the first request and kept, so later calls for the level return the same
// pointer. The reference added belongs to the caller.
Surface* GlTexture::GetSurfaceLevel(uint32_t level) {
  if (level >= levels_) return nullptr;
  if (surfaces_.size() < levels_) surfaces_.resize(levels_);
  if (!surfaces_[level]) surfaces_[level] = std::make_unique<GlSurface>(this, level);
  AddRef();
  return surfaces_[level].get();
}

// Locks the whole level, one lock at a time. Rows have no padding: level 1 of a 256 wide A8R8G8B8
// texture has a pitch of 128 * 4 = 512 bytes.
bool GlTexture::LockRect(uint32_t level, LockedRect* out, uint32_t flags) {
  if (!out || level >= levels_ || shadow_.empty() || locked_[level]) return false;
  locked_[level] = true;
  lock_read_only_[level] = (flags & lock::kReadOnly) != 0;
  out->pitch = static_cast<int32_t>(LevelSize(width_, level) * BytesPerPixel(format_));
  out->bits = shadow_[level].data();
  return true;
}

void GlTexture::UnlockRect(uint32_t level) {
  if (level >= levels_ || shadow_.empty() || !locked_[level]) return;
  locked_[level] = false;
  // Bytes written under a read-only lock stay in the shadow copy until a later writable unlock
  // sends the level.
  if (!lock_read_only_[level]) Upload(level);
}

// Sends the whole level, and puts back the previous binding so that a caller's texture setup
// survives an unlock.
void GlTexture::Upload(uint32_t level) {
  if (!name_ || !context_->MakeCurrent()) return;
  GlFormat f = GlFormatOf(format_);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                  static_cast<GLsizei>(LevelSize(width_, level)),
                  static_cast<GLsizei>(LevelSize(height_, level)), f.format, f.type, shadow_[level].data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// --- buffers ----------------------------------------------------------------------------------

GlVertexBuffer::GlVertexBuffer(ContextPtr context, uint32_t bytes, uint32_t usage, uint32_t format)
    : context_(std::move(context)), usage_(usage), format_(format), data_(bytes, 0) {
  // Without a context the buffer still has data_ and can be locked; Unlock then sends nothing.
  if (!context_->MakeCurrent()) return;
  glGenBuffers(1, &name_);
  glBindBuffer(GL_ARRAY_BUFFER, name_);
  glBufferData(GL_ARRAY_BUFFER, bytes, data_.data(),
               (usage & usage::kDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlVertexBuffer::~GlVertexBuffer() {
  if (name_ && context_->MakeCurrent()) glDeleteBuffers(1, &name_);
}

void* GlVertexBuffer::Lock(uint32_t offset, uint32_t size, uint32_t flags) {
  // A size of 0 means up to the end. BufferLockRange writes the real size back, which Unlock needs
  // for the upload.
  if (locked_ || !BufferLockRange(data_.size(), offset, &size)) return nullptr;
  locked_ = true;
  lock_offset_ = offset;
  lock_size_ = size;
  lock_flags_ = flags;
  return data_.data() + offset;
}

void GlVertexBuffer::Unlock() {
  if (!locked_) return;
  locked_ = false;
  if ((lock_flags_ & lock::kReadOnly) || !name_ || !context_->MakeCurrent()) return;
  glBindBuffer(GL_ARRAY_BUFFER, name_);
  if (lock_flags_ & lock::kDiscard) {
    // The old contents are not needed any more: give the driver a fresh store.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size()), nullptr,
                 (usage_ & usage::kDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // The fresh store is undefined outside the locked range, so the whole of data_ goes up, not
    // just the part that was locked.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data_.size()), data_.data());
  } else {
    // Lock(64, 32, 0) sends bytes 64 to 95 and leaves the rest of the store alone.
    glBufferSubData(GL_ARRAY_BUFFER, lock_offset_, lock_size_, data_.data() + lock_offset_);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlIndexBuffer::GlIndexBuffer(ContextPtr context, uint32_t bytes, Format format)
    : context_(std::move(context)), format_(format), data_(bytes, 0) {
  if (!context_->MakeCurrent()) return;
  glGenBuffers(1, &name_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, data_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GlIndexBuffer::~GlIndexBuffer() {
  if (name_ && context_->MakeCurrent()) glDeleteBuffers(1, &name_);
}

// The flags are ignored, so a read-only lock uploads its range as well.
void* GlIndexBuffer::Lock(uint32_t offset, uint32_t size, uint32_t) {
  if (locked_ || !BufferLockRange(data_.size(), offset, &size)) return nullptr;
  locked_ = true;
  lock_offset_ = offset;
  lock_size_ = size;
  return data_.data() + offset;
}

void GlIndexBuffer::Unlock() {
  if (!locked_) return;
  locked_ = false;
  if (!name_ || !context_->MakeCurrent()) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name_);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, lock_offset_, lock_size_, data_.data() + lock_offset_);
  // This binding is part of the bound vertex array object, so a draw after an unlock has to bind
  // its index buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// --- shaders ----------------------------------------------------------------------------------

GlShader::GlShader(ContextPtr context, ShaderStage stage, GLuint name, std::map<std::string, GLenum> uniforms)
    : context_(std::move(context)),
      stage_(stage),
      name_(name),
      serial_(context_->next_serial++),
      uniforms_(std::move(uniforms)) {}

GlShader::~GlShader() {
  if (!context_->MakeCurrent()) return;
  // Cached programs go first: GL keeps a deleted shader object for as long as it is attached to a
  // program.
  context_->ForgetShader(serial_);
  glDeleteShader(name_);
}

bool GlShader::HasConstant(const char* name) const { return name && uniforms_.count(name) != 0; }

// Makes no GL call: the values wait in values_, and changes_ shows that they moved.
// Shader::SetFloatArray has checked the name by now.
void GlShader::StoreConstant(const char* name, const float* values, uint32_t count) {
  values_[name].assign(values, values + count);
  ++changes_;
}

}  // namespace platform::gl
