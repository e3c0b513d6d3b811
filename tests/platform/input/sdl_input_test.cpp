// The SDL input backend: SDL events become the engine's key codes and mouse events, SDL game
// controllers become the pads (driven here through SDL's virtual joysticks).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

using platform::InputEvent;
using platform::InputEventType;
using platform::ReadResult;

// Makes a single read of up to 64 events, more than the 60 that the largest device here is opened
// with. The count starts at -1, so a read that leaves it untouched, or sets it to zero, gives an
// empty list.
std::vector<InputEvent> ReadAll(platform::EventDevice& device, ReadResult* result = nullptr) {
  InputEvent events[64];
  int count = -1;
  ReadResult r = device.Read(events, 64, &count);
  if (result) *result = r;
  return std::vector<InputEvent>(events, events + (count > 0 ? count : 0));
}

// Calls the input layer directly instead of going through SDL's queue, so a test can read the
// event back without pumping. The scancode is the one part of the keysym that is filled in, so the
// key code has to come from it.
void SendKey(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  platform::sdl::HandleInputEvent(e);
}

// Takes SDL's own button number, which counts from 1. Like SendKey it bypasses the queue.
void SendButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  platform::sdl::HandleInputEvent(e);
}

// Hands SDL's waiting events to the input layer, as the window's pump does.
void Pump() {
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PollEvent(&e)) platform::sdl::HandleInputEvent(e);
}

// Runs before any test starts SDL's video.
TEST(SdlInputWithoutWindowSystem, HasNoKeyboardOrMouse) {
  // SDL_WasInit gives the mask of subsystems that are up. If video were already running, the
  // refusals below would prove nothing, so the test stops here.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  platform::InputSystem& input = platform::GetInputSystem();
  EXPECT_FALSE(input.Start(nullptr));
  EXPECT_EQ(input.OpenKeyboard(60), nullptr);
  EXPECT_EQ(input.OpenMouse(60), nullptr);
}

// SDL counts the starts of a subsystem, so each SetUp is paired with one quit in TearDown. Input
// stops first, while the video it relies on is still up.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(input.Start(nullptr));
  }
  void TearDown() override {
    input.Stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  platform::InputSystem& input = platform::GetInputSystem();
};

TEST_F(SdlInputTest, ScanCodesBecomeKeyCodes) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_9, 10},
      {SDL_SCANCODE_0, 11},         {SDL_SCANCODE_MINUS, 12},     {SDL_SCANCODE_Q, 16},
      {SDL_SCANCODE_P, 25},         {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_S, 31},         {SDL_SCANCODE_L, 38},         {SDL_SCANCODE_SEMICOLON, 39},
      {SDL_SCANCODE_LSHIFT, 42},    {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_PERIOD, 52},    {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F2, 60},        {SDL_SCANCODE_F3, 61},
      {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_F11, 87},       {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},    {SDL_SCANCODE_PRINTSCREEN, 183},
      {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_HOME, 199},     {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_DELETE, 211},
  };
  auto keyboard = input.OpenKeyboard(60);
  ASSERT_NE(keyboard, nullptr);
  // Must come before the first SendKey, since a device that is not acquired keeps no events.
  ASSERT_TRUE(keyboard->Acquire());
  for (const auto& [scancode, code] : cases) {
    SendKey(scancode, true);
    SendKey(scancode, true, /*repeat=*/true);  // held keys repeat in SDL: not an event here
    SendKey(scancode, false);
    // Reading inside the loop empties the buffer for the next key. Exactly two events, one down
    // and one up, also proves that the repeat was dropped.
    std::vector<InputEvent> events = ReadAll(*keyboard);
    ASSERT_EQ(events.size(), 2u) << SDL_GetScancodeName(scancode);
    EXPECT_EQ(events[0].type, InputEventType::Key);
    EXPECT_EQ(events[0].code, code) << SDL_GetScancodeName(scancode);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].code, code);
    EXPECT_FALSE(events[1].down);
  }
  // Keys without a code are not passed on.
  SendKey(SDL_SCANCODE_F24, true);
  SendKey(SDL_SCANCODE_UNKNOWN, true);
  EXPECT_TRUE(ReadAll(*keyboard).empty());
}

