// Input: key states built from the devices' event queues, the pads, and the key names.
#include "input/TavrelInput.h"

#include <cstring>

#include "framework/TextCopy.h"
#include "math/Convert.h"

namespace {

constexpr int32_t kKeyEscape = 1;
constexpr int32_t kKeyMinus = 12;  // "-", with shift "_"
constexpr int32_t kKeyReturn = 28;
constexpr int32_t kKeySemicolon = 39;  // with shift ":"
constexpr int32_t kKeyLeftShift = 42;
constexpr int32_t kKeyPeriod = 52;
constexpr int32_t kKeyRightShift = 54;
constexpr int32_t kKeySpace = 57;

using platform::kLetterKeyCodes;
// The digit keys in the order "1".."9", "0".
constexpr int32_t kDigitCodes[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Runs parallel to kDigitCodes, so both must keep the same order: index 9 pairs '0' with code 11.
constexpr char kDigitChars[11] = "1234567890";

struct NamedKey {
  const char* name;
  int32_t code;
};
// Only names that are neither a letter nor a digit. GetPressedKeyName spells the same three
// itself, so a name changed here must change there too, or a stored name will no longer be found.
constexpr NamedKey kOtherNames[] = {{"RETURN", kKeyReturn}, {"SPACE", kKeySpace}, {"ESCAPE", kKeyEscape}};

// The index is the button number, used in both directions by GetPressedKeyName and
// MouseButtonFromName. Buttons from 6 up have no name.
constexpr const char* kMouseButtonNames[6] = {"LMB", "RMB", "MB3", "MB4", "MB5", "MB6"};

// A key or button state one poll later, before that poll's events.
void Age(uint8_t& state) {
  // Makes the two change states last for one poll. A key that goes down in poll 1 and up in poll 3
  // reads KeyPressed, KeyHeld, KeyReleased and, in poll 4, KeyUp.
  if (state == TavrelInput::KeyPressed) state = TavrelInput::KeyHeld;
  else if (state == TavrelInput::KeyReleased) state = TavrelInput::KeyUp;
}

uint8_t StateOf(bool down) { return down ? TavrelInput::KeyPressed : TavrelInput::KeyReleased; }

// One poll of a keyboard or mouse: its key or button states aged, then its waiting events read
// into `events` (`*count` of them). An overflow leaves every state up before the events apply;
// a device that was lost is acquired again and hands over nothing. False ends the poll: the
// device cannot be read or acquired.
template <size_t N>
bool ReadEvents(platform::EventDevice& device, uint8_t (&states)[N], platform::InputEvent* events,
                int* count) {
  // Aging must come before the events are applied; done afterwards, it would turn a fresh press
  // into KeyHeld before anyone could see it.
  for (auto& state : states) Age(state);
  *count = 0;
  switch (device.Read(events, TavrelInput::kBufferSize, count)) {
    case platform::ReadResult::Ok: return true;
    case platform::ReadResult::Overflow:
      // Events were lost, so a release may be among them. Starting from all up keeps a key from
      // sticking down; the events that did arrive are then applied by Poll as usual.
      for (auto& state : states) state = TavrelInput::KeyUp;
      return true;
    case platform::ReadResult::NotAcquired:
      *count = 0;
      // When the device is acquired again, true with no events lets Poll carry on to the next
      // device.
      return device.Acquire();
    case platform::ReadResult::Failed: return false;
  }
  return false;
}

}  // namespace

// The key and button arrays have no initializers, and KeyUp is 2, so even zeroed memory would not
// mean "up".
TavrelInput::TavrelInput() { ClearState(); }

TavrelInput::~TavrelInput() {
  // The devices are let go and destroyed before the system that opened them is stopped. The pads
  // are closed last, and only if LoadXInput opened them.
  if (Keyboard) Keyboard->Unacquire();
  if (Mouse) Mouse->Unacquire();
  if (Joystick) Joystick->Unacquire();
  Keyboard.reset();
  Mouse.reset();
  Joystick.reset();
  if (DirectInput) DirectInput->Stop();
  if (XInputLoaded && pad_system_) pad_system_->ClosePads();
}

int32_t TavrelInput::Init(platform::InstanceHandle, platform::WindowHandle window) {
  platform::InputSystem& system = platform::GetInputSystem();
  if (!system.Start(window)) return 0;
  // Set only after a successful start, because the destructor stops whatever system this points
  // to.
  DirectInput = &system;
  Keyboard = system.OpenKeyboard(kBufferSize);
  if (!Keyboard) return 0;
  Mouse = system.OpenMouse(kBufferSize);
  if (!Mouse) return 0;
  if (LoadXInput()) {
    // Poll reads just the pads marked here, so one plugged in later is not read until Init marks
    // it.
    for (int i = 0; i < kPadCount; ++i) PadPresent[i] = GetPadCapabilities(i) != kPadNotConnected ? 1 : 0;
  }
  if (!Keyboard->Acquire()) return 0;
  if (!Mouse->Acquire()) return 0;
  platform::ControllerSetup setup;
  setup.axis_min = -1000;
  setup.axis_max = 1000;
  setup.dead_zone = 2000;
  Joystick = system.OpenController(setup);
  // Having no controller counts as success, while one that was opened but cannot be acquired makes
  // the result 0.
  if (!Joystick) return 1;
  return Joystick->Acquire() ? 1 : 0;
}

int32_t TavrelInput::LoadXInput() {
  if (!XInputTried) {
    // Set before the attempt, so a failure is remembered as well and later calls return 0 without
    // trying again.
    XInputTried = 1;
    platform::InputSystem& system = platform::GetInputSystem();
    if (system.OpenPads()) {
      XInputLoaded = 1;
      pad_system_ = &system;
    }
  }
  return XInputLoaded;
}

void TavrelInput::Poll() {
  // Keyboard and mouse share this buffer. ReadEvents sets the count afresh for each, so events
  // left from the keyboard are not taken for the mouse's.
  platform::InputEvent events[kBufferSize];
  int count = 0;

  if (Keyboard) {
    if (!ReadEvents(*Keyboard, Keys, events, &count)) return;
    for (int i = 0; i < count; ++i) {
      const platform::InputEvent& e = events[i];
      if (e.type == platform::InputEventType::Key && e.code >= 0 && e.code < kKeyCount) {
        // Events apply in order and the last one wins: a key that goes down and up within one poll
        // ends as KeyReleased and is not seen as pressed.
        Keys[e.code] = StateOf(e.down);
      }
    }
  }

  if (Mouse) {
    // Movement belongs to one poll, so the sums restart before the read. Three moves with dx 3, -1
    // and 5 then give MouseDX 7.
    MouseDX = MouseDY = MouseWheel = 0;
    if (!ReadEvents(*Mouse, MouseButtons, events, &count)) return;
    for (int i = 0; i < count; ++i) {
      const platform::InputEvent& e = events[i];
      switch (e.type) {
        case platform::InputEventType::MouseMove:
          MouseDX += e.dx;
          MouseDY += e.dy;
          break;
        case platform::InputEventType::MouseWheel: MouseWheel += e.wheel; break;
        case platform::InputEventType::MouseButton:
          if (e.code >= 0 && e.code < kMouseButtonCount) MouseButtons[e.code] = StateOf(e.down);
          break;
        case platform::InputEventType::Key: break;
      }
    }
  }

  if (Joystick) {
    JoystickState = platform::ControllerState{};
    switch (Joystick->Read(&JoystickState)) {
      case platform::ReadResult::Ok:
      // The controller is read as a whole state, not as a queue of events, so an overflow leaves
      // nothing to repair here.
      case platform::ReadResult::Overflow: break;
      case platform::ReadResult::NotAcquired:
        // The controller is acquired for the next poll; this one ends here, and the pads keep the
        // state they had.
        Joystick->Acquire();
        return;
      case platform::ReadResult::Failed: return;
    }
  }

  if (XInputLoaded && pad_system_) {
    for (int i = 0; i < kPadCount; ++i) {
      if (!PadPresent[i]) continue;
      // Saved before the read overwrites it, so a button's change can be found by comparing
      // Previous with Current.
      Pads[i].Previous = Pads[i].Current;
      Pads[i].Result = pad_system_->GetPadState(i, &Pads[i].Current);
      // A pad that could not be read (unplugged) reads as released, never as its last state.
      if (Pads[i].Result != platform::kPadOk) Pads[i].Current = platform::PadState{};
    }
  }
}

int32_t TavrelInput::Acquire() {
  if (Keyboard && !Keyboard->Acquire()) return 0;
  if (Mouse && !Mouse->Acquire()) return 0;
  if (Joystick && !Joystick->Acquire()) return 0;
  return 1;
}

int32_t TavrelInput::Unacquire() {
  if (Keyboard) Keyboard->Unacquire();
  if (Mouse) Mouse->Unacquire();
  if (Joystick) Joystick->Unacquire();
  // A release that happens while the devices are unacquired may bring no event, so a key held at
  // this moment could otherwise still read as down after Acquire.
  ClearState();
  return 1;
}

void TavrelInput::ClearState() {
  for (auto& k : Keys) k = KeyUp;
  for (auto& b : MouseButtons) b = KeyUp;
  MouseDX = MouseDY = MouseWheel = 0;
}

int32_t TavrelInput::IsKeyDown(int32_t code) const {
  // The range test must stand before the array access; it also gives 0 for the -1 that
  // KeyCodeFromName returns for an unknown name.
  return code >= 0 && code < kKeyCount && (Keys[code] == KeyHeld || Keys[code] == KeyPressed);
}

int32_t TavrelInput::IsKeyPressed(int32_t code) const {
  return code >= 0 && code < kKeyCount && Keys[code] == KeyPressed;
}

int32_t TavrelInput::AnyKeyPressed() const {
  for (uint8_t k : Keys) {
    if (k == KeyPressed) return 1;
  }
  return 0;
}

int32_t TavrelInput::IsMouseButtonDown(int32_t button) const {
  return button >= 0 && button < kMouseButtonCount &&
         (MouseButtons[button] == KeyHeld || MouseButtons[button] == KeyPressed);
}

int32_t TavrelInput::IsMouseButtonPressed(int32_t button) const {
  return button >= 0 && button < kMouseButtonCount && MouseButtons[button] == KeyPressed;
}

int32_t TavrelInput::AnyMouseButtonPressed() const {
  for (uint8_t b : MouseButtons) {
    if (b == KeyPressed) return 1;
  }
  return 0;
}

// The fraction is dropped: a wheel sum of 3 with a WheelScale of 0.5 gives 1.
int32_t TavrelInput::GetWheel() const { return FloatToInt(static_cast<float>(MouseWheel) * WheelScale); }

char TavrelInput::GetTypedChar() const {
  // Shifted characters are tried first, so shift with minus gives '_' before the plain test can
  // give '-'. If none matches, control falls through: shift with a digit still gives the digit.
  if (IsKeyDown(kKeyLeftShift) || IsKeyDown(kKeyRightShift)) {
    for (int i = 0; i < 26; ++i) {
      if (IsKeyPressed(kLetterKeyCodes[i])) return static_cast<char>('A' + i);
    }
    if (IsKeyPressed(kKeySemicolon)) return ':';
    if (IsKeyPressed(kKeyMinus)) return '_';
  }
  if (IsKeyPressed(kKeySpace)) return ' ';
  if (IsKeyPressed(kKeyMinus)) return '-';
  // One character is returned per poll. When several letters go down together the earliest in the
  // alphabet wins, and the others are not reported later.
  for (int i = 0; i < 26; ++i) {
    if (IsKeyPressed(kLetterKeyCodes[i])) return static_cast<char>('a' + i);
  }
  for (int i = 0; i < 10; ++i) {
    if (IsKeyPressed(kDigitCodes[i])) return kDigitChars[i];
  }
  if (IsKeyPressed(kKeyPeriod)) return '.';
  return 0;
}

void TavrelInput::GetPressedKeyName(char* out, size_t size) const {
  // Backs the one-letter and one-digit names. The second character stays 0 as the terminator, and
  // name may point here, so the text must be copied out before returning.
  char one[2] = {0, 0};
  const char* name = nullptr;
  // Unlike GetTypedChar, this does not fall through: with shift held only letters, ":" and "_"
  // have a name, and digits, RETURN or mouse buttons leave `out` untouched.
  if (IsKeyDown(kKeyLeftShift) || IsKeyDown(kKeyRightShift)) {
    for (int i = 0; i < 26 && !name; ++i) {
      if (IsKeyPressed(kLetterKeyCodes[i])) {
        one[0] = static_cast<char>('A' + i);
        name = one;
      }
    }
    if (!name && IsKeyPressed(kKeySemicolon)) name = ":";
    if (!name && IsKeyPressed(kKeyMinus)) name = "_";
  } else {
    if (IsKeyPressed(kKeySpace)) name = "SPACE";
    else if (IsKeyPressed(kKeyReturn)) name = "RETURN";
    else if (IsKeyPressed(kKeyEscape)) name = "ESCAPE";
    // The !name tests in this loop and the ones below keep the first match, so SPACE, RETURN and
    // ESCAPE go before letters, then digits, the period and last the mouse buttons.
    for (int i = 0; i < 26 && !name; ++i) {
      if (IsKeyPressed(kLetterKeyCodes[i])) {
        one[0] = static_cast<char>('a' + i);
        name = one;
      }
    }
    for (int i = 0; i < 10 && !name; ++i) {
      if (IsKeyPressed(kDigitCodes[i])) {
        one[0] = kDigitChars[i];
        name = one;
      }
    }
    if (!name && IsKeyPressed(kKeyPeriod)) name = ".";
    for (int i = 0; i < 6 && !name; ++i) {
      if (IsMouseButtonPressed(i)) name = kMouseButtonNames[i];
    }
  }
  if (name) CopyText(out, size, name);
}

int32_t TavrelInput::KeyCodeFromName(const char* name) {
  if (!name) return -1;
  // The second character is read only after the first proved to be a letter, so an empty text is
  // not read past its end. "Q" takes index 16, while "RETURN" fails the length test and is found
  // in the table below.
  if (name[0] >= 'A' && name[0] <= 'Z' && name[1] == '\0') return kLetterKeyCodes[name[0] - 'A'];
  for (int i = 0; i < 10; ++i) {
    if (name[0] == kDigitChars[i] && name[1] == '\0') return kDigitCodes[i];
  }
  for (const auto& k : kOtherNames) {
    if (std::strcmp(name, k.name) == 0) return k.code;
  }
  return -1;
}

int32_t TavrelInput::MouseButtonFromName(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < 6; ++i) {
    if (std::strcmp(name, kMouseButtonNames[i]) == 0) return i;
  }
  return -1;
}

int32_t TavrelInput::IsNamedKeyPressed(const char* name) const { return IsKeyPressed(KeyCodeFromName(name)); }

uint32_t TavrelInput::GetPadCapabilities(int32_t pad) const {
  if (!XInputLoaded || !pad_system_ || pad < 0 || pad >= kPadCount) return kPadNotConnected;
  return pad_system_->PadCapabilities(pad);
}

uint32_t TavrelInput::SendVibration(int32_t pad) const {
  // The number is checked before it indexes Pads. PadPresent is not consulted, so a pad that Init
  // did not find is still passed on.
  if (!XInputLoaded || !pad_system_ || pad < 0 || pad >= kPadCount) return kPadNotConnected;
  // The caller fills in the pad's Vibration record beforehand; a change to it has no effect until
  // this call.
  return pad_system_->SetPadVibration(pad, Pads[pad].Vibration);
}
