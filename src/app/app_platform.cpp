#include "app/app_platform.h"

#include <SDL.h>

#include <cstdlib>

#include "program/key_names.h"
#include "util/audio/audio.h"
#include "util/error.h"
#include "util/image/load.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/programdata/program_data.h"
#include "util/render/renderer.h"
#include "util/sdl/app_loop.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"
#include "util/sdl/window_registry.h"
#include "util/text/font_library.h"
#include "util/ticks.h"

namespace app {

namespace {

App* current = nullptr;

constexpr i32 kMaxTextInputCoordinate = 16384;

}  // namespace

void initSdl() {
    SDL_version version;
    SDL_GetVersion(&version);
    log::write(log::Info, "SDL version {}.{}.{} ({})", version.major, version.minor, version.patch, SDL_GetRevision());
    // SDL2 sends composition events by default; the program draws the composition itself.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    sdl::initVideo();
    // SDL2 starts text input with the video subsystem; the program starts it for edit boxes.
    SDL_StopTextInput();
}

bool isValidTextInputArea(i32 x, i32 y, i32 w, i32 h) {
    return x <= kMaxTextInputCoordinate && y <= kMaxTextInputCoordinate && w >= 1 && w <= kMaxTextInputCoordinate &&
           h >= 1 && h <= kMaxTextInputCoordinate;
}

void App::create(uniqptr<App>& owner, int argc, char** argv, const WindowOptions& options, Func<void()> preWindowHook,
                 bool headless) {
    if (current) {
        log::write(log::Error, "A second application context was requested");
        std::abort();
    }
    uniqptr<App> app(new App());
    app->argc_ = argc;
    app->argv_ = argv;
    app->headless_ = headless;
    app->preWindowHook_ = std::move(preWindowHook);
    app->localisation_ = std::make_unique<Localisation>();
    current = app.get();
    try {
        if (!ProgramData::isOpen()) ProgramData::init();
        app->init(options);
    } catch (...) {
        current = nullptr;
        throw;
    }
    owner = std::move(app);
}

void App::destroy(uniqptr<App>& owner) {
    owner.reset();
    current = nullptr;
}

App* App::instance() { return current; }

App::~App() {
    fontLibrary_.reset();
    renderer_.reset();
    mainWindow_.reset();
    if (current == this) current = nullptr;
}

void App::init(const WindowOptions& options) {
    // Key bindings, shortcuts and the shortcut capture read key names from here on.
    initKeyNames();
    if (preWindowHook_) preWindowHook_();
    if (headless_) return;
    createMainWindow(options);
    fontLibrary_ = FontLibrary::create();
    audio_ = std::make_unique<Audio>();
    audio_->init();
}

void App::createMainWindow(const WindowOptions& options) {
    renderer_.reset();
    mainWindow_.reset();
    WindowSettings settings;
    settings.title = options.title;
    if (options.size) {
        settings.hasSize = true;
        settings.width = options.size->first;
        settings.height = options.size->second;
    }
    settings.fullscreen = options.fullscreen;
    settings.maximized = options.maximized;
    settings.borderless = options.borderless;
    settings.hidden = options.hidden;
    mainWindow_ = ::Window::create(settings);
    mainWindow_->setIcon(ImageSource{"icon.webp"});
    renderer_ = std::make_unique<Renderer>(*mainWindow_);
    renderer_->setSwapInterval(true);
}

void App::setCallbackRate(int mode) {
    if (callbackRateSet_ && mode == callbackRate_) return;
    callbackRateSet_ = true;
    callbackRate_ = mode;
    if (mode == 0) sdl::setCallbackRate(sdl::CallbackRate::Default);
    if (mode == 1) sdl::setCallbackRate(sdl::CallbackRate::WaitEvent);
}

bool App::dispatchEvent(const SDL_Event& event) {
    u32 windowId = 0;
    switch (event.type) {
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
            windowId = event.drop.windowID;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            windowId = event.tfinger.windowID;
            break;
        case SDL_QUIT:
            // A quit request (Ctrl+C, logout, the last window closed) is the main window's close
            // request, so that settings are saved and the workspace closed as on any exit.
            if (mainWindow_) {
                if (mainWindow_->handleEvent(event)) lastHandledEventMs_ = getTicksMs();
                return false;
            }
            return true;
        default:
            windowId = event.window.windowID;
            break;
    }
    if (::Window* window = sdl::findWindow(windowId)) {
        if (window->handleEvent(event)) lastHandledEventMs_ = getTicksMs();
    }
    return false;
}

void App::startTextInput(std::optional<std::pair<i32, i32>> position, std::optional<std::pair<i32, i32>> size) {
    if (position && size) setTextInputArea(*position, *size);
    SDL_StartTextInput();
}

void App::setTextInputArea(std::pair<i32, i32> position, std::pair<i32, i32> size) {
    if (!isValidTextInputArea(position.first, position.second, size.first, size.second)) return;
    SDL_Rect rect{position.first < 0 ? 0 : position.first, position.second < 0 ? 0 : position.second, size.first,
                  size.second};
    SDL_SetTextInputRect(&rect);
}

void App::stopTextInput() { SDL_StopTextInput(); }

}  // namespace app
