// The dump tool on files the game's writers made: names, counts and fields show; a damaged
// file is reported with its name and a failing exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/rooms/RoomFixtures.h"
#include "objects/ZRGuy.h"
#include "room/ZRLevel.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRLevelArea.h"
#include "room/ZRTrigger.h"
#include "support/TempFolder.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs the tool on a file of the temporary folder, stderr folded into the output.
ToolRun Dump(const std::string& args) {
  const std::string tool = std::string(ZR_BINARY_DIR) + "/tools/zrdump/zrdump";
  const std::string command = tool + " " + args + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ZRDump, WorldFile) {
  zrtest::TempFolder dir;
  roomtest::ScopedTemplates templates;
  ZRLevel level;
  std::strcpy(level.Name, "Caves");
  level.CellsX = 2;
  level.CellsY = 1;
  auto* room = new ZRRoom;
  room->SetNameAndBounds("Hall", 100, 80, 0, 100, 0, 80);
  std::strcpy(room->AreaName, "East");
  std::strcpy(room->StartPoints[0].Name, "World Start");
  room->StartPoints[0].Position = Vec3(1, 2, 3);
  level.Rooms = room;
  level.AddArea("East")->ReqStars = 3;
  roomtest::AddWall(*room, "Gate", 0, 0, 10, 0, 1);
  static_cast<ZRGuy*>(roomtest::AddObject(*room, 200, 7, "Bob"))->Stupid = 1;
  roomtest::AddObject(*room, 3, 31, "Pede");
  auto* light = new ZRLight;
  std::strcpy(light->Name, "Lamp");
  light->Reserved2 = 7;  // reserved words are printed as stored
  room->Lights = light;
  auto* path = new ZRPath;
  std::strcpy(path->Name, "Track");
  path->Valid = 1;
  path->Reserved3 = 9;
  path->Points = {Vec3(0, 0, 0), Vec3(5, 0, 0)};
  room->Paths = path;
  ZRTrigger* t = room->AddTrigger("Opener");
  auto* c = new ZRTriggerCondition;
  c->SetType(2000);
  c->Params[0].SetName("Pit");
  t->AddCondition(c);

  FILE* f = std::fopen("adv_Test.zrw", "wb");
  ASSERT_NE(f, nullptr);
  {
    TavrelBinaryWriter w(f, "adv_Test.zrw");
    WriteWorldFileLevels(w, &level);
    w.Close();
  }
  std::fclose(f);

  ToolRun run = Dump("adv_Test.zrw");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* expected :
       {"world file adv_Test.zrw: version 1025, flag 1, 1 levels", "level \"Caves\": cells 2 x 1, 1 rooms, 1 areas",
        "area \"East\": required stars 3", "room \"Hall\": level \"Caves\", area \"East\" (linked)",
        "0 \"World Start\" at (1, 2, 3)", "walls: 1", "wall \"Gate\": type 1",
        "objects: 2 (and 20 electriped segments)", "guy (kind 200) \"Bob\": template 7", "stupid 1",
        "20 body segments", "trigger \"Opener\"", "condition 2000 \"Player In Area\"",
        "param 0: \"Pit\" from list \"Areas\"", "light \"Lamp\"", "second colour (0.4, 0.4, 0.4, 1), reserved 15 7 1",
        "path \"Track\"", "reserved 0 0 9 0"}) {
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
  }

  // The same bytes cut short: an error naming the file, and a failing status.
  std::string bytes = dir.Read("adv_Test.zrw");
  dir.Write("cut.zrw", bytes.substr(0, bytes.size() / 2));
  run = Dump("cut.zrw");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cut.zrw"), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line: " << run.output;
  EXPECT_EQ(run.output.rfind("zrdump: cut.zrw: Function Failed: "), run.output.find("zrdump: ")) << run.output;
  // The same file through a pipe reads alike, its kind given by the option.
  ToolRun piped = Dump("--world - < adv_Test.zrw");
  ASSERT_EQ(piped.status, 0) << piped.output;
  EXPECT_NE(piped.output.find("world file standard input: version 1025"), std::string::npos) << piped.output;
  EXPECT_EQ(Dump("- < adv_Test.zrw").status, 2);
  EXPECT_EQ(Dump("missing.zrl").status, 1);
  EXPECT_EQ(Dump("unknown.bin").status, 2);
}

}  // namespace
