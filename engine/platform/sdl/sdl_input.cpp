// The input system on SDL2: keyboard and mouse events from the window's pump, the first SDL
// joystick as the game controller, SDL game controllers as the four pads.
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/input.h"
#include "platform/input_buffer.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace sdl {
namespace {

using KeyTable = std::array<uint8_t, SDL_NUM_SCANCODES>;

// The table starts zeroed, so a scan code without an assignment here maps to 0, which HandleEvent
// takes as a key to ignore.
KeyTable BuildKeyTable() {
  KeyTable t{};
  // SDL numbers A to Z consecutively, so kLetterKeyCodes has to list its codes in alphabetical
  // order.
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = kLetterKeyCodes[i];
  // Keys 1 to 9 become 2 to 10. SDL places 0 after 9, and its code 11 is set separately.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(2 + i);
  t[SDL_SCANCODE_0] = 11;
  // F1 to F10 become 59 to 68; the codes of F11 and up do not continue this run.
  for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(59 + i);
  t[SDL_SCANCODE_F11] = 87;
  t[SDL_SCANCODE_F12] = 88;
  t[SDL_SCANCODE_F13] = 100;
  t[SDL_SCANCODE_F14] = 101;
  t[SDL_SCANCODE_F15] = 102;

  t[SDL_SCANCODE_ESCAPE] = 1;
  t[SDL_SCANCODE_MINUS] = 12;
  t[SDL_SCANCODE_EQUALS] = 13;
  t[SDL_SCANCODE_BACKSPACE] = 14;
  t[SDL_SCANCODE_TAB] = 15;
  t[SDL_SCANCODE_LEFTBRACKET] = 26;
  t[SDL_SCANCODE_RIGHTBRACKET] = 27;
  t[SDL_SCANCODE_RETURN] = 28;
  t[SDL_SCANCODE_LCTRL] = 29;
  t[SDL_SCANCODE_SEMICOLON] = 39;
  t[SDL_SCANCODE_APOSTROPHE] = 40;
  t[SDL_SCANCODE_GRAVE] = 41;
  t[SDL_SCANCODE_LSHIFT] = 42;
  t[SDL_SCANCODE_BACKSLASH] = 43;
  t[SDL_SCANCODE_NONUSHASH] = 43;  // the same key on ISO keyboards
  t[SDL_SCANCODE_COMMA] = 51;
  t[SDL_SCANCODE_PERIOD] = 52;
  t[SDL_SCANCODE_SLASH] = 53;
  t[SDL_SCANCODE_RSHIFT] = 54;
  t[SDL_SCANCODE_KP_MULTIPLY] = 55;
  t[SDL_SCANCODE_LALT] = 56;
  t[SDL_SCANCODE_SPACE] = 57;
  t[SDL_SCANCODE_CAPSLOCK] = 58;
  t[SDL_SCANCODE_NUMLOCKCLEAR] = 69;
  t[SDL_SCANCODE_SCROLLLOCK] = 70;
  t[SDL_SCANCODE_KP_7] = 71;
  t[SDL_SCANCODE_KP_8] = 72;
  t[SDL_SCANCODE_KP_9] = 73;
  t[SDL_SCANCODE_KP_MINUS] = 74;
  t[SDL_SCANCODE_KP_4] = 75;
  t[SDL_SCANCODE_KP_5] = 76;
  t[SDL_SCANCODE_KP_6] = 77;
  t[SDL_SCANCODE_KP_PLUS] = 78;
  t[SDL_SCANCODE_KP_1] = 79;
  t[SDL_SCANCODE_KP_2] = 80;
  t[SDL_SCANCODE_KP_3] = 81;
  t[SDL_SCANCODE_KP_0] = 82;
  t[SDL_SCANCODE_KP_PERIOD] = 83;
  t[SDL_SCANCODE_NONUSBACKSLASH] = 86;
  t[SDL_SCANCODE_INTERNATIONAL2] = 112;  // kana
  t[SDL_SCANCODE_INTERNATIONAL1] = 115;  // ro
  t[SDL_SCANCODE_INTERNATIONAL4] = 121;  // convert
  t[SDL_SCANCODE_INTERNATIONAL5] = 123;  // no convert
  t[SDL_SCANCODE_INTERNATIONAL3] = 125;  // yen
  t[SDL_SCANCODE_KP_EQUALS] = 141;

  // Extended keys.
  t[SDL_SCANCODE_AUDIOPREV] = 144;
  t[SDL_SCANCODE_AUDIONEXT] = 153;
  t[SDL_SCANCODE_KP_ENTER] = 156;
  t[SDL_SCANCODE_RCTRL] = 157;
  t[SDL_SCANCODE_MUTE] = 160;
  t[SDL_SCANCODE_AUDIOPLAY] = 162;
  t[SDL_SCANCODE_AUDIOSTOP] = 164;
  t[SDL_SCANCODE_VOLUMEDOWN] = 174;
  t[SDL_SCANCODE_VOLUMEUP] = 176;
  t[SDL_SCANCODE_KP_COMMA] = 179;
  t[SDL_SCANCODE_KP_DIVIDE] = 181;
  t[SDL_SCANCODE_PRINTSCREEN] = 183;
  t[SDL_SCANCODE_SYSREQ] = 183;  // alt + print screen
  t[SDL_SCANCODE_RALT] = 184;
  t[SDL_SCANCODE_PAUSE] = 197;
  t[SDL_SCANCODE_HOME] = 199;
  t[SDL_SCANCODE_UP] = 200;
  t[SDL_SCANCODE_PAGEUP] = 201;
  t[SDL_SCANCODE_LEFT] = 203;
  t[SDL_SCANCODE_RIGHT] = 205;
  t[SDL_SCANCODE_END] = 207;
  t[SDL_SCANCODE_DOWN] = 208;
  t[SDL_SCANCODE_PAGEDOWN] = 209;
  t[SDL_SCANCODE_INSERT] = 210;
  t[SDL_SCANCODE_DELETE] = 211;
  t[SDL_SCANCODE_LGUI] = 219;
  t[SDL_SCANCODE_RGUI] = 220;
  t[SDL_SCANCODE_APPLICATION] = 221;
  t[SDL_SCANCODE_POWER] = 222;
  t[SDL_SCANCODE_SLEEP] = 223;
  return t;
}

// Built on the first call and shared from then on, so it does not depend on the order in which
// static objects are initialised.
const KeyTable& Keys() {
  static const KeyTable table = BuildKeyTable();
  return table;
}

}  // namespace

