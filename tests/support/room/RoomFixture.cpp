// The room test fixture.
#include "support/room/RoomFixture.h"

#include <cstdio>

#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "objects/ZRGuy.h"
#include "platform/random.h"
#include "room/ZRRoomDigest.h"
#include "room/behaviour/ZRBehaviours.h"
#include "support/ToneOgg.h"

namespace zrtest {

namespace {

// Loads a short tone under `name` (a fresh file per name, so every name gets a slot of its own).
int32_t LoadTone(const TempFolder& folder, TavrelSoundController& sound, const std::string& contents,
                 const std::string& name) {
  folder.Write("Sounds/" + name, contents);
  return sound.LoadSound(("Sounds\\" + name).c_str(), 0, 0, 255);
}

// Wraps a loaded slot in an active entry at volume 255; the remaining fields keep the defaults of
// ZRSoundEntry.
ZRSoundEntry PlayableEntry(int32_t slot) {
  ZRSoundEntry e;
  e.Sound = slot;
  e.Active = 1;
  e.MaxVolume = 255;
  return e;
}

}  // namespace

// previous_ reads the published globals in the initialiser list, before the body replaces them
// with the fixture's own, so the destructor can give them back.
RoomFixture::RoomFixture(bool silent)
    : templates(new ZRObjectTemplate[kTemplateCount]),
      previous_{GetZRGameResources(), GetObjectTemplates(), GetObjectTemplateCount(), &GetDamageTable(),
                GetDamageOn(),        GetSoundController()} {
  // Every fixture starts from the same random state, so that what is made before the first
  // step (guys draw their flying and shooting) is the same in every run and test order.
  platform::Srand(1);
  SaveWorkingDirectory();
  clock.clock.calendar_seconds = 1000000;
  fake_sound.fail_open = silent;
  sound.Init(nullptr, 256);
  SetSoundController(&sound);
  input.Init(nullptr, nullptr);

  for (int32_t i = 0; i < kTemplateCount; ++i) {
    ZRObjectTemplate& t = templates[i];
    t.Index = i;
    std::snprintf(t.Name, sizeof t.Name, "Template%d", i);
    t.MaxHP = i == 0 ? 100 : 10;
    t.Gravity = i == 0 ? 0 : 1;
  }
  SetObjectTemplates(templates.get(), kTemplateCount);
  resources.ObjectTemplates = templates.get();
  resources.ObjectTemplateCount = kTemplateCount;
  resources.WallDefCount = GetWallDefCount();
  resources.ParticleManager.CreatePool(16384);
  SetZRGameResources(&resources);
  // These values live outside the fixture, so without the resets an earlier test's phase would
  // carry over into this one's first step.
  ResetStepGlobals();
  ZRGuy::ResetSharedPhase();
  BobbingPhase() = 0.0f;
  SetDamageTable(&damage);
  SetDamageOn(1);

  // Every table entry is a playable sound of its own slot.
  static const std::string tone = ToneOgg(1, 22050, 441);
  // Sized once before the loop, because resources.SoundCategories keeps the address of each
  // element; growing the vector later would leave those pointers dangling.
  categories_.resize(ZRGameResources::kSoundCategoryCount);
  for (int32_t c = 0; c < ZRGameResources::kSoundCategoryCount; ++c) {
    category_slots_[c] = LoadTone(folder, sound, tone, "Category" + std::to_string(c) + ".ogg");
    categories_[c] = PlayableEntry(category_slots_[c]);
    resources.SoundCategories[c] = &categories_[c];
    resources.SoundCategoryCounts[c] = 1;
  }
  for (int32_t n = 0; n < kListedSoundCount; ++n) {
    // listed_ grows here and may move in memory, so its data() is published only after the loop.
    listed_slots_.push_back(LoadTone(folder, sound, tone, "Sound" + std::to_string(n) + ".ogg"));
    listed_.push_back(PlayableEntry(listed_slots_.back()));
  }
  resources.Sounds = listed_.data();
  resources.SoundCount = kListedSoundCount;
  const int32_t counts[2] = {kTemplateCount, resources.WallDefCount};
  for (int table = 0; table < 2; ++table) {
    for (int32_t slot = 0; slot < ZRGameResources::kSoundKeyCount; ++slot) {
      std::string name = (table == 0 ? "Template" : "WallDef") + std::to_string(slot) + ".ogg";
      // The entry argument is evaluated once and then copied, so a key's entries share one slot:
      // Template3.ogg is loaded once and stands behind key 3 of all 160 templates.
      slot_entries_[table][slot].assign(static_cast<size_t>(counts[table]),
                                        PlayableEntry(LoadTone(folder, sound, tone, name)));
      slot_tables_[table][slot] = slot_entries_[table][slot].data();
    }
  }
  resources.TemplateSounds = slot_tables_[0];
  resources.WallDefSounds = slot_tables_[1];

  avatar = std::make_unique<ZRAvatar>();
  resources.Avatar = avatar.get();
  room.SetNameAndBounds("Test Room", kRoomSize, kRoomSize, 0.0f, kRoomSize, 0.0f, kRoomSize);
  room.GravityFactor = 40.0f;
  room.AvatarDrag = 0.995f;
}

RoomFixture::~RoomFixture() {
  // The avatar is the world's, never the room's: take it out before the room frees its list.
  for (ZRObject** link = &room.Objects; *link; link = &(*link)->Next) {
    // link is the address of the pointer that leads to the object, so the same assignment unlinks
    // the avatar from the head or from the middle of the list.
    if (*link == avatar.get()) {
      *link = avatar->Next;
      break;
    }
  }
  room.Release();  // while the resources are published, so the beams forget the room's lights
  // Members are destroyed in reverse order of declaration, so the avatar and the sound vectors are
  // gone before resources is. Its pointers to them are cleared here, while they are still valid.
  resources.Avatar = nullptr;
  resources.TemplateSounds = resources.WallDefSounds = nullptr;
  resources.ObjectTemplates = nullptr;  // the fixture's own array: the resources must not free it
  resources.Sounds = nullptr;
  for (ZRSoundEntry*& table : resources.SoundCategories) table = nullptr;
  SetZRGameResources(previous_.resources);
  SetDamageTable(previous_.damage);
  SetDamageOn(previous_.damage_on);
  SetObjectTemplates(previous_.templates, previous_.template_count);
  SetSoundController(previous_.sound);
}

// CreateObject may answer null for a kind, and then a plain ZRObject is used. A guy goes on two
// lists at once, through Next and NextCreature, so both heads change.
ZRObject* RoomFixture::AddObject(int32_t template_index, Vec3 position, int32_t kind) {
  ZRObject* o = ZRRoom::CreateObject(kind);
  if (!o) o = new ZRObject;
  o->Init(template_index, position.x, position.y, position.z, 0.0f, 0.0f, 0.0f);
  o->Next = room.Objects;
  room.Objects = o;
  if (kind == kKindGuy) {
    o->NextCreature = room.Creatures;
    room.Creatures = o;
  }
  return o;
}

// The walls already in the room are counted to number the new one: the first is Wall0, the next
// Wall1. Ends, definition and type are filled in before Setup runs.
ZRWall* RoomFixture::AddWall(int32_t def, float x0, float y0, float x1, float y1, int32_t type) {
  int n = 0;
  for (ZRWall* x = room.Walls; x; x = x->Next) ++n;
  auto* w = new ZRWall;
  std::snprintf(w->Name, sizeof w->Name, "Wall%d", n);
  w->DefIndex = def;
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->Type = type;
  w->Setup();
  w->Next = room.Walls;
  room.Walls = w;
  return w;
}

// The room gets a pointer to the fixture's own area, so later changes to area are seen by the
// room.
void RoomFixture::UseArea(int32_t required, int32_t collected) {
  CopyText(area.Name, "Test Area");
  area.ReqStars = required;
  area.StarsCollected = collected;
  room.LevelArea = &area;
}

void RoomFixture::StartRoom(Vec3 at) {
  avatar->Start(0, 0, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, "Tester");
  room.Start();
}

void RoomFixture::KeyAt(int step, int code, bool down) { fake_input.system.Key(code, down, step); }

void RoomFixture::ButtonAt(int step, int button, bool down) { fake_input.system.Button(button, down, step); }

// Seeding from the step number makes a step's draws independent of how many numbers earlier steps
// used. Because steps is kept between calls, Step(3) uses the same seeds as three calls of
// Step(1).
void RoomFixture::Step(int count) {
  for (int i = 0; i < count; ++i) {
    platform::Srand(static_cast<unsigned int>(steps));
    input.Poll();
    room.Tick(&input, &queue, 0.01f * resources.GameSpeed, &play_time);
    ++steps;
  }
}

std::string RoomFixture::StateText() const { return RoomStateText(room, &queue); }

uint64_t RoomFixture::Digest() const { return RoomStateDigest(room, &queue); }

bool RoomFixture::IsPlaying(const ZRPlayingSound& s) { return sound.IsSoundPlaying(s.Sound, s.Copy) != 0; }

// Copy indexes the slot's Buffers array, so a value below 0 or from kCopies up is answered with
// null before the lookup.
platform::FakeSoundDevice::Voice* RoomFixture::VoiceOf(const ZRPlayingSound& s) {
  TavrelSound* slot = sound.GetSound(s.Sound);
  if (!slot || s.Copy < 0 || s.Copy >= TavrelSound::kCopies) return nullptr;
  return fake_sound.device.FindVoice(slot->Buffers[s.Copy]);
}

}  // namespace zrtest
