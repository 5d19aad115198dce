#pragma once
// One SDL window that carries an OpenGL surface: sizes in points and pixels, the program's window
// events (with touch turned into mouse input and dropped files collected), and the mouse cursor as
// a stack of requests held by handles. Main thread only.

#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/sdl/window_event.h"
#include "util/types.h"

struct SDL_Window;
union SDL_Event;
struct ImageSource;

struct WindowSettings {
    std::string_view title;
    i32 width = 0;
    i32 height = 0;
    bool hasSize = false;  // without it the window opens at 1280 x 720 points
    bool fullscreen = false;
    bool maximized = false;
    bool borderless = false;
    bool hidden = false;
};

enum class CursorKind : i32 {
    Default = 0,
    Pointer = 1,
    Wait = 2,
    ResizeHorizontal = 3,
    ResizeVertical = 4,
    ResizeDiagonalRising = 5,
    ResizeDiagonalFalling = 6,
    Move = 7,
    FromImage = 8,
};

class Window;

// A cursor wish; the window shows the cursor of the newest live request.
class CursorRequest {
public:
    CursorRequest(Window* window, CursorKind kind, std::string imageName)
        : window(window), kind(kind), imageName(std::move(imageName)) {}
    // Removes the request from its window's stack and shows the cursor below it.
    ~CursorRequest();
    CursorRequest(const CursorRequest&) = delete;
    CursorRequest& operator=(const CursorRequest&) = delete;

    Window* window;  // cleared when the window goes first
    CursorKind kind;
    std::string imageName;
};
using CursorHandle = Shared<CursorRequest>;

class Window {
public:
    // Raises "Cannot create window: {}" with SDL's text when SDL cannot make the window.
    static uniqptr<Window> create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Ends the window early; the destructor does nothing more afterwards.
    void destroy();

    void setEventCallback(Func<void(const WindowEvent&)> callback);
    // Translates one SDL event; true only when a quit or close request became a Close event.
    bool handleEvent(const SDL_Event& event);
    void emitEvent(const WindowEvent& event);

    SDL_Window* sdlWindow() const;
    u32 sdlWindowId() const;

    // Cached sizes, refreshed by onResized.
    i32 width() const;  // pixels
    i32 height() const;
    i32 pointWidth() const;
    i32 pointHeight() const;
    GenericVec::Vec2<i32> pointSize() const;
    float aspect() const;
    // Pixel width / point width, computed on each call.
    float scale() const;
    // The size in points asked from SDL now; 1 x 1 when SDL leaves it unset.
    GenericVec::Vec2<i32> querySize() const;
    bool takeResized();
    bool isMinimized() const;
    bool forcesRedraw() const { return false; }
    void onResized();

    void show();
    void hide();
    void minimize();
    void toggleMaximize();
    void setSize(i32 width, i32 height);
    void setMinimumSize(i32 width, i32 height);
    void setMaximumSize(i32 width, i32 height);
    void setResizable(bool resizable);
    void setTitle(std::string_view title);
    std::string title() const;
    void warpMouse(int x, int y);
    void swap();
    bool isFullscreen() const;
    bool hasInputFocus() const;
    bool hasMouseFocus() const;
    void setCloseEnabled(bool enabled);
    void toggleFullscreen();
    void setFullscreen(bool on);
    // Leaves the icon unchanged when the image does not load.
    void setIcon(const ImageSource& source);

    void countFrame();
    u32 framesPerSecond() const;
    void setMeasureFrames(bool on);
    bool measureFrames() const;

    CursorHandle setCursor(CursorKind kind);
    // An image cursor from the program data archive; hotspot as fractions of the image size.
    // Empty when the image or the cursor cannot be made.
    CursorHandle loadCursorImage(std::string_view name, Vec2f hotspot);
    // The kind and image name of the cursor the window shows now (the newest live request).
    CursorKind activeCursorKind() const;
    std::string activeCursorImage() const;
    void removeCursorRequest(CursorRequest* request);

    // The millisecond clock of touch emulation and frame counting (tests replace it).
    void setClock(Func<u64()> clock);

    struct State;

private:
    Window() = default;
    void applyCursor();
    void sendResized();

    State* state_ = nullptr;
};

// Does nothing on this platform; the launcher window calls it with its SDL window.
void platformWindowHook(SDL_Window* window, bool on);
