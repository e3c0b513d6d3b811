// Key states per poll, device failures, the mouse, pads and the key names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "input/TavrelInput.h"
#include "platform/fake/fake_input.h"

namespace {

using Fake = platform::FakeInputSystem;
using platform::ReadResult;

// These are keyboard scan codes, not characters: A is 30, not 65. They index the Keys table
// directly.
constexpr int kA = 30, kB = 48, kZ = 44, kSpace = 57, kLeftShift = 42, kRightShift = 54, kEscape = 1;

// The fake system is declared before the input object, so it is in place when the input is built
// and still there when the input's destructor closes its devices. Tests that must arrange the fake
// before Init build their own pair instead of using this fixture.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(input.Init(nullptr, nullptr), 1); }
  Fake& fake() { return scope.system; }
  // Polls once and answers the state of one key.
  int PollKey(int code) {
    // Every call is a new poll and ages the keys, so two calls in a row can answer differently,
    // for example pressed and then held. To look at a second key in the same poll, read Keys
    // directly.
    input.Poll();
    return input.Keys[code];
  }

  platform::ScopedFakeInputSystem scope;
  TavrelInput input;
};

TEST(InputNoInit, StartsWithEveryKeyUpAndAnswersNothing) {
  TavrelInput input;
  for (int i = 0; i < 256; ++i) ASSERT_EQ(input.Keys[i], TavrelInput::KeyUp);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(input.MouseButtons[i], TavrelInput::KeyUp);
  EXPECT_EQ(input.WheelScale, 1.0f);
  EXPECT_EQ(input.DirectInput, nullptr);
  input.Poll();  // no devices: nothing to read, nothing breaks
  EXPECT_EQ(input.AnyKeyPressed(), 0);
  EXPECT_EQ(input.GetPadCapabilities(0), TavrelInput::kPadNotConnected);
  EXPECT_EQ(input.SendVibration(0), TavrelInput::kPadNotConnected);
}

TEST(InputInit, OpensAcquiresAndSetsTheController) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  // Pads are connected before Init because that is when PadPresent is filled; slots 1 and 3 give
  // the pattern 0, 1, 0, 1.
  fake.pad_connected[1] = true;
  fake.pad_connected[3] = true;
  {
    // The inner block ends the object's life before the fake is examined, so the checks after it
    // see what the destructor did.
    TavrelInput input;
    EXPECT_EQ(input.Init(nullptr, nullptr), 1);
    EXPECT_EQ(input.DirectInput, &fake);
    EXPECT_EQ(fake.buffer_size[Fake::kKeyboard], 60);
    EXPECT_EQ(fake.buffer_size[Fake::kMouse], 60);
    EXPECT_TRUE(fake.devices[Fake::kKeyboard].acquired);
    EXPECT_TRUE(fake.devices[Fake::kMouse].acquired);
    EXPECT_TRUE(fake.devices[Fake::kController].acquired);
    EXPECT_EQ(fake.controller_setup.axis_min, -1000);
    EXPECT_EQ(fake.controller_setup.axis_max, 1000);
    EXPECT_EQ(fake.controller_setup.dead_zone, 2000);
    EXPECT_EQ(input.XInputLoaded, 1);
    EXPECT_EQ(std::vector<int>(input.PadPresent, input.PadPresent + 4), (std::vector<int>{0, 1, 0, 1}));
  }
  // The destructor lets go of everything it opened.
  EXPECT_FALSE(fake.devices[Fake::kKeyboard].open);
  EXPECT_FALSE(fake.devices[Fake::kController].open);
  // Comparing stops with starts, and closes with opens, catches both a forgotten release and a
  // double one, however many times Init opened something.
  EXPECT_EQ(fake.stops, fake.starts);
  EXPECT_EQ(fake.pad_closes, fake.pad_opens);
}

