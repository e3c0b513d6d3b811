// The environment of a program that a test starts (the game, the replay tool). In a sanitizer
// build the window layer would give the child Mesa's softpipe, which takes seconds a frame:
// llvmpipe deadlocks only against the sanitizer's slow unwinder, so the child draws with
// llvmpipe and unwinds the fast way on allocations. Elsewhere the test's own environment.
#pragma once

#include <string>
#include <vector>

namespace zrtest {

// NAME=VALUE entries; `extra` entries replace those of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra = {});

// The same as a shell prefix, "env 'NAME=VALUE' ... ", of the entries that differ from the
// test's own environment (empty when none differ).
std::string ChildEnvironmentPrefix(const std::vector<std::string>& extra = {});

// Runs `file` with `arguments` (argv[0] is `file`) in that environment; -1 when it cannot start.
int SpawnChild(const std::string& file, const std::vector<std::string>& arguments,
               const std::vector<std::string>& extra = {});

}  // namespace zrtest
