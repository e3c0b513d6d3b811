// The level commands on a world of levels and rooms built in memory: the room entries with the
// avatar's placement, the jumps between levels, the gates, the switches across the level, the
// whole-level commands and the cheat menus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "app/ZRDisplayLookup.h"
#include "app/ZRWorld.h"
#include "framework/TextCopy.h"
#include "room/ZRLevel.h"
#include "room/ZRLight.h"
#include "room/ZRTrigger.h"
#include "support/room/RoomFixture.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Builds a world of levels and rooms in memory, sends it commands by name and checks what they did
// to rooms, avatar, walls and sound. A test lays out its lists with the Add helpers, puts the
// avatar into a room with Enter, then calls Post, which queues a command and runs the queue to its
// end before it returns. The results are read straight from the linked lists and from the shared
// resources in the room fixture. The avatar belongs to that fixture but is linked into the rooms'
// object lists, so it has to be taken out of them before the world is destroyed.
class LevelCommandsTest : public ::testing::Test {
 protected:
  // The tests look for these three values in the room a command enters, as GravityFactor,
  // AvatarDrag and Brake, so they show that the world's settings reached it.
  LevelCommandsTest() {
    world.Gravity = 33.0f;
    world.AvatarDrag = 0.9f;
    world.Brake = 7;
  }
  // This body runs before the members are destroyed, so the world's lists and the avatar both
  // still exist while they are taken apart.
  ~LevelCommandsTest() override {
    // The avatar is the fixture's: out of every room before the levels go.
    if (world.CurrentLevel && world.CurrentLevel->CurrentRoom) world.CurrentLevel->CurrentRoom->Stop();
    ForEachRoom([&](ZRRoom& room) {
      // The walk holds the address of the link, so the first object is unlinked like any later
      // one. After a removal the link stays where it is, because it already points at the next
      // object to test.
      for (ZRObject** link = &room.Objects; *link;) {
        if (*link == rf.avatar.get()) {
          *link = (*link)->Next;
        } else {
          link = &(*link)->Next;
        }
      }
    });
  }

  // Visits the rooms of all levels, not just the current one. The next room is read after the
  // callback returns, so a callback may change a room's lists but must not delete the room.
  template <typename Fn>
  void ForEachRoom(Fn fn) {
    for (ZRLevel* l = world.Levels; l; l = l->Next)
      for (ZRRoom* r = l->Rooms; r; r = r->Next) fn(*r);
  }

