// zrplan: finds a way through a zone of the sample data and writes it as a replay script.
//
//   zrplan DATA ZONE [--difficulty N] [--seconds S] [--jobs J] [--seed K]
//
// DATA is the built data folder, ZONE a zone's name ("L0Z1" ... "LF"). The script goes to the
// standard output: the commands that pick the zone on the world map, then the gravity key
// ("LMB") and the anti-gravity key ("RMB") pressed and released. Progress goes to the standard
// error.
//
// It runs the game itself as the replay tool runs it (the same folder that the zone tests make,
// the same clock, input and drawing), so that the script replays exactly. How it plays: every
// fifth of a second it tries short sequences of holding nothing, the gravity key or the
// anti-gravity key, each in a copy of the game (a forked process that steps without drawing),
// and keeps the first part of the sequence that ends best. Best is, in order: the zone's end, more
// rooms entered, more stars collected, fewer gates closed, fewer deaths, and a shorter way
// along the room's floor (a grid around the walls as they stand) to the target: the nearest
// star the room's area still needs, else the room's way out (the gate or area of a trigger
// that changes the room or ends the zone), else a switch. When nothing gets better for a
// while it looks further and tries more sequences at random.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "../../tests/game/zones/ZoneFolder.h"
#include "../zrdata/LayoutWords.h"
#include "../zrreplay/ReplayMachine.h"
#include "app/ZREntry.h"
#include "app/ZRGame.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelGlobals.h"
#include "input/TavrelInput.h"
#include "platform/fake/fake_input.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "room/ZRWall.h"
#include "room/ZRWallDef.h"

namespace {

constexpr int kStarTemplate = 116;
constexpr float kCell = 1.0f;        // grid cell, units
constexpr float kClearance = 1.6f;   // the avatar's radius and a little
constexpr double kFar = 1e6;

enum Input { kIdle = 0, kPull = 1, kPush = 2 };

// ---- the layout: each room's ways out -------------------------------------------------

struct Point {
  float x = 0, y = 0;
};

struct LayoutRoom {
  std::map<std::string, Point> areas;
  std::map<std::string, Point> walls;  // named walls' middles
  std::vector<std::pair<std::string, std::string>> exits;  // ("area" | "gate", name)
};

// The layout line's words as zrdata reads them (the layouts zrdata built are well formed).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  zrdata::SplitLayoutLine(line, &out);
  return out;
}

Point ParsePoint(const std::string& w) {
  Point p;
  std::sscanf(w.c_str(), "%f,%f", &p.x, &p.y);
  return p;
}

std::map<std::string, LayoutRoom> ReadLayout(const std::string& path) {
  std::map<std::string, LayoutRoom> rooms;
  std::ifstream in(path);
  std::string line, room;
  std::string cond_kind, cond_name;
  bool leaves = false;
  auto end_trigger = [&] {
    if (leaves && !cond_kind.empty()) rooms[room].exits.push_back({cond_kind, cond_name});
    cond_kind.clear();
    leaves = false;
  };
  while (std::getline(in, line)) {
    if (line.rfind("os:", 0) == 0) continue;
    if (line.rfind("std:", 0) == 0) line = line.substr(4);
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    if (!indented) end_trigger();
    if (w[0] == "room" && w.size() > 1) {
      room = w[1];
    } else if (w[0] == "area" && w.size() >= 4) {
      rooms[room].areas[w[1]] = Point{std::strtof(w[2].c_str(), nullptr), std::strtof(w[3].c_str(), nullptr)};
    } else if (w[0] == "wall" && w.size() >= 3) {
      for (size_t i = 3; i + 1 < w.size(); ++i) {
        if (w[i] != "name") continue;
        Point a = ParsePoint(w[1]), b = ParsePoint(w[2]);
        rooms[room].walls[w[i + 1]] = Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
      }
    } else if (indented && w[0] == "if" && w.size() >= 3) {
      if (w[1] == "Player In Area") cond_kind = "area", cond_name = w[2];
      if (w[1] == "Player Enter Gate") cond_kind = "gate", cond_name = w[2];
    } else if (indented && w[0] == "do" && w.size() >= 2) {
      if (w[1] == "End Adventure Zone" || w[1].rfind("Change Room", 0) == 0) leaves = true;
    }
  }
  end_trigger();
  return rooms;
}

