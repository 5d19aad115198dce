#pragma once
// Program::P, the program's private part. Members are destroyed last to first, so objects whose
// callbacks, windows or saved state refer to other members are declared after them: the scope
// of every program callback goes before the layout, category, key bindings, workspace,
// preferences and settings it may use; the windows and GUI root go before the fonts.

#include <any>
#include <array>
#include <string>

#include "app/categories/category.h"
#include "app/frame_report.h"
#include "app/processing/processing_manager.h"
#include "app/program_player_host.h"
#include "app/program.h"
#include "app/services/keybind_manager.h"
#include "app/services/news_window.h"
#include "app/shell/bottom_bar.h"
#include "app/shell/language_menu.h"
#include "app/shell/menu_bar.h"
#include "app/shell/network_monitor.h"
#include "app/shell/top_panel.h"
#include "app/standby_wake.h"
#include "app/timer_list.h"
#include "gui/layout/xml_layout.h"
#include "gui/render/renderer_backend.h"
#include "gui/program_window.h"
#include "gui/sdl_native_window.h"
#include "gui/widget_handle.h"
#include "program/keybindings/keybinding_container.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "util/frame_limiter.h"
#include "util/signal.h"
#include "util/text/font.h"
#include "util/tick_timer.h"

class SelectDirDialog;
namespace clip {
class YuvShader;
}
namespace gui {
class Split;
}

namespace app {

class PreferencesWindow;
class VideoMergerWindow;
class WorkspaceToolWindow;

// The fonts of the program, loaded in this order: regular, light, thick, monospace, then the
// others (see the table in program.cpp).
inline constexpr std::size_t kFontCount = 13;
inline constexpr std::size_t FontRegularIndex = 0, FontLightIndex = 1, FontThickIndex = 2, FontMonospaceIndex = 3;

struct Program::P {
    explicit P(Program& owner, ProgramPlatform platform);
    ~P();

    co::Task<void> init();
    void initGUI();
    void initBottomBar();
    void loadFonts();
    void checkNanoTrackerCrashMarker();
    void loadGuiScale();
    void applyRootScale();
    void resetCategoryPanels();
    void switchCategory(CategoryType type);
    ProgramFlags iterate();
    void tick();
    void updateBottomBarIndicators();
    void frame();
    // The render jobs' share of the frame: drawn on the GL thread, failures reported in a box.
    void tickEncodeJobs();
    bool canStandby();
    void enterStandby();
    void leaveStandby();
    u64 nowMs() const;
    void recordActivity();
    void onMainWindowEvent(const gui::Event& event, bool recordInput);
    void saveSettingsAndKeybindings();
    void updateWorkspaceName();
    // Runs the action at once, or after "YES" when the open workspace still works; nothing
    // before the GUI is built.
    void confirmLeavingWorkspace(Func<void()> action);
    void showRecentWorkspacesMenu();
    // One manager per task queue of the open workspace, replacing the previous ones.
    void makeProcessingManagers();
    // The pitch tool windows work on the open workspace: they close before it goes.
    void closeWorkspaceToolWindows();
    // Drops the program's player and, with a workspace open and a factory handed over, builds a
    // new one into the video pane.
    void rebuildVideoPlayer();
    void tickProcessingManagers();
    co::Task<Optional<workspace::InitDatabaseResult>> newWorkspace(std::string path, workspace::InitSettings settings);

