// zrdump: prints a prefab room (.zrr), level (.zrl), area (.zra) or world (.zrw) file as
// readable text: every level, room and element with its stored fields. For people who build
// and debug levels.
//
//   zrdump [--prefab | --level | --area | --world | --record VERSION] FILE
//
// Without an option the kind of file follows from its extension. --record reads a bare room
// record of the given version. FILE "-" reads standard input (a pipe), whose kind an option
// must give. Every stored field is printed as the file holds it, reserved words included;
// what the game only sets up after reading (action states, joins) is not. Exits with 1 and the
// reason on one line of stderr when the file cannot be read. Lists are printed in the order
// the game holds them after reading, which is the reverse of their order in the file.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "objects/ZRBarrier.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRGuy.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"
#include "room/ZRTrigger.h"
#include "triggers/TavrelTriggerParam.h"

namespace {

// Answers a string literal, so the pointer stays good for as long as the program runs. A kind with
// no case here becomes "unknown kind"; DumpObject prints the number beside the name, so such an
// object can still be told apart.
const char* KindName(int32_t kind) {
  switch (kind) {
    case kKindObject: return "object";
    case kKindChargeStation: return "charge station";
    case kKindElectriped: return "electriped";
    case kKindPortal: return "portal";
    case kKindDominationStation: return "domination station";
    case kKindTriShatter: return "tri-shatter";
    case kKindDoomBL: return "doom-ball launcher";
    case kKindBarrier: return "barrier";
    case kKindDoomBall: return "doom ball";
    case kKindGunner: return "gunner";
    case kKindHealthStation: return "health station";
    case kKindSticky: return "sticky";
    case kKindFlamer: return "flamer";
    case kKindGuy: return "guy";
    default: return "unknown kind";
  }
}

// Three numbers in %g form and their punctuation fit well within 96 characters. %g keeps six
// significant digits, so 1.5, 0, -20 gives "(1.5, 0, -20)" but 1234567 shows as 1.23457e+06.
// Callers use c_str() on the result inside the same statement, while the temporary string still
// lives.
std::string V3(const Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
  return text;
}

// The array must hold at least three floats; further ones are ignored.
std::string V3(const float* v) { return V3(Vec3(v[0], v[1], v[2])); }

// Takes the step to the next element as a function, because lights and triggers link through their
// base class and need NextLight or NextTrigger to get back to their own type. An empty list counts
// 0; the list must end in null or the walk does not stop.
template <class T, class NextOf>
int Count(const T* head, NextOf next_of) {
  int n = 0;
  for (const T* e = head; e != nullptr; e = next_of(e)) ++n;
  return n;
}

// For lists whose Next already points to the element's own type. A Next of a base type does not
// convert to const T* here, so those lists must call the overload above.
template <class T>
int Count(const T* head) {
  return Count(head, [](const T* e) { return e->Next; });
}

// Writes indented lines to stdout.
class Out {
 public:
  // The attribute lets the compiler check the arguments against the format. Its numbers count the
  // hidden this as 1, so the format is 3 and the first value 4. A std::string has to be passed as
  // c_str().
  void Line(int depth, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    // Pads an empty string to the wanted width: depth 3 gives six spaces, depth 0 gives none.
    std::printf("%*s", depth * 2, "");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
  }
};

Out out;

// The type stored in each parameter picks the getter, and a bool is read through GetInt. With a
// null array nothing is printed, even if the count is above zero; the caller's own line still
// shows that count.
void DumpParams(int depth, int32_t count, const TavrelTriggerParam* params) {
  for (int32_t i = 0; params != nullptr && i < count; ++i) {
    const TavrelTriggerParam& p = params[i];
    switch (p.Type) {
      case TavrelTriggerParam::kInt: out.Line(depth, "param %d: int %d", i, p.GetInt()); break;
      case TavrelTriggerParam::kFloat: out.Line(depth, "param %d: float %g", i, p.GetFloat()); break;
      case TavrelTriggerParam::kBool: out.Line(depth, "param %d: bool %d", i, p.GetInt()); break;
      case TavrelTriggerParam::kName:
        out.Line(depth, "param %d: \"%s\" from list \"%s\"", i, p.GetName(), p.GetListName());
        break;
      default: out.Line(depth, "param %d: type %d (no value)", i, p.Type); break;
    }
  }
}

void DumpTrigger(int depth, const ZRTrigger& t) {
  out.Line(depth, "trigger \"%s\": repeat %d, active %d, %d conditions, %d reactions", t.Name, t.Repeat, t.Active,
           t.CountConditions(), t.CountReactions());
  // Next has the base element type, so each step casts back down. This holds as long as the
  // condition list contains only ZRTriggerCondition elements, and likewise the reaction list below
  // only ZRTriggerReaction.
  for (const auto* c = t.FirstCondition(); c != nullptr; c = static_cast<const ZRTriggerCondition*>(c->Next)) {
    out.Line(depth + 1, "condition %d \"%s\" name \"%s\", %d params", c->Kind, c->Label, c->Name, c->ParamCount);
    DumpParams(depth + 2, c->ParamCount, c->Params);
  }
  for (const auto* r = t.FirstReaction(); r != nullptr; r = static_cast<const ZRTriggerReaction*>(r->Next)) {
    out.Line(depth + 1, "reaction %d \"%s\" name \"%s\", %d params", r->Kind, r->Label, r->Name, r->ParamCount);
    DumpParams(depth + 2, r->ParamCount, r->Params);
  }
}

// Prints the fields common to all objects first, then the extra ones of certain classes. Those are
// found by dynamic_cast, from the class the object really has and not from its Kind number. A new
// class with stored fields of its own needs a line here to show them.
void DumpObject(int depth, const ZRObject& o) {
  out.Line(depth, "%s (kind %d) \"%s\": template %d, start %s, rotation %s, fade %d", KindName(o.Kind), o.Kind,
           o.Name, o.TemplateIndex, V3(o.StartPosition).c_str(), V3(o.StartRotation).c_str(), o.FadeState);
  out.Line(depth + 1, "fixed %d, cling %d, colour bits %d, path \"%s\" offset %s", o.Body.Fixed, o.ClingCount,
           o.ColorBits, o.PathName, V3(o.PathOffset).c_str());
  if (const auto* guy = dynamic_cast<const ZRGuy*>(&o)) out.Line(depth + 1, "stupid %d", guy->Stupid);
  if (const auto* flamer = dynamic_cast<const ZRFlamer*>(&o)) out.Line(depth + 1, "turn %d", flamer->Turn);
  if (const auto* e = dynamic_cast<const ZRElectriped*>(&o)) {
    int segments = 0;
    // Slots may be null, so only the filled ones are counted; the comparison adds 1 or 0.
    for (const ZRObject* s : e->Segments) segments += s != nullptr;
    out.Line(depth + 1, "%d body segments (rebuilt on reading, not stored)", segments);
  }
}

void DumpRoom(int depth, const ZRRoom& room) {
  // The suffix tells three cases apart: no area name prints nothing, a name with LevelArea set
  // prints "(linked)", and a name whose LevelArea is null prints "(no such area)".
  out.Line(depth, "room \"%s\": level \"%s\", area \"%s\"%s", room.Name, room.LevelName, room.AreaName,
           room.AreaName[0] == '\0' ? "" : (room.LevelArea != nullptr ? " (linked)" : " (no such area)"));
  const int d = depth + 1;
  out.Line(d, "extent %g x %g, play area x %g..%g y %g..%g", room.CameraWidth, room.CameraHeight, room.PlayAreaMinX,
           room.PlayAreaMaxX, room.PlayAreaMinY, room.PlayAreaMaxY);
  out.Line(d, "hue %g, sound track %d, star field %d, nebula %s, stored float %g", room.Hue, room.SoundTrack,
           room.StarField, V3(room.NebulaColor).c_str(), room.StoredFloat);

  // Start points sit in a fixed array in which slots can be absent, so the used ones are counted
  // before the heading is printed. The lines below show the slot number, which may skip: with
  // slots 0 and 3 in use, the count is 2 and the lines are numbered 0 and 3.
  int starts = 0;
  for (const ZRStartPoint& p : room.StartPoints) starts += !p.IsAbsent();
  out.Line(d, "start points: %d", starts);
  for (int i = 0; i < ZRRoom::kStartPointCount; ++i) {
    const ZRStartPoint& p = room.StartPoints[i];
    if (!p.IsAbsent()) out.Line(d + 1, "%d \"%s\" at %s", i, p.Name, V3(p.Position).c_str());
  }

  out.Line(d, "walls: %d", Count(room.Walls));
  for (const ZRWall* w = room.Walls; w != nullptr; w = w->Next) {
    out.Line(d + 1, "wall \"%s\": type %d, definition %d, orientation %d, (%g, %g)-(%g, %g)", w->Name, w->Type,
             w->DefIndex, w->Orientation, w->X0, w->Y0, w->X1, w->Y1);
    out.Line(d + 2, "sequence \"%s\" index %d, colour %d, fade %d, hit blink %d", w->SequenceName, w->SequenceIndex,
             w->ColorCode, w->FadeState, w->HitBlink);
  }

  // Electriped segments are linked in the same list as the other objects. They are counted apart
  // and left out of the listing, so the first number matches the object lines that follow; the two
  // numbers together give the length of the list.
  int objects = 0, segments = 0;
  for (const ZRObject* o = room.Objects; o != nullptr; o = o->Next)
    (ZRElectriped::IsSegment(*o) ? segments : objects)++;
  out.Line(d, "objects: %d (and %d electriped segments)", objects, segments);
  for (const ZRObject* o = room.Objects; o != nullptr; o = o->Next)
    if (!ZRElectriped::IsSegment(*o)) DumpObject(d + 1, *o);

  out.Line(d, "areas: %d", Count(room.Areas));
  for (const ZRArea* a = room.Areas; a != nullptr; a = a->Next)
    out.Line(d + 1, "area \"%s\": centre %s, radius %g", a->Name, V3(a->Centre).c_str(), a->Radius);

  out.Line(d, "trip wires: %d", Count(room.TripWires));
  for (const ZRTripWire* t = room.TripWires; t != nullptr; t = t->Next)
    out.Line(d + 1, "trip wire \"%s\": %s-%s", t->Name, V3(t->P0).c_str(), V3(t->P1).c_str());

  out.Line(d, "guide wires: %d", Count(room.GuideWires));
  for (const ZRGuideWire* g = room.GuideWires; g != nullptr; g = g->Next)
    out.Line(d + 1, "guide wire \"%s\": colour %d, %s-%s, fade %d", g->Name, g->ColorType, V3(g->P0).c_str(),
             V3(g->P1).c_str(), g->FadeState);

  out.Line(d, "paths: %d", Count(room.Paths));
  for (const ZRPath* p = room.Paths; p != nullptr; p = p->Next) {
    out.Line(d + 1, "path \"%s\": speed %g, repeat %d, stop at ends %d, use offset %d, delay %g, %d points",
             p->Name, p->Speed, p->Repeat, p->StopAtEnds, p->UseOffset, p->Delay,
             static_cast<int>(p->Points.size()));
    out.Line(d + 2, "reserved %d %d %d %d", p->Reserved1, p->Reserved2, p->Reserved3, p->Reserved4);
    // The text goes through "%s" because Line treats its second argument as a format.
    for (const Vec3& point : p->Points) out.Line(d + 2, "%s", V3(point).c_str());
  }

  out.Line(d, "lights: %d", Count(room.Lights, [](const ZRLight* l) { return l->NextLight(); }));
  for (const ZRLight* l = room.Lights; l != nullptr; l = l->NextLight()) {
    out.Line(d + 1, "light \"%s\": at %s, colour (%g, %g, %g, %g), intensity %g, fade %d", l->Name,
             V3(l->Position).c_str(), l->Color[0], l->Color[1], l->Color[2], l->Color[3], l->Intensity, l->FadeState);
    out.Line(d + 2, "second colour (%g, %g, %g, %g), reserved %g %d %d", l->SecondColor[0], l->SecondColor[1],
             l->SecondColor[2], l->SecondColor[3], l->Reserved1, l->Reserved2, l->Reserved3);
  }

  out.Line(d, "triggers: %d", Count(room.Triggers, [](const ZRTrigger* t) { return t->NextTrigger(); }));
  for (const ZRTrigger* t = room.Triggers; t != nullptr; t = t->NextTrigger()) DumpTrigger(d + 1, *t);

  // This is the room's own count field, not a count of the list walked below.
  out.Line(d, "navigation nodes: %d", room.NavNodeCount);
  int index = 0;
  for (const ZRNavNode* n = room.NavNodes; n != nullptr; n = n->Next, ++index) {
    std::string seen;
    // Neighbours are pointers, so each is turned into a number by walking the node list from its
    // head until it is met. These numbers agree with index, which follows the same order. A
    // pointer that is not in the list gives the list's length: with three nodes, numbered 0 to 2,
    // it shows as 3.
    for (const ZRNavNode* s : n->Neighbours) {
      int j = 0;
      for (const ZRNavNode* m = room.NavNodes; m != nullptr && m != s; m = m->Next) ++j;
      seen += " " + std::to_string(j);
    }
    // Each entry in seen brings its own leading space, which is why the format has none after the
    // colon and " none" starts with one.
    out.Line(d + 1, "node %d at %s, neighbours:%s", index, V3(n->Position).c_str(), seen.empty() ? " none" : seen.c_str());
  }
}

void DumpLevel(int depth, const ZRLevel& level) {
  out.Line(depth, "level \"%s\": cells %d x %d, %d rooms, %d areas", level.Name, level.CellsX, level.CellsY,
           Count(level.Rooms), Count(level.LevelAreas));
  for (const ZRLevelArea* a = level.LevelAreas; a != nullptr; a = a->Next)
    out.Line(depth + 1, "area \"%s\": required stars %d", a->Name, a->ReqStars);
  for (const ZRRoom* r = level.Rooms; r != nullptr; r = r->Next) DumpRoom(depth + 1, *r);
}

// FromName is only the starting value: main replaces it by a real kind, or stops, before it opens
// the file.
enum class Mode { FromName, Prefab, Level, Area, World, Record };

// Ignores case in s only, so the suffix must be given in lower case: "ROOM.ZRR" matches ".zrr".
// The length test comes first because s.size() - n would wrap round for a shorter name. The cast
// is needed since tolower is not defined for negative char values.
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Answers 2 for main to return, so that a wrong command line can be told from a file that cannot
// be read, which gives 1.
int Usage() {
  std::fprintf(stderr, "usage: zrdump [--prefab | --level | --area | --world | --record VERSION] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::FromName;
  int32_t version = ZRRoom::kVersion;
  std::string path;
  // When several kind options are given the last one wins, but a second file name is refused. A
  // lone "-" passes as a file name because the option test asks for more than one character.
  // "--record" as the last argument has no version to take, so it falls through to that test and
  // ends in the usage text.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--prefab") mode = Mode::Prefab;
    else if (arg == "--level") mode = Mode::Level;
    else if (arg == "--area") mode = Mode::Area;
    else if (arg == "--world") mode = Mode::World;
    else if (arg == "--record" && i + 1 < argc) {
      mode = Mode::Record;
      version = std::atoi(argv[++i]);
    } else if (arg.size() > 1 && arg[0] == '-') return Usage();
    else if (path.empty()) path = arg;
    else return Usage();
  }
  if (path.empty()) return Usage();
  const bool from_pipe = path == "-";
  if (from_pipe && mode == Mode::FromName) {
    std::fprintf(stderr, "zrdump: standard input has no name to tell its kind; give an option\n");
    return Usage();
  }
  if (mode == Mode::FromName) {
    if (EndsWith(path, ".zrr")) mode = Mode::Prefab;
    else if (EndsWith(path, ".zrl")) mode = Mode::Level;
    else if (EndsWith(path, ".zra")) mode = Mode::Area;
    else if (EndsWith(path, ".zrw")) mode = Mode::World;
    else {
      std::fprintf(stderr, "zrdump: cannot tell the kind of %s from its name; give an option\n", path.c_str());
      return Usage();
    }
  }

  // A pipe cannot be measured or sought: its bytes go to a temporary file first.
  FILE* stream = from_pipe ? std::tmpfile() : std::fopen(path.c_str(), "rb");
  if (stream == nullptr) {
    std::fprintf(stderr, "zrdump: cannot open %s\n", path.c_str());
    return 1;
  }
  if (from_pipe) {
    // The path is from here on only a label for the headings and error messages.
    path = "standard input";
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) std::fwrite(buffer, 1, n, stream);
    // Back to the first byte, since the copying left the position at the end.
    std::rewind(stream);
  }
  // Closes the stream on every way out, errors included. It is declared outside the try block, so
  // the reader that uses the stream is destroyed before the stream is closed.
  std::unique_ptr<FILE, int (*)(FILE*)> closer(stream, &std::fclose);
  try {
    TavrelBinaryReader file(stream, path);
    switch (mode) {
      case Mode::Prefab:
      case Mode::Record: {
        ZRRoom room;
        if (mode == Mode::Prefab) {
          // Printed before the reading starts, so a file that fails half-way still leaves its
          // heading on stdout. The world case prints its heading afterwards, because the version
          // and flag come from the file.
          out.Line(0, "prefab room file %s", path.c_str());
          room.ReadPrefab(file);
        } else {
          out.Line(0, "room record of version %d in %s", version, path.c_str());
          room.Read(file, version);
        }
        DumpRoom(1, room);
        break;
      }
      case Mode::Level:
      case Mode::Area: {
        ZRLevel level;
        if (mode == Mode::Level) {
          out.Line(0, "level file %s", path.c_str());
          level.ReadLevelFile(file);
        } else {
          out.Line(0, "area file %s", path.c_str());
          level.ReadAreaFile(file);
        }
        DumpLevel(1, level);
        break;
      }
      case Mode::World: {
        ZRWorldFileLevels world;
        ReadWorldFileLevels(file, &world);
        out.Line(0, "world file %s: version %d, flag %d, %d levels", path.c_str(), world.Version, world.Flag,
                 Count(world.Levels));
        for (const ZRLevel* l = world.Levels; l != nullptr; l = l->Next) DumpLevel(1, *l);
        // The levels are held by plain pointers and must be freed here, after the loop above has
        // finished following them.
        zr_room_io::DeleteList(world.Levels);
        break;
      }
      case Mode::FromName:
        break;
    }
    // Bytes left over are reported but are no error: the exit code stays 0.
    if (!file.AtEnd()) out.Line(0, "(%llu bytes follow the data)", static_cast<unsigned long long>(file.BytesLeft()));
  } catch (const TavrelError& e) {
    // Pushes out the buffered text first, so that the error comes after it when both streams go to
    // the same place.
    std::fflush(stdout);
    // Trailing line breaks are cut from the code text so that the message stays on one line.
    std::string code = e.GetCodeText();
    while (!code.empty() && code.back() == '\n') code.pop_back();
    std::fprintf(stderr, "zrdump: %s: %s: %s\n", path.c_str(), code.c_str(), e.GetMessage());
    return 1;
  }
  return 0;
}
