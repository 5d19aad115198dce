#pragma once
// Program: one running program window. It owns the main window's widget tree and panels, the
// settings with the preferences database, the key bindings, the current category and the holder
// of the open workspace. MainState makes it through initProgram, iterates it once per main-loop
// iteration, cleans it up with safeCleanup and drops it; a restart makes a new one in the same
// process. Main thread only, except eventQueue.

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "app/categories/category_type.h"
#include "cards/video_player/player_host.h"
#include "util/co/event_queue.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/host.h"
#include "workspace/init_types.h"

class Audio;
class Font;
class FontLibrary;
struct KeybindingContainer;
class Localisation;
class PreferencesDb;
class Renderer;
class Window;
class Workspace;
struct Settings;
union SDL_Event;

namespace co {
class TaskRunner;
}
namespace dynamic_drawing {
class Shaders;
}
namespace visual {
class AssetManager;
}
namespace gui {
class NativeWindow;
class Root;
class Split;
class Widget;
class XmlLayout;
struct Event;
}  // namespace gui

namespace app {

class BottomBar;
class MenuBar;
class TopPanel;
class Category;
struct PanelSizes;

// What a program takes from the application context. Tests give a fake native window and no
// renderer: the program then builds its whole widget tree but draws nothing.
struct ProgramPlatform {
    // No window, no layout, no categories (tools).
    bool headless = false;
    // The main OS window; null in windowless runs.
    ::Window* window = nullptr;
    // The toolkit's view of the main window; made from `window` when null.
    gui::NativeWindow* nativeWindow = nullptr;
    Renderer* renderer = nullptr;
    FontLibrary* fontLibrary = nullptr;
    Localisation* localisation = nullptr;
    // The sound output of notification sounds; none plays without one.
    Audio* audio = nullptr;
    // The per-user data directory (database.db, default_workspace ...).
    std::string userDataDir;
    // Whether the main window is minimised or hidden; the window's state when empty.
    Func<bool()> windowHidden;
    // Wakes the main loop from any thread (the SDL module's wake-up when empty).
    Func<void()> wakeLoop;
    // Applies the main loop's callback rate, 0 continuous or 1 wait for events (the App when empty).
    Func<void(int mode)> setCallbackRate;
    // Monotonic microseconds of ticks, frame pacing and standby; the program clock when null.
    u64 (*clockUs)() = nullptr;
    // Sleeps of the frame pacing; nanosleep when null.
    void (*sleepUs)(u64 us) = nullptr;
};

struct InitProgramParams {
    Shared<co::TaskRunner> taskRunner;
    ProgramPlatform platform;
};

// What an iteration asks of the main loop.
struct ProgramFlags {
    bool exit = false;
    bool restart = false;
    bool forceUpdate = false;
};

class Program final : public workspace::Host {
public:
    // Makes the program and runs its start-up; an exception destroys the half-built program.
    static co::Task<Shared<Program>> initProgram(InitProgramParams params);

    explicit Program(InitProgramParams&& params);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // ---- loop ----

    // Ticks, timers, queues and runners, one frame, then the frame pacing or standby.
    ProgramFlags iterate();
    // One SDL event for the program's windows (the application's dispatcher), errors reported.
    void handleEvent(const SDL_Event& event);
    // The main window's event handler: scale, the GUI root, the program's shortcuts and close.
    void handleWindowEvent(const gui::Event& event);
    bool isClosing() const;
    bool inStandby() const;
    // Emitted once per tick; connect with a scope that ends before the program.
    void addTickListener(WatcherMaster& scope, Func<void()> callback);
    // A one-shot timer, run by the iteration once `delayMs` have passed, unless the scope ended.
    void addTimer(WatcherMaster& scope, Func<void()> callback, u32 delayMs) override;

    // ---- exit and restart ----

    // The exit question while a workspace is open; a second request while it shows exits.
    void confirmExit();
    void requestExit();
    void requestRestart(bool forceUpdate);

    // ---- workspace ----