TEST(InputInit, StopsAtTheFirstFailure) {
  struct Case {
    // The three flags after the result show how far Init got. A refused keyboard leaves the mouse
    // open but the controller closed, so keyboard and mouse are both opened before the keyboard is
    // acquired, and the controller comes later. An absent controller or absent pads still count as
    // success, but a controller that is present and refuses makes Init answer 0.
    const char* what;
    void (*arrange)(Fake&);
    int32_t result;
    bool keyboard_open, mouse_open, controller_open;
  } cases[] = {
      {"no input system", [](Fake& f) { f.fail_start = true; }, 0, false, false, false},
      {"no keyboard", [](Fake& f) { f.devices[Fake::kKeyboard].present = false; }, 0, false, false, false},
      {"no mouse", [](Fake& f) { f.devices[Fake::kMouse].present = false; }, 0, true, false, false},
      {"keyboard refused", [](Fake& f) { f.devices[Fake::kKeyboard].fail_acquire = true; }, 0, true, true, false},
      {"no controller", [](Fake& f) { f.devices[Fake::kController].present = false; }, 1, true, true, false},
      {"controller refused", [](Fake& f) { f.devices[Fake::kController].fail_acquire = true; }, 0, true, true, true},
      {"no pads", [](Fake& f) { f.pads_available = false; }, 1, true, true, true},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh fake, so a failure arranged for one cannot leak into the next.
    platform::ScopedFakeInputSystem scope;
    c.arrange(scope.system);
    TavrelInput input;
    EXPECT_EQ(input.Init(nullptr, nullptr), c.result) << c.what;
    EXPECT_EQ(scope.system.devices[Fake::kKeyboard].open, c.keyboard_open) << c.what;
    EXPECT_EQ(scope.system.devices[Fake::kMouse].open, c.mouse_open) << c.what;
    EXPECT_EQ(scope.system.devices[Fake::kController].open, c.controller_open) << c.what;
    input.Poll();  // whatever did open is read; nothing breaks
    EXPECT_EQ(input.AnyKeyPressed(), 0) << c.what;
  }
}

TEST_F(InputTest, KeyStatesFollowTheEventsOfEachPoll) {
  // Each step: the events that come before a poll (true down), then the key's state after it.
  struct Step {
    // In the numbers below, 3 is just pressed, 1 held, 4 just released and 2 up. When several
    // events fall in one poll the last one decides: down then up gives 4, and up then down gives 3
    // even if the key was held before.
    std::vector<bool> events;
    int state;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"held", {{{true}, 3}, {{}, 1}, {{}, 1}, {{false}, 4}, {{}, 2}}},
      {"pressed and released between two polls", {{{true, false}, 4}, {{}, 2}}},
      {"released and pressed again between two polls", {{{true}, 3}, {{false, true}, 3}, {{}, 1}}},
  };
  for (const auto& c : cases) {
    // The whole script is laid down first, each event on its poll.
    int first = fake().devices[Fake::kKeyboard].reads;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // The third argument is the number of the keyboard read that delivers the event. Counting
      // starts from the reads already made, because earlier cases have used some up.
      for (bool down : c.steps[i].events) fake().Key(kA, down, first + static_cast<int>(i));
    }
    for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(PollKey(kA), c.steps[i].state) << c.what << ", poll " << i;
    // The release and two polls bring the key through released to up, so the next case starts
    // clean even when this one ended with the key held.
    fake().Key(kA, false);
    input.Poll();
    input.Poll();
  }
}

