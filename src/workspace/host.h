#pragma once
// What a workspace needs of the program window that owns it: the loop's waiter, translations,
// sounds, message boxes and notifications, two settings and the LAN-sharing dashboard window.
// The program window implements it; the headless openers and the tests use HeadlessHost or
// their own.

#include <string>
#include <string_view>
#include <vector>

#include "util/co/event_queue.h"
#include "util/co/waiter.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/category_request.h"
#include "workspace/media/media_type.h"

class Workspace;
class Texture;
struct Settings;
class Renderer;
struct Image;
struct ThumbnailImage;
struct ReadImageSettings;
class PreferencesDb;

namespace gui {
class Widget;
}

namespace media {
class Media;
}

namespace zemlink {
class DashboardWindow;
}

namespace clip {
class YuvShader;
}

// The kind of a message box or notification.
enum class NotificationTitle : u8 { success = 0, info = 1, warning = 2, error = 3, question = 4 };

namespace workspace {

struct MessageBoxButton {
    std::string id;
    std::string labelKey;
};

// A tool box on the program window's top panel that a screen fills with buttons; it leaves the
// panel when the last reference to it goes.
class TopPanelToolbox {
public:
    virtual ~TopPanelToolbox() = default;
    // Appends a button labelled with the translation of `textKey`, with an icon of the archive.
    virtual void addButton(std::string_view textKey, std::string_view icon, Func<void()> onClick) = 0;
};

// The program's built-in sound played when a render (any processing task) finishes.
inline constexpr u32 kRenderFinishedSound = 5;

class Host {
public:
    virtual ~Host() = default;

    // The waiter the program's loop sleeps on: the workspace's task runner and event queue
    // notify it so that work handed to them wakes the loop.
    virtual Shared<Waiter> runnerWaiter() = 0;
    // True when the program runs without a window.
    virtual bool isHeadless() const = 0;
    // The text of a localisation key in the current language.
    virtual std::string translate(std::string_view key) = 0;
    virtual void playSound(u32 kind) = 0;
    // A notification toast on the program's window (also logged by the GUI).
    virtual void notify(NotificationTitle title, std::string_view text) = 0;
    // A message box over the program's GUI root. `onButton` receives the id of the pressed
    // button unless `scope` is gone by then; the box closes after any button.
    virtual void showMessageBox(std::string text, NotificationTitle title, std::vector<MessageBoxButton> buttons,
                                WatcherMaster& scope, Func<void(std::string_view buttonId)> onButton) = 0;
    // The setting beta_enable_analysis_options.
    virtual bool analysisOptionsEnabled() const = 0;
    // The stored login token of the cloud service (preferences key "cloud_token").
    virtual Optional<std::string> cloudToken() = 0;
    // When the overlay-label style of the visual renderer has changed: its preset document,
    // and the changed flag is cleared. Otherwise nothing.
    virtual Optional<std::string> takeChangedOverlayLabelStyle() = 0;
    // The LAN-sharing dashboard window for this workspace; `onClose` runs when the user closes it.
    virtual uniqptr<zemlink::DashboardWindow> createZemlinkDashboard(Workspace& workspace, Func<void()> onClose) = 0;
    // What the file holds, told by opening it with the media libraries (clip::io::probeStreams),
    // which the workspace does not link. Called from worker threads. A host without them
    // cannot tell: none.
    virtual media::FileType probeFileStreams(std::string_view path);
    // A texture holding the image, made with the program's renderer on the thread that owns the
    // rendering context; the workspace links no renderer. A host without one: empty.
    virtual Shared<Texture> makeTexture(const Image& image);
    // The media's thumbnail made with the media libraries (renderMediaThumbnail), which the
    // workspace does not link. Called on worker threads. A host without them sets `failed`.
    virtual void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings);
    // The program's renderer, on the thread that owns the rendering context: frame readers and
    // the cut detection draw clips off-screen with it. A host without a window: null.
    virtual Renderer* renderer();
    // A one-shot timer of the program's timer list, run on the main thread after `delayMs` unless
    // `scope` has ended. A host without a loop never runs it.
    virtual void addTimer(WatcherMaster& scope, Func<void()> callback, u32 delayMs);
    // The program window's YUV conversion shader (clip/frame_draw.h), made at start-up, through
    // which clips draw video frames. A host without a window: null.
    virtual clip::YuvShader* yuvShader();
    // The program's event queue, drained by its main loop on the thread that owns the rendering
    // context: clips hand it the release of their GL objects. A host without one: null.
    virtual SharedEventQueue programEventQueue();
    // The program's settings, which lists read and change (stored sort orders, item sizes); a
    // host without a program window: none.
    virtual Settings* programSettings() { return nullptr; }
    // A tool box on the left (side 0) or right (side 1) of the program window's top panel, placed
    // among the others by `order`. A host without a window: none.
    virtual Shared<TopPanelToolbox> addTopPanelToolbox(int side, int order);
    // The program's per-user key/value store (remembered choices of windows); a host without
    // one: null, and the choices are not remembered.
    virtual PreferencesDb* preferencesDb() { return nullptr; }
    // The top widget of the program's GUI root, under which windows of workspace screens open; a
    // host without a GUI: null.
    virtual gui::Widget* programTopWidget() { return nullptr; }
    // Switches the program to the media list category; a host without categories does nothing.
    virtual void openMediaList() {}
    // Switches the program to the category of the request; a host without categories does
    // nothing. Called from the program's queue, never from a callback of the category it ends.
    virtual void openCategory(const CategoryRequest& request) { (void)request; }
};

}  // namespace workspace
