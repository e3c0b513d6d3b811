// Zone layouts to world files.
//
// A layout is a text file, one statement a line; "#" starts a comment; names with spaces are
// written in double quotes. A line that starts with "os:" belongs only to the one-switch
// variant of the zone ("Worlds\adv_<zone>_OS.zrw"), one that starts with "std:" only to the
// standard one; a layout with such lines gets both files.
//
//   zone NAME                                  the world file's name (adv_NAME.zrw)
//   level NAME [cells X Y]                     a level; rooms and areas below belong to it
//   levelarea NAME stars N                     a level area whose star gates need N stars
//   room NAME size W H [area A] [hue H] [track T] [starfield 0|1] [nebula R G B]
//   start NAME X Y                             a start point of the room ("World Start")
//   walls [def D] X,Y X,Y ...                  a closed or open run of wall pieces, laid
//                                              clockwise so that their normals face inwards;
//                                              every edge is a whole number of pieces long
//   wall X0,Y0 X1,Y1 [def D] [type T] [name N] [colour C] [seq NAME INDEX] [hidden]
//                                              one wall; it replaces a piece of a run that
//                                              covers the same segment
//   object TEMPLATE X Y [name N] [kind K] [rot DEG] [z Z] [hidden] [fixed] [path P]
//                       [colour BITS] [cling N]
//   light NAME X Y Z R G B INTENSITY [hidden]
//   path NAME SPEED [delay D] [repeat] [stopatends] : X,Y X,Y ...
//   area NAME X Y RADIUS
//   tripwire NAME X0,Y0 X1,Y1
//   trigger NAME [repeat] [inactive]           then its lines:
//     if "LABEL" [ARG ...]                     a condition, by the trigger editor's label
//     do "LABEL" [ARG ...]                     a reaction, in order
//   A trigger's arguments fill its kind's parameters in order: names, numbers, and for a
//   flag 0 or 1.
#include "Zones.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "LayoutWords.h"
#include "Text.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TextCopy.h"
#include "platform/files.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerReaction.h"
#include "room/ZRWall.h"
#include "triggers/TavrelTriggerParam.h"

namespace zrdata {

namespace {

// A layout fault: the file, the line and what is wrong.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  if (!SplitLayoutLine(line, &words)) throw LayoutError("a quoted name is not closed");
  return words;
}

float Number(const std::string& word) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v)) throw LayoutError("\"" + word + "\" is not a number");
  return static_cast<float>(v);
}

int Integer(const std::string& word) {
  float v = Number(word);
  if (v != std::floor(v)) throw LayoutError("\"" + word + "\" is not a whole number");
  return static_cast<int>(v);
}

// "X,Y" as two numbers.
std::pair<float, float> Point(const std::string& word) {
  size_t comma = word.find(',');
  if (comma == std::string::npos) throw LayoutError("\"" + word + "\" is not a point X,Y");
  return {Number(word.substr(0, comma)), Number(word.substr(comma + 1))};
}

// The object kind that a template's objects are made as, unless the layout says otherwise.
int32_t KindOf(int32_t t) {
  switch (t) {
    case 7: return kKindGuy;
    case 31: return kKindElectriped;
    case 27: return kKindPortal;
    case 5: case 77: return kKindDoomBL;
    case 10: return kKindDoomBall;
    case 11: case 59: case 60: case 83: return kKindChargeStation;
    case 12: return kKindHealthStation;
    case 23: return kKindFlamer;
    case 45: return kKindGunner;
    case 117: return kKindSticky;
    case 36: case 39: case 42: case 48: case 49: case 111: case 112: return kKindTriShatter;
    default: return (t >= 119 && t <= 128) ? kKindBarrier : kKindObject;
  }
}

// Quarter turns of a wall mesh along a direction (the diagonal definitions add 45 degrees
// themselves, so a diagonal takes the quarter below it).
int32_t Orientation(float dx, float dy) {
  double a = std::atan2(dy, dx) * 180.0 / 3.14159265358979;
  int32_t q = static_cast<int32_t>(std::floor((a + 360.0 + 1.0) / 90.0)) % 4;
  return q;
}

struct WallDef {
  float length = 16;  // the length of one piece
};

class Builder {
 public:
  explicit Builder(bool one_switch) : one_switch_(one_switch) {}
  ~Builder() {
    while (levels_) {
      ZRLevel* next = levels_->Next;
      delete levels_;
      levels_ = next;
    }
  }