TEST_F(InputTest, QueriesReadTheStatesAndRefuseBadCodes) {
  fake().Key(kA, true);
  fake().Key(kB, true);
  fake().Key(kB, false);
  fake().Button(1, true);
  input.Poll();
  EXPECT_EQ(input.IsKeyPressed(kA), 1);
  EXPECT_EQ(input.IsKeyDown(kA), 1);
  // B went down and up within one poll, so it counts as released: not down, although a press did
  // occur.
  EXPECT_EQ(input.IsKeyDown(kB), 0);
  EXPECT_EQ(input.AnyKeyPressed(), 1);
  EXPECT_EQ(input.IsMouseButtonPressed(1), 1);
  EXPECT_EQ(input.AnyMouseButtonPressed(), 1);
  input.Poll();
  EXPECT_EQ(input.IsKeyPressed(kA), 0);
  EXPECT_EQ(input.IsKeyDown(kA), 1);
  EXPECT_EQ(input.AnyKeyPressed(), 0);
  EXPECT_EQ(input.IsMouseButtonDown(1), 1);
  EXPECT_EQ(input.AnyMouseButtonPressed(), 0);
  // Codes on both sides of the 256-entry table must answer 0 without being used as an index; the
  // smallest int also catches a range check that negates the code.
  for (int bad : {-1, 256, 100000, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(input.IsKeyDown(bad), 0);
    EXPECT_EQ(input.IsKeyPressed(bad), 0);
  }
  for (int bad : {-1, 8}) {
    EXPECT_EQ(input.IsMouseButtonDown(bad), 0);
    EXPECT_EQ(input.IsMouseButtonPressed(bad), 0);
  }
  // Codes outside the tables coming from a device are ignored.
  fake().Key(256, true);
  fake().Key(-5, true);
  fake().Button(8, true);
  input.Poll();
  // A is still held here, so 0 means both that the stray codes set nothing and that a held key
  // does not count as pressed.
  EXPECT_EQ(input.AnyKeyPressed(), 0);
  EXPECT_EQ(input.AnyMouseButtonPressed(), 0);
}

TEST_F(InputTest, UnacquireReadsEveryKeyUpUntilItsRelease) {
  fake().Key(kA, true);
  fake().Button(0, true);
  fake().Move(5, 5);
  input.Poll();
  ASSERT_EQ(input.Keys[kA], TavrelInput::KeyPressed);
  // Unacquiring resets keys, buttons and movement at once, without waiting for a poll, so nothing
  // stays stuck down while the devices are away.
  EXPECT_EQ(input.Unacquire(), 1);
  EXPECT_EQ(input.Keys[kA], TavrelInput::KeyUp);
  EXPECT_EQ(input.MouseButtons[0], TavrelInput::KeyUp);
  EXPECT_EQ(input.MouseDX, 0);
  EXPECT_FALSE(fake().devices[Fake::kKeyboard].acquired);
  EXPECT_FALSE(fake().devices[Fake::kController].acquired);
  // Events while in the background never arrive.
  fake().Key(kB, true);
  EXPECT_EQ(input.Acquire(), 1);
  EXPECT_EQ(PollKey(kB), TavrelInput::KeyUp);
  // States are built from events, not from a snapshot of the keyboard. A key held across the gap
  // sends no new event, so it reads up until its release arrives, and that release is reported
  // even though the key was already up.
  EXPECT_EQ(input.Keys[kA], TavrelInput::KeyUp);  // still physically down
  fake().Key(kA, false);
  EXPECT_EQ(PollKey(kA), TavrelInput::KeyReleased);
  EXPECT_EQ(PollKey(kA), TavrelInput::KeyUp);
}

TEST_F(InputTest, AcquireStopsAtTheFirstRefusal) {
  fake().devices[Fake::kMouse].fail_acquire = true;
  // Init has already acquired all the devices, so they must be let go first for the next Acquire
  // to show where it stops. The order is keyboard, mouse, controller: the first is taken, the
  // second refuses and the third is not tried.
  input.Unacquire();
  EXPECT_EQ(input.Acquire(), 0);
  EXPECT_TRUE(fake().devices[Fake::kKeyboard].acquired);
  EXPECT_FALSE(fake().devices[Fake::kController].acquired);
}

TEST_F(InputTest, OverflowClearsTheKeysThenAppliesWhatWasRead) {
  fake().Key(kA, true);
  fake().Key(kZ, true);
  fake().Button(0, true);
  input.Poll();
  // The second poll turns the pressed keys into held ones. Held keys are the risk in an overflow,
  // since their release may be among the lost events.
  input.Poll();
  fake().Key(kB, true);
  fake().FailNextRead(Fake::kKeyboard, ReadResult::Overflow);
  fake().Move(3, 0);
  fake().FailNextRead(Fake::kMouse, ReadResult::Overflow);
  input.Poll();
  EXPECT_EQ(input.Keys[kA], TavrelInput::KeyUp);
  // The clearing comes before the events that were read are applied; in the other order this press
  // would be wiped out as well. The mouse follows the same rule and keeps its movement of 3.
  EXPECT_EQ(input.Keys[kB], TavrelInput::KeyPressed);
  EXPECT_EQ(input.MouseButtons[0], TavrelInput::KeyUp);
  EXPECT_EQ(input.MouseDX, 3);
}

TEST_F(InputTest, AFullBufferKeepsTheNewestEvents) {
  // Sixty-one key events between two polls: the oldest is lost, the keys are cleared, and the
  // sixty that remain are applied.
  fake().Key(kEscape, true);
  for (int i = 0; i < 30; ++i) {
    fake().Key(kA, true);
    fake().Key(kA, false);
  }
  input.Poll();
  // The buffer holds 60 events. The Escape press is the oldest of the 61 and is dropped, and the
  // last event kept is A going up, hence released.
  EXPECT_EQ(input.Keys[kA], TavrelInput::KeyReleased);
  EXPECT_EQ(input.Keys[kEscape], TavrelInput::KeyUp);
  // A flood of movement does not fill the buffer.
  fake().Button(0, true);
  // The button press comes before 500 moves, far more than the 60 places. It survives and the
  // moves add up to 500 and -500, so movement must not take one place per event.
  for (int i = 0; i < 500; ++i) fake().Move(1, -1);
  input.Poll();
  EXPECT_EQ(input.MouseButtons[0], TavrelInput::KeyPressed);
  EXPECT_EQ(input.MouseDX, 500);
  EXPECT_EQ(input.MouseDY, -500);
}

TEST(InputFailures, AFailedReadEndsThePoll) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  fake.pad_connected[0] = true;
  TavrelInput input;
  ASSERT_EQ(input.Init(nullptr, nullptr), 1);
  // The button stays down for the whole test, so finding it in Current shows that a pad read went
  // through.
  fake.pad_state[0].buttons = platform::kPadA;

  struct Case {
    const char* what;
    Fake::Device device;
    ReadResult result;
    bool refuse_acquire;
    // The read order is keyboard, mouse, controller, pads, and these flags tell how far the
    // failing poll went. A lost keyboard that can be taken back lets the poll go on, while a lost
    // controller ends it before the pads even when acquiring would work. The mouse counts as read
    // when its own read fails.
    bool mouse_read, pads_read;
  } cases[] = {
      {"keyboard lost, taken back", Fake::kKeyboard, ReadResult::NotAcquired, false, true, true},
      {"keyboard lost for good", Fake::kKeyboard, ReadResult::NotAcquired, true, false, false},
      {"keyboard broken", Fake::kKeyboard, ReadResult::Failed, false, false, false},
      {"mouse lost for good", Fake::kMouse, ReadResult::NotAcquired, true, true, false},
      {"controller lost", Fake::kController, ReadResult::NotAcquired, false, true, false},
      {"controller broken", Fake::kController, ReadResult::Failed, false, true, false},
  };
  for (const auto& c : cases) {
    fake.devices[c.device].fail_acquire = c.refuse_acquire;
    fake.FailNextRead(c.device, c.result);
    // The counters grow over the whole test, so each case compares them with their values just
    // before its poll.
    int mouse_reads = fake.devices[Fake::kMouse].reads;
    int pad_reads = fake.pad_reads[0];
    input.Poll();
    EXPECT_EQ(fake.devices[Fake::kMouse].reads > mouse_reads, c.mouse_read) << c.what;
    EXPECT_EQ(fake.pad_reads[0] > pad_reads, c.pads_read) << c.what;
    // Later polls take the device back and read everything again.
    fake.devices[c.device].fail_acquire = false;
    // Two polls are allowed for the recovery, so the test does not fix which of them takes the
    // device back.
    input.Poll();
    input.Poll();
    EXPECT_TRUE(fake.devices[c.device].acquired) << c.what;
    EXPECT_EQ(input.Pads[0].Current.buttons, platform::kPadA) << c.what;
  }
}