int KeyCodeOfScancode(SDL_Scancode scancode) {
  // The scan code indexes the array directly, so values outside it must be turned away first.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return Keys()[scancode];
}

// SDL counts left, middle, right from 1, while the engine counts left, right, middle from 0, so
// the first three need their own cases.
int MouseButtonOfSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // Buttons 6 to 8 become 5 to 7; 0 and anything above 8 give -1.
    default: return button >= 6 && button <= 8 ? button - 1 : -1;
  }
}

}  // namespace sdl

namespace {

// SDL's longest rumble; the game sets the motors again every step.
constexpr Uint32 kRumbleMs = 0xFFFF;

class SdlInputSystem;

// One class serves both keyboard and mouse; the keyboard flag decides which events HandleEvent
// puts into its buffer. It registers with the system for its whole life, so the system must
// outlive it.
class SdlEventDevice final : public EventDevice {
 public:
  SdlEventDevice(SdlInputSystem* system, bool keyboard, int buffer_size);
  ~SdlEventDevice() override;
  // Cannot fail. Acquiring again while acquired keeps the waiting events.
  bool Acquire() override {
    buffer.SetAcquired(true);
    return true;
  }
  void Unacquire() override { buffer.SetAcquired(false); }
  ReadResult Read(InputEvent* events, int max, int* count) override {
    return buffer.Read(events, max, count);
  }