  void Line(const std::vector<std::string>& w);
  // Writes the levels in the order the layout gives them.
  void Write(const std::string& path);
  const std::string& Zone() const { return zone_; }

 private:
  ZRRoom& Room() {
    if (!room_) throw LayoutError("no room yet");
    return *room_;
  }
  WallDef Def(int index);
  ZRWall* AddWall(float x0, float y0, float x1, float y1, int def);
  void Options(const std::vector<std::string>& w, size_t from, const std::map<std::string, int>& arity,
               std::map<std::string, std::vector<std::string>>* out);
  void FillParams(TavrelTriggerElement& e, const std::vector<std::string>& w, size_t from);

  bool one_switch_;
  std::string zone_;
  ZRLevel* levels_ = nullptr;  // in the layout's order
  ZRLevel* level_ = nullptr;
  ZRRoom* room_ = nullptr;
  ZRTrigger* trigger_ = nullptr;
  int starts_ = 0;
};

WallDef Builder::Def(int index) {
  const std::string section = "WALLDEF" + std::to_string(index);
  const std::string size = Setting("Walls.tvi", section.c_str(), "Size");
  if (size.empty()) throw LayoutError("wall definition " + std::to_string(index) + " is not in Walls.tvi");
  WallDef d;
  d.length = static_cast<float>(std::atof(size.c_str()));
  return d;
}

ZRWall* Builder::AddWall(float x0, float y0, float x1, float y1, int def) {
  ZRRoom& room = Room();
  // A wall over a piece already laid replaces it.
  for (ZRWall** link = &room.Walls; *link; link = &(*link)->Next) {
    ZRWall* w = *link;
    bool same = (std::fabs(w->X0 - x0) < 0.01f && std::fabs(w->Y0 - y0) < 0.01f && std::fabs(w->X1 - x1) < 0.01f &&
                 std::fabs(w->Y1 - y1) < 0.01f);
    if (same) {
      *link = w->Next;
      delete w;
      break;
    }
  }
  auto* w = new ZRWall;
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->DefIndex = def;
  w->Orientation = Orientation(x1 - x0, y1 - y0);
  // The room record keeps walls in reverse; link at the tail so that the file keeps layout order.
  ZRWall** tail = &room.Walls;
  while (*tail) tail = &(*tail)->Next;
  *tail = w;
  return w;
}

void Builder::Options(const std::vector<std::string>& w, size_t from, const std::map<std::string, int>& arity,
                      std::map<std::string, std::vector<std::string>>* out) {
  for (size_t i = from; i < w.size();) {
    auto it = arity.find(w[i]);
    if (it == arity.end()) throw LayoutError("\"" + w[i] + "\" is not an option of " + w[0]);
    if (i + static_cast<size_t>(it->second) >= w.size())
      throw LayoutError("option " + w[i] + " needs " + std::to_string(it->second) + " values");
    (*out)[w[i]] = std::vector<std::string>(w.begin() + static_cast<long>(i) + 1,
                                            w.begin() + static_cast<long>(i) + 1 + it->second);
    i += 1 + static_cast<size_t>(it->second);
  }
}

void Builder::FillParams(TavrelTriggerElement& e, const std::vector<std::string>& w, size_t from) {
  size_t given = w.size() - from;
  if (given != static_cast<size_t>(e.ParamCount))
    throw LayoutError("\"" + w[1] + "\" takes " + std::to_string(e.ParamCount) + " arguments, not " +
                      std::to_string(given));
  for (int32_t k = 0; k < e.ParamCount; ++k) {
    TavrelTriggerParam& p = e.Params[k];
    const std::string& a = w[from + static_cast<size_t>(k)];
    switch (p.Type) {
      case TavrelTriggerParam::kName: p.SetName(a.c_str()); break;
      case TavrelTriggerParam::kFloat: p.SetFloat(Number(a)); break;
      default: p.SetInt(Integer(a)); break;
    }
  }
}

