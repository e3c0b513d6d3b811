// The mouse-cursor state word: 10 shown, 20 show requested, 30 hidden and held at the window's
// centre, 40 hide requested, 50 before start-up.
#pragma once

#include <cstdint>

int32_t GetCursorState();
void SetCursorState(int32_t state);
