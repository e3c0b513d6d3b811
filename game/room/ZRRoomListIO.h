// What the room, level and world file readers share: the marker-led sections of their
// records, the deleting of element lists, and lists read aside that the reader hands over
// only once the whole record has been read (so a failed read changes nothing).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"

namespace zr_room_io {

// A section is a run of (int32 0, element) ended by any other word, written as 1.
constexpr int32_t kMoreMarker = 0;
constexpr int32_t kEndMarker = 1;

// Reads a marker: true when another element follows.
inline bool NextElement(TavrelBinaryReader& file) { return file.ReadInt32() == kMoreMarker; }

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

// Elements linked at the head as they are read; owned until moved in front of a list.
template <class T>
struct PendingList {
  T* head = nullptr;
  T* tail = nullptr;  // the first element read

  PendingList() = default;
  PendingList(const PendingList&) = delete;
  PendingList& operator=(const PendingList&) = delete;
  ~PendingList() { DeleteList(head); }

  void Push(T* element) {
    element->Next = head;
    head = element;
    if (tail == nullptr) tail = element;
  }
  // Links the elements in front of `list` and gives them to it.
  template <class Head>
  void MoveInFront(Head*& list) {
    if (head == nullptr) return;
    tail->Next = list;
    list = head;
    head = tail = nullptr;
  }
};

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