// Turns the table round, from code to the scancodes that give it, and looks for codes with more
// than one.
TEST(SdlKeyTable, NoTwoKeysShareACode) {
  // These are compared as whole sets, so a third key landing on the code of one of these pairs
  // would still fail.
  const std::set<std::set<int>> same_key = {
      {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
      {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SYSREQ},
  };
  std::map<int, std::set<int>> by_code;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    int code = platform::sdl::KeyCodeOfScancode(static_cast<SDL_Scancode>(s));
    // A code has to fit in a byte. Zero means that the key has none, so such keys are left out of
    // the map below, where they would otherwise all seem to share one code.
    ASSERT_GE(code, 0);
    ASSERT_LE(code, 255);
    if (code) by_code[code].insert(s);
  }
  for (const auto& [code, scancodes] : by_code) {
    if (scancodes.size() > 1) {
      EXPECT_TRUE(same_key.count(scancodes)) << "code " << code;
    }
  }
  // Without this floor, a table that maps nothing would pass, as there would be no shared codes to
  // find.
  EXPECT_GE(by_code.size(), 100u);
  // The numbers just below and just past the scancode range have to give "no code" rather than
  // index outside the table.
  EXPECT_EQ(platform::sdl::KeyCodeOfScancode(static_cast<SDL_Scancode>(-1)), 0);
  EXPECT_EQ(platform::sdl::KeyCodeOfScancode(SDL_NUM_SCANCODES), 0);
}

TEST_F(SdlInputTest, EventsAreKeptOnlyWhileAcquired) {
  // Room for three events, so that the fourth key further down overflows it.
  auto keyboard = input.OpenKeyboard(3);
  ASSERT_NE(keyboard, nullptr);
  ReadResult result;
  SendKey(SDL_SCANCODE_A, true);
  EXPECT_TRUE(ReadAll(*keyboard, &result).empty());
  EXPECT_EQ(result, ReadResult::NotAcquired);

  ASSERT_TRUE(keyboard->Acquire());
  EXPECT_TRUE(ReadAll(*keyboard, &result).empty());  // what came before acquiring is gone
  EXPECT_EQ(result, ReadResult::Ok);
  SendKey(SDL_SCANCODE_B, true);
  keyboard->Unacquire();
  keyboard->Acquire();
  EXPECT_TRUE(ReadAll(*keyboard).empty());  // unacquiring drops what waited

  // Four events into a buffer of three: the oldest goes and the read says so once.
  for (SDL_Scancode s : {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R}) SendKey(s, true);
  // Q is the one lost. The read that reports the overflow still delivers W, E and R, so a caller
  // must not throw its events away.
  std::vector<InputEvent> events = ReadAll(*keyboard, &result);
  EXPECT_EQ(result, ReadResult::Overflow);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].code, 17);  // W
  EXPECT_EQ(events[2].code, 19);  // R
  ReadAll(*keyboard, &result);
  EXPECT_EQ(result, ReadResult::Ok);

  // Mouse events go to the mouse only.
  SendButton(SDL_BUTTON_LEFT, true);
  // The keyboard is still acquired here, so an empty read means that the click was sorted out by
  // its type.
  EXPECT_TRUE(ReadAll(*keyboard).empty());
}

TEST_F(SdlInputTest, MouseButtonsMotionAndWheel) {
  auto mouse = input.OpenMouse(60);
  ASSERT_NE(mouse, nullptr);
  ASSERT_TRUE(mouse->Acquire());
  // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
  // middle as 2. The other buttons are simply SDL's number less one, as in 6 to 5 and 8 to 7.
  const std::pair<Uint8, int> buttons[] = {
      {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}, {SDL_BUTTON_X2, 4},
      {6, 5}, {8, 7}};
  for (const auto& [sdl_button, button] : buttons) {
    SendButton(sdl_button, true);
    SendButton(sdl_button, false);
    std::vector<InputEvent> events = ReadAll(*mouse);
    ASSERT_EQ(events.size(), 2u) << int(sdl_button);
    EXPECT_EQ(events[0].type, InputEventType::MouseButton);
    EXPECT_EQ(events[0].code, button);
    EXPECT_TRUE(events[0].down);
    EXPECT_FALSE(events[1].down);
  }
  // By the same rule this would be button 8, past the last one the engine knows (7), so no event
  // comes out.
  SendButton(9, true);
  EXPECT_TRUE(ReadAll(*mouse).empty());

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 3;
  e.motion.yrel = -2;
  platform::sdl::HandleInputEvent(e);
  platform::sdl::HandleInputEvent(e);
  // SDL_Event is a union, so what the motion wrote must be cleared before the same bytes serve as
  // a wheel event.
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  platform::sdl::HandleInputEvent(e);
  e.wheel.y = 2;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  platform::sdl::HandleInputEvent(e);
  std::vector<InputEvent> events = ReadAll(*mouse);
  ASSERT_EQ(events.size(), 2u);  // movement and wheel turns that follow each other add up
  EXPECT_EQ(events[0].type, InputEventType::MouseMove);
  EXPECT_EQ(events[0].dx, 6);
  EXPECT_EQ(events[0].dy, -4);
  EXPECT_EQ(events[1].type, InputEventType::MouseWheel);
  // A notch counts 120. One notch gives 120, two in the flipped direction give -240, and the
  // merged event carries -120.
  EXPECT_EQ(events[1].wheel, 120 - 240);
}

