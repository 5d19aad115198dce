// The window's cursor stack: the newest live request decides the cursor.

#include <algorithm>

#include "util/sdl/image_surface.h"
#include "util/sdl/window.h"
#include "util/sdl/window_state.h"

namespace {

constexpr SDL_SystemCursor SystemCursors[8] = {
    SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZEALL,
};

void dropExpired(std::vector<Weak<CursorRequest>>& stack) {
    std::erase_if(stack, [](const Weak<CursorRequest>& entry) { return entry.expired(); });
}

}  // namespace

CursorRequest::~CursorRequest() {
    if (window) window->removeCursorRequest(this);
}

void Window::State::ensureSystemCursors(float forScale) {
    if (systemCursorsMade && systemCursorScale == forScale) return;
    releaseSystemCursors();
    for (int i = 0; i < 8; ++i) systemCursors[i] = SDL_CreateSystemCursor(SystemCursors[i]);
    systemCursorsMade = true;
    systemCursorScale = forScale;
}

void Window::State::releaseSystemCursors() {
    for (SDL_Cursor*& cursor : systemCursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    systemCursorsMade = false;
}

SDL_Cursor* Window::State::cursorFor(CursorKind kind, std::string_view name) {
    ensureSystemCursors(static_cast<float>(width) / static_cast<float>(pointWidth));
    const int index = static_cast<int>(kind);
    if (index >= 0 && index < 8) return systemCursors[index];
    if (kind == CursorKind::FromImage) {
        auto it = imageCursors.find(name);
        return it != imageCursors.end() ? it->second.first : nullptr;
    }
    return nullptr;
}

CursorHandle Window::setCursor(CursorKind kind) {
    auto request = std::make_shared<CursorRequest>(this, kind, std::string());
    state_->cursorStack.push_back(request);
    applyCursor();
    return request;
}

CursorHandle Window::loadCursorImage(std::string_view name, Vec2f hotspot) {
    State& s = *state_;
    if (!s.imageCursors.contains(name)) {
        auto& entry = s.imageCursors[std::string(name)];
        entry.second = sdl::loadSurface(sdl::archiveImage(name));
        if (entry.second) {
            entry.first = SDL_CreateColorCursor(entry.second,
                                                static_cast<int>(hotspot.x * static_cast<float>(entry.second->w)),
                                                static_cast<int>(hotspot.y * static_cast<float>(entry.second->h)));
        }
        if (!entry.first) return nullptr;
    }
    auto request = std::make_shared<CursorRequest>(this, CursorKind::FromImage, std::string(name));
    s.cursorStack.push_back(request);
    applyCursor();
    return request;
}

void Window::removeCursorRequest(CursorRequest*) {
    // The request being released has no owner left, so its entry has expired like any other
    // released one: dropping the expired entries removes it.
    dropExpired(state_->cursorStack);
    applyCursor();
}

void Window::applyCursor() {
    State& s = *state_;
    dropExpired(s.cursorStack);
    CursorKind kind = CursorKind::Default;
    std::string name;
    if (!s.cursorStack.empty()) {
        auto newest = s.cursorStack.back().lock();
        kind = newest->kind;
        name = newest->imageName;
    }
    if (SDL_Cursor* cursor = s.cursorFor(kind, name)) SDL_SetCursor(cursor);
}

CursorKind Window::activeCursorKind() const {
    for (auto it = state_->cursorStack.rbegin(); it != state_->cursorStack.rend(); ++it) {
        if (auto request = it->lock()) return request->kind;
    }
    return CursorKind::Default;
}

std::string Window::activeCursorImage() const {
    for (auto it = state_->cursorStack.rbegin(); it != state_->cursorStack.rend(); ++it) {
        if (auto request = it->lock()) return request->imageName;
    }
    return {};
}
