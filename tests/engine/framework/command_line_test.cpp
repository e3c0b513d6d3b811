// The command queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelCommandLine.h"

namespace {

// Reads a queue by walking the linked list from Head through Next, since order is what these tests
// are about. The Add calls put a command at the front, so the last one added is met first, while
// AppendCommand puts it at the tail, where a walk already under way still reaches it. Names copies
// the texts into strings, so its result does not depend on the queue afterwards.
std::vector<std::string> Names(const TavrelCommandLine& q) {
  std::vector<std::string> names;
  for (TavrelCommand* c = q.Head; c; c = c->Next) names.push_back(c->Name);
  return names;
}

TEST(TavrelCommandLine, NewestFirstAndButtonListsRunLastFirst) {
  TavrelCommandLine q;
  q.AddCommand("A", "NULL");
  q.AddCommand("B", "NULL");
  q.AddCommand("C", "NULL");
  EXPECT_EQ(Names(q), (std::vector<std::string>{"C", "B", "A"}));
  q.Clear();
  EXPECT_EQ(q.Head, nullptr);

  TavrelCommand button[2];
  std::snprintf(button[0].Name, sizeof button[0].Name, "X");
  std::snprintf(button[1].Name, sizeof button[1].Name, "Y");
  std::snprintf(button[1].Argument, sizeof button[1].Argument, "arg");
  std::snprintf(button[1].Argument2, sizeof button[1].Argument2, "not copied");
  // The elements go in from index 0 upwards, each at the front, so X and then Y leaves Y at Head.
  q.AddCommands(2, button);
  EXPECT_EQ(Names(q), (std::vector<std::string>{"Y", "X"}));
  EXPECT_STREQ(q.Head->Argument, "arg");
  EXPECT_STREQ(q.Head->Argument2, "");
  q.AddCommands(0, button);
  // A null array adds nothing even though the count says 3.
  q.AddCommands(3, nullptr);
  EXPECT_EQ(Names(q).size(), 2u);
}

TEST(TavrelCommandLine, AppendedFollowUpsAreReachedInTheSameWalk) {
  TavrelCommandLine q;
  q.AddCommand("third", "NULL");
  q.AddCommand("second", "NULL");
  q.AddCommand("first", "NULL");
  std::vector<std::string> handled;
  for (TavrelCommand* c = q.Head; c; c = c->Next) {
    handled.push_back(c->Name);
    // The size check keeps this to one append; appending at every step would keep the walk from
    // ending.
    if (handled.size() == 1) q.AppendCommand("follow-up", "NULL");
  }
  EXPECT_EQ(handled, (std::vector<std::string>{"first", "second", "third", "follow-up"}));

  TavrelCommandLine empty;
  empty.AppendCommand("only", "x");
  EXPECT_EQ(Names(empty), (std::vector<std::string>{"only"}));
}

TEST(TavrelCommandLine, TextsAreCutToTheirFields) {
  TavrelCommandLine q;
  std::string longName(80, 'n'), longArg(150, 'a');
  TavrelCommand* c = q.AddCommand3(longName.c_str(), longArg.c_str(), longArg.c_str());
  // Of 80 characters 49 stay, and the text still ends in a null, which the string constructor
  // needs.
  EXPECT_EQ(std::string(c->Name), std::string(49, 'n'));
  EXPECT_EQ(std::string(c->Argument), std::string(99, 'a'));
  EXPECT_EQ(std::string(c->Argument2), std::string(99, 'a'));
  c = q.AddCommand("SetActionState_Object", nullptr);
  EXPECT_STREQ(c->Argument, "");
}

}  // namespace
