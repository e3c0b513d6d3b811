// A replay script: one action a line, "STEP VERB ARGS", applied at that step of the game;
// "#" starts a comment, blank lines are skipped. Verbs:
//   press NAME, release NAME   a key or mouse button by the game's key names ("SPACE",
//                              "ESCAPE", "A", "LMB", "RMB"; also "F1".."F12", "UP", "DOWN",
//                              "LEFT", "RIGHT", "MINUS", "EQUALS", "LSHIFT", "PERIOD",
//                              "BACKSPACE" for the keys the game reads by code)
//   mouse X Y                  the cursor, in client pixels
//   command NAME|ARG|ARG2      a command posted as a menu posts it; missing arguments "NULL"
//   digest                     prints "digest STEP HEX" of the game's state
//   screenshot FILE            saves the frame as a BMP
// Input and commands go in before the step's poll; the digest and the screenshot are taken
// once that step has run and its frame is drawn.
#pragma once

#include <string>
#include <vector>

struct ReplayAction {
  enum Verb { kPress, kRelease, kMouse, kCommand, kDigest, kScreenshot };
  int step = 0;
  Verb verb = kDigest;
  bool button = false;   // press and release: a mouse button, else a key
  int code = 0;          // the key code or the mouse button
  int x = 0, y = 0;      // mouse
  std::string name;      // command: its name; screenshot: the file
  std::string argument = "NULL";
  std::string argument2 = "NULL";
  bool has_argument2 = false;
};

// Reads a script; its actions sorted by step, in file order within a step. On failure answers
// false with "FILE:LINE: what is wrong" in `error`.
bool ReadReplayScript(const std::string& path, std::vector<ReplayAction>* actions, std::string* error);
// The same from text in memory (`name` stands for the file in messages).
bool ParseReplayScript(const std::string& text, const std::string& name, std::vector<ReplayAction>* actions,
                       std::string* error);