    // Replaces the open workspace by the one at `path` (an empty path only closes it).
    co::Task<Optional<workspace::InitDatabaseResult>> newWorkspace(std::string path, workspace::InitSettings settings);
    // Opens an existing workspace (a path ending in ".db" names its directory) and records it
    // in the recent list; a path without a workspace leaves the recent list.
    co::Task<workspace::InitDatabaseResult> openWorkspace(std::string path, workspace::InitSettings settings);
    // Opens "default_workspace" in the user data directory, creating it first when needed.
    co::Task<void> loadLiteWorkspace();
    // The desktop's directory dialog; the chosen directory is opened as a workspace.
    void chooseWorkspaceDirectory();
    // The menu bar's two ways to another workspace. Each asks first when the open workspace
    // still works (leaving would stop it) and does nothing on "NO" or before the GUI is built.
    // The directory dialog of chooseWorkspaceDirectory.
    void openWorkspaceDialog();
    // A context menu of the recently opened workspaces; choosing one opens it.
    void showRecentWorkspaces();
    co::Task<void> cleanupWorkspace(WatcherMaster& scope);
    // Saves settings and key bindings, closes the category and the workspace; runs once.
    co::Task<void> safeCleanup(WatcherMaster& scope);
    // The open workspace, or null.
    Workspace* workspace() const;
    // Closes the window of every processing manager (the queue buttons stay).
    void closeProcessingManagerWindows();
    // The queue buttons in the main window's corner: one manager per task queue of the open
    // workspace, in the workspace's queue order; none without a workspace.
    std::size_t processingManagerCount() const;

    // ---- categories ----

    void switchCategory(CategoryType type);
    // Switches with an argument record for the new category (app/categories/category_args.h).
    void switchCategory(CategoryType type, std::any args);
    // The record of the switch that made the current category; empty without one.
    const std::any& categoryArgs() const;
    void openCodingBoardEditor(i64 boardId);
    // The tagging category, opening `media` at once when it is given and holds a value; raises
    // "Workspace is not initialized" without an open workspace.
    void openTagging(const Optional<MediaID>* media);
    void openWelcome();
    void openMediaList() override;
    // The category of a workspace screen's request, with its argument record.
    void openCategory(const workspace::CategoryRequest& request) override;
    // The wizard when "enter_wizard_by_default" is on, else the media list.
    void openMediaListOrWizard();
    void openHome() { openMediaListOrWizard(); }
    // The news window (one per program: a second call replaces it).
    void openNews();
    // The key-binding manager window (one per program: a second call replaces it, which saves).
    void openKeybindings();
    // The preferences window at the tab (one per program: a second call replaces it, which saves);
    // nothing before the GUI exists or without a registered window (app/preferences_window.h).
    void openPreferences(i32 tab);
    // Closes the preferences window, saving the settings it edited.
    void closePreferences();
    // The video merger window (one per program: a second call replaces it, stopping its merge);
    // nothing before the GUI exists or without a registered window (app/video_merger_window.h).
    void openVideoMerger();
    // The pitch creator and the pitch-from-template window of the open workspace (one of each: a
    // second call replaces it); nothing without a workspace, before the GUI exists or without a
    // registered window (app/pitch_tool_windows.h).
    void openPitchCreator();
    void openPitchFromTemplate();
    // Release channels besides "release" that the installation may follow.
    const std::vector<std::string>& releaseChannels() const;
    // What saving the settings applies to the GUI root: animations and power saving.
    void applySettings(const Settings& settings);
    // Rebuilds the fonts with these options and measures every text again.
    void setTextRendering(bool antialias, bool autohint);
    CategoryType currentCategoryType() const;
    Category* currentCategory() const;
    // Set by a category holding work that leaving it would lose: the bottom bar then asks first.
    bool askBeforeLeavingCategory() const;
    void setAskBeforeLeavingCategory(bool ask);
    void clearAskBeforeLeavingCategory() { setAskBeforeLeavingCategory(false); }
    // The error dialog in which unhandled exceptions end: welcome and an error box.
    void showUnhandledException(std::string_view text);

    // ---- panels ----

    // Shows or hides the category pane beside the video pane; with a size, moves the divider to
    // it (a fraction, or pixels), mirrored when the video player is on the left.
    void setSidePanelSize(bool shown, Optional<float> size, bool sizeIsFraction, bool animate);
    // Shows or hides the video pane; showing does nothing while the player sits in a window of
    // its own. The player's quick drawing closes.
    void setSidePanelVisible(bool visible);
    // Moves the program's player into a window of its own, or back into the video pane.
    void toggleVideoPlayerWindow();
    // Opens the settings panel at a width from the right, or closes it; nothing when unchanged.
    void setSettingsPanel(bool open, bool animate, float width);
    bool isSettingsPanelOpen() const;
    void setBottomPanelVisible(bool visible);
    // Puts the divider of the main left/right split `width` pixels from the category pane's
    // outer edge: from the left, or from the right when the video pane is on the left.
    void setSidePanelWidth(float width);
    // The split between the category area and the bottom panel ("split_top_bottom"); null
    // before the main layout exists.
    gui::Split* mainSplitTopBottom() const;
    void setBottomBarPaneVisible(bool visible);
    // The fractions of the two main splits while both their panes show, clamped to 0.1..0.9.
    PanelSizes panelSizes() const;
    void applyPanelSizes(const PanelSizes& sizes);

