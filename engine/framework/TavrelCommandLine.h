// The command queue: named text commands, newest first, drained by the game every frame and
// before every step.
#pragma once

#include <cstdint>

struct TavrelCommand {
  char Name[50] = {};        // matched exactly by the handlers
  char Argument[100] = {};   // "NULL" when there is none
  char Argument2[100] = {};  // filled by AddCommand3 only
  TavrelCommand* Next = nullptr;  // the next older command
};

class TavrelCommandLine {
 public:
  TavrelCommandLine() = default;
  TavrelCommandLine(const TavrelCommandLine&) = delete;
  TavrelCommandLine& operator=(const TavrelCommandLine&) = delete;
  virtual ~TavrelCommandLine();

  // New record at the head; the texts are copied (cut to their fields). Answers the record,
  // which the queue owns. Throws TavrelError code 3 when a record cannot be allocated.
  TavrelCommand* AddCommand(const char* name, const char* argument);
  TavrelCommand* AddCommand3(const char* name, const char* argument, const char* argument2);
  // Pushes a copy of each record's name and argument at the head, first to last, so the last
  // of the array ends at the head. A null array or a count of 0 or less posts nothing.
  void AddCommands(int32_t count, const TavrelCommand* commands);
  // New record at the tail: a follow-up that the running drain still reaches.
  TavrelCommand* AppendCommand(const char* name, const char* argument);
  // Frees every record.
  void Clear();

  TavrelCommand* Head = nullptr;

 private:
  static TavrelCommand* NewRecord(const char* name, const char* argument, const char* argument2);
};
