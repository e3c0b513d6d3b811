// What the room, level and world file readers and writers share besides the engine's record
// lists (framework/TavrelRecordList.h): the deleting of element lists, and the opening of the
// game's level, area and prefab room files.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"

namespace zr_room_io {

// Deletes every element of a list linked by Next and empties it; a link declared in a base
// class is followed as a T (the lists of a room hold only the game's classes).
template <class T>
void DeleteList(T*& head) {
  while (head != nullptr) {
    T* next = static_cast<T*>(head->Next);
    delete head;
    head = next;
  }
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Opens a game path (after restoring the working folder) and hands it to `write`; answers
// false, writing nothing, when the file cannot be created. A failed write throws TavrelError
// code 5 naming the file.
template <class Write>
bool WriteFile(const std::string& path, Write write);
// The same for reading; false, reading nothing, when the file cannot be opened.
template <class Read>
bool ReadFile(const std::string& path, Read read);

// "<folder>\<name>", with `extension` added unless the name already holds it.
std::string DataPath(const char* folder, const char* name, const char* extension);

// Throws TavrelError code 5 "Failed to write: <path>".
[[noreturn]] void FailWrite(const std::string& path);
void RestoreFolder();
FILE* Open(const std::string& path, const char* mode);

template <class Write>
bool WriteFile(const std::string& path, Write write) {
  RestoreFolder();
  FileHandle stream(Open(path, "wb"));
  if (!stream) return false;
  TavrelBinaryWriter file(stream.get(), path);
  write(file);
  file.Close();
  if (std::fclose(stream.release()) != 0) FailWrite(path);
  return true;
}

template <class Read>
bool ReadFile(const std::string& path, Read read) {
  RestoreFolder();
  FileHandle stream(Open(path, "rb"));
  if (!stream) return false;
  TavrelBinaryReader file(stream.get(), path);
  read(file);
  return true;
}

}  // namespace zr_room_io