  // Levels and rooms are kept in the order they are made.
  ZRLevel* AddLevel() {
    auto* level = new ZRLevel;
    // Walks to the link that holds null and fills it. In an empty world that is the list head
    // itself, so the first level needs no case of its own.
    ZRLevel** link = &world.Levels;
    while (*link) link = &(*link)->Next;
    *link = level;
    return level;
  }
  // Appends a room with bounds from 0 to 100 in both x and y. The order of creation is the order
  // of the list, which the tests on repeated names rely on.
  ZRRoom* AddRoom(ZRLevel* level, const char* name) {
    auto* room = new ZRRoom;
    room->SetNameAndBounds(name, 100.0f, 100.0f, 0.0f, 100.0f, 0.0f, 100.0f);
    ZRRoom** link = &level->Rooms;
    while (*link) link = &(*link)->Next;
    *link = room;
    return room;
  }
  // The index is not checked here and must lie within the room's StartPoints. Setting a name is
  // enough to make a point findable by the start commands.
  static void SetStart(ZRRoom* room, int index, const char* name, Vec3 at) {
    CopyText(room->StartPoints[index].Name, name);
    room->StartPoints[index].Position = at;
  }
  static ZRWall* AddWall(ZRRoom* room, const char* name, float x0, float y0, float x1, float y1,
                         int32_t type = kWallStandard) {
    // The helper returns an owning pointer; release() gives that ownership up so that the wall can
    // live in the room's list. Walls go to the end, so of two walls with one name the one added
    // first is met first.
    ZRWall* w = zrtest::MakeWall(0, x0, y0, x1, y1, type).release();
    CopyText(w->Name, name);
    ZRWall** link = &room->Walls;
    while (*link) link = &(*link)->Next;
    *link = w;
    return w;
  }
  // Objects go to the front of the list, unlike walls and rooms. The template index is passed on
  // unchecked, which lets a test ask for one beyond the template table.
  static ZRObject* AddObject(ZRRoom* room, const char* name, int32_t template_index = 5) {
    auto* o = new ZRObject;
    o->Init(template_index, 50.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    CopyText(o->Name, name);
    o->Next = room->Objects;
    room->Objects = o;
    return o;
  }
  static ZRLight* AddLight(ZRRoom* room, const char* name) {
    auto* light = new ZRLight;
    CopyText(light->Name, name);
    light->Next = room->Lights;
    room->Lights = light;
    return light;
  }
  // The player in `room` of `level`, at `at` moving at `velocity`.
  void Enter(ZRLevel* level, ZRRoom* room, Vec3 at = {20.0f, 20.0f, 0.0f}, Vec3 velocity = {3.0f, 4.0f, 0.0f}) {
    // The old room is stopped while the world still points at it; once the pointers below have
    // moved it could no longer be reached through them. This lets a test call Enter again after a
    // command has moved the player.
    if (world.CurrentLevel && world.CurrentLevel->CurrentRoom) world.CurrentLevel->CurrentRoom->Stop();
    world.CurrentLevel = level;
    level->CurrentRoom = room;
    // The order counts: Start places the avatar afresh, the velocity is set after it because Start
    // takes none, and the room is started last, when the avatar it links into its list is ready.
    rf.avatar->Start(0, 0, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, "Tester");
    rf.avatar->Body.Velocity = velocity;
    room->Start();
  }
  // A null second argument picks the form with one argument. The queue is drained before
  // returning, so a test can check the effects on its next line.
  void Post(const char* name, const char* argument, const char* argument2 = nullptr) {
    if (argument2) {
      queue.AddCommand3(name, argument, argument2);
    } else {
      queue.AddCommand(name, argument);
    }
    Drain();
  }
  void Drain() {
    // Next is read after the handler returns, and the handler is given the queue itself. A command
    // that it appends is therefore handled in this same loop, which the cheat menu test depends
    // on. Clearing has to wait until the loop is over.
    for (TavrelCommand* c = queue.Head; c; c = c->Next) world.HandleCommand(c, &queue);
    queue.Clear();
  }
  // How often the avatar is linked into the rooms' object lists.
  int AvatarLinks() {
    // Counts links, not rooms. After a move the count should be 1: 0 would mean the avatar was
    // lost, 2 that the old room still holds it.
    int n = 0;
    ForEachRoom([&](ZRRoom& r) {
      for (ZRObject* o = r.Objects; o; o = o->Next) n += o == rf.avatar.get() ? 1 : 0;
    });
    return n;
  }
  // Picks waves by their end radius, so that waves of another size do not count. The tests pass 15
  // for the wave of a room start.
  int ActiveWaves(float end_radius) {
    int n = 0;
    for (const ZRShockwave& w : rf.resources.Shockwaves) n += w.Active && w.EndRadius == end_radius ? 1 : 0;
    return n;
  }
  ZRAvatar& avatar() { return *rf.avatar; }

  // Declared before the world so that it is built first and destroyed last: the avatar and the
  // shared resources outlive the rooms that use them.
  zrtest::RoomFixture rf;
  ZRWorld world;
  TavrelCommandLine queue;
};

// The three commands lead to the same start point and differ in two ways, held in the table:
// whether the avatar is stopped and whether a wave is sent. "Room Change" gets a further word
// behind the name, which must not spoil the search.
TEST_F(LevelCommandsTest, TheRoomStartsPlaceTheAvatarInTheNewRoomAndOnlyGoToRoomStartSendsAWave) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  SetStart(a, 0, "A1", {10.0f, 10.0f, 0.0f});
  SetStart(b, 3, "B1", {60.0f, 40.0f, 0.0f});
  struct Case {
    const char* command;
    const char* argument;
    bool stops, wave;
  } cases[] = {
      {"Go To Room Start", "B1", true, true},
      {"Go To Room Start Silent", "B1", false, false},
      {"Room Change", "B1 7", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Enter(level, a);
    // The wave sent by the first case would otherwise still be active and be counted in the next
    // two, which expect none.
    for (ZRShockwave& w : rf.resources.Shockwaves) w.Active = 0;
    Post(c.command, c.argument);
    EXPECT_EQ(level->CurrentRoom, b);
    EXPECT_EQ(b->Objects, &avatar());
    EXPECT_EQ(AvatarLinks(), 1);
    EXPECT_EQ(avatar().Body.Position, Vec3(60.0f, 40.0f, 0.0f));
    // The previous position moves along with the position, so the jump does not look like a
    // movement from room A across to the new place.
    EXPECT_EQ(avatar().Body.PreviousPosition, Vec3(60.0f, 40.0f, 0.0f));
    EXPECT_EQ(avatar().Body.Velocity, c.stops ? Vec3() : Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(ActiveWaves(15.0f), c.wave ? 1 : 0);
    EXPECT_FLOAT_EQ(b->GravityFactor, 33.0f);
    EXPECT_FLOAT_EQ(b->AvatarDrag, 0.9f);
    EXPECT_EQ(b->Brake, 7);
  }

  // In flame-room mode the silent start puts the player beyond the room's width, at rest.
  Enter(level, a);
  rf.resources.FlameRoomMode = 1;
  Post("Go To Room Start Silent", "B1");
  EXPECT_EQ(avatar().Body.Position, Vec3(130.0f, 0.0f, 0.0f));
  EXPECT_EQ(avatar().Body.Velocity, Vec3());
  rf.resources.FlameRoomMode = 0;
}

TEST_F(LevelCommandsTest, ANameNoRoomHoldsChangesNothingAndUnusedStartPointsAreNeverFound) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  SetStart(b, 0, "B1", {60.0f, 40.0f, 0.0f});  // every other point is "NULL"
  // An empty start name here, and a wall with an empty name below, give the empty arguments
  // something they would match in a plain comparison. The commands must still find nothing.
  b->StartPoints[1].Name[0] = '\0';
  AddWall(b, "", 0.0f, 0.0f, 0.0f, 10.0f);
  Enter(level, a);
  const struct {
    const char* command;
    const char* argument;
  } cases[] = {{"Go To Room Start", "Nowhere"}, {"Go To Room Start", "NULL"}, {"Go To Room Start Silent", ""},
               {"Room Change", ""},              {"Go To Wall", ""},          {"Go To Wall", "Nowhere"},
               {"ChangeLevel_Start", "NULL"},    {"ChangeLevel_Wall", ""},    {"ChangeLevel_Start", "b1"}};
  // The avatar is entered once, before the loop, so a jump made by one case would also show in
  // those after it. The last case, "b1", differs from "B1" in case alone and must not match.
  for (const auto& c : cases) {
    Post(c.command, c.argument);
    EXPECT_EQ(level->CurrentRoom, a) << c.command << " '" << c.argument << "'";
    EXPECT_EQ(a->Objects, &avatar());
    EXPECT_EQ(avatar().Body.Position, Vec3(20.0f, 20.0f, 0.0f));
  }
  // Starting a room sets this flag to 1, so 0 shows that B was not even started briefly.
  EXPECT_EQ(b->JustStarted, 0);
}

TEST_F(LevelCommandsTest, WithoutAnAvatarOrAnOldRoomTheRoomIsStillStarted) {
  ZRLevel* level = AddLevel();
  AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  SetStart(b, 0, "B1", {60.0f, 40.0f, 0.0f});
  AddWall(b, "Door", 0.0f, 0.0f, 0.0f, 10.0f);
  // The first command finds no old room at all; for the later ones B is already the current room
  // and is entered again.
  world.CurrentLevel = level;  // no current room yet
  rf.resources.Avatar = nullptr;
  for (const char* command : {"Go To Room Start", "Go To Wall", "ChangeLevel_Start", "ChangeLevel_Wall"}) {
    // Both fields are cleared before each command, since B stays current and the values left by
    // the previous pass would make the checks succeed by themselves.
    b->JustStarted = 0;
    b->GravityFactor = 0.0f;
    Post(command, std::strstr(command, "Wall") ? "Door" : "B1");
    EXPECT_EQ(level->CurrentRoom, b) << command;
    EXPECT_EQ(b->JustStarted, 1) << command;
    EXPECT_FLOAT_EQ(b->GravityFactor, 33.0f) << command;
    EXPECT_EQ(b->Objects, nullptr) << command;
    EXPECT_EQ(ActiveWaves(15.0f), 0) << command;
  }
  // The shared pointer is put back before teardown, as the fixture had it.
  rf.resources.Avatar = rf.avatar.get();
}

TEST_F(LevelCommandsTest, GoToWallSlidesAlongTheTargetWallAndPushesOffItByTheOffset) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  AddWall(b, "Exit", 0.0f, 0.0f, 0.0f, 20.0f);  // normal (1, 0, 0)
  // Both ends are the same point, so no direction can be worked out from them; the case below uses
  // this wall.
  AddWall(b, "Dot", 5.0f, 5.0f, 5.0f, 5.0f);     // no length, no normal
  rf.wall_defs[0].Offset = 0.9f;
  Enter(level, a, {20.0f, 20.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  avatar().WallHitDistance = 0.0f;
  Post("Go To Wall", "Exit");
  EXPECT_EQ(level->CurrentRoom, b);
  EXPECT_EQ(b->Objects, &avatar());
  // 30 % of the way from the stored 0 to the middle (10), then 0.9 + radius 1 + 1 off the wall.
  EXPECT_NEAR(avatar().Body.Position.x, 2.9f, 1e-5f);
  // The wall runs from y 0 to y 20 with its middle at 10, so 0 + 0.3 * (10 - 0) gives 3. The
  // velocity below is the one given to Enter: this entry does not stop the avatar.
  EXPECT_NEAR(avatar().Body.Position.y, 3.0f, 1e-5f);
  EXPECT_EQ(avatar().Body.Position.z, 0.0f);
  EXPECT_EQ(avatar().Body.Velocity, Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(avatar().LoopSound.Sound, rf.ListedSlot(16));
  EXPECT_TRUE(rf.IsPlaying(avatar().LoopSound));

  Enter(level, a);
  avatar().WallHitDistance = 4.0f;
  Post("Go To Wall", "Dot");
  EXPECT_EQ(level->CurrentRoom, b);
  // Without a normal there is nothing to push along, and without length nothing to slide along, so
  // the avatar stands on the point itself despite the stored distance of 4.
  EXPECT_EQ(avatar().Body.Position, Vec3(5.0f, 5.0f, 0.0f));
}

TEST_F(LevelCommandsTest, GoToWallInTheEndGameThrowsTheAvatarOffAndStartsTheSecondSong) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  AddWall(b, "Exit", 0.0f, 0.0f, 0.0f, 20.0f);
  rf.wall_defs[0].Offset = 0.9f;
  // The array is local while the resources keep a bare pointer to it, so the pointer and the count
  // are cleared at the end of the test.
  ZRSoundEntry songs[2];
  songs[0].Sound = rf.ListedSlot(30);
  songs[1].Sound = rf.ListedSlot(31);
  songs[0].Active = songs[1].Active = 1;
  songs[1].MaxVolume = 200;
  CopyText(songs[1].Name, "Finale");
  rf.resources.Songs = songs;
  rf.resources.SongCount = 2;
  rf.resources.EndGame = 1;
  Enter(level, a);
  world.MusicSound = songs[0].Sound;
  world.MusicChannel = rf.sound.PlaySoundAtVolume(songs[0].Sound, 255);
  // The command overwrites MusicChannel, so the old channel is kept here to ask later whether that
  // copy of the first song has stopped.
  const int32_t old_copy = world.MusicChannel;
  Post("Go To Wall", "Exit");
  EXPECT_NEAR(avatar().Body.Position.x, 2.9f, 1e-5f);
  // In the end game the avatar lands at the middle of the wall, y 10, not part of the way towards
  // it. Its entry velocity (3, 4) is replaced by 15 along the wall's normal (1, 0).
  EXPECT_NEAR(avatar().Body.Position.y, 10.0f, 1e-5f);
  EXPECT_EQ(avatar().Body.Velocity, Vec3(15.0f, 0.0f, 0.0f));
  EXPECT_FALSE(rf.sound.IsSoundPlaying(songs[0].Sound, old_copy));
  EXPECT_EQ(world.MusicSound, songs[1].Sound);
  EXPECT_TRUE(rf.sound.IsSoundPlaying(world.MusicSound, world.MusicChannel));
  EXPECT_STREQ(rf.resources.CurrentSongName, "Finale");

  // Music off: the song is left alone. One song only: the old one stops and none starts.
  rf.resources.Music = 0;
  const int32_t playing = world.MusicChannel;
  Enter(level, a);
  Post("Go To Wall", "Exit");
  EXPECT_EQ(world.MusicChannel, playing);
  rf.resources.Music = 1;
  // With a count of 1 the second song lies outside the list although the array still holds it.
  // Both music fields then become -1, the mark for no music.
  rf.resources.SongCount = 1;
  Enter(level, a);
  Post("Go To Wall", "Exit");
  EXPECT_EQ(world.MusicSound, -1);
  EXPECT_EQ(world.MusicChannel, -1);
  rf.resources.Songs = nullptr;
  rf.resources.SongCount = 0;
}

TEST_F(LevelCommandsTest, ChangeLevelEntersTheLastRoomOfTheNameOnceAndMakesItsLevelCurrent) {
  ZRLevel* first = AddLevel();
  ZRLevel* second = AddLevel();
  ZRRoom* a = AddRoom(first, "A");
  ZRRoom* b = AddRoom(first, "B");
  ZRRoom* c = AddRoom(second, "C");
  SetStart(b, 2, "Twin", {30.0f, 30.0f, 0.0f});
  SetStart(c, 5, "Twin", {70.0f, 70.0f, 0.0f});
  // Two searches are tested at once: among rooms the last match wins, so C and not B, but within C
  // the first matching point wins, so (70, 70) and not (1, 1).
  SetStart(c, 6, "Twin", {1.0f, 1.0f, 0.0f});  // a second point of the name in the same room
  AddWall(a, "Door", 0.0f, 0.0f, 0.0f, 20.0f);
  Enter(first, a);
  Post("ChangeLevel_Start", "Twin");
  EXPECT_EQ(world.CurrentLevel, second);
  EXPECT_EQ(second->CurrentRoom, c);
  EXPECT_EQ(c->Objects, &avatar());
  EXPECT_EQ(AvatarLinks(), 1);
  EXPECT_EQ(b->JustStarted, 0);  // the first room of the name is never entered
  EXPECT_EQ(avatar().Body.Position, Vec3(70.0f, 70.0f, 0.0f));
  EXPECT_EQ(avatar().Body.Velocity, Vec3(3.0f, 4.0f, 0.0f));
  EXPECT_EQ(avatar().Body.PreviousPosition, Vec3(20.0f, 20.0f, 0.0f));  // not settled
  EXPECT_FLOAT_EQ(c->GravityFactor, 33.0f);

  // Goes back to the first level by a wall. Unlike the start command above, this one also sets the
  // previous position to the new place.
  Post("ChangeLevel_Wall", "Door");
  EXPECT_EQ(world.CurrentLevel, first);
  EXPECT_EQ(first->CurrentRoom, a);
  EXPECT_EQ(AvatarLinks(), 1);
  EXPECT_EQ(a->Objects, &avatar());
  // The wall's middle (0, 10) and the radius 1 + 2 off it along its normal (1, 0).
  EXPECT_EQ(avatar().Body.Position, Vec3(3.0f, 10.0f, 0.0f));
  EXPECT_EQ(avatar().Body.PreviousPosition, Vec3(3.0f, 10.0f, 0.0f));
}

TEST_F(LevelCommandsTest, GatesOpenBarAndBreakOnTheFirstWallOfTheNameInEachRoom) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRRoom* b = AddRoom(level, "B");
  ZRWall* plain = AddWall(a, "G", 0.0f, 0.0f, 0.0f, 10.0f);
  ZRWall* second = AddWall(a, "G", 20.0f, 0.0f, 20.0f, 10.0f);
  // Room A holds two plain walls of the name and room B a barred gate, so one command shows the
  // limit of one wall per room and both ways of opening: the plain wall becomes an open gate at
  // once, the barred one begins a timed opening.
  ZRWall* barred = AddWall(b, "G", 0.0f, 0.0f, 0.0f, 10.0f, kWallBarredGate);
  barred->GateState = kGateClosed;
  Enter(level, a);
  Post("Open Gate In Level", "G");
  EXPECT_EQ(plain->Type, kWallOpenGate);
  EXPECT_EQ(plain->ShapeSets[ZRWall::kSetSolid], 0);
  EXPECT_EQ(second->Type, kWallStandard);
  EXPECT_EQ(barred->Type, kWallBarredGate);
  EXPECT_EQ(barred->GateState, kGateOpening);
  EXPECT_FLOAT_EQ(barred->BarAlpha, 1.0f);
  EXPECT_FLOAT_EQ(barred->Timer, 1.33f);
  EXPECT_EQ(barred->LoopSound.Sound, rf.ListedSlot(18));

  // Barring: a barred gate is left as it is; any other wall starts to close.
  barred->GateState = kGateClosed;
  plain->GateLight = AddLight(a, "");
  plain->GateLight->FadeState = kFadeIn;
  plain->GateLight->Timer = 0.7f;
  Post("Bar Gate In Level", "G");
  EXPECT_EQ(barred->GateState, kGateClosed);
  EXPECT_EQ(plain->Type, kWallBarredGate);
  EXPECT_EQ(plain->GateState, kGateClosing);
  EXPECT_EQ(plain->ShapeSets[ZRWall::kSetBarred], 1);
  EXPECT_EQ(plain->GateLight->FadeState, kFadeIn);
  // The 0.7 is replaced by the smallest positive float, not by 0, so a test for a timer greater
  // than 0 still succeeds. The fade state stays as it was.
  EXPECT_EQ(plain->GateLight->Timer, std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(second->Type, kWallStandard);

  // Breaking works on both gates, the one that is closing and the one that is closed. Each is
  // given the age of 1000 directly, with its clock not running.
  Post("Break Gate In Level", "G");
  for (ZRWall* w : {plain, barred}) {
    EXPECT_EQ(w->Type, kWallBroken);
    EXPECT_FLOAT_EQ(w->Age, 1000.0f);
    EXPECT_EQ(w->AgeRunning, 0);
  }
  EXPECT_EQ(second->Type, kWallStandard);
  Post("Open Gate", "3");  // a menu button's command: nothing
  EXPECT_EQ(plain->Type, kWallBroken);
}

TEST_F(LevelCommandsTest, WallsFadeOnlyFromTheOtherSideAndJoinTheirNeighboursWhenTheyDo) {
  ZRLevel* level = AddLevel();
  ZRRoom* a = AddRoom(level, "A");
  ZRWall* w = AddWall(a, "W", 0.0f, 0.0f, 10.0f, 0.0f);
  AddWall(a, "N", 10.0f, 0.0f, 10.0f, 10.0f);  // starts at W's end, at a right angle
  world.CurrentLevel = level;
  // A value that the joins in this test do not produce: they leave 2 or 0. If 7 is still there
  // afterwards, the walls were not joined again.
  constexpr int32_t kUntouched = 7;
  struct Case {
    int32_t from;
    const char* command;
    int32_t to;
    int32_t corner;  // W's corner word afterwards
  } cases[] = {
      {kFadeShown, "Activate Wall In Level", kFadeShown, kUntouched},
      {kFadeIn, "Activate Wall In Level", kFadeIn, kUntouched},
      {kFadeHidden, "Activate Wall In Level", kFadeIn, 2},
      {kFadeOut, "Activate Wall In Level", kFadeIn, 2},
      {kFadeShown, "Deactivate Wall In Level", kFadeOut, 0},
      {kFadeIn, "Deactivate Wall In Level", kFadeOut, 0},
      {kFadeHidden, "Deactivate Wall In Level", kFadeHidden, kUntouched},
  };
  // State, timer and corner word are set anew for each case, so the cases do not depend on their
  // order. A timer of 1 marks a fade that was started; 0.25 means the command left the wall alone.
  for (const Case& c : cases) {
    w->FadeState = c.from;
    w->Timer = 0.25f;
    w->ShapeSets[ZRWall::kSetCorner] = kUntouched;
    Post(c.command, "W");
    EXPECT_EQ(w->FadeState, c.to) << c.from << " " << c.command;
    EXPECT_FLOAT_EQ(w->Timer, c.to == c.from ? 0.25f : 1.0f);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetCorner], c.corner) << c.from << " " << c.command;
  }
}