// ---- the room's floor as a grid ---------------------------------------------------------

struct Grid {
  float x0 = 0, y0 = 0;
  int w = 0, h = 0;
  std::vector<char> blocked;
  int Index(float x, float y) const {
    int i = static_cast<int>(std::floor((x - x0) / kCell)), j = static_cast<int>(std::floor((y - y0) / kCell));
    if (i < 0 || j < 0 || i >= w || j >= h) return -1;
    return j * w + i;
  }
  Point Centre(int k) const { return Point{x0 + (k % w + 0.5f) * kCell, y0 + (k / w + 0.5f) * kCell}; }
};

float SegmentDistance(Point p, Vec3 a, Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  float t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Whether the wall stops the avatar now. Gates that open as the avatar comes near count as
// open.
bool Blocks(const ZRWall& wall, const ZRRoom* room = nullptr) {
  if (wall.FadeState == kFadeHidden || wall.FadeState == kFadeOut || !wall.Def) return false;
  if (wall.Type == kWallOpenGate || wall.Type == kWallGate6 || wall.Type == kWallGateOpen) return false;
  // A star gate opens as the avatar comes near once its area's stars are in.
  const ZRLevelArea* area = room ? room->LevelArea : nullptr;
  if (wall.Type == kWallStarGate && area && area->StarsCollected >= area->StarsNeeded) return false;
  for (const ZRWallCollisionLine& l : wall.Def->Lines)
    if (l.Solid && wall.ShapeInForce(l.Set)) return true;
  for (const ZRWallCollisionSphere& s : wall.Def->Spheres)
    if (s.Solid && wall.ShapeInForce(s.Set)) return true;
  return false;
}

Grid BuildGrid(ZRRoom& room) {
  Grid g;
  g.x0 = room.Bounds.Min.x - 4;
  g.y0 = room.Bounds.Min.y - 4;
  g.w = static_cast<int>((room.Bounds.Max.x - room.Bounds.Min.x + 8) / kCell) + 1;
  g.h = static_cast<int>((room.Bounds.Max.y - room.Bounds.Min.y + 8) / kCell) + 1;
  g.blocked.assign(static_cast<size_t>(g.w * g.h), 0);
  for (ZRWall* wall = room.Walls; wall; wall = wall->Next) {
    if (!Blocks(*wall, &room)) continue;
    Vec3 a(wall->X0, wall->Y0, 0), b(wall->X1, wall->Y1, 0);
    const int i0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - kClearance - g.x0) / kCell) - 1);
    const int i1 = std::min(g.w - 1, static_cast<int>((std::max(a.x, b.x) + kClearance - g.x0) / kCell) + 1);
    const int j0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - kClearance - g.y0) / kCell) - 1);
    const int j1 = std::min(g.h - 1, static_cast<int>((std::max(a.y, b.y) + kClearance - g.y0) / kCell) + 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        if (SegmentDistance(g.Centre(j * g.w + i), a, b) < kClearance) g.blocked[j * g.w + i] = 1;
  }
  // Fixed objects stand in the way too, but for the pickups, which the avatar flies through.
  static const int kPassThrough[] = {116, 141, 143, 140, 142, 150, 81, 149, 66, 82, 17, 18, 118};
  for (ZRObject* o = room.Objects; o; o = o->Next) {
    if (!o->Body.Fixed || !(o->Health > 0.0f)) continue;
    if (std::find(std::begin(kPassThrough), std::end(kPassThrough), o->TemplateIndex) != std::end(kPassThrough)) continue;
    const float r = o->Body.Radius + kClearance;
    for (int j = 0; j < g.h; ++j)
      for (int i = 0; i < g.w; ++i) {
        Point c = g.Centre(j * g.w + i);
        if (std::hypot(c.x - o->Body.Position.x, c.y - o->Body.Position.y) < r) g.blocked[j * g.w + i] = 1;
      }
  }
  return g;
}