    // ---- scale and language ----

    float guiScale() const;
    // Rounded to 0.02, clamped to 0.5..4, stored as "gui_scale2".
    void setGuiScale(float scale);
    float displayScale() const;
    // Stores the display scale the window reports and rescales the root.
    void applyDisplayScale(float scale);
    void setLanguage(std::string_view code);
    const std::string& languageCode() const;

    // ---- accessors ----

    Settings& settings();
    PreferencesDb& preferences();
    KeybindingContainer& keybindings();
    gui::Root* guiRoot() const;
    gui::XmlLayout& mainLayout();
    gui::Widget* rootContainer() const;
    gui::Widget* categoryPanel() const;
    gui::Widget* bottomPanel() const;
    // The settings flow; null once a category dropped it, until the next switch fetches it anew.
    gui::Widget* settingsFlow() const;
    BottomBar& bottomBar();
    MenuBar& menuBar();
    TopPanel& topPanel();
    bool isGuiReady() const;
    const SharedEventQueue& eventQueue() const { return eventQueue_; }
    const Shared<co::TaskRunner>& taskRunner() const { return taskRunner_; }
    WatcherMaster& watcherMaster();
    const std::string& userDataDir() const;

    // ---- what workspaces need of the program ----

    Shared<Waiter> runnerWaiter() override { return runnerWaiter_; }
    bool isHeadless() const override;
    std::string translate(std::string_view key) override;
    void playSound(u32 kind) override;
    void notify(NotificationTitle title, std::string_view text) override;
    void showMessageBox(std::string text, NotificationTitle title, std::vector<workspace::MessageBoxButton> buttons,
                        WatcherMaster& scope, Func<void(std::string_view buttonId)> onButton) override;
    bool analysisOptionsEnabled() const override;
    Optional<std::string> cloudToken() override;
    // The overlay labels' text settings when they changed since the last call (the flag is cleared).
    Optional<std::string> takeChangedOverlayLabelStyle() override;
    uniqptr<zemlink::DashboardWindow> createZemlinkDashboard(Workspace& workspace, Func<void()> onClose) override;
    media::FileType probeFileStreams(std::string_view path) override;
    Shared<Texture> makeTexture(const Image& image) override;
    SharedEventQueue programEventQueue() override { return eventQueue_; }
    Settings* programSettings() override { return &settings(); }
    PreferencesDb* preferencesDb() override { return &preferences(); }
    gui::Widget* programTopWidget() override;
    clip::YuvShader* yuvShader() override;
    Renderer* renderer() override;
    void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings) override;
    Shared<workspace::TopPanelToolbox> addTopPanelToolbox(int side, int order) override;

    // ---- the video player ----

    // The program's player, made for the open workspace; raises "Video player is not initialized"
    // when there is none.
    PlayerHost::Player& videoPlayer();
    PlayerHost::Player* videoPlayerOrNull() const;
    // What the player library sees of the program.
    PlayerHost& playerHost();
    // Null in programs without a window.
    Renderer* renderer() const;
    // The GPU resources the visuals share, made at start-up; null in programs without a window.
    visual::AssetManager* assets() const;
    // The drawing shader registry, made on first request; null in programs without a window.
    dynamic_drawing::Shaders* visualRenderer();

    // The sound output of notification sounds and the splash logo; null when there is none.
    Audio* audioOutput() const;
    // Faces the program loads at start; unloaded (no face) in programs without a font library.
    Font& fontRegular();
    Font& fontLight();
    Font& fontThick();
    Font& fontMonospace();

private:
    struct P;

    // Destroyed last to first: the private part goes before the runner, its waiter and the queue.
    SharedEventQueue eventQueue_;
    Shared<Waiter> runnerWaiter_;
    Shared<co::TaskRunner> taskRunner_;
    uniqptr<P> p_;
};

// The frame rate the pacing holds for the setting "fps" (its low 16 bits; 0, no limit, holds
// kUnlimitedFps so that an idle loop does not spin).
inline constexpr u16 kUnlimitedFps = 240;
u16 effectiveFps(u32 fps);

// True for a directory holding "workspace.db", or a file named "workspace.db".
bool isWorkspacePath(std::string_view path);

}  // namespace app
