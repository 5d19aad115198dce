#pragma once
// The private state of a Window (window*.cpp only).

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "util/sdl/touch_emulation.h"
#include "util/sdl/window.h"

struct Window::State {
    SDL_Window* window = nullptr;
    bool closeEnabled = true;
    i32 pointWidth = 0;
    i32 pointHeight = 0;
    i32 width = 0;
    i32 height = 0;
    float aspect = 1.0f;
    float scale = 1.0f;
    bool resized = true;
    bool minimized = false;

    u32 framesPerSecond = 0;
    u64 secondStartMs = 0;
    u32 framesThisSecond = 0;
    bool measureFrames = false;

    WindowSettings settings;
    std::string title;  // the settings' title, owned

    std::vector<Weak<CursorRequest>> cursorStack;  // oldest first
    Func<void(const WindowEvent&)> callback;
    std::vector<std::string> pendingDrops;

    // Image cursors by name; either pointer may be null when loading failed.
    std::map<std::string, std::pair<SDL_Cursor*, SDL_Surface*>, std::less<>> imageCursors;
    float systemCursorScale = 0;
    bool systemCursorsMade = false;
    SDL_Cursor* systemCursors[8] = {};

    TouchEmulation touch;
    Func<u64()> clock;

    u64 nowMs() { return clock(); }
    void ensureSystemCursors(float scale);
    void releaseSystemCursors();
    SDL_Cursor* cursorFor(CursorKind kind, std::string_view name);
};