// A virtual SDL game controller that remembers what its motors were told.
class VirtualPad {
 public:
  // SDL keeps the address of this object for the rumble callback, so a pad must stay where it was
  // built for as long as it is attached.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = this;
    // A lambda without captures converts to the plain function pointer SDL wants, and the object
    // comes back through userdata. Returning 0 tells SDL that the rumble worked.
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualPad*>(self)->motors.push_back({low, high});
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    // A device index shifts when other joysticks come or go, but the instance id stays with this
    // one, so the id is what the destructor searches by.
    instance_ = SDL_JoystickGetDeviceInstanceID(index_);
    joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() {
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    }
  }
  // SDL holds virtual axis and button values back until its next joystick update, so a test has to
  // call Pump before it looks at the pad.
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  bool ok() const { return index_ >= 0 && joystick_; }

  // One entry for each rumble call, in order, as low and high frequency strength.
  std::vector<std::pair<Uint16, Uint16>> motors;

 private:
  int index_ = -1;
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

// Starts neither video nor the input system, because pads are opened and closed on their own. A
// VirtualPad local to a test is gone before TearDown shuts the subsystem it lives in.
class SdlPadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  platform::InputSystem& input = platform::GetInputSystem();
};

TEST_F(SdlPadTest, AControllerIsAPadWithButtonsTriggersAndSticks) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  ASSERT_TRUE(input.OpenPads());
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadOk);
  // Pads are numbered 0 to 3. The free numbers and those outside the range give the same answer.
  for (int other : {1, 2, 3, -1, 4}) EXPECT_EQ(input.PadCapabilities(other), platform::kPadNotConnected) << other;

  platform::PadState state;
  ASSERT_EQ(input.GetPadState(0, &state), platform::kPadOk);
  EXPECT_EQ(state.buttons, 0);
  EXPECT_EQ(state.left_trigger, 0);
  uint32_t packet = state.packet;

  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);  // SDL maps a trigger's full axis onto 0..32767
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  ASSERT_EQ(input.GetPadState(0, &state), platform::kPadOk);
  EXPECT_EQ(state.right_trigger, 255);
  // The raw axis runs from -32768 to 32767, so 0 is a trigger pulled halfway. SDL makes that about
  // 16383 of 32767, which scales to 127 of 255.
  EXPECT_EQ(state.left_trigger, 127);
  // SDL's vertical axis grows downwards and the pad's upwards. Turning -32768 round would give
  // 32768, one more than 16 bits can hold, so it has to end at 32767.
  EXPECT_EQ(state.left_y, 32767);
  EXPECT_EQ(state.right_x, 1000);
  // Start, right shoulder and A, in that order. The table below covers the other buttons one at a
  // time.
  EXPECT_EQ(state.buttons, 0x0010 | 0x0200 | 0x1000);
  EXPECT_NE(state.packet, packet);

  const std::pair<SDL_GameControllerButton, uint16_t> bits[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
      {SDL_CONTROLLER_BUTTON_BACK, 0x0020},         {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
      {SDL_CONTROLLER_BUTTON_B, 0x2000},            {SDL_CONTROLLER_BUTTON_X, 0x4000},
      {SDL_CONTROLLER_BUTTON_Y, 0x8000},
  };
  // The three buttons are let go so that each pass below can expect a single bit and nothing else.
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  for (const auto& [button, bit] : bits) {
    pad.Button(button, true);
    Pump();
    input.GetPadState(0, &state);
    EXPECT_EQ(state.buttons, bit) << SDL_GameControllerGetStringForButton(button);
    // This release takes effect at the next pass's Pump, together with the next press, so the
    // exact comparison also shows that the old bit was cleared.
    pad.Button(button, false);
  }
  input.ClosePads();
}

TEST_F(SdlPadTest, RumbleReachesTheControllerAndStopsAtZero) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  ASSERT_TRUE(input.OpenPads());
  EXPECT_EQ(input.SetPadVibration(0, {65000, 30000}), platform::kPadOk);
  EXPECT_EQ(input.SetPadVibration(0, {0, 0}), platform::kPadOk);
  EXPECT_EQ(input.SetPadVibration(1, {1, 1}), platform::kPadNotConnected);
  // The strengths arrive unscaled, the zero call is passed on too, and the call for the missing
  // pad 1 reached no motor.
  EXPECT_EQ(pad.motors, (std::vector<std::pair<Uint16, Uint16>>{{65000, 30000}, {0, 0}}));
  input.ClosePads();
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadNotConnected);  // the service is closed
}