TEST_F(LevelCommandsTest, SwitchesReachEveryElementOfTheNameInTheCurrentLevelOnly) {
  ZRLevel* first = AddLevel();
  ZRLevel* other = AddLevel();
  // The first two rooms belong to the current level and the third to another. Each gets two
  // elements per name, because these switches must reach all of them, where the gate commands stop
  // at the first in a room.
  ZRRoom* rooms[3] = {AddRoom(first, "A"), AddRoom(first, "B"), AddRoom(other, "C")};
  ZRObject* objects[3][2];
  ZRLight* lights[3][2];
  ZRTrigger* triggers[3][2];
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 2; ++k) {
      objects[r][k] = AddObject(rooms[r], "O");
      objects[r][k]->FadeState = kFadeHidden;
      objects[r][k]->Health = 2.0f;
      lights[r][k] = AddLight(rooms[r], "L");
      triggers[r][k] = rooms[r]->AddTrigger("T");
      triggers[r][k]->FireCount = 4;
    }
  }
  ZRObject* odd = AddObject(rooms[0], "Odd", 5000);  // a template beyond the table
  odd->Health = 3.0f;
  Enter(first, rooms[0]);
  Post("Activate Object In Level", "O");
  Post("Deactivate Light In Level", "L");
  Post("Deactivate Trigger In Level", "T");
  Post("Reset Trigger Count In Level", "T");
  Post("Start Blinking Object In Level", "O");
  Post("Reset Object In Level", "O");
  Post("Reset Object In Level", "Odd");
  Post("Freeze All Objects", "");
  // The one command here with two arguments, the object's name and the state. It is also the one
  // that reaches the room of the other level, as the last check in the loop shows.
  Post("SetActionState_Object", "O", "Suck");
  for (int r = 0; r < 3; ++r) {
    const bool in_level = r < 2;
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(k));
      EXPECT_EQ(objects[r][k]->FadeState, in_level ? kFadeIn : kFadeHidden);
      EXPECT_EQ(lights[r][k]->FadeState, in_level ? kFadeOut : kFadeShown);
      EXPECT_EQ(triggers[r][k]->Active, in_level ? 0 : 1);
      EXPECT_EQ(triggers[r][k]->Finished, in_level ? 1 : 0);
      EXPECT_EQ(triggers[r][k]->FireCount, in_level ? 0 : 4);
      EXPECT_EQ(objects[r][k]->Pulse, in_level ? 1 : 0);
      EXPECT_FLOAT_EQ(objects[r][k]->Health, in_level ? 10.0f : 2.0f);
      EXPECT_EQ(objects[r][k]->Frozen, in_level ? 1 : 0);
      EXPECT_EQ(objects[r][k]->ActionState, kActionSuck);  // every level
    }
  }
  // Its template index of 5000 has no entry to take a health value from, so the reset gives 0,
  // while the ordinary objects return to 10.
  EXPECT_EQ(odd->Health, 0.0f);
  EXPECT_EQ(avatar().Frozen, 1);

  // The opposite switches follow on the state left above. They are checked on room B, which is in
  // the current level but is not the current room.
  Post("Activate Trigger In Level", "T");
  Post("Stop Blinking Object In Level", "O");
  Post("Unfreeze All Objects", "");
  Post("Deactivate Object In Level", "O");
  Post("Activate Light In Level", "L");
  EXPECT_EQ(triggers[1][0]->Active, 1);
  EXPECT_EQ(triggers[1][0]->Finished, 0);
  EXPECT_EQ(objects[1][0]->Pulse, 0);
  EXPECT_EQ(objects[1][0]->Frozen, 0);
  EXPECT_EQ(avatar().Frozen, 0);
  EXPECT_EQ(objects[1][0]->FadeState, kFadeOut);
  EXPECT_EQ(lights[1][0]->FadeState, kFadeIn);
  EXPECT_FLOAT_EQ(lights[1][0]->Timer, 1.0f);
}

