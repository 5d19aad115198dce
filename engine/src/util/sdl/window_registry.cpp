#include "util/sdl/window_registry.h"

#include <algorithm>
#include <vector>

#include "util/sdl/window.h"
#include "util/thread_info.h"

namespace sdl {
namespace {

struct Registry {
    std::vector<Window*> windows;
    Func<void(Window&)> unregisterListener;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void registerWindow(Window& window) {
    registry().windows.push_back(&window);
}

void unregisterWindow(Window& window) {
    auto& list = registry().windows;
    auto it = std::find(list.begin(), list.end(), &window);
    if (it == list.end()) verifyFailed("unregisterWindow: the window is not registered");
    if (registry().unregisterListener) registry().unregisterListener(window);
    list.erase(std::find(list.begin(), list.end(), &window));
}

std::span<Window* const> windows() {
    return registry().windows;
}

Window* findWindow(u32 sdlWindowId) {
    for (Window* window : registry().windows) {
        if (window->sdlWindowId() == sdlWindowId) return window;
    }
    return nullptr;
}

void setUnregisterListener(Func<void(Window&)> listener) {
    registry().unregisterListener = std::move(listener);
}

}  // namespace sdl