void Builder::Line(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  auto need = [&](size_t n) {
    if (w.size() < n) throw LayoutError(op + " needs " + std::to_string(n - 1) + " values");
  };
  if (op == "zone") {
    need(2);
    zone_ = w[1];
  } else if (op == "level") {
    need(2);
    auto* level = new ZRLevel;
    CopyText(level->Name, w[1].c_str());
    if (w.size() >= 5 && w[2] == "cells") {
      level->CellsX = Integer(w[3]);
      level->CellsY = Integer(w[4]);
    }
    ZRLevel** tail = &levels_;
    while (*tail) tail = &(*tail)->Next;
    *tail = level;
    level_ = level;
    room_ = nullptr;
  } else if (op == "levelarea") {
    need(4);
    if (!level_) throw LayoutError("no level yet");
    ZRLevelArea* area = level_->AddArea(w[1].c_str());
    if (!area) throw LayoutError("level area " + w[1] + " is there already");
    area->ReqStars = Integer(w[3]);
  } else if (op == "room") {
    need(5);
    if (!level_) throw LayoutError("no level yet");
    if (w[2] != "size") throw LayoutError("room NAME size W H");
    std::map<std::string, std::vector<std::string>> o;
    Options(w, 5, {{"area", 1}, {"hue", 1}, {"track", 1}, {"starfield", 1}, {"nebula", 3}}, &o);
    auto* room = new ZRRoom;
    float width = Number(w[3]), height = Number(w[4]);
    room->SetNameAndBounds(w[1].c_str(), width, height, 0, width, 0, height);
    if (o.count("area")) CopyText(room->AreaName, o["area"][0].c_str());
    if (o.count("hue")) room->Hue = Number(o["hue"][0]);
    if (o.count("track")) room->SoundTrack = Integer(o["track"][0]);
    if (o.count("starfield")) room->StarField = Integer(o["starfield"][0]);
    if (o.count("nebula"))
      for (int k = 0; k < 3; ++k) room->NebulaColor[k] = Number(o["nebula"][static_cast<size_t>(k)]);
    ZRRoom** tail = &level_->Rooms;
    while (*tail) tail = &(*tail)->Next;
    *tail = room;
    room_ = room;
    trigger_ = nullptr;
    starts_ = 0;
  } else if (op == "start") {
    need(4);
    if (starts_ >= ZRRoom::kStartPointCount) throw LayoutError("a room has at most 20 start points");
    ZRStartPoint& s = Room().StartPoints[starts_++];
    CopyText(s.Name, w[1].c_str());
    s.Position = Vec3(Number(w[2]), Number(w[3]), 0);
  } else if (op == "walls") {
    size_t i = 1;
    int def = 0;
    if (w.size() > 2 && w[1] == "def") {
      def = Integer(w[2]);
      i = 3;
    }
    WallDef d = Def(def);
    if (w.size() < i + 2) throw LayoutError("walls needs at least two points");
    for (; i + 1 < w.size(); ++i) {
      auto [x0, y0] = Point(w[i]);
      auto [x1, y1] = Point(w[i + 1]);
      float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
      float pieces = len / d.length;
      int n = static_cast<int>(std::lround(pieces));
      if (n < 1 || std::fabs(pieces - n) > 0.01f)
        throw LayoutError("the edge " + w[i] + " " + w[i + 1] + " is not a whole number of pieces");
      for (int k = 0; k < n; ++k)
        AddWall(x0 + dx * k / n, y0 + dy * k / n, x0 + dx * (k + 1) / n, y0 + dy * (k + 1) / n, def);
    }
  } else if (op == "wall") {
    need(3);
    std::map<std::string, std::vector<std::string>> o;
    Options(w, 3, {{"def", 1}, {"type", 1}, {"name", 1}, {"colour", 1}, {"seq", 2}, {"hidden", 0}, {"blink", 0}}, &o);
    int def = o.count("def") ? Integer(o["def"][0]) : 0;
    Def(def);
    auto [x0, y0] = Point(w[1]);
    auto [x1, y1] = Point(w[2]);
    ZRWall* wall = AddWall(x0, y0, x1, y1, def);
    if (o.count("type")) wall->Type = Integer(o["type"][0]);
    if (o.count("name")) CopyText(wall->Name, o["name"][0].c_str());
    if (o.count("colour")) wall->ColorCode = Integer(o["colour"][0]);
    if (o.count("seq")) {
      CopyText(wall->SequenceName, o["seq"][0].c_str());
      wall->SequenceIndex = Integer(o["seq"][1]);
    }
    if (o.count("hidden")) wall->FadeState = kFadeHidden;
    if (o.count("blink")) wall->HitBlink = 1;
  } else if (op == "object") {
    need(4);
    std::map<std::string, std::vector<std::string>> o;
    Options(w, 4, {{"name", 1}, {"kind", 1}, {"rot", 1}, {"z", 1}, {"hidden", 0}, {"fixed", 0}, {"path", 1},
                   {"colour", 1}, {"cling", 1}},
            &o);
    int32_t t = Integer(w[1]);
    int32_t kind = o.count("kind") ? Integer(o["kind"][0]) : KindOf(t);
    ZRObject* obj = ZRRoom::CreateObject(kind);
    if (!obj) throw LayoutError("object kind " + std::to_string(kind) + " is not one the rooms hold");
    float z = o.count("z") ? Number(o["z"][0]) : 0.0f;
    float rot = o.count("rot") ? Number(o["rot"][0]) : 0.0f;
    obj->Init(t, Number(w[2]), Number(w[3]), z, 0, 0, rot);
    if (o.count("name")) CopyText(obj->Name, o["name"][0].c_str());
    // Shown unless the layout hides it, whatever its class starts as (a charge station hidden).
    obj->FadeState = o.count("hidden") ? kFadeHidden : kFadeShown;
    if (o.count("fixed")) obj->Body.Fixed = 1;
    if (o.count("path")) CopyText(obj->PathName, o["path"][0].c_str());
    if (o.count("colour")) obj->ColorBits = Integer(o["colour"][0]);
    if (o.count("cling")) obj->ClingCount = Integer(o["cling"][0]);
    ZRObject** tail = &Room().Objects;
    while (*tail) tail = &(*tail)->Next;
    *tail = obj;
  } else if (op == "light") {
    need(9);
    auto* light = new ZRLight;
    CopyText(light->Name, w[1].c_str());
    for (int k = 0; k < 3; ++k) light->Position[k] = Number(w[2 + static_cast<size_t>(k)]);
    for (int k = 0; k < 3; ++k) light->Color[k] = Number(w[5 + static_cast<size_t>(k)]);
    light->Intensity = Number(w[8]);
    if (w.size() > 9 && w[9] == "hidden") light->FadeState = kFadeHidden;
    if (!Room().Lights) {
      Room().Lights = light;
    } else {
      TavrelLight* last = Room().Lights;
      while (last->Next) last = last->Next;
      last->Next = light;
    }
  } else if (op == "path") {
    need(3);
    auto* path = new ZRPath;
    CopyText(path->Name, w[1].c_str());
    path->Speed = Number(w[2]);
    path->Valid = 1;
    size_t i = 3;
    for (; i < w.size() && w[i] != ":"; ++i) {
      if (w[i] == "delay" && i + 1 < w.size()) path->Delay = Number(w[++i]);
      else if (w[i] == "repeat") path->Repeat = 1;
      else if (w[i] == "stopatends") path->StopAtEnds = 1;
      else throw LayoutError("\"" + w[i] + "\" is not an option of path");
    }
    for (++i; i < w.size(); ++i) {
      auto [x, y] = Point(w[i]);
      path->Points.push_back(Vec3(x, y, 0));
    }
    if (path->Points.size() < 2) {
      delete path;
      throw LayoutError("a path needs two points or more");
    }
    ZRPath** tail = &Room().Paths;
    while (*tail) tail = &(*tail)->Next;
    *tail = path;
  } else if (op == "area") {
    need(5);
    auto* area = new ZRArea;
    CopyText(area->Name, w[1].c_str());
    area->Centre = Vec3(Number(w[2]), Number(w[3]), 0);
    area->Radius = Number(w[4]);
    ZRArea** tail = &Room().Areas;
    while (*tail) tail = &(*tail)->Next;
    *tail = area;
  } else if (op == "tripwire") {
    need(4);
    auto [x0, y0] = Point(w[2]);
    auto [x1, y1] = Point(w[3]);
    auto* wire = new ZRTripWire;
    CopyText(wire->Name, w[1].c_str());
    wire->Valid = 1;
    wire->P0 = Vec3(x0, y0, 0);
    wire->P1 = Vec3(x1, y1, 0);
    ZRTripWire** tail = &Room().TripWires;
    while (*tail) tail = &(*tail)->Next;
    *tail = wire;
  } else if (op == "trigger") {
    need(2);
    auto* t = new ZRTrigger;
    CopyText(t->Name, w[1].c_str());
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "repeat") t->Repeat = 1;
      else if (w[i] == "inactive") t->Active = 0;
      else {
        delete t;
        throw LayoutError("\"" + w[i] + "\" is not an option of trigger");
      }
    }
    if (!Room().Triggers) {
      Room().Triggers = t;
    } else {
      TavrelTrigger* last = Room().Triggers;
      while (last->Next) last = last->Next;
      last->Next = t;
    }
    trigger_ = t;
  } else if (op == "if" || op == "do") {
    need(2);
    if (!trigger_) throw LayoutError(op + " outside a trigger");
    if (op == "if") {
      auto c = std::make_unique<ZRTriggerCondition>();
      c->SetTypeByLabel(w[1].c_str());
      if (c->Kind == -1) throw LayoutError("\"" + w[1] + "\" is not a condition");
      FillParams(*c, w, 2);
      // Linked at the front and read back reversed: the game holds them in layout order.
      trigger_->AddCondition(c.release());
    } else {
      auto r = std::make_unique<ZRTriggerReaction>();
      r->SetTypeByLabel(w[1].c_str());
      if (r->Kind == -1) throw LayoutError("\"" + w[1] + "\" is not a reaction");
      FillParams(*r, w, 2);
      trigger_->AddReaction(r.release());
    }
  } else {
    throw LayoutError("\"" + op + "\" is not a statement");
  }
  (void)one_switch_;
}