  SdlInputSystem* system;
  bool keyboard;
  InputEventBuffer buffer;
};

// Maps a raw axis to the setup's range, with the dead zone given in ten-thousandths. For a range
// of -1000..1000 and a dead zone of 2000, raw 16384 is about 0.5, becomes (0.5 - 0.2) / 0.8 =
// 0.375 and returns 375.
int32_t ScaleAxis(Sint16 raw, const ControllerSetup& setup) {
  // -32768 / 32767 lies just below -1, so the clamp keeps full deflection inside the range.
  double n = std::clamp(raw / 32767.0, -1.0, 1.0);
  double dead = std::clamp(setup.dead_zone / 10000.0, 0.0, 1.0);
  double a = std::fabs(n);
  // Values restart from 0 at the edge of the dead zone, so there is no jump there. A dead zone of
  // 1 gives 0 before the division by zero could happen.
  double v = (a <= dead || dead >= 1.0) ? 0.0 : (a - dead) / (1.0 - dead);
  v = std::copysign(v, n);
  double centre = (static_cast<double>(setup.axis_min) + setup.axis_max) / 2.0;
  double half = (static_cast<double>(setup.axis_max) - setup.axis_min) / 2.0;
  // Halves round away from zero: a resting stick in 0..65535 has its centre at 32767.5 and returns
  // 32768.
  return static_cast<int32_t>(std::lround(centre + v * half));
}

// Angles are hundredths of a degree clockwise from up. SDL reports a diagonal as two direction
// bits together, hence a case for each; other combinations count as centred.
uint32_t PovOfHat(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kPovCentred;
  }
}

// Owns the open joystick and one reference to SDL's joystick subsystem, both handed over by
// OpenController.
class SdlController final : public ControllerDevice {
 public:
  SdlController(SDL_Joystick* joystick, const ControllerSetup& setup) : joystick_(joystick), setup_(setup) {}
  ~SdlController() override {
    // The joystick has to be closed while its subsystem is still up.
    SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  bool Acquire() override {
    acquired_ = SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
    return acquired_;
  }
  void Unacquire() override { acquired_ = false; }
  ReadResult Read(ControllerState* state) override {
    if (!acquired_) return ReadResult::NotAcquired;
    // A joystick unplugged since Acquire loses its acquisition, so the caller must acquire again
    // before reading. The caller's state is left untouched.
    if (!SDL_JoystickGetAttached(joystick_)) {
      acquired_ = false;
      return ReadResult::NotAcquired;
    }
    ControllerState s;
    // SDL axis i goes to entry i. Axes the joystick lacks are scaled from raw 0, so they report
    // the centre of the range rather than 0.
    int32_t* axes[8] = {&s.x, &s.y, &s.z, &s.rot_x, &s.rot_y, &s.rot_z, &s.sliders[0], &s.sliders[1]};
    int axis_count = std::min(SDL_JoystickNumAxes(joystick_), 8);
    for (int i = 0; i < 8; ++i) {
      *axes[i] = ScaleAxis(i < axis_count ? SDL_JoystickGetAxis(joystick_, i) : 0, setup_);
    }
    int hats = SDL_JoystickNumHats(joystick_);
    for (int i = 0; i < 4; ++i) s.pov[i] = i < hats ? PovOfHat(SDL_JoystickGetHat(joystick_, i)) : kPovCentred;
    int buttons = std::min(SDL_JoystickNumButtons(joystick_), 128);
    // A pressed button is 0x80, not 1. Buttons past the 128th are ignored.
    for (int i = 0; i < buttons; ++i) s.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
    *state = s;
    return ReadResult::Ok;
  }

 private:
  SDL_Joystick* joystick_;
  ControllerSetup setup_;
  bool acquired_ = false;
};

// Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and only 32767 gives 255. Negative
// values count as released.
uint8_t TriggerByte(Sint16 raw) {
  if (raw <= 0) return 0;
  return static_cast<uint8_t>(static_cast<int32_t>(raw) * 255 / 32767);
}

// SDL's y axes grow downwards, the pad state's upwards. -32768 has no positive counterpart in 16
// bits, so it becomes 32767 instead of wrapping back to itself.
int16_t Upward(Sint16 raw) { return raw == -32768 ? 32767 : static_cast<int16_t>(-raw); }

// Input arrives in two ways: HandleEvent pushes keyboard and mouse events into the registered
// devices, while controllers and pads are polled when read. Controller events matter here only for
// plugging and unplugging pads.
class SdlInputSystem final : public InputSystem {
 public:
  bool Start(WindowHandle) override {
    // Keyboard and mouse come with the window system's video.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
  }
  void Stop() override {}

