// The process entry and the main window's message procedure.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Registers the window class, opens the window, runs the game until it quits and shuts it
// down. Answers the process exit status: 0 after an orderly quit, 1 when start-up failed or a
// frame failed.
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous,
            const char* command_line, int show);

// Handles one message of the main window.
int64_t WndProc(const platform::WindowMessage& message);

// The window's first placement on a desktop: 90 % of its size, centred.
platform::Rect InitialWindowRect(const platform::Rect& desktop);
