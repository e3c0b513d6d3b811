// The game's data folder as the build makes it: it passes the checker, the checker finds each
// kind of fault, the maker gives the same bytes on every run and turns a layout into the world
// file it describes, every zone's start room starts and plays, and the game starts on the folder
// and shuts down cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "platform/random.h"
#include "room/ZRObject.h"
#include "room/ZRRoomElements.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "support/ChildEnvironment.h"
#include "support/TempFolder.h"
#include "support/room/RoomFixture.h"

namespace {

namespace fs = std::filesystem;

// Tests that alter files, or let the game write some, do so on a copy of this folder in a
// temporary one.
const std::string kBuilt = std::string(ZR_BINARY_DIR) + "/data";
const std::string kSource = std::string(ZR_SOURCE_DIR) + "/data";

struct ToolRun {
  // Stays -1 when the pipe could not be opened or the command did not exit normally, so it matches
  // neither the 0 nor the 1 that the tests expect.
  int status = -1;
  std::string output;
};

// The command goes through a shell with `args` pasted in unquoted. That is how one string can
// carry two arguments, as in the maker's source and target folders, so a path in it must hold no
// spaces. Standard error is joined to standard output, so `output` has the error lines as well.
ToolRun Tool(const std::string& tool, const std::string& args) {
  const std::string command = std::string(ZR_BINARY_DIR) + "/tools/" + tool + "/" + tool + " " + args + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code: a tool that exits with 1 has to be unpacked to
  // get the 1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty checks for existence first.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on file before a tool is run on it.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Replaces the first `from` in a file with `to`.
void Edit(const fs::path& p, const std::string& from, const std::string& to) {
  // The assertion leaves only this function: the file stays as it was and the calling test goes on
  // with a failure recorded. It also keeps npos from reaching replace, which would throw.
  std::string text = ReadFile(p);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " is not in " << p;
  text.replace(at, from.size(), to);
  WriteFile(p, text);
}

// A world file with one room: a start, walls of definition 0 and what `fill` adds.
void WriteWorld(const fs::path& p, const std::function<void(ZRRoom&)>& fill) {
  auto* level = new ZRLevel;
  CopyText(level->Name, "Test");
  auto* room = new ZRRoom;
  room->SetNameAndBounds("Room", 64, 64, 0, 64, 0, 64);
  // The same start name that the zone test below searches each world for.
  CopyText(room->StartPoints[0].Name, "World Start");
  fill(*room);
  level->Rooms = room;
  {
    // The block ends the writer before the level is deleted and before the caller hands the file
    // to the checker.
    TavrelBinaryWriter file(p.string());
    WriteWorldFileLevels(file, level);
  }
  delete level;
}

TEST(DataFolder, BuiltFolderPassesTheChecker) {
  ToolRun run = Tool("zrcheck", kBuilt);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

TEST(DataFolder, CheckerReportsEveryKindOfFault) {
  // `apply` damages one fresh copy of the folder; `reported` is a piece of text the checker's
  // output must then contain.
  struct Case {
    const char* fault;
    std::function<void(const fs::path&)> apply;
    const char* reported;
  };
  // The expected text can differ from what the edit wrote: a category changed to File=Missing is
  // reported as Missing0.ogg, the name of the sound file looked for.
  const Case cases[] = {
      {"a sky-box face is missing", [](const fs::path& d) { fs::remove(d / "Textures/Skybox/nebula_U.jpg"); }, "nebula_U.jpg"},
      {"a halo image is not an image", [](const fs::path& d) { WriteFile(d / "Textures/Halos/LMOHalo_Inner.jpg", "no"); },
       "LMOHalo_Inner.jpg: cannot be decoded"},
      {"a template names a mesh no folder holds",
       [](const fs::path& d) { Edit(d / "Objects.tvi", "Mesh=Saw.tvm", "Mesh=Sawz.tvm"); }, "names the mesh Sawz.tvm"},
      {"a mesh file ends early", [](const fs::path& d) { fs::resize_file(d / "Models/Avatar.tvm", 300); }, "Avatar.tvm"},
      {"a sound category's file is missing",
       [](const fs::path& d) { Edit(d / "SoundFX.tvi", "File=StarPoint", "File=Missing"); }, "Missing0.ogg"},
      {"the options menu lacks a check box",
       [](const fs::path& d) { Edit(d / "StartDisplay.tvd", "GlowCheck", "GlowChek"); }, "has no item GlowCheck"},
      {"a button posts a command nothing handles",
       [](const fs::path& d) { Edit(d / "StartDisplay.tvd", "NewAdventure", "NewAdventures"); }, "posts NewAdventures"},
      {"the world map lacks a zone", [](const fs::path& d) { Edit(d / "3DMenu.tvd", "L0Z2 Map_Zone", "LXZ2 Map_Zone"); },
       "no zone L0Z2"},
      {"the world map names a mesh no folder holds",
       [](const fs::path& d) { Edit(d / "3DMenu.tvd", "Map_Ring.tvm", "Map_Rung.tvm"); }, "names the mesh Map_Rung.tvm"},
      {"a zone's world file is missing", [](const fs::path& d) { fs::remove(d / "Worlds/adv_L4Z2.zrw"); },
       "adv_L4Z2.zrw: missing"},
      {"a world holds an object of no template and cannot end",
       [](const fs::path& d) {
         // This room gets no trigger at all, so nothing in it can end the zone, but the text
         // looked for is only that of the unknown template.
         WriteWorld(d / "Worlds/adv_L0Z1.zrw", [](ZRRoom& room) {
           ZRObject* o = ZRRoom::CreateObject(kKindObject);
           o->Init(999, 10, 10, 0, 0, 0, 0);
           room.Objects = o;
         });
       },
       "template 999"},
      {"a trigger names an area the room has not",
       [](const fs::path& d) {
         // The trigger does end the zone, so the planned fault is the area alone: its condition
         // names Nowhere, and no area is added to the room.
         WriteWorld(d / "Worlds/adv_L0Z1.zrw", [](ZRRoom& room) {
           ZRTrigger* t = room.AddTrigger("End");
           auto* c = new ZRTriggerCondition;
           c->SetTypeByLabel("Player In Area");
           c->Params[0].SetName("Nowhere");
           t->AddCondition(c);
           auto* r = new ZRTriggerReaction;
           r->SetTypeByLabel("End Adventure Zone");
           t->AddReaction(r);
         });
       },
       "names Nowhere in Areas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A new folder for each case keeps one fault from showing up in the next case's output.
    zrtest::TempFolder dir;
    fs::path copy = fs::path(dir.path()) / "data";
    fs::copy(kBuilt, copy, fs::copy_options::recursive);
    c.apply(copy);
    ToolRun run = Tool("zrcheck", copy.string());
    // The checker exits with 1 for problems found and 0 for none. These are EXPECTs, so one
    // failing case does not hide the ones after it.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    // One line per problem, each naming the checker.
    std::istringstream lines(run.output);
    // rfind with position 0 matches only at the start of the line. As Tool joins both streams, a
    // stray line on standard error fails here too.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("zrcheck: ", 0), 0u) << line;
  }
}

TEST(DataFolder, MakerWritesTheSameBytesOnEveryRun) {
  zrtest::TempFolder dir;
  fs::path a = fs::path(dir.path()) / "a", b = fs::path(dir.path()) / "b";
  ASSERT_EQ(Tool("zrdata", kSource + " " + a.string()).status, 0);
  ASSERT_EQ(Tool("zrdata", kSource + " " + b.string()).status, 0);
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    // The path below `a` is looked up below `b`, so a/Worlds/x.zrw is compared with
    // b/Worlds/x.zrw.
    fs::path other = b / fs::relative(e.path(), a);
    ASSERT_TRUE(fs::exists(other)) << other;
    // Comparing inside EXPECT_TRUE keeps the files' binary contents out of the failure message.
    EXPECT_TRUE(ReadFile(e.path()) == ReadFile(other)) << e.path();
    ++files;
  }
  // Without a floor on the count, a maker that wrote nothing would pass, as the loop would have
  // nothing to compare.
  EXPECT_GT(files, 500u);
}

TEST(DataFolder, LayoutBecomesTheWorldFileItDescribes) {
  zrtest::TempFolder dir;
  fs::path src = fs::path(dir.path()) / "src", out = fs::path(dir.path()) / "out";
  fs::create_directories(src);
  // The source folder made here holds just the wall definitions and one zone layout.
  fs::copy_file(kSource + "/Walls.tvi", src / "Walls.tvi");
  // Pieces of definition 0 are 16 long: the west edge takes one, the north two, the east one and
  // the south two, six in all. The gate on 32,16 32,0 takes the place of the east piece, so the
  // count stays 6.
  WriteFile(src / "Zones/T.zone",
            "# a hall of two pieces by one, a gate, a star and the way out\n"
            "zone T\n"
            "level \"Test Level\"\n"
            "levelarea Hall stars 1\n"
            "room Hall size 32 16 area Hall hue 45\n"
            "start \"World Start\" 4 8\n"
            "walls 0,0 0,16 32,16 32,0 0,0\n"
            "wall 32,16 32,0 def 3 type 5 name \"Star Gate\"\n"
            "object 116 20 8 name Star1\n"
            "area Exit 28 8 3\n"
            "trigger \"Zone End\"\n"
            "  if \"Player In Area\" Exit\n"
            "  do \"End Adventure Zone\"\n");
  ToolRun made = Tool("zrdata", src.string() + " " + out.string());
  ASSERT_EQ(made.status, 0) << made.output;
  // The world file is named after the layout: Zones/T.zone becomes Worlds/adv_T.zrw.
  ToolRun dump = Tool("zrdump", (out / "Worlds/adv_T.zrw").string());
  ASSERT_EQ(dump.status, 0) << dump.output;
  // Lists come back in the layout's order; walls laid clockwise turn their meshes by quarters.
  for (const char* expected : {
           "level \"Test Level\": cells 0 x 0, 1 rooms, 1 areas",
           "area \"Hall\": required stars 1",
           "room \"Hall\": level \"Test Level\", area \"Hall\" (linked)",
           "hue 45",
           "0 \"World Start\" at (4, 8, 0)",
           "walls: 6",
           "wall \"\": type 0, definition 0, orientation 1, (0, 0)-(0, 16)",
           "wall \"\": type 0, definition 0, orientation 0, (0, 16)-(16, 16)",
           "wall \"\": type 0, definition 0, orientation 2, (16, 0)-(0, 0)",
           "wall \"Star Gate\": type 5, definition 3, orientation 3, (32, 16)-(32, 0)",
           "\"Star1\": template 116, start (20, 8, 0)",
           "\"Exit\"",
           "\"Zone End\"",
           "Player In Area",
           "End Adventure Zone",
       })
    EXPECT_NE(dump.output.find(expected), std::string::npos) << expected << "\n" << dump.output;
  EXPECT_EQ(dump.output.find("(32, 16)-(32, 8)"), std::string::npos) << "the gate replaces the east wall's piece";

  // The first edge, 16 long, is one whole piece; the second is 20 long, one piece and 4 over, and
  // is the one refused. The walls are on the layout's fourth line, which the message must name.
  WriteFile(src / "Zones/T.zone", "zone T\nlevel L\nroom R size 20 16\nwalls 0,0 0,16 20,16\n");
  ToolRun bad = Tool("zrdata", src.string() + " " + out.string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("T.zone line 4: the edge 0,16 20,16 is not a whole number of pieces"), std::string::npos)
      << bad.output;
}

// Every zone's world file reads, has its start and its room starts and plays a second with the
// avatar pulling; the rooms' lists and walls are all set up.
TEST(DataFolder, EveryZoneStartsItsRoom) {
  // One fixture serves all the zones, so its avatar, input and step count carry over from one
  // world to the next.
  zrtest::RoomFixture fixture;
  int zones = 0;
  for (const auto& e : fs::directory_iterator(kBuilt + "/Worlds")) {
    SCOPED_TRACE(e.path().string());
    ZRWorldFileLevels world;
    {
      TavrelBinaryReader file(e.path().string());
      ReadWorldFileLevels(file, &world);
    }
    ZRStartPoint* start = nullptr;
    ZRLevel* level = world.Levels;
    // The step expression runs once more after a start is found, so it must leave `level` where it
    // is. With the start in the second level, the first pass moves on to that level, the second
    // finds the start and stays there.
    for (; level && !start; level = start ? level : level->Next) start = level->FindStart("World Start");
    ASSERT_NE(start, nullptr);
    ZRRoom* room = level->CurrentRoom;
    // The avatar is placed at the world's start before the room starts, and the check after
    // room->Start() finds it at the head of the room's object list.
    fixture.avatar->Start(0, 0, start->Position.x, start->Position.y, 0, 0, 0, 0, "Tester");
    room->Start();
    EXPECT_EQ(room->Objects, fixture.avatar.get());
    // Button 0 goes down at the current step and stays down until the release after the loop.
    fixture.ButtonAt(fixture.steps, 0, true);
    for (int i = 0; i < 100; ++i) {
      // Seeding with the tick's number gives every zone the same random sequence on each run, so a
      // failure can be repeated.
      platform::Srand(static_cast<unsigned int>(i));
      fixture.input.Poll();
      // A hundred ticks of 0.01 make the second of play. The input is polled before each tick so
      // that the tick sees the button's state for its step.
      room->Tick(&fixture.input, &fixture.queue, 0.01f, &fixture.play_time);
      ++fixture.steps;
    }
    fixture.ButtonAt(fixture.steps, 0, false);
    // The avatar is the fixture's and is used again for the next zone, so the room is stopped
    // before its level is deleted.
    room->Stop();
    // Next is read before the delete, and the list head moves along with it, so `world` ends with
    // an empty list.
    while (world.Levels) {
      ZRLevel* next = world.Levels->Next;
      delete world.Levels;
      world.Levels = next;
    }
    ++zones;
  }
  // Guards against a Worlds folder with too few files, which the loop alone would pass.
  EXPECT_GE(zones, 26);
}

pid_t StartGame() {
  const std::string program = std::string(ZR_BINARY_DIR) + "/zi2";
  return zrtest::SpawnChild(program, {program}, {"SDL_VIDEODRIVER=offscreen"});
}

// Polls every 10 ms, a hundred times for each second allowed. Gives the exit code, or 128 plus the
// signal number (143 for SIGTERM), or -1 when the time ran out and the child had to be killed.
int WaitForExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  // The blocking wait collects the killed child, so no zombie is left behind.
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(DataFolder, GameStartsOnItAndShutsDownWritingOptionsAndProfiles) {
  zrtest::TempFolder dir;
  for (const auto& e : fs::directory_iterator(kBuilt)) {
    std::string name = e.path().filename().string();
    // These are left out so that the options, profiles and log checked at the end can only come
    // from the game's own run.
    if (name == "Options.tvi" || name == "Profiles" || name == "GlobalLog.txt" || name == "tavrel_log.txt") continue;
    fs::copy(e.path(), fs::path(dir.path()) / name, fs::copy_options::recursive);
  }
  // Asked to quit while still loading, the game ends start-up with the abort instead: then it
  // is started again and given longer.
  int status = -1;
  std::string game_log;
  for (int wait_ms : {2000, 8000, 30000}) {
    // Each try must be judged by its own log. GlobalLog.txt is not removed, so if an earlier try
    // made it, the wait for it ends at once and wait_ms alone gives the game its time.
    std::remove("tavrel_log.txt");
    pid_t pid = StartGame();
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 3000 && !dir.Exists("GlobalLog.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    kill(pid, SIGTERM);
    status = WaitForExit(pid, 30);
    game_log = dir.Read("tavrel_log.txt");
    // Only exit code 1 leads to another try; a signal, a timeout or any other code ends the loop
    // and fails below.
    if (status != 1) break;
  }
  EXPECT_EQ(status, 0) << game_log;
  // The game log holds its header and nothing else.
  std::istringstream lines(game_log);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.empty() || line.rfind("Log file created on ", 0) == 0) << game_log;
  EXPECT_NE(dir.Read("Options.tvi").find("GravityKey="), std::string::npos);
  for (int i = 0; i < 4; ++i) {
    std::string profile = "Profiles/Profile" + std::to_string(i) + ".tvp";
    ASSERT_TRUE(dir.Exists(profile)) << profile;
    EXPECT_EQ(dir.Read(profile).size(), 426u);
  }
}

}  // namespace