  std::unique_ptr<EventDevice> OpenKeyboard(int buffer_size) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    return std::make_unique<SdlEventDevice>(this, true, buffer_size);
  }
  std::unique_ptr<EventDevice> OpenMouse(int buffer_size) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    return std::make_unique<SdlEventDevice>(this, false, buffer_size);
  }

  std::unique_ptr<ControllerDevice> OpenController(const ControllerSetup& setup) override {
    // Each successful call takes a reference to the subsystem, which SdlController's destructor
    // gives back.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      // The first joystick that opens is taken; one that fails to open is passed over.
      if (SDL_Joystick* j = SDL_JoystickOpen(i)) return std::make_unique<SdlController>(j, setup);
    }
    // No controller was made to release the reference, so it is returned here.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return nullptr;
  }

  bool OpenPads() override {
    // Opens are counted: only the first starts SDL's controllers, later ones just add to the
    // count. A failed start leaves the count at 0, so it needs no matching ClosePads.
    if (pad_opens_ == 0) {
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No pads: %s\n", SDL_GetError());
        return false;
      }
      // Fills the slots with pads already plugged in. SDL also announces these as added devices,
      // and OpenPad ignores the repeat.
      for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    }
    ++pad_opens_;
    return true;
  }

  void ClosePads() override {
    // A close without an open does nothing, and only the close that brings the count to 0 goes on
    // to release the pads.
    if (pad_opens_ == 0 || --pad_opens_ > 0) return;
    for (auto& slot : slots_) {
      if (slot.controller) SDL_GameControllerClose(slot.controller);
      slot = PadSlot{};
    }
    // Comes after the loop because the controllers must be closed before their subsystem ends.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  uint32_t PadCapabilities(int pad) override { return Connected(pad) ? kPadOk : kPadNotConnected; }

  // Builds the whole state afresh from SDL, then compares it with the last one returned to decide
  // the packet number. When the pad is not connected, the caller's state is not written.
  uint32_t GetPadState(int pad, PadState* state) override {
    if (!Connected(pad)) return kPadNotConnected;
    PadSlot& slot = slots_[pad];
    SDL_GameController* c = slot.controller;
    static const struct {
      SDL_GameControllerButton button;
      uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
        {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_A, kPadA},
        {SDL_CONTROLLER_BUTTON_B, kPadB},
        {SDL_CONTROLLER_BUTTON_X, kPadX},
        {SDL_CONTROLLER_BUTTON_Y, kPadY},
    };
    PadState s;
    for (const auto& b : kButtons) {
      if (SDL_GameControllerGetButton(c, b.button)) s.buttons |= b.bit;
    }
    s.left_trigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.right_trigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.left_x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.left_y = Upward(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    s.right_x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    s.right_y = Upward(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    const PadState& l = slot.last;
    // The packet number rises only when a button, trigger or stick differs from the previous call,
    // so an equal number means nothing has changed. The number itself is left out of the
    // comparison.
    if (s.buttons != l.buttons || s.left_trigger != l.left_trigger || s.right_trigger != l.right_trigger ||
        s.left_x != l.left_x || s.left_y != l.left_y || s.right_x != l.right_x || s.right_y != l.right_y) {
      ++slot.packet;
    }
    s.packet = slot.packet;
    slot.last = s;
    *state = s;
    return kPadOk;
  }

  // The left value drives SDL's low-frequency motor and the right one its high-frequency motor.
  // Each call replaces the previous rumble, so zeros stop it.
  uint32_t SetPadVibration(int pad, const PadVibration& vibration) override {
    if (!Connected(pad)) return kPadNotConnected;
    // A pad without motors takes the setting and stays still.
    SDL_GameControllerRumble(slots_[pad].controller, vibration.left_motor, vibration.right_motor, kRumbleMs);
    return kPadOk;
  }

  // The list does not own the devices; their destructors take them out again, which keeps
  // HandleEvent from reaching a deleted device.
  void Add(SdlEventDevice* device) { devices_.push_back(device); }
  void Remove(SdlEventDevice* device) { std::erase(devices_, device); }

  // Translates one SDL event and hands it to every device of the matching kind. Events without an
  // engine meaning return early, so nothing half filled reaches a buffer.
  void HandleEvent(const SDL_Event& e) {
    InputEvent event;
    bool keyboard = false;
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Held keys repeat in SDL; the engine sees one press and one release.
        if (e.key.repeat) return;
        event.type = InputEventType::Key;
        event.code = sdl::KeyCodeOfScancode(e.key.keysym.scancode);
        if (event.code == 0) return;
        event.down = e.type == SDL_KEYDOWN;
        keyboard = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.type = InputEventType::MouseButton;
        event.code = sdl::MouseButtonOfSdl(e.button.button);
        if (event.code < 0) return;
        event.down = e.type == SDL_MOUSEBUTTONDOWN;
        break;
      case SDL_MOUSEMOTION:
        // An empty motion would change nothing but could still take a place in the buffer.
        if (e.motion.xrel == 0 && e.motion.yrel == 0) return;
        event.type = InputEventType::MouseMove;
        event.dx = e.motion.xrel;
        event.dy = e.motion.yrel;
        break;
      case SDL_MOUSEWHEEL: {
        // With natural scrolling SDL marks the direction as flipped; negating it gives the same
        // sign for the same turn of the wheel. Horizontal turns have y = 0 and are dropped.
        int32_t y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (y == 0) return;
        event.type = InputEventType::MouseWheel;
        event.wheel = y * kWheelNotch;
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but in the removal event below it is an instance id, so
        // the two cannot be swapped.
        if (pad_opens_ > 0) OpenPad(e.cdevice.which);
        return;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_opens_ > 0) ClosePad(e.cdevice.which);
        return;
      default:
        return;
    }
    // Each matching device gets its own copy, so one device's reads take nothing from another.
    // Push drops the event for devices that are not acquired.
    for (SdlEventDevice* d : devices_) {
      if (d->keyboard == keyboard) d->buffer.Push(event);
    }
  }

 private:
  // A slot's position is the pad number. A null controller marks it as free, and its other fields
  // then have no meaning.
  struct PadSlot {
    SDL_GameController* controller = nullptr;
    // Stays the same while the device is plugged in, unlike the device index, which shifts as
    // others come and go.
    SDL_JoystickID id = -1;
    uint32_t packet = 0;
    PadState last;
  };

  bool Connected(int pad) const {
    // The range test must come first because it guards the index. Asking SDL as well catches a pad
    // that is unplugged before its removal event has been handled.
    return pad >= 0 && pad < kPadCount && slots_[pad].controller &&
           SDL_GameControllerGetAttached(slots_[pad].controller);
  }

  void OpenPad(int device_index) {
    // Plain joysticks without a controller mapping do not become pads.
    if (!SDL_IsGameController(device_index)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A device that already has a slot must not take a second one.
    for (const auto& slot : slots_) {
      if (slot.controller && slot.id == id) return;
    }
    for (auto& slot : slots_) {
      // Takes the lowest free slot and moves no other pad, so numbers stay put when one is
      // unplugged. With every slot taken, the new pad is ignored.
      if (slot.controller) continue;
      SDL_GameController* c = SDL_GameControllerOpen(device_index);
      if (!c) return;
      slot = PadSlot{};
      slot.controller = c;
      slot.id = id;
      return;
    }
  }

  // Frees the slot at once, and the next pad plugged in may take its number.
  void ClosePad(SDL_JoystickID id) {
    for (auto& slot : slots_) {
      if (slot.controller && slot.id == id) {
        SDL_GameControllerClose(slot.controller);
        slot = PadSlot{};
      }
    }
  }

  std::vector<SdlEventDevice*> devices_;
  int pad_opens_ = 0;
  PadSlot slots_[kPadCount];
};

// Defined down here because Add needs the complete SdlInputSystem.
SdlEventDevice::SdlEventDevice(SdlInputSystem* s, bool k, int buffer_size)
    : system(s), keyboard(k), buffer(buffer_size) {
  system->Add(this);
}

SdlEventDevice::~SdlEventDevice() { system->Remove(this); }

// Never destroyed: devices may be deleted by other objects' destructors at exit.
SdlInputSystem& MachineInput() {
  static SdlInputSystem* system = new SdlInputSystem;
  return *system;
}

// When set, it takes the place of the SDL system in GetInputSystem; it is not owned.
InputSystem* g_input_system = nullptr;

}  // namespace

namespace sdl {

// Events go to the SDL system even while another one is set, so its devices and pad slots stay
// current.
void HandleInputEvent(const SDL_Event& event) { MachineInput().HandleEvent(event); }

}  // namespace sdl

InputSystem& GetInputSystem() { return g_input_system ? *g_input_system : MachineInput(); }

// Null brings the SDL system back. The caller must keep the given system alive while it is set.
void SetInputSystem(InputSystem* system) { g_input_system = system; }

}  // namespace platform
