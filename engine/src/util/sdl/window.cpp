#include "util/sdl/window.h"

#include <fmt/core.h>

#include "util/error.h"
#include "util/log.h"
#include "util/sdl/image_surface.h"
#include "util/sdl/window_registry.h"
#include "util/sdl/window_state.h"
#include "util/ticks.h"

uniqptr<Window> Window::create(const WindowSettings& settings) {
    uniqptr<Window> window(new Window());
    auto state = std::make_unique<State>();
    state->settings = settings;
    state->title = std::string(settings.title);
    state->settings.title = state->title;
    state->clock = [] { return getTicksMs(); };

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (settings.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (settings.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int width = settings.hasSize ? settings.width : 1280;
    const int height = settings.hasSize ? settings.height : 720;
    state->window = SDL_CreateWindow(state->title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                     height, flags);
    // Without a window every later call would act on nothing; the renderer would fail with a
    // misleading message about OpenGL.
    if (!state->window) throwErrorText("Cannot create window: {}", SDL_GetError());

    window->state_ = state.release();
    window->onResized();
    sdl::registerWindow(*window);
    return window;
}

Window::~Window() {
    destroy();
}

void Window::destroy() {
    if (!state_) return;
    State& s = *state_;
    for (auto& weak : s.cursorStack) {
        if (auto request = weak.lock()) request->window = nullptr;
    }
    s.cursorStack.clear();
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        log::write(log::Debug, "Window destroyed");
    }
    sdl::unregisterWindow(*this);
    for (auto& [name, entry] : s.imageCursors) {
        if (entry.first) SDL_FreeCursor(entry.first);
        if (entry.second) SDL_FreeSurface(entry.second);
    }
    s.releaseSystemCursors();
    delete state_;
    state_ = nullptr;
}

void Window::setEventCallback(Func<void(const WindowEvent&)> callback) {
    state_->callback = std::move(callback);
}

void Window::emitEvent(const WindowEvent& event) {
    if (state_->callback) state_->callback(event);
}

void Window::setClock(Func<u64()> clock) {
    state_->clock = std::move(clock);
}

SDL_Window* Window::sdlWindow() const {
    return state_ ? state_->window : nullptr;
}

u32 Window::sdlWindowId() const {
    return state_ && state_->window ? SDL_GetWindowID(state_->window) : 0;
}

i32 Window::width() const { return state_->width; }
i32 Window::height() const { return state_->height; }
i32 Window::pointWidth() const { return state_->pointWidth; }
i32 Window::pointHeight() const { return state_->pointHeight; }
GenericVec::Vec2<i32> Window::pointSize() const { return {state_->pointWidth, state_->pointHeight}; }
float Window::aspect() const { return state_->aspect; }

float Window::scale() const {
    return static_cast<float>(state_->width) / static_cast<float>(state_->pointWidth);
}

GenericVec::Vec2<i32> Window::querySize() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(state_->window, &w, &h);
    return {w, h};
}

bool Window::takeResized() {
    return std::exchange(state_->resized, false);
}

bool Window::isMinimized() const {
    return state_->minimized;
}

void Window::onResized() {
    State& s = *state_;
    int pointW = 0, pointH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(s.window, &pointW, &pointH);
    SDL_GetWindowSizeInPixels(s.window, &pixelW, &pixelH);
    if (pointW <= 0 || pointH <= 0 || pixelW <= 0 || pixelH <= 0) return;
    if (pixelW != s.width || pixelH != s.height) s.resized = true;
    s.pointWidth = pointW;
    s.pointHeight = pointH;
    s.width = pixelW;
    s.height = pixelH;
    s.aspect = static_cast<float>(pixelW) / static_cast<float>(pixelH);
    s.scale = static_cast<float>(pixelW) / static_cast<float>(pointW);
    log::write(log::Debug, "Window resized: drawable {}x{} window {}x{} scale {}", pixelW, pixelH, pointW, pointH,
               s.scale);
}

void Window::sendResized() {
    emitEvent(WindowEvent::make(WindowEventKind::Resized));
}

void Window::show() { SDL_ShowWindow(state_->window); }
void Window::hide() { SDL_HideWindow(state_->window); }
void Window::minimize() { SDL_MinimizeWindow(state_->window); }

void Window::toggleMaximize() {
    if (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_MAXIMIZED) {
        SDL_RestoreWindow(state_->window);
    } else {
        SDL_MaximizeWindow(state_->window);
    }
}

void Window::setSize(i32 width, i32 height) { SDL_SetWindowSize(state_->window, width, height); }
void Window::setMinimumSize(i32 width, i32 height) { SDL_SetWindowMinimumSize(state_->window, width, height); }
void Window::setMaximumSize(i32 width, i32 height) { SDL_SetWindowMaximumSize(state_->window, width, height); }
void Window::setResizable(bool resizable) { SDL_SetWindowResizable(state_->window, resizable ? SDL_TRUE : SDL_FALSE); }

void Window::setTitle(std::string_view title) {
    SDL_SetWindowTitle(state_->window, std::string(title).c_str());
}

std::string Window::title() const {
    const char* title = SDL_GetWindowTitle(state_->window);
    return title ? title : "";
}

void Window::warpMouse(int x, int y) { SDL_WarpMouseInWindow(state_->window, x, y); }
void Window::swap() { SDL_GL_SwapWindow(state_->window); }

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}
bool Window::hasInputFocus() const {
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}
bool Window::hasMouseFocus() const {
    return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_MOUSE_FOCUS) != 0;
}

void Window::setCloseEnabled(bool enabled) {
    state_->closeEnabled = enabled;
}

void Window::toggleFullscreen() {
    // The desktop-sized fullscreen: no video mode change.
    SDL_SetWindowFullscreen(state_->window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    onResized();
    sendResized();
}

void Window::setFullscreen(bool on) {
    if (isFullscreen() == on) return;
    toggleFullscreen();
}

void Window::setIcon(const ImageSource& source) {
    SDL_Surface* icon = sdl::loadSurface(source);
    if (!icon) return;
    SDL_SetWindowIcon(state_->window, icon);
    SDL_FreeSurface(icon);
}

void Window::countFrame() {
    State& s = *state_;
    ++s.framesThisSecond;
    const u64 now = s.nowMs();
    if (now > s.secondStartMs + 1000) {
        s.framesPerSecond = s.framesThisSecond;
        s.framesThisSecond = 0;
        s.secondStartMs = now;
    }
}

u32 Window::framesPerSecond() const { return state_->framesPerSecond; }
void Window::setMeasureFrames(bool on) { state_->measureFrames = on; }
bool Window::measureFrames() const { return state_->measureFrames; }

void platformWindowHook(SDL_Window*, bool) {}