TEST_F(InputTest, KeysAgeEvenWhenTheReadFails) {
  fake().Key(kA, true);
  input.Poll();
  fake().FailNextRead(Fake::kKeyboard, ReadResult::Failed);
  // Pressed must become held before the read is tried; otherwise a failed read would report the
  // same press twice. Unlike an overflow, a plain failure does not clear the keys.
  EXPECT_EQ(PollKey(kA), TavrelInput::KeyHeld);
}

TEST_F(InputTest, MouseMovementAndWheelAreThoseOfTheLastPoll) {
  fake().Move(4, -2);
  fake().Move(1, 1);
  fake().Button(2, true);
  fake().Wheel(120);
  fake().Wheel(120);
  input.Poll();
  EXPECT_EQ(input.MouseDX, 5);
  EXPECT_EQ(input.MouseDY, -1);
  EXPECT_EQ(input.MouseWheel, 240);
  EXPECT_EQ(input.MouseButtons[2], TavrelInput::KeyPressed);
  // The raw wheel total stays 240 and the scale is applied on each query: 240 * 0.3 gives 72.
  // Converting NaN or infinity to an integer is undefined in C++, so those scales need results of
  // their own, 0 and the largest int32_t.
  struct {
    float scale;
    int32_t wheel;
  } cases[] = {{1.0f, 240}, {0.5f, 120}, {0.3f, 72}, {-1.0f, -240}, {std::nanf(""), 0},
               {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()}};
  for (const auto& c : cases) {
    input.WheelScale = c.scale;
    EXPECT_EQ(input.GetWheel(), c.wheel) << c.scale;
  }
  input.Poll();
  EXPECT_EQ(input.MouseDX, 0);
  EXPECT_EQ(input.MouseWheel, 0);
  EXPECT_EQ(input.MouseButtons[2], TavrelInput::KeyHeld);
}

