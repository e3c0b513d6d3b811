// The graphics system on OpenGL: SDL's display and its modes, and GL devices on SDL windows.
#include "platform/gl/gl_system.h"

#include <cstring>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/gl/gl_device.h"
#include "platform/sdl/sdl_window.h"

namespace platform::gl {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The leak checker runs after SDL has unloaded the GL driver at exit, and the driver's own
// allocations would then show without a module name that the suppressions can match. Keep the
// driver's libraries loaded for the whole run.
void PinDriverLibraries() {
  // Once is enough, as RTLD_NODELETE lasts for the whole process. CreateDevice calls this after it
  // has made a context, when the driver is loaded and the walk can find it.
  static bool done = false;
  if (done) return;
  done = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                     std::strstr(name, "_mesa.so"))) {
          // RTLD_NOLOAD only finds a library that is already loaded, and RTLD_NODELETE is then
          // added to it. The handle isn't needed again.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // Zero continues the walk; another value would end it at the first library.
        return 0;
      },
      nullptr);
}
#else
void PinDriverLibraries() {}
#endif

// OpenGL 3.3 with clip control and sampler bindings in shaders (core in 4.5).
bool HasNeededFeatures() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 3.3 becomes 33 and 4.5 becomes 45. A context too old to know these queries leaves both
  // at 0 and fails here.
  if (major * 10 + minor < 33) return false;
  if (major * 10 + minor >= 45) return true;
  bool clip = false, pack = false;
  GLint n = 0;
  // Versions 3.3 to 4.4 pass only if they offer both extensions. They are read one by one, as GL 3
  // contexts list them by index.
  glGetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (!e) continue;
    clip = clip || std::strcmp(e, "GL_ARB_clip_control") == 0;
    pack = pack || std::strcmp(e, "GL_ARB_shading_language_420pack") == 0;
  }
  return clip && pack;
}

// Stateless: it asks SDL on each call. Adapter 0 stands for SDL's display 0, and other numbers get
// an empty or failed answer.
class GlSystem final : public GraphicsSystem {
 public:
  uint32_t GetAdapterCount() override { return 1; }

  std::string GetAdapterDescription(uint32_t adapter) override {
    if (adapter != 0) return {};
    // Before SDL's video is started the result is "OpenGL display (none)".
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    return std::string("OpenGL display (") + (driver ? driver : "none") + ")";
  }

  bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override {
    SDL_DisplayMode m;
    if (adapter != 0 || !mode || !SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &m) != 0) {
      return false;
    }
    mode->width = static_cast<uint32_t>(m.w);
    mode->height = static_cast<uint32_t>(m.h);
    mode->refresh_rate = static_cast<uint32_t>(m.refresh_rate);
    // Reported whatever SDL's own pixel format is, and the one format that EnumAdapterModes
    // accepts.
    mode->format = Format::X8R8G8B8;
    return true;
  }

  std::vector<DisplayMode> EnumAdapterModes(uint32_t adapter, Format format) override {
    std::vector<DisplayMode> out;
    if (adapter != 0 || format != Format::X8R8G8B8 || !SDL_WasInit(SDL_INIT_VIDEO)) return out;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      // A 16-bit mode would otherwise be listed as X8R8G8B8. SDL counts 24 bits for a 32-bit pixel
      // without alpha, so the limit is 24 and not 32.
      if (SDL_BITSPERPIXEL(m.format) < 24) continue;
      out.push_back({static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h),
                     static_cast<uint32_t>(m.refresh_rate), Format::X8R8G8B8});
    }
    return out;
  }

  // Answers from a fixed list without asking GL, so it works before there is a context.
  bool CheckDepthFormat(uint32_t adapter, Format display_format, Format depth_format) override {
    if (adapter != 0 || (display_format != Format::X8R8G8B8 && display_format != Format::A8R8G8B8))
      return false;
    return depth_format == Format::D24S8 || depth_format == Format::D24X8 || depth_format == Format::D16;
  }

  DeviceResult CreateDevice(uint32_t adapter, VertexProcessing, const PresentParameters& params,
                            GraphicsDevice** device) override {
    if (!device) return DeviceResult::InvalidCall;
    *device = nullptr;
    SDL_Window* window = SdlWindowOf(params.window);
    // SDL fixes the OpenGL flag when the window is created, so a window without it can't be given
    // a context here.
    if (adapter != 0 || !window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
      return DeviceResult::InvalidCall;
    }
    if (!params.windowed && !EnterFullScreen(window, params, false)) return DeviceResult::InvalidCall;
    // Attributes affect only contexts created afterwards, so this must come before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return DeviceResult::NotAvailable;
    // HasNeededFeatures and PinDriverLibraries depend on this: GL queries need a current context.
    SDL_GL_MakeCurrent(window, context);
    PinDriverLibraries();
    if (!HasNeededFeatures()) {
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
      return DeviceResult::NotAvailable;
    }
    // Resources share this object with the device, so it lives until the last of them is gone. Its
    // alive flag tells them whether GL may still be called.
    auto shared = std::make_shared<GlContext>();
    shared->window = window;
    shared->context = context;
    shared->alive = true;
    auto* gl_device = new GlDevice(shared, params);
    if (!gl_device->Init()) {
      delete gl_device;
      return DeviceResult::OutOfVideoMemory;
    }
    *device = gl_device;
    return DeviceResult::Ok;
  }

  bool IsHeadless() override { return sdl::IsHeadless(); }
};

}  // namespace

std::shared_ptr<GraphicsSystem> CreateOpenGlSystem() { return std::make_shared<GlSystem>(); }

}  // namespace platform::gl
