#include "util/render/state_stack.h"

#include <fmt/core.h>

#include "util/thread_info.h"

void stateStackFailed(const char* stackName, const char* what) {
    verifyFailed(fmt::format("Renderer: {} stack {}", stackName, what));
}