TEST_F(InputTest, TheControllerStateIsZeroedBeforeEveryRead) {
  fake().controller_state.x = 700;
  fake().controller_state.buttons[3] = 0x80;
  input.Poll();
  EXPECT_EQ(input.JoystickState.x, 700);
  EXPECT_EQ(input.JoystickState.buttons[3], 0x80);
  // The failed read delivers nothing, so the zeros can come only from clearing the state
  // beforehand. Without that, the stick would seem to stay at 700.
  fake().FailNextRead(Fake::kController, ReadResult::Failed);
  input.Poll();
  EXPECT_EQ(input.JoystickState.x, 0);
  EXPECT_EQ(input.JoystickState.buttons[3], 0);
}

TEST(InputPads, PollReadsThePresentPadsIntoCurrentAndPrevious) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  fake.pad_connected[0] = true;
  TavrelInput input;
  ASSERT_EQ(input.Init(nullptr, nullptr), 1);
  fake.pad_connected[2] = true;  // plugged in later: not read by Poll, but it can vibrate

  fake.pad_state[0].right_trigger = 255;
  fake.pad_state[0].left_trigger = 64;
  fake.pad_state[0].buttons = platform::kPadRightShoulder | platform::kPadStart;
  fake.pad_state[2].buttons = platform::kPadA;
  input.Poll();
  // This is a reference, so the checks after the second poll see the new values without fetching
  // the pad again.
  const TavrelInput::Pad& pad = input.Pads[0];
  EXPECT_EQ(pad.Result, 0u);
  EXPECT_EQ(pad.Current.right_trigger, 255);
  EXPECT_EQ(pad.Current.left_trigger, 64);
  // The literal masks pin down the actual bit values behind the named buttons; the 0x0100 bit
  // belongs to neither pressed button and must stay clear.
  EXPECT_EQ(pad.Current.buttons & 0x0200, 0x0200);
  EXPECT_EQ(pad.Current.buttons & 0x0010, 0x0010);
  EXPECT_EQ(pad.Current.buttons & 0x0100, 0);
  EXPECT_EQ(pad.Previous.right_trigger, 0);
  EXPECT_EQ(input.Pads[2].Current.buttons, 0);
  EXPECT_EQ(fake.pad_reads[1] + fake.pad_reads[2] + fake.pad_reads[3], 0);

  fake.pad_state[0].right_trigger = 10;
  input.Poll();
  // Each poll moves Current to Previous before reading, so 255 and 10 can be compared to detect a
  // trigger being let go.
  EXPECT_EQ(pad.Previous.right_trigger, 255);
  EXPECT_EQ(pad.Current.right_trigger, 10);

  // Capabilities are asked of the pad itself and not taken from PadPresent, so slot 2 answers
  // although Init did not find it there.
  EXPECT_EQ(input.GetPadCapabilities(2), 0u);
  EXPECT_EQ(input.GetPadCapabilities(1), TavrelInput::kPadNotConnected);
  for (int bad : {-1, 4}) {
    EXPECT_EQ(input.GetPadCapabilities(bad), TavrelInput::kPadNotConnected);
    EXPECT_EQ(input.SendVibration(bad), TavrelInput::kPadNotConnected);
  }
}