template <class T>
T* Reverse(T* head) {
  T* out = nullptr;
  while (head) {
    T* next = head->Next;
    head->Next = out;
    out = head;
    head = next;
  }
  return out;
}

void Builder::Write(const std::string& path) {
  if (zone_.empty()) throw LayoutError("the layout names no zone");
  if (!levels_) throw LayoutError("the layout has no level");
  // The readers link each element at the head of its list: write every list backwards so that
  // the game holds them in the layout's order (the first room, wall and object first).
  for (ZRLevel* level = levels_; level; level = level->Next) {
    for (ZRRoom* room = level->Rooms; room; room = room->Next) {
      room->Walls = Reverse(room->Walls);
      room->Objects = Reverse(room->Objects);
      room->Areas = Reverse(room->Areas);
      room->TripWires = Reverse(room->TripWires);
      room->Paths = Reverse(room->Paths);
      room->Lights = static_cast<ZRLight*>(Reverse(static_cast<TavrelLight*>(room->Lights)));
      room->Triggers = static_cast<ZRTrigger*>(Reverse(static_cast<TavrelTrigger*>(room->Triggers)));
    }
    level->Rooms = Reverse(level->Rooms);
    level->LevelAreas = Reverse(level->LevelAreas);
  }
  levels_ = Reverse(levels_);
  platform::CreateFolder("Worlds");
  TavrelBinaryWriter file(path);
  WriteWorldFileLevels(file, levels_);
}

