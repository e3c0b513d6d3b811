// The mouse-cursor state word.
#include "ui/TavrelCursorState.h"

namespace {
int32_t g_cursor_state = 50;
}

int32_t GetCursorState() { return g_cursor_state; }
void SetCursorState(int32_t state) { g_cursor_state = state; }