TEST(InputPads, AnUnpluggedPadReadsAsReleased) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  fake.pad_connected[0] = true;
  TavrelInput input;
  ASSERT_EQ(input.Init(nullptr, nullptr), 1);
  fake.pad_state[0].buttons = platform::kPadStart;
  fake.pad_state[0].right_trigger = 200;
  input.Poll();
  ASSERT_EQ(input.Pads[0].Current.buttons, platform::kPadStart);
  // Unplugged with start held: the game would pause again every time play resumed if the
  // last state stayed in Current.
  fake.pad_connected[0] = false;
  input.Poll();
  EXPECT_EQ(input.Pads[0].Result, TavrelInput::kPadNotConnected);
  EXPECT_EQ(input.Pads[0].Current.buttons, 0);
  EXPECT_EQ(input.Pads[0].Current.right_trigger, 0);
  // The last real state moves to Previous while Current is zeroed, so code that compares the two
  // sees one ordinary release of the start button.
  EXPECT_EQ(input.Pads[0].Previous.buttons, platform::kPadStart);
}

TEST(InputPads, VibrationReachesThePadAndStopsAtZero) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  fake.pad_connected[1] = true;
  TavrelInput input;
  ASSERT_EQ(input.Init(nullptr, nullptr), 1);
  input.Pads[1].Vibration.left_motor = 65000;
  input.Pads[1].Vibration.right_motor = 30000;
  EXPECT_EQ(input.SendVibration(1), 0u);
  EXPECT_EQ(fake.vibration[1].left_motor, 65000);
  EXPECT_EQ(fake.vibration[1].right_motor, 30000);
  // Both motors are sent every time from the stored Vibration values, so changing one leaves the
  // other running at its old strength until it too is set to 0.
  input.Pads[1].Vibration.right_motor = 0;
  input.SendVibration(1);
  EXPECT_EQ(fake.vibration[1].left_motor, 65000);
  EXPECT_EQ(fake.vibration[1].right_motor, 0);
  input.Pads[1].Vibration.left_motor = 0;
  input.SendVibration(1);
  EXPECT_EQ(fake.vibration[1].left_motor, 0);
  EXPECT_EQ(fake.vibration_sends[1], 3);
  EXPECT_EQ(input.SendVibration(0), TavrelInput::kPadNotConnected);
}