TEST_F(LevelCommandsTest, TheCheatMenusResumePlayAndJumpInTheSamePass) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/StartDisplay.tvd", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  TavrelDisplay& front = rf.resources.FrontEndDisplay;
  front.LoadText(text.str().c_str(), nullptr, 1, 1);
  auto* starts = FindMenuItem<TavrelDisplayItemListBox>(front, "CheatMenu", "CheatStartsLB");
  auto* walls = FindMenuItem<TavrelDisplayItemListBox>(front, "CheatMenu_Wall", "CheatWallsLB");
  // If the menu file could not be read or lacks either list box, the test ends here, before the
  // pointers are used.
  ASSERT_TRUE(starts && walls);

  ZRLevel* first = AddLevel();
  ZRLevel* second = AddLevel();
  ZRRoom* a = AddRoom(first, "A");
  ZRRoom* c = AddRoom(second, "C");
  SetStart(c, 0, "Far", {70.0f, 70.0f, 0.0f});
  AddWall(a, "Door", 0.0f, 0.0f, 0.0f, 20.0f);
  Enter(first, a);

  // Restores the paused game with its menu shown, the two things that each cheat command has to
  // undo.
  auto paused = [&] {
    rf.resources.GameMode = ZRWorld::kModePaused;
    front.Shown = 1;
  };
  paused();
  Post("OkCheat", "NULL");  // nothing chosen: play resumes, no jump
  EXPECT_EQ(rf.resources.GameMode, ZRWorld::kModePlay);
  EXPECT_EQ(front.Shown, 0);
  EXPECT_EQ(world.CurrentLevel, first);

  starts->AddItem("Far", nullptr);
  starts->SelectItem("Far");
  paused();
  // A single Post covers both steps, resuming play and jumping to the chosen start, because the
  // queue is drained to its end.
  Post("OkCheat", "NULL");
  EXPECT_EQ(rf.resources.GameMode, ZRWorld::kModePlay);
  EXPECT_EQ(world.CurrentLevel, second);
  EXPECT_EQ(c->Objects, &avatar());
  EXPECT_EQ(avatar().Body.Position, Vec3(70.0f, 70.0f, 0.0f));

  walls->AddItem("Door", nullptr);
  walls->SelectItem("Door");
  paused();
  Post("OkCheat_Wall", "NULL");
  EXPECT_EQ(world.CurrentLevel, first);
  EXPECT_EQ(a->Objects, &avatar());
  EXPECT_EQ(AvatarLinks(), 1);

  // "Far" is still selected in the list of starts, so a cancel that jumped there would make the
  // second level current; the level must stay the first.
  paused();
  Post("CancelCheat", "NULL");
  EXPECT_EQ(rf.resources.GameMode, ZRWorld::kModePlay);
  EXPECT_EQ(front.Shown, 0);
  EXPECT_EQ(world.CurrentLevel, first);
}

}  // namespace
