// Lists inside binary records: a run of (int32 0, element) ended by any other word, written as
// 1. Readers gather the elements of a list aside and hand them over only once the whole record
// has been read, so that a failed read changes nothing.
#pragma once

#include <cstdint>

#include "framework/TavrelBinaryFile.h"

namespace tavrel_records {

constexpr int32_t kMoreMarker = 0;
constexpr int32_t kEndMarker = 1;

// Reads a marker: true when another element follows.
inline bool NextElement(TavrelBinaryReader& file) { return file.ReadInt32() == kMoreMarker; }

// Elements read aside, linked through their Next pointers (which may be declared in a base of
// T), and owned until they are handed over.
template <class T>
struct PendingList {
  T* head = nullptr;
  T* tail = nullptr;  // the last element of the chain from head

  PendingList() = default;
  PendingList(const PendingList&) = delete;
  PendingList& operator=(const PendingList&) = delete;
  ~PendingList() {
    while (head != nullptr) {
      T* next = static_cast<T*>(head->Next);
      delete head;
      head = next;
    }
  }

  // Links an element in front of the ones before it (so a read reverses the file's order).
  void Push(T* element) {
    element->Next = head;
    head = element;
    if (tail == nullptr) tail = element;
  }
  // Links an element behind the ones before it (keeping the file's order).
  void Append(T* element) {
    element->Next = nullptr;
    if (tail != nullptr) {
      tail->Next = element;
    } else {
      head = element;
    }
    tail = element;
  }
  // Links the elements in front of `list` and gives them to it.
  template <class Head>
  void MoveInFront(Head*& list) {
    if (head == nullptr) return;
    tail->Next = list;
    list = head;
    head = tail = nullptr;
  }
  // Gives up the chain (null when empty) to the caller.
  T* Release() {
    T* h = head;
    head = tail = nullptr;
    return h;
  }
};

}  // namespace tavrel_records
