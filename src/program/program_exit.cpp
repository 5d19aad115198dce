#include "program/program_exit.h"

#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_handlerMutex;
Func<void(int)> g_handler;
}  // namespace

void exitProgram(int status) {
    std::unique_lock lock(g_handlerMutex);
    if (g_handler) {
        g_handler(status);
        return;
    }
    lock.unlock();
    std::exit(status);
}

void setProgramExitHandler(Func<void(int)> handler) {
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}
