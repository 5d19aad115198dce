#pragma once
// App: the process's single application context. It owns the main window with its OpenGL
// renderer, the font library and the language tables, applies the main loop's callback rate and
// routes SDL events to the window they belong to. A restart of the program window keeps it.
// Main thread only.

#include <optional>
#include <string>
#include <utility>

#include "util/types.h"

union SDL_Event;
class Audio;
class FontLibrary;
class Localisation;
class Renderer;
class Window;

namespace app {

struct WindowOptions {
    std::string title;
    // Without a size the window opens at 1280 x 720 points.
    std::optional<std::pair<i32, i32>> size;
    bool fullscreen = false;
    bool maximized = false;
    bool borderless = false;
    bool hidden = false;
};

// SDL's video start with the program's hints and the OpenGL 3.3 core attributes.
void initSdl();

class App {
public:
    // Makes the process's App into `owner`; a second App aborts the process. An exception leaves
    // no App behind. Headless: no window, renderer or fonts.
    static void create(uniqptr<App>& owner, int argc, char** argv, const WindowOptions& options,
                       Func<void()> preWindowHook, bool headless);
    static void destroy(uniqptr<App>& owner);
    // The App of the process, or null.
    static App* instance();

    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    std::pair<int, char**> getArgs() const { return {argc_, argv_}; }
    bool isHeadless() const { return headless_; }
    ::Window* mainWindow() const { return mainWindow_.get(); }
    Renderer* renderer() const { return renderer_.get(); }
    FontLibrary* fontLibrary() const { return fontLibrary_.get(); }
    // The sound output; null in headless runs.
    Audio* audio() const { return audio_.get(); }
    Localisation& localisation() const { return *localisation_; }

    // 0: iterate continuously; 1: iterate only when an event (or a wake-up) arrives. Applied only
    // when it changes (the first call always applies).
    void setCallbackRate(int mode);
    int callbackRate() const { return callbackRate_; }

    // Hands the event to the window with its window id. A quit request goes to the main window,
    // which turns it into a close request (the program's normal exit). True when the event was a
    // quit request that no window took: the caller ends the program through its normal exit.
    bool dispatchEvent(const SDL_Event& event);
    // Milliseconds since program start at which a window last handled an event.
    u64 lastHandledEventMs() const { return lastHandledEventMs_; }

    // Starts text input, with the IME area when one is given and valid.
    void startTextInput(std::optional<std::pair<i32, i32>> position, std::optional<std::pair<i32, i32>> size);
    void setTextInputArea(std::pair<i32, i32> position, std::pair<i32, i32> size);
    void stopTextInput();

private:
    App() = default;
    void init(const WindowOptions& options);
    void createMainWindow(const WindowOptions& options);

    int argc_ = 0;
    char** argv_ = nullptr;
    bool headless_ = false;
    int callbackRate_ = 0;
    bool callbackRateSet_ = false;
    u64 lastHandledEventMs_ = 0;
    Func<void()> preWindowHook_;
    uniqptr<Localisation> localisation_;
    uniqptr<::Window> mainWindow_;
    uniqptr<Renderer> renderer_;
    uniqptr<FontLibrary> fontLibrary_;
    uniqptr<Audio> audio_;
};

// An IME area is used when x, y <= 16384 and 1 <= w, h <= 16384.
bool isValidTextInputArea(i32 x, i32 y, i32 w, i32 h);

}  // namespace app
