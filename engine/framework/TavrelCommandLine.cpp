// The command queue.
#include "framework/TavrelCommandLine.h"

#include <new>

#include "framework/TavrelError.h"
#include "framework/TextCopy.h"

// Keeps the commands in a singly linked list that owns its records. NewRecord allocates and fills
// a record, AddCommand3 links it at the head and AppendCommand at the tail, and Clear deletes the
// whole list. A record is linked only once it is complete, so a failed allocation leaves the queue
// as it was.
TavrelCommandLine::~TavrelCommandLine() { Clear(); }

TavrelCommand* TavrelCommandLine::NewRecord(const char* name, const char* argument,
                                            const char* argument2) {
  TavrelCommand* c = new (std::nothrow) TavrelCommand;
  if (!c) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate a new command");
  CopyText(c->Name, name);
  CopyText(c->Argument, argument);
  CopyText(c->Argument2, argument2);
  return c;
}

TavrelCommand* TavrelCommandLine::AddCommand(const char* name, const char* argument) {
  return AddCommand3(name, argument, nullptr);
}

TavrelCommand* TavrelCommandLine::AddCommand3(const char* name, const char* argument,
                                              const char* argument2) {
  TavrelCommand* c = NewRecord(name, argument, argument2);
  c->Next = Head;
  Head = c;
  return c;
}

void TavrelCommandLine::AddCommands(int32_t count, const TavrelCommand* commands) {
  if (!commands) return;
  for (int32_t i = 0; i < count; ++i) AddCommand(commands[i].Name, commands[i].Argument);
}

TavrelCommand* TavrelCommandLine::AppendCommand(const char* name, const char* argument) {
  TavrelCommand* c = NewRecord(name, argument, nullptr);
  if (!Head) {
    Head = c;
    return c;
  }
  TavrelCommand* tail = Head;
  while (tail->Next) tail = tail->Next;
  // The tail's Next is null until now, so a loop still standing on an earlier record will come to
  // this one.
  tail->Next = c;
  return c;
}

void TavrelCommandLine::Clear() {
  while (Head) {
    // Next is read before the delete, since the record is gone afterwards.
    TavrelCommand* next = Head->Next;
    delete Head;
    Head = next;
  }
}