// Distances along the grid from `from` to every cell (8 neighbours); kFar where unreachable.
// The cells around `from` count as free: a star may lie by a wall, a gate inside its wall.
std::vector<double> DistancesFrom(const Grid& g, Point from) {
  std::vector<double> d(g.blocked.size(), kFar);
  const int start = g.Index(from.x, from.y);
  if (start < 0) return d;
  std::vector<char> blocked = g.blocked;
  for (int k = 0; k < static_cast<int>(blocked.size()); ++k) {
    const Point c = g.Centre(k);
    if (std::hypot(c.x - from.x, c.y - from.y) < 2.5f) blocked[k] = 0;
  }
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  d[start] = 0;
  open.push({0, start});
  const int di[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dj[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    auto [c, k] = open.top();
    open.pop();
    if (c > d[k]) continue;
    const int i = k % g.w, j = k / g.w;
    for (int n = 0; n < 8; ++n) {
      const int ni = i + di[n], nj = j + dj[n];
      if (ni < 0 || nj < 0 || ni >= g.w || nj >= g.h) continue;
      const int nk = nj * g.w + ni;
      if (blocked[nk]) continue;
      const double next = c + (n < 4 ? 1.0 : 1.41421356) * kCell;
      if (next < d[nk]) {
        d[nk] = next;
        open.push({next, nk});
      }
    }
  }
  return d;
}

// The distance of a point on a field, looking a little around when its own cell is cut off.
double DistanceAt(const Grid& g, const std::vector<double>& field, float x, float y) {
  double best = kFar;
  for (int dj = -2; dj <= 2; ++dj)
    for (int di = -2; di <= 2; ++di) {
      int k = g.Index(x + di * kCell, y + dj * kCell);
      if (k < 0) continue;
      best = std::min(best, field[k] + std::hypot(di, dj) * kCell);
    }
  return best;
}

// ---- the game, as the replay tool runs it ----------------------------------------------

struct Action {
  int step;
  std::string verb, args;
};

class Game {
 public:
  bool Start() {
    UseReplayMachine(&clock_, &input_);
    windows_ = new ReplayWindowSystem(platform::GetWindowSystem());
    platform::SetWindowSystem(windows_);
    if (!windows_->RegisterClass("TavrelDev")) return false;
    platform::SetWindowProcedure(&Procedure);
    const platform::Rect r = InitialWindowRect(windows_->DesktopRect());
    window_ = windows_->CreateWindow("TavrelDev", "ZI2", r.left, r.top, r.Width(), r.Height());
    if (!window_) return false;
    windows_->SetMainWindow(window_);
    windows_->ShowWindow(window_);
    game_ = new ZRGame;
    SetGame(game_);
    game_->OnCommandHandled = [this](const TavrelCommand& c) {
      if (std::strcmp(c.Name, "EndAdventureZone") == 0 && end_step < 0) end_step = step;
    };
    if (!game_->Init(windows_->Instance(), window_)) return false;
    game_->StepAccumulator = ZRGame::kStepMs + 0.5f;
    return true;
  }

  // One frame with these actions before it: drawn as the game draws it, or (in the copies that
  // try sequences) only its step.
  void Frame(const std::vector<Action>& actions, bool draw) {
    if (draw) {
      platform::WindowMessage m;
      while (platform::GetWindowSystem().PeekMessage(&m))
        if (m.type != platform::MessageType::Quit) Procedure(m);
    }
    for (const Action& a : actions) {
      if (a.verb == "command") {
        const size_t bar = a.args.find('|');
        game_->CommandLine.AddCommand(a.args.substr(0, bar).c_str(),
                                      bar == std::string::npos ? "NULL" : a.args.substr(bar + 1).c_str());
        continue;
      }
      const bool down = a.verb == "press";
      const int32_t button = TavrelInput::MouseButtonFromName(a.args.c_str());
      if (button >= 0) {
        input_.Button(button, down);
      } else {
        input_.Key(TavrelInput::KeyCodeFromName(a.args.c_str()), down);
      }
    }
    if (draw) {
      game_->Frame();
    } else {
      // The frame's step, as the game's frame runs it, without the drawing.
      game_->ProcessCommands();
      platform::Srand(game_->StepCount);
      game_->ProcessCommands();
      game_->Input->Poll();
      game_->World.Update(game_->Input, &game_->CommandLine, GetTimeSeconds(), game_->Resources.GameSpeed * 0.01f);
      ++game_->StepCount;
    }
    clock_.milliseconds += static_cast<uint32_t>(ZRGame::kStepMs);
    ++step;
    ZRAvatar* avatar = game_->Resources.Avatar;
    const bool alive = avatar && avatar->Health > 0.0f;
    if (avatar && was_alive_ && !alive) ++deaths;
    was_alive_ = alive || !avatar;
  }

  ZRWorld& World() { return game_->World; }
  ZRGameResources& Resources() { return game_->Resources; }

  int step = 0;
  int end_step = -1;
  int deaths = 0;

 private:
  static int64_t Procedure(const platform::WindowMessage& message) {
    if (message.type == platform::MessageType::Activate) return 0;
    return WndProc(message);
  }
  ReplayClock clock_;
  platform::FakeInputSystem input_;
  ReplayWindowSystem* windows_ = nullptr;
  platform::WindowHandle window_ = nullptr;
  ZRGame* game_ = nullptr;
  bool was_alive_ = true;
};

Game* g_game = nullptr;

// ---- the state a sequence is judged by -----------------------------------------------

ZRRoom* CurrentRoom() {
  ZRWorld& w = g_game->World();
  return w.CurrentLevel ? w.CurrentLevel->CurrentRoom : nullptr;
}

ZRAvatar* Avatar() { return g_game->Resources().Avatar; }

int StarsTaken() {
  int n = 0;
  for (ZRLevel* l = g_game->World().Levels; l; l = l->Next)
    for (ZRRoom* r = l->Rooms; r; r = r->Next)
      for (ZRObject* o = r->Objects; o; o = o->Next) n += o->TemplateIndex == kStarTemplate && !(o->Health > 0.0f);
  return n;
}

int ClosedGates(ZRRoom* room) {
  int n = 0;
  for (ZRWall* w = room ? room->Walls : nullptr; w; w = w->Next)
    n += (w->Type == kWallBarredGate || w->Type == kWallStarGate) && Blocks(*w, room);
  return n;
}

struct Plan {
  std::map<std::string, LayoutRoom> layout;
  // Of the decision being made: the room, its grid and the field toward the target.
  ZRRoom* room = nullptr;
  Grid grid;
  std::vector<double> to_target;
  std::string target_text;
  Point target;
  bool has_target = false;
};

// Picks the target in the current room and builds the field toward it.
void ChooseTarget(Plan& plan) {
  ZRRoom* room = CurrentRoom();
  ZRAvatar* avatar = Avatar();
  plan.target_text = "none";
  plan.to_target.clear();
  plan.has_target = false;
  if (!room || !avatar) return;
  plan.room = room;
  plan.grid = BuildGrid(*room);
  const Point me{avatar->Body.Position.x, avatar->Body.Position.y};
  const std::vector<double> from_me = DistancesFrom(plan.grid, me);
  auto reach = [&](Point p) { return DistanceAt(plan.grid, from_me, p.x, p.y); };

  struct Candidate {
    Point at;
    double d;
    std::string what;
  };
  std::vector<Candidate> stars, exits, switches;
  const ZRLevelArea* area = room->LevelArea;
  const bool need_stars = area && area->StarsCollected < std::max(area->StarsNeeded, area->ReqStars);
  for (ZRObject* o = room->Objects; o; o = o->Next)
    if (o->TemplateIndex == kStarTemplate && o->Health > 0.0f && o->FadeState == kFadeShown) {
      Point p{o->Body.Position.x, o->Body.Position.y};
      stars.push_back({p, reach(p), std::string("star ") + o->Name});
    }
  const LayoutRoom& lr = plan.layout[room->Name];
  for (const auto& [kind, name] : lr.exits) {
    const auto& table = kind == "area" ? lr.areas : lr.walls;
    auto it = table.find(name);
    if (it != table.end()) exits.push_back({it->second, reach(it->second), kind + " " + name});
  }
  for (ZRWall* w = room->Walls; w; w = w->Next)
    if (w->Type == kWallSwitchOff || w->Type == kWallSwitchNoReset) {
      Point p{(w->X0 + w->X1) / 2, (w->Y0 + w->Y1) / 2};
      switches.push_back({p, reach(p), std::string("switch ") + w->Name});
    }
  auto nearest = [](std::vector<Candidate>& v) -> Candidate* {
    Candidate* best = nullptr;
    for (Candidate& c : v)
      if (c.d < kFar / 2 && (!best || c.d < best->d)) best = &c;
    return best;
  };
  Candidate* pick = need_stars ? nearest(stars) : nullptr;
  if (!pick) pick = nearest(exits);
  if (!pick) pick = nearest(switches);
  if (!pick) pick = nearest(stars);
  if (!pick && !exits.empty()) {
    // No way to anything: the way out as the crow flies.
    plan.target = exits[0].at;
    plan.has_target = true;
    plan.target_text = exits[0].what + " (no way found)";
    return;
  }
  if (!pick) return;
  plan.target = pick->at;
  plan.has_target = true;
  plan.target_text = pick->what;
  plan.to_target = DistancesFrom(plan.grid, pick->at);
}

// ---- playing ------------------------------------------------------------------------------

struct Player {
  int held = kIdle;  // the keys held now
  std::vector<Action> script;
  std::vector<ZRRoom*> rooms;  // in the order first entered

  void Hold(int input, bool draw) {
    std::vector<Action> acts;
    const int step = g_game->step;
    auto key = [&](const char* name, bool down) { acts.push_back(Action{step, down ? "press" : "release", name}); };
    if ((held & kPull) && !(input & kPull)) key("LMB", false);
    if ((held & kPush) && !(input & kPush)) key("RMB", false);
    if (!(held & kPull) && (input & kPull)) key("LMB", true);
    if (!(held & kPush) && (input & kPush)) key("RMB", true);
    held = input;
    g_game->Frame(acts, draw);
    if (draw) script.insert(script.end(), acts.begin(), acts.end());
    NoteRoom();
  }
  void Run(int input, int steps, bool draw) {
    for (int i = 0; i < steps && g_game->end_step < 0; ++i) Hold(input, draw);
  }
  void NoteRoom() {
    ZRRoom* r = CurrentRoom();
    if (r && std::find(rooms.begin(), rooms.end(), r) == rooms.end()) rooms.push_back(r);
  }
  // How far through the zone: the rooms entered, less a lot when back in an earlier one (a
  // player who leaves a room is sent back to the zone's start).
  double Progress() const {
    double p = static_cast<double>(rooms.size()) * 1e9;
    if (!rooms.empty() && CurrentRoom() != rooms.back()) p -= 1.5e9;
    return p;
  }
};

// The worth of the state reached: the zone's end, then rooms, stars, gates, deaths, distance.
double Worth(const Plan& plan, const Player& player) {
  if (g_game->end_step >= 0) return 1e12 - g_game->end_step;
  ZRRoom* room = CurrentRoom();
  ZRAvatar* avatar = Avatar();
  double worth = player.Progress() + StarsTaken() * 1e7 - ClosedGates(room) * 1e6 - g_game->deaths * 1e8;
  if (!avatar || room != plan.room) return worth;
  if (!(avatar->Health > 0.0f)) worth -= 1e8;
  worth += avatar->Health * 10.0;
  const Vec3& p = avatar->Body.Position;
  // Out of the room the game sends the avatar back to the zone's start.
  const TavrelAABB& b = room->Bounds;
  if (p.x < b.Min.x - 2 || p.x > b.Max.x + 2 || p.y < b.Min.y - 2 || p.y > b.Max.y + 2) worth -= 1e8;
  if (!plan.has_target) return worth;
  double d = plan.to_target.empty() ? kFar : DistanceAt(plan.grid, plan.to_target, p.x, p.y);
  if (d >= kFar / 2) d = 500.0 + std::hypot(p.x - plan.target.x, p.y - plan.target.y);
  return worth - d * 100.0;
}

// Judges every sequence in forked copies of the game, `jobs` at a time.
std::vector<double> Judge(Player& player, const Plan& plan, const std::vector<std::vector<int>>& sequences,
                          int segment, int jobs) {
  std::vector<double> worth(sequences.size(), -1e18);
  size_t next = 0;
  while (next < sequences.size()) {
    std::vector<std::pair<pid_t, int>> children;  // pid, read end
    std::vector<size_t> which;
    for (int j = 0; j < jobs && next < sequences.size(); ++j, ++next) {
      int fds[2];
      if (pipe(fds) != 0) break;
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        for (int input : sequences[next]) player.Run(input, segment, false);
        const double w = Worth(plan, player);
        _exit(write(fds[1], &w, sizeof w) == static_cast<ssize_t>(sizeof w) ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        break;
      }
      children.push_back({pid, fds[0]});
      which.push_back(next);
    }
    for (size_t c = 0; c < children.size(); ++c) {
      double w = -1e18;
      if (read(children[c].second, &w, sizeof w) != static_cast<ssize_t>(sizeof w)) w = -1e18;
      close(children[c].second);
      waitpid(children[c].first, nullptr, 0);
      worth[which[c]] = w;
    }
  }
  return worth;
}

int Usage() {
  std::fprintf(stderr, "usage: zrplan DATA ZONE [--difficulty N] [--seconds S] [--jobs J] [--seed K]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string data = argv[1], zone = argv[2];
  int difficulty = 2, jobs = 8, seconds = 240;
  unsigned seed = 1;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    const int v = std::atoi(argv[i + 1]);
    if (opt == "--difficulty") difficulty = v;
    else if (opt == "--seconds") seconds = v;
    else if (opt == "--jobs") jobs = std::max(1, v);
    else if (opt == "--seed") seed = static_cast<unsigned>(v);
    else return Usage();
  }
  std::string folder, error;
  if (!zoneplay::PrepareZoneFolder(data, zone, difficulty, &folder, &error) || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "zrplan: %s\n", error.c_str());
    return 1;
  }
  Plan plan;
  plan.layout = ReadLayout(data + "/Zones/" + zone + ".zone");
  const int inputs = difficulty <= 2 ? 3 : 2;  // the anti-gravity key pushes on Easy and Normal only

  Game game;
  g_game = &game;
  if (!game.Start()) {
    std::fprintf(stderr, "zrplan: the game did not start in %s (see its tavrel_log.txt)\n", folder.c_str());
    return 1;
  }
  Player player;
  // The world map's way into the zone: the player of slot 1, then the zone's place.
  player.script = {{0, "command", "ResumeProfile|1"}, {2, "command", "3D Menu LMB|" + zone}};
  for (int step = 0; step < 10; ++step) {
    std::vector<Action> now;
    for (const Action& a : player.script)
      if (a.step == step) now.push_back(a);
    game.Frame(now, true);
  }
  if (game.Resources().GameMode != ZRWorld::kModePlay) {
    std::fprintf(stderr, "zrplan: the zone did not start\n");
    return 1;
  }
  player.NoteRoom();

  std::srand(seed);
  const int segment = 20;
  double best_so_far = -1e18;
  int since_better = 0;
  const int limit = seconds * 100;
  while (game.end_step < 0 && game.step < limit) {
    ChooseTarget(plan);
    const bool stuck = since_better > 30;
    const int horizon = stuck ? 16 : 8;
    std::vector<std::vector<int>> sequences;
    for (int a = 0; a < inputs; ++a)
      for (int b = 0; b < inputs; ++b)
        for (int c = 0; c < inputs; ++c) {
          std::vector<int> s = {a, b, c};
          s.resize(static_cast<size_t>(horizon), kIdle);
          sequences.push_back(s);
        }
    const int randoms = stuck ? 48 : 16;
    for (int r = 0; r < randoms; ++r) {
      std::vector<int> s;
      int input = std::rand() % inputs;
      for (int k = 0; k < horizon; ++k) {
        if (std::rand() % 3 == 0) input = std::rand() % inputs;
        s.push_back(input);
      }
      sequences.push_back(s);
    }
    const std::vector<double> worth = Judge(player, plan, sequences, segment, jobs);
    size_t best = 0;
    for (size_t i = 1; i < worth.size(); ++i)
      if (worth[i] > worth[best]) best = i;
    if (worth[best] > best_so_far + 50.0) {
      best_so_far = worth[best];
      since_better = 0;
    } else {
      ++since_better;
    }
    // Keep the first segment (more of it when stuck, so that a long way round is taken).
    const int keep = stuck ? 4 : 1;
    const ZRRoom* before = CurrentRoom();
    for (int k = 0; k < keep && game.end_step < 0; ++k) player.Run(sequences[best][k], segment, true);
    if (CurrentRoom() != before) {
      best_so_far = -1e18;
      since_better = 0;
    }
    ZRAvatar* avatar = Avatar();
    if (std::getenv("ZRPLAN_VERBOSE") || game.step % 500 < segment * keep)
      std::fprintf(stderr, "%s step %d room %s target %s at (%.0f %.0f) stars %d deaths %d\n", zone.c_str(), game.step,
                   CurrentRoom() ? CurrentRoom()->Name : "-", plan.target_text.c_str(),
                   avatar ? avatar->Body.Position.x : 0.0f, avatar ? avatar->Body.Position.y : 0.0f, StarsTaken(),
                   game.deaths);
  }
  if (game.end_step < 0) {
    std::fprintf(stderr, "zrplan: %s not finished in %d s\n", zone.c_str(), seconds);
    return 1;
  }
  // The keys are let go once the zone has ended, and the zone's end is seen through to the map.
  std::vector<Action> script = player.script;
  const int end = game.step;
  if (player.held & kPull) script.push_back({end, "release", "LMB"});
  if (player.held & kPush) script.push_back({end, "release", "RMB"});
  std::printf("# %s played through at difficulty %d (found by zrplan): the zone ends in step %d.\n", zone.c_str(),
              difficulty, game.end_step);
  for (const Action& a : script) std::printf("%d %s %s\n", a.step, a.verb.c_str(), a.args.c_str());
  std::printf("%d digest\n", game.end_step + 400);
  std::fprintf(stderr, "zrplan: %s ends in step %d (%.1f s), %d deaths\n", zone.c_str(), game.end_step,
               game.end_step * 0.01, game.deaths);
  std::fflush(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  _exit(0);  // the game's shutdown is of no more use
}
