// The main window's message procedure, for pumps outside the main loop.
#include "platform/window.h"

namespace platform {
namespace {
WindowProcedure g_procedure = nullptr;
}

void SetWindowProcedure(WindowProcedure procedure) { g_procedure = procedure; }

int64_t DispatchMessage(const WindowMessage& message) { return g_procedure ? g_procedure(message) : 0; }

}  // namespace platform
