#pragma once
// gui::Window: the framed panel that popups, dialogs, cards and editors open over a window's
// content. It draws a translucent rounded frame around its content, with an optional title bar
// (title and close button) in a 22-unit strip above it; it centres itself the first time it has a
// size, keeps itself inside the main window, fades in, can blur what lies behind its frame, and,
// when modal, blurs and darkens the whole window behind it and takes every event.
//
// Closing is reported, never acted on: the close callable receives true for an explicit close
// (the close button) and false for a dismissal (Escape, a press outside the frame). The call is
// posted to the physical window's queue, so it never runs inside the event that caused it, and
// it is dropped when the window goes first. What a close does is up to the owner.
//
// Children added with addChild land in the content widget (getContent).
//
// A native window (WindowParams::native) opens a desktop window of its own through the root's
// program windows and keeps its content there; the widget itself stays in the main tree, draws
// nothing and takes no events. The desktop window's close request is an explicit close, its
// losing the input focus a dismissal.

#include <optional>
#include <string>
#include <string_view>

#include "gui/widget.h"
#include "gui/widgets/window_params.h"
#include "util/co/watcher.h"

// The desktop window of the window layer.
class Window;

namespace gui {

class Buffered;
class Button;
class Flow;
struct ProgramWindow;
class Text;

class Window : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Window;
    // Height of the title strip above the content, and the frame's border around it.
    static constexpr float TitleHeight = 22.0f;
    static constexpr float Border = 6.0f;
    // The main window keeps this much of the window inside at the left, right and bottom, and the
    // window's top at least this far below its top.
    static constexpr float KeepInside = 16.0f;
    static constexpr float TopLimit = 72.0f;
    static constexpr u32 AppearTimerKey = 0;
    static constexpr u32 AppearTicks = 15;

    explicit Window(const Shared<Widget>& parent);
    Window(const Shared<Widget>& parent, WindowParams params);
    ~Window() override;

    WidgetType getType() const override { return Kind; }
    // Activation, dismissal and the modal capture, then the base dispatch.
    bool onEvent(Event& event) override;
    // Modal dimming, background blur, the frame, then the title rows and the content.
    void draw(Painter& painter) override;
    // Base layout, clamping into the main window, the content's size, centring.
    void updateLayout() override;
    // Builds the title bar and the content from the parameters, which it consumes.
    void init() override;
    // Ends a drag or resize in progress.
    void cancelInteraction() override;
    // The content widget; raises "Reached unreachable function" before init.
    Widget* getContent() override;

    // ---- settings ----

    // A literal text, or with translate the translation of a key. Nothing without a title bar.
    Window& setTitle(std::string_view text, bool translate);
    // Only ever turned on: blurs what lies behind the frame and makes the frame translucent.
    Window& setBlurBackground(bool value);
    Window& setResizable(bool value);
    // Shows or hides the close button (when the window has one).
    Window& setClosable(bool value);
    Window& setMinSize(std::optional<float> width, std::optional<float> height);
    Window& setMaxSize(std::optional<float> width, std::optional<float> height);
    Window& setRaiseOnClick(bool value);
    Window& setKeepCentred(bool value);
    // Replaces the parameters; only meaningful before init.
    void setParams(WindowParams params);
    void setOnClose(Func<void(bool explicitClose)> callable);

    // ---- placement ----

    // The top-left corner at the pointer, flipped left (up) when the pointer lies in the right
    // (lower) half of the top widget.
    void placeAtMouse();
    // The centre of the physical window.
    void center();
    // Lays the content out now and takes the first content child's width and/or height.
    void setContentSize(bool fitWidth, bool fitHeight);

    // ---- state ----

    bool hasTitleBar() const;
    // Lives in a desktop window of its own.
    bool isNative() const;
    // The desktop window's record; null for a window in the main tree.
    ProgramWindow* programWindow() const;
    bool isModal() const;
    bool isResizable() const;
    bool blursBackground() const;
    bool closeOnEscape() const;
    bool consumesOutsideClick() const;
    // The appear animation's value at the last tick (0..1).
    float appearProgress() const;
    Text* titleText() const;
    Button* closeButton() const;
    Vec4f frameColour() const;
    // The frame rectangle of hit tests, (x, y, width, height) around the last drawn position.
    Vec4f frameRect() const;
    bool isDragging() const;
    bool isResizing() const;
    // One resize step from the pointer position: the size grabbed, moved by the pointer's travel,
    // at least 128 x 32 and then within the size limits.
    void applyResize();

private:
    struct State;
    // Posts the close callable with the flag; nothing when none is set.
    void requestClose(bool explicitClose);
    void buildTitleBar();
    // The steps shared by both kinds of window: blur, title, size, fitting, placement.
    void finishInit(WindowParams& params);
    // Opens the desktop window and puts the content under its physical window; false when the
    // root has no program windows.
    bool openNative(const WindowParams& params);
    // Each event of the desktop window.
    void onNativeEvent(const Event& event);
    // The content takes the window's size; with resizeOsWindow the desktop window does as well.
    void syncNativeSize(bool resizeOsWindow);
    // The desktop window of a native window; null otherwise.
    ::Window* osWindow() const;
    // The drag and resize steps of a mouse event (window_drag.cpp).
    void dragAndResize(const Event& event, bool insideFrame);
    void holdCursorInside(bool insideFrame);
    void onAppear(float t);

    // Declared first, destroyed last: its fit-to-content job dies with the window.
    WatcherMaster watchers_;
    uniqptr<State> state_;
};

}  // namespace gui
