// Fixtures of the room, level and object-kind tests: records written to and read from memory,
// a byte builder for records laid out by hand, a small template table, and rooms built in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "framework/TextCopy.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"

namespace roomtest {

// The name the memory files carry in error messages.
constexpr const char* kMemoryName = "memory.zrr";

// What `write` writes, as bytes.
inline std::string WriteBytes(const std::function<void(TavrelBinaryWriter&)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  {
    TavrelBinaryWriter file(stream, kMemoryName);
    write(file);
    file.Close();
  }
  std::fclose(stream);
  std::string bytes(data, size);
  std::free(data);
  return bytes;
}

// Runs `read` over the bytes; answers the number of bytes it left unread.
inline size_t ReadBytes(const std::string& bytes, const std::function<void(TavrelBinaryReader&)>& read) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::tmpfile(), &std::fclose);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream.get());
  std::rewind(stream.get());
  TavrelBinaryReader file(stream.get(), kMemoryName);
  read(file);
  return static_cast<size_t>(file.BytesLeft());
}

// Expects `body` to throw a file error (code 5) whose message names `file`.
inline void ExpectFileError(const std::function<void()>& body, const char* file = kMemoryName) {
  try {
    body();
    ADD_FAILURE() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, TavrelError::kFailed);
    EXPECT_NE(std::string(e.GetMessage()).find(file), std::string::npos) << e.GetMessage();
  }
}

// Little-endian records laid out by hand.
class Bytes {
 public:
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) s_ += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
  }
  Bytes& F3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  Bytes& Text(const char* text, size_t size) {
    std::string field(size, '\0');
    std::memcpy(field.data(), text, std::strlen(text));
    s_ += field;
    return *this;
  }
  Bytes& Raw(const std::string& bytes) {
    s_ += bytes;
    return *this;
  }
  // A section: (0, element) for each, then 1.
  Bytes& Section(std::initializer_list<std::string> elements) {
    for (const std::string& e : elements) I32(0).Raw(e);
    return I32(1);
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// 200 templates with 10 hit points, radius 1 and mass 1 each; the electriped's head
// (template 31) has radius 2 and its segments (32, 33) radius 0.5.
class ScopedTemplates {
 public:
  static constexpr int kCount = 200;
  ScopedTemplates() : templates_(new ZRObjectTemplate[kCount]) {
    for (int i = 0; i < kCount; ++i) {
      templates_[i].Index = i;
      templates_[i].MaxHP = 10;
    }
    templates_[31].Radius = 2.0f;
    templates_[32].Radius = templates_[33].Radius = 0.5f;
    templates_[32].MaxHP = templates_[33].MaxHP = 5;
    SetObjectTemplates(templates_.get(), kCount);
  }
  ~ScopedTemplates() { SetObjectTemplates(nullptr, 0); }
  ZRObjectTemplate& operator[](int i) { return templates_[i]; }

 private:
  std::unique_ptr<ZRObjectTemplate[]> templates_;
};

// A wall linked at the head of the room's walls.
inline ZRWall* AddWall(ZRRoom& room, const char* name, float x0, float y0, float x1, float y1, int32_t type = 0,
                       int32_t fade = 1000) {
  auto* w = new ZRWall;
  CopyText(w->Name, name);
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->Type = type;
  w->FadeState = fade;
  w->Next = room.Walls;
  room.Walls = w;
  return w;
}

// An object of `kind` initialised with a template at a start position, linked at the head of
// the room's objects (and of its creatures for a guy).
inline ZRObject* AddObject(ZRRoom& room, int32_t kind, int32_t template_index, const char* name, Vec3 p = {},
                           Vec3 r = {}) {
  ZRObject* o = ZRRoom::CreateObject(kind);
  o->Init(template_index, p.x, p.y, p.z, r.x, r.y, r.z);
  CopyText(o->Name, name);
  o->Next = room.Objects;
  room.Objects = o;
  if (kind == 200) {
    o->NextCreature = room.Creatures;
    room.Creatures = o;
  }
  return o;
}

// A wall record laid out by hand at `version` (FadeState from 1006, HitBlink from 1019).
inline std::string WallRecord(int32_t version, const char* name, float x0, float y0, float x1, float y1,
                              int32_t type = 0, int32_t fade = 1000) {
  Bytes b;
  b.Text(name, 50).Text("NULL", 50).I32(-1).I32(0).I32(0).F32(x0).F32(y0).F32(x1).F32(y1).I32(type).I32(8);
  if (version >= 1006) b.I32(fade);
  if (version >= 1019) b.I32(0);
  return b.str();
}

// The twenty start points of a header: the first named `first` at (1, 2, 3), the others
// "NULL" at the origin.
inline std::string StartPoints(const char* first) {
  Bytes b;
  b.Text(first, 50).F3(1, 2, 3);
  for (int i = 1; i < 20; ++i) b.Text("NULL", 50).F3(0, 0, 0);
  return b.str();
}

// A room record of `version` laid out by hand: a header with the fields that version holds
// (the room named `name`, 100 x 80, start point 0 named `start`) and every section it holds,
// with `walls` as its wall records and the other sections empty.
inline std::string RoomRecordBytes(int32_t version, const char* name, const char* start = "NULL",
                                   std::initializer_list<std::string> walls = {}) {
  Bytes b;
  b.Text(name, 50).F32(100).F32(80).F32(0);
  if (version >= 1009) b.I32(0).I32(1);
  if (version >= 1014) b.F32(0);
  if (version >= 1017) b.Text("", 50);
  if (version >= 1023) b.F3(255, 0, 0);
  b.F32(0).F32(100).F32(0).F32(80).Raw(StartPoints(start));
  b.Section(walls).Section({}).Section({});
  if (version >= 1008) b.Section({});
  if (version >= 1010) b.Section({});
  if (version >= 1013) b.Section({});
  if (version >= 1012) b.Section({});
  b.Section({});
  return b.str();
}

// The names of a list, in list order.
template <class T, class NextOf>
std::string Names(T* head, NextOf next_of) {
  std::string out;
  for (T* e = head; e != nullptr; e = next_of(e)) {
    if (!out.empty()) out += ",";
    out += e->Name;
  }
  return out;
}
template <class T>
std::string Names(T* head) {
  return Names(head, [](T* e) { return e->Next; });
}

}  // namespace roomtest