TEST_F(SdlPadTest, PadsPluggedInOrOutKeepTheirNumbers) {
  ASSERT_TRUE(input.OpenPads());
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadNotConnected);
  // Held by pointer so that it can be unplugged in the middle of the test.
  auto first = std::make_unique<VirtualPad>();
  // The pads are already open, so the new controller is noticed through SDL's device event, which
  // this hands over.
  Pump();
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadOk);
  VirtualPad second;
  Pump();
  EXPECT_EQ(input.PadCapabilities(1), platform::kPadOk);
  second.Button(SDL_CONTROLLER_BUTTON_B, true);
  Pump();
  first.reset();  // unplugged
  Pump();
  platform::PadState state;
  // A marker value that shows whether the failed read below writes to the state.
  state.buttons = 0x1234;
  EXPECT_EQ(input.GetPadState(0, &state), platform::kPadNotConnected);
  EXPECT_EQ(state.buttons, 0x1234);  // left as it was
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadNotConnected);
  // The second controller is still number 1 and still holds B, although the one before it has
  // gone.
  ASSERT_EQ(input.GetPadState(1, &state), platform::kPadOk);
  EXPECT_EQ(state.buttons, 0x2000);
  VirtualPad third;
  Pump();
  EXPECT_EQ(input.PadCapabilities(0), platform::kPadOk);  // the lowest free number
  input.ClosePads();
}

TEST_F(SdlPadTest, TheFirstJoystickIsTheController) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // A flight stick rather than a game controller, so it is read through OpenController by plain
  // axis, button and hat numbers.
  desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  desc.naxes = 8;
  desc.nbuttons = 4;
  desc.nhats = 1;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickSetVirtualAxis(stick, 1, 3000);    // inside the dead zone
  SDL_JoystickSetVirtualAxis(stick, 2, -32768);
  SDL_JoystickSetVirtualAxis(stick, 3, 16384);   // halfway: 0.375 of the travel beyond the dead zone
  SDL_JoystickSetVirtualAxis(stick, 6, -16384);
  SDL_JoystickSetVirtualButton(stick, 1, 1);
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTUP);
  // Applies the values set above, which SDL has held back until now.
  Pump();

  auto controller = input.OpenController(platform::ControllerSetup{});
  ASSERT_NE(controller, nullptr);
  platform::ControllerState state;
  EXPECT_EQ(controller->Read(&state), ReadResult::NotAcquired);
  ASSERT_TRUE(controller->Acquire());
  ASSERT_EQ(controller->Read(&state), ReadResult::Ok);
  EXPECT_EQ(state.x, 1000);
  EXPECT_EQ(state.y, 0);
  EXPECT_EQ(state.z, -1000);
  // The dead zone is a fifth of the travel. Halfway is 0.5, and (0.5 - 0.2) / (1 - 0.2) = 0.375,
  // or 375 on a scale of 1000. The 3000 on axis 1 is about 0.09, inside the zone, and reads 0.
  EXPECT_EQ(state.rot_x, 375);
  EXPECT_EQ(state.rot_y, 0);
  EXPECT_EQ(state.sliders[0], -375);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.buttons[1], 0x80);
  // The hat's angle is in hundredths of a degree clockwise from up, so up and right together make
  // 45 degrees. The stick has one hat, which leaves the second entry centred.
  EXPECT_EQ(state.pov[0], 4500u);
  EXPECT_EQ(state.pov[1], platform::kPovCentred);

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  // Nothing has been pumped since the stick was detached, so the read has to find out for itself
  // that it is gone.
  EXPECT_EQ(controller->Read(&state), ReadResult::NotAcquired);  // unplugged
  EXPECT_FALSE(controller->Acquire());
}

// Runs last: it starts the SDL window system, which stays up for the rest of the process.
TEST(SdlInputThroughTheWindow, ThePumpHandsKeysToTheKeyboard) {
  platform::WindowSystem& windows = platform::GetWindowSystem();
  // Has to come before Start, which fails while SDL's video is down, and the fixtures above have
  // shut down the video they started.
  ASSERT_TRUE(windows.RegisterClass("TavrelDev"));
  platform::InputSystem& input = platform::GetInputSystem();
  ASSERT_TRUE(input.Start(nullptr));
  auto keyboard = input.OpenKeyboard(60);
  ASSERT_NE(keyboard, nullptr);
  ASSERT_TRUE(keyboard->Acquire());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_F12;
  // Goes into SDL's real queue, unlike SendKey, so the key reaches the keyboard only if the
  // window's pump passes it on.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  platform::WindowMessage message;
  // The messages themselves do not matter. Peeking until none are left is what moves the queued
  // key to the input layer.
  while (windows.PeekMessage(&message)) {
  }
  std::vector<InputEvent> events = ReadAll(*keyboard);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, 88);
  EXPECT_TRUE(events[0].down);
  // The keyboard is released before the input system it came from is stopped.
  keyboard.reset();
  input.Stop();
}

}  // namespace