TEST(InputPads, PadsAreLookedForOnceAndMayBeMissing) {
  platform::ScopedFakeInputSystem scope;
  Fake& fake = scope.system;
  TavrelInput input;
  EXPECT_EQ(input.LoadXInput(), 1);
  EXPECT_EQ(input.LoadXInput(), 1);
  // The second call answers from the remembered result and does not open the library again, so a
  // single close balances it.
  EXPECT_EQ(fake.pad_opens, 1);
  EXPECT_EQ(input.XInputTried, 1);

  fake.pads_available = false;
  fake.pad_connected[0] = true;
  TavrelInput without;
  EXPECT_EQ(without.Init(nullptr, nullptr), 1);
  EXPECT_EQ(without.XInputLoaded, 0);
  EXPECT_EQ(without.XInputTried, 1);
  // The pad is plugged in, but without the library it cannot be asked about, so it counts as
  // absent. Init still succeeds because pads are optional.
  EXPECT_EQ(without.PadPresent[0], 0);
  fake.pads_available = true;
  EXPECT_EQ(without.LoadXInput(), 0);  // the first answer stands
  without.Poll();
  EXPECT_EQ(without.GetPadCapabilities(0), TavrelInput::kPadNotConnected);
}

TEST(InputNames, KeyNamesAndMouseButtonNames) {
  const std::pair<const char*, int> keys[] = {
      {"A", 30}, {"B", 48}, {"C", 46}, {"D", 32}, {"E", 18}, {"F", 33}, {"G", 34}, {"H", 35}, {"I", 23},
      {"J", 36}, {"K", 37}, {"L", 38}, {"M", 50}, {"N", 49}, {"O", 24}, {"P", 25}, {"Q", 16}, {"R", 19},
      {"S", 31}, {"T", 20}, {"U", 22}, {"V", 47}, {"W", 17}, {"X", 45}, {"Y", 21}, {"Z", 44}, {"1", 2},
      {"5", 6},  {"9", 10}, {"0", 11}, {"RETURN", 28}, {"SPACE", 57}, {"ESCAPE", 1},
      // not key names
      {"a", -1}, {"space", -1}, {"", -1}, {"AB", -1}, {"SPACE ", -1}, {"F1", -1}, {"LMB", -1}, {".", -1},
      {":", -1}, {"_", -1}, {"10", -1}, {nullptr, -1},
  };
  // Names must match in full and in upper case; everything else gives -1, which the key queries
  // refuse. The null name is replaced for the message because a null C string must not be written
  // to a stream.
  for (const auto& [name, code] : keys) EXPECT_EQ(TavrelInput::KeyCodeFromName(name), code) << (name ? name : "null");
  const std::pair<const char*, int> buttons[] = {{"LMB", 0}, {"RMB", 1}, {"MB3", 2}, {"MB4", 3}, {"MB5", 4},
                                                 {"MB6", 5}, {"MB7", -1}, {"MB8", -1}, {"lmb", -1},
                                                 {"SPACE", -1}, {"", -1}, {nullptr, -1}};
  for (const auto& [name, b] : buttons) EXPECT_EQ(TavrelInput::MouseButtonFromName(name), b) << (name ? name : "null");
}

TEST_F(InputTest, NamedKeysArePressedByName) {
  fake().Key(kSpace, true);
  input.Poll();
  EXPECT_EQ(input.IsNamedKeyPressed("SPACE"), 1);
  EXPECT_EQ(input.IsNamedKeyPressed("A"), 0);
  // An unknown or null name answers 0, just like a known key that is up, so the caller cannot tell
  // a misspelt name from an unpressed key.
  EXPECT_EQ(input.IsNamedKeyPressed("NOKEY"), 0);
  EXPECT_EQ(input.IsNamedKeyPressed(nullptr), 0);
}

