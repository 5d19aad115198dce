#pragma once
// The program's operating-system windows: the main one and any further native windows. Each is a
// ProgramWindow record tying together the OS window, a framebuffer into which the window's widget
// tree is drawn, and the PhysicalWindow widget that roots that tree (a child of the root).
//
// Every frame the program renders the list: a window's tree is drawn into its framebuffer only when
// its physical window asks for a redraw, and the framebuffer is copied to the OS window and
// presented only when it was redrawn, the window was restored, or it was resized. An idle window
// costs nothing.

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/event.h"
#include "gui/root.h"
#include "util/render/framebuffer.h"
#include "util/types.h"

class Renderer;
class Window;

namespace gui {

class Painter;
class PhysicalWindow;

// What the program measures of its rendering.
struct RenderStats {
    u32 renderMicros = 0;
    // The layout passes of the window draws.
    LayoutStats layout;
};

// One frame's rendering, made by the program.
struct RenderContext {
    // Told of a window draw that threw (which is also logged); may be empty.
    Func<void(const std::exception&)> onError;
    RenderStats* stats = nullptr;
    // Lends its tick progress to every window's draw.
    Painter* painter = nullptr;
};

struct ProgramWindowParams {
    bool isMain = false;
    std::string title;
    // Each event of the OS window; may be empty.
    Func<void(const Event&)> onEvent;
    // OS window coordinates.
    std::optional<std::pair<i32, i32>> size;
};

class ProgramNativeWindow;

struct ProgramWindow {
    explicit ProgramWindow(Renderer& renderer);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Drawn (or asked to present) and not presented yet.
    bool drawn = false;
    // The record's own OS window; null for the main record, whose window is the program's.
    uniqptr<::Window> window;
    // Sized to the OS window's drawable pixels.
    Framebuffer framebuffer;
    // Owned by the tree; for the main record the program sets the root's main physical window.
    PhysicalWindow* physicalWindow = nullptr;
    bool isMain = false;
    // How many times the window was presented.
    u64 presentCount = 0;
    // The physical window's view of the OS window; outlives the record until the physical
    // window has left the tree.
    Shared<ProgramNativeWindow> nativeWindow;
};

class ProgramWindows {
public:
    explicit ProgramWindows(Renderer& renderer);
    // Destroys the records, last first.
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Appends a record and points the slot at it. Apart from the main record it opens the OS
    // window, makes its physical window a child of the root and routes the window's events to
    // params.onEvent (moved out). Raises std::bad_weak_ptr when the root is not owned by a shared
    // pointer (the record then stays, without a physical window).
    void create(Root& root, ProgramWindow*& slot, ProgramWindowParams& params);
    // Destroys the slot's record (if listed) and nulls the slot.
    void remove(ProgramWindow*& slot);
    // Every record in list order; the time of the whole loop goes to the context's stats.
    void renderAll(RenderContext& context);
    // Draws the record's tree when asked to, then presents when due.
    void render(ProgramWindow* record, RenderContext& context);
    // Resized: the framebuffer follows and the physical window lays out. Restored: the next render
    // presents.
    void onWindowEvent(ProgramWindow& record, const Event& event);
    // Each record's framebuffer to its OS window's drawable size.
    void resizeAll();
    // The same, then every physical window lays out again.
    void resizeAllAndRelayout();
    void resizeOne(ProgramWindow& record);
    // A record with its own OS window that is not minimised.
    bool anyVisible() const;

    std::size_t size() const { return records_.size(); }
    ProgramWindow* at(std::size_t index) const { return records_[index].get(); }

private:
    void resizeFramebuffer(ProgramWindow& record);
    void present(ProgramWindow& record);
    void destroy(ProgramWindow& record);

    Renderer& renderer_;
    std::vector<uniqptr<ProgramWindow>> records_;
};

}  // namespace gui