int MakeOne(const std::string& layout_path, bool one_switch, std::string* zone_out) {
  std::ifstream in(platform::ResolvePath(layout_path));
  if (!in) {
    std::fprintf(stderr, "zrdata: cannot read %s\n", layout_path.c_str());
    return -1;
  }
  Builder builder(one_switch);
  std::string line;
  int number = 0;
  bool has_variants = false;
  try {
    while (std::getline(in, line)) {
      ++number;
      std::vector<std::string> w = Split(line);
      if (w.empty()) continue;
      if (w[0] == "os:" || w[0] == "std:") {
        has_variants = true;
        bool mine = (w[0] == "os:") == one_switch;
        w.erase(w.begin());
        if (!mine || w.empty()) continue;
      }
      builder.Line(w);
    }
    number = 0;
    if (one_switch && !has_variants) return 0;
    *zone_out = builder.Zone();
    builder.Write("Worlds\\adv_" + builder.Zone() + (one_switch ? "_OS" : "") + ".zrw");
  } catch (const LayoutError& e) {
    if (number > 0)
      std::fprintf(stderr, "zrdata: %s line %d: %s\n", layout_path.c_str(), number, e.what());
    else
      std::fprintf(stderr, "zrdata: %s: %s\n", layout_path.c_str(), e.what());
    return -1;
  }
  return 1;
}

}  // namespace

int32_t WallOrientation(float dx, float dy) { return Orientation(dx, dy); }

int MakeZones(const std::string& folder) {
  int count = 0;
  for (const std::string& name : platform::ListFolder(folder + "\\*.zone")) {
    std::string zone;
    for (bool one_switch : {false, true}) {
      int made = MakeOne(folder + "\\" + name, one_switch, &zone);
      if (made < 0) return -1;
      count += made;
    }
  }
  return count;
}

}  // namespace zrdata