    Program& program;
    ProgramPlatform platform;
    // Made on first use; declared after the platform, so it goes while the renderer still exists.
    uniqptr<clip::YuvShader> yuvShader;
    bool yuvShaderFailed = false;
    // The visuals' GPU resources, made at start-up with a renderer; the shader registry, made at
    // the first frame, links against the assets' camera block and so goes before them.
    uniqptr<visual::AssetManager> assets;
    uniqptr<dynamic_drawing::Shaders> visualRenderer;
    bool cleanedUp = false;
    Signal<> tickSignal;
    TickTimer tickTimer;
    FrameLimiter frameLimiter;
    std::array<Font, kFontCount> fonts;
    uniqptr<gui::SdlNativeWindow> ownNativeWindow;
    Shared<gui::Root> guiRoot;
    // The window records go before the root that holds their physical windows.
    uniqptr<gui::ProgramWindows> windows;
    uniqptr<gui::RendererBackend> drawBackend;
    // An entry of `windows`, declared before it and so gone after it.
    gui::ProgramWindow* mainWindow = nullptr;
    bool exitQuestionShowing = false;
    // Raw widget pointers below (up to splitBottomBar, and the splits and top bar further down):
    // elements of the main layout, loaded once into the root container and never rebuilt. The
    // tree that owns them lives with guiRoot, which is declared before them and so outlives them.
    gui::Widget* rootContainer = nullptr;
    gui::Widget* videoPanel = nullptr;
    gui::Widget* contentPanel = nullptr;
    gui::Widget* languageButton = nullptr;
    gui::Widget* rightCorner = nullptr;
    gui::Split* splitBottomBar = nullptr;
    BottomBar bottomBar;
    Settings settings;
    PreferencesDb preferences;
    Shared<Workspace> workspaceHolder;
    // After the workspace and the GUI root: the managers go before the queues and the widgets
    // they show.
    std::vector<uniqptr<ProcessingManager>> processingManagers;
    // After the workspace, so that the player and its clip go first.
    uniqptr<ProgramPlayerHost> playerHost;
    Shared<PlayerHost::Player> videoPlayer;
    // The window of its own the player sits in, if it does.
    Weak<gui::Widget> videoWindow;
    KeybindingContainer keybindings;
    MenuBar menuBar;
    TopPanel topPanel;
    LanguageButton languageMenu;
    std::string languageCode = "en";
    bool debugOverlay = false;
    TimerList timerList;
    gui::XmlLayout mainLayout;
    uniqptr<Category> category;
    CategoryType categoryType = CategoryType::welcome;
    std::any categoryArgs;
    bool askBeforeLeaving = false;
    // Once a second: the bottom bar's network monitor from the byte counters.
    NetworkMonitor networkMonitor;
    // Re-entry guard of the error dialog: a welcome screen that fails to build must not loop.
    bool showingUnhandledException = false;
    // Held weakly: categories clear and fill the settings panel and may replace what it holds;
    // every panel reset fetches them anew.
    gui::WidgetHandle settingsFlow;
    gui::WidgetHandle settingsScrollBox;
    gui::WidgetHandle settingsParent;
    Shared<gui::Widget> categoryPanel;
    Shared<gui::Widget> bottomPanel;
    gui::Split* splitSettings = nullptr;
    gui::Split* splitTopBottom = nullptr;
    gui::Split* splitLeftRight = nullptr;
    gui::Widget* flowTopBar = nullptr;
    bool sidePanelShown = true;
    bool settingsPanelShown = false;
    float settingsPanelWidth = 0.0f;
    float displayScale = 1.0f;
    float guiScale = 1.0f;
    uniqptr<SelectDirDialog> workspaceChooser;
    // The one news window; it leaves the tree before the GUI root goes, and after the start-up
    // check (bound to watcherMaster) that may open it.
    uniqptr<news::NewsWindow> newsWindow;
    // The one key-binding manager window; its close saves through the preferences and reads the
    // key bindings, both declared before it and so still open.
    uniqptr<KeybindManagerWindow> keybindManagerWindow;
    // The one preferences window; closing it saves the settings, held above.
    uniqptr<PreferencesWindow> preferencesWindow;
    // The one video merger window; closing it stops a running merge.
    uniqptr<VideoMergerWindow> videoMergerWindow;
    // The open workspace's pitch creator and pitch-from-template windows (after the workspace
    // holder, so they go first).
    uniqptr<WorkspaceToolWindow> pitchCreatorWindow;
    uniqptr<WorkspaceToolWindow> pitchFromTemplateWindow;
    // Release channels besides "release"; none known yet.
    std::vector<std::string> releaseChannels;
    // The program's one open context menu (the recent workspaces): a new one replaces it.
    gui::WidgetHandle contextMenu;
    bool guiReady = false;
    bool closeRequested = false;
    bool forceUpdateRequested = false;
    bool restartRequested = false;
    u64 lastActivityMs = 0;
    bool inStandby = false;
    // Turns wake-ups of the program's waiter into main-loop wake-ups while in standby.
    StandbyWake standbyWake;
    // What the walk-throughs on X wait for (inactive unless they ask for it).
    FrameReport frameReport = FrameReport::fromEnvironment();
    // Declared last: destroyed first, so no callback outlives what it uses.
    WatcherMaster watcherMaster;
};

}  // namespace app