// Presses the given keys (holding the shift key first, when asked) and polls.
struct Typed {
  bool shift;  // left shift held since an earlier poll
  bool right_shift_now;  // right shift pressed in this same poll
  // All of these go down in the same poll. Their order here does not decide the answer: Z before B
  // still gives b, because the lookup has its own order.
  std::vector<int> keys;
  std::vector<int> buttons;
  char typed;
  const char* name;  // null: nothing written
};

TEST_F(InputTest, TypedCharactersAndPressedKeyNames) {
  const Typed cases[] = {
      {false, false, {kA}, {}, 'a', "a"},
      {true, false, {kA}, {}, 'A', "A"},
      {false, true, {kZ}, {}, 'Z', "Z"},
      {true, false, {kZ, kB}, {}, 'B', "B"},      // letters in alphabetical order
      {false, false, {kZ, kB}, {}, 'b', "b"},
      {true, false, {39}, {}, ':', ":"},
      {true, false, {12}, {}, '_', "_"},
      {false, false, {12}, {}, '-', nullptr},     // the minus key has no name of its own
      {false, false, {kSpace}, {}, ' ', "SPACE"},
      {true, false, {kSpace}, {}, ' ', nullptr},  // shift and space: a blank, but no name
      {true, false, {3}, {}, '2', nullptr},       // shift and a digit: the digit, but no name
      {false, false, {11}, {}, '0', "0"},
      {false, false, {10, 11}, {}, '9', "9"},
      {false, false, {52}, {}, '.', "."},
      {false, false, {28}, {}, 0, "RETURN"},
      {false, false, {kEscape, kA}, {}, 'a', "ESCAPE"},
      {false, false, {kSpace, 28}, {}, ' ', "SPACE"},
      {false, false, {}, {1}, 0, "RMB"},
      {false, false, {}, {5}, 0, "MB6"},
      {false, false, {}, {6}, 0, nullptr},
      {false, false, {kA}, {0}, 'a', "a"},        // keys before buttons
      {true, false, {}, {0}, 0, nullptr},         // with shift, buttons are not looked at
      {false, false, {59}, {}, 0, nullptr},       // F1
  };
  for (const auto& c : cases) {
    // Clears what earlier cases left in the object, so only this case's keys can decide the
    // character and the name.
    input.ClearState();
    if (c.shift) {
      fake().Key(kLeftShift, true);
      // This extra poll makes the shift key held, not newly pressed, when the letter arrives. The
      // right-shift case covers the other situation, so both states have to count as shift.
      input.Poll();
    }
    if (c.right_shift_now) fake().Key(kRightShift, true);
    for (int k : c.keys) fake().Key(k, true);
    for (int b : c.buttons) fake().Button(b, true);
    input.Poll();
    std::string label = std::string("keys ") + std::to_string(c.keys.empty() ? -1 : c.keys[0]) +
                        (c.shift ? " with shift" : "");
    EXPECT_EQ(input.GetTypedChar(), c.typed) << label;
    // A known text shows whether the call wrote at all: when no name applies, the buffer must be
    // left as it was, not emptied.
    char out[16] = "untouched";
    input.GetPressedKeyName(out);
    EXPECT_STREQ(out, c.name ? c.name : "untouched") << label;
    // Let go of everything.
    for (int k : c.keys) fake().Key(k, false);
    for (int b : c.buttons) fake().Button(b, false);
    fake().Key(kLeftShift, false);
    fake().Key(kRightShift, false);
    // One poll takes the releases in and the second ages them to up, so the next case does not
    // start with keys in the released state.
    input.Poll();
    input.Poll();
  }
}

TEST_F(InputTest, PressedKeyNameStaysWithinTheBuffer) {
  fake().Key(kEscape, true);
  input.Poll();
  char out[4] = "xyz";
  input.GetPressedKeyName(out, sizeof out);
  // Four bytes hold three characters and the terminator, so ESCAPE is cut to ESC and the buffer
  // still ends properly.
  EXPECT_STREQ(out, "ESC");
  input.GetPressedKeyName(nullptr, 0);  // nowhere to write: nothing happens
}

}  // namespace
