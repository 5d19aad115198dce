// Program construction and start-up: the preferences, the GUI root with the main layout, the
// menu bar and bottom bar, the fonts and scale, the welcome screen and the window.

#include "util/co/coro.h"
#include "app/program.h"
#include "app/preferences_window.h"
#include "app/pitch_tool_windows.h"
#include "app/video_merger_window.h"

#include <fmt/format.h>

#include "app/gui_services.h"
#include "app/notification_sounds.h"
#include "app/processing/encoding_task_card.h"
#include "app/program_state.h"
#include "app/services/news_requests.h"
#include "app/shell/menu_actions.h"
#include "app/shell/split_panes.h"
#include "clip/frame_draw.h"
#include "encoding/encode_job.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_store.h"
#include "program/startup_preferences.h"
#include "util/audio/audio.h"
#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/render/renderer.h"
#include "util/render/texture_cache.h"
#include "util/sdl/window.h"
#include "util/text/font_library.h"
#include "util/ticks.h"
#include "util/dialogs/select_dir_dialog.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"

namespace app {

namespace {

struct FontSpec {
    const char* name;
    const char* path;
    bool monospace;
    bool fallbacks;
};

// Loaded in this order; every face but the three script fonts and "fjalla" falls back to them.
constexpr FontSpec kFontTable[kFontCount] = {
    {"regular", "fonts/NotoSans-Regular.ttf.gz", false, true},
    {"light", "fonts/NotoSans-Light.ttf.gz", false, true},
    {"thick", "fonts/NotoSans-Bold.ttf.gz", false, true},
    {"monospace", "fonts/UbuntuMono-Regular.ttf.gz", true, true},
    {"serif", "fonts/RobotoSlab-Regular.ttf.gz", false, true},
    {"cjk", "fonts/NotoCJKCore.ttf.gz", false, false},
    {"arabic", "fonts/NotoSansArabic-Regular.ttf.gz", false, false},
    {"hebrew", "fonts/OpenSans-Hebrew.otf.gz", false, false},
    {"anton", "fonts/Anton-Regular.ttf.gz", false, true},
    {"fjalla", "fonts/FjallaOne-Regular.ttf.gz", false, false},
    {"patrickhand", "fonts/PatrickHand-Regular.ttf.gz", false, true},
    {"quicksand", "fonts/Quicksand-Regular.ttf.gz", false, true},
    {"nova", "fonts/NovaMono-Regular.ttf.gz", true, true},
};
constexpr std::size_t kCjk = 5, kArabic = 6, kHebrew = 7;
// The set handed to the root, the default first: regular, thick, light, monospace, serif, anton,
// patrickhand, quicksand, fjalla, nova.
constexpr std::size_t kRootFontOrder[] = {0, 2, 1, 3, 4, 8, 10, 11, 9, 12};

u64 programClockUs() { return getTicksUs(); }

constexpr const char* kNanoTrackerCrashText =
    "We have noticed that your computer doesn't support Nano AI tracker for some unknown reason (we are still "
    "investigating this - none of our machines are affected by this bug). For now it seems that only Windows users "
    "are affected. Please contact Tamrova support and report your OS specifications. Player tracking mode has been "
    "automatically set to \"CSRT\" (Non-AI) mode. Try tracking a player again.";

}  // namespace

// ---- Program ----

Program::Program(InitProgramParams&& params)
    : runnerWaiter_(params.taskRunner ? params.taskRunner->impl().wakeWaiter : std::make_shared<Waiter>()),
      taskRunner_(std::move(params.taskRunner)) {
    p_ = std::make_unique<P>(*this, std::move(params.platform));
    eventQueue_ = std::make_shared<EventQueueImpl<>>(runnerWaiter_);
}

Program::~Program() = default;

co::Task<Shared<Program>> Program::initProgram(InitProgramParams params) {
    Shared<Program> program = std::make_shared<Program>(std::move(params));
    co_await program->p_->init();
    co_return program;
}

// ---- P ----

Program::P::P(Program& owner, ProgramPlatform platformIn)
    : program(owner),
      platform(std::move(platformIn)),
      tickTimer(platform.clockUs ? platform.clockUs : &programClockUs),
      frameLimiter(platform.clockUs ? platform.clockUs : &programClockUs, platform.sleepUs),
      keybindings("root", "") {
    buildDefaultKeybindings(keybindings);
    playerHost = std::make_unique<ProgramPlayerHost>(owner);
    if (platform.renderer) assets = std::make_unique<visual::AssetManager>(*platform.renderer);
}

Program::P::~P() {
    standbyWake.disarm();
    // A program dropped without its clean-up still saves what changed, while the database is open.
    if (!cleanedUp) saveSettingsAndKeybindings();
    removeGuiServices(keybindings);
    preferencesWindow.reset();
    videoMergerWindow.reset();
    closeWorkspaceToolWindows();
    workspaceChooser.reset();
    category.reset();
    if (guiRoot) guiRoot->setDrawBackend(nullptr);
}

u64 Program::P::nowMs() const { return tickTimer.getElapsedMs(); }

co::Task<void> Program::P::init() {
    log::write(log::Info, "Initializing program");
    // Render jobs live below the shell; their cards are the shell's.
    encoding::EncodeJob::setCardMaker([](Weak<workspace::processing::ProcessingTask> task, Workspace& workspace,
                                         Weak<workspace::processing::TaskQueue> queue) {
        return std::make_shared<workspace::processing::EncodingTaskCard>(&workspace, std::move(queue), std::move(task));
    });
    if (!openPreferencesAtStartup(preferences, settings, platform.userDataDir)) co_return;

    if (!platform.headless) {
        if (!platform.nativeWindow && platform.window) {
            ownNativeWindow = std::make_unique<gui::SdlNativeWindow>(*platform.window);
            platform.nativeWindow = ownNativeWindow.get();
        }
        if (platform.window) {
            platform.window->setEventCallback(
                [this](const WindowEvent& event) { onMainWindowEvent(gui::Event(event), true); });
        }
    }

    gui::RootConfig config;
    config.window = platform.nativeWindow;
    const auto clock = platform.clockUs ? platform.clockUs : &programClockUs;
    config.clockUs = [clock] { return clock(); };
    config.waiter = program.runnerWaiter_;
    config.localisation = platform.localisation;
    config.keyBindings = &keybindings;
    if (platform.renderer) {
        windows = std::make_unique<gui::ProgramWindows>(*platform.renderer);
        config.programWindows = windows.get();
        config.textures = std::make_unique<TextureCache>(*platform.renderer);
    }
    guiRoot = std::make_shared<gui::Root>(std::move(config));
    guiRoot->init();
    if (platform.audio && guiRoot->onNotification) {
        guiRoot->onNotification->subscribe(watcherMaster, [audio = platform.audio](gui::NotificationTitle kind, bool silent) {
            if (std::optional<SoundKind> sound = notificationSound(kind, silent)) audio->playSound(*sound);
        });
    }
    if (platform.renderer) {
        drawBackend = std::make_unique<gui::RendererBackend>(*platform.renderer, *guiRoot);
        guiRoot->setDrawBackend(drawBackend.get());
        platform.renderer->setSwapInterval(settings.vsync);
    }

    std::string storedLanguage;
    program.setLanguage(preferences.get("language", &storedLanguage) && !storedLanguage.empty() ? storedLanguage : "en");
    loadFonts();

    if (!platform.headless) {
        initGUI();
        loadKeybindings(keybindings, preferences);
        installGuiServices(keybindings);
        if (windows) {
            gui::ProgramWindowParams params;
            params.isMain = true;
            windows->create(*guiRoot, mainWindow, params);
            mainWindow->physicalWindow = guiRoot->getPhysicalWindow();
            windows->resizeAll();
        }
        if (platform.localisation) platform.localisation->loadLanguage("en", true);

        workspace::InitSettings settingsForOpen{true, false, true};
        co_await newWorkspace("", settingsForOpen);
        program.openWelcome();
        // Without an update service address nothing is asked and no window opens.
        news::checkForNews(program.eventQueue(), watcherMaster, settings.update_server_host, preferences,
                           [this](bool unseen) {
                               if (!unseen) return;
                               try {
                                   news::openWindow(program, newsWindow);
                               } catch (const std::exception& e) {
                                   log::write(log::Warn, "Cannot open the news window: {}", e.what());
                               }
                           });

        if (platform.window) {
            platform.window->show();
            program.applyDisplayScale(platform.window->scale());
            platform.window->setEventCallback(
                [this](const WindowEvent& event) { onMainWindowEvent(gui::Event(event), false); });
        }
        guiRoot->setAnimationsDisabled(settings.disable_animations);
        guiRoot->setPowersave(settings.powersave_mode);
        checkNanoTrackerCrashMarker();
    }
    tickTimer.setRate(60.0f);
    tickTimer.restart();
    lastActivityMs = nowMs();
}

void Program::P::checkNanoTrackerCrashMarker() {
    // The tracker writes the marker just before it makes the Nano tracker: a marker left behind
    // means the previous run died in that step.
    const std::string marker = platform.userDataDir + "/cpu_nano_test";
    if (!fs::exists(marker)) return;
    fs::removeFile(marker);
    program.showMessageBox(kNanoTrackerCrashText, NotificationTitle::info, {{"OK", "OK"}}, watcherMaster, nullptr);
    settings.tracker_type = TrackerType::Csrt;
    settings.modified = true;
}

void Program::P::loadFonts() {
    if (!platform.fontLibrary) return;
    platform.fontLibrary->setAntialias(settings.antialias_text);
    platform.fontLibrary->setAutohint(settings.autohint_text);
    for (std::size_t i = 0; i < kFontCount; ++i) {
        fonts[i].init(*platform.fontLibrary, kFontTable[i].path, true, kFontTable[i].monospace, kFontTable[i].name);
    }
    const FontFallback chain[] = {{&fonts[kCjk], 0}, {&fonts[kArabic], 1}, {&fonts[kHebrew], 2}};
    for (std::size_t i = 0; i < kFontCount; ++i) {
        if (kFontTable[i].fallbacks) fonts[i].setFallbacks(chain);
    }
    Font* set[std::size(kRootFontOrder) + 1] = {};
    for (std::size_t i = 0; i < std::size(kRootFontOrder); ++i) set[i] = &fonts[kRootFontOrder[i]];
    guiRoot->setFonts(set);
}

void Program::P::initGUI() {
    Shared<gui::Empty> container = gui::makeChild<gui::Empty>(*guiRoot);
    rootContainer = container.get();
    container->setOnLayout([this] { rootContainer->copyDimensionsFrom(*guiRoot); });
    // The main window's picture is drawn over the last one without a clear, and the panes'
    // rounded backgrounds leave one-pixel seams between them: painted here every frame, the
    // seams never keep what a closed drop-down or menu drew over them.
    container->setBackgroundColorByName("background_black");
    container->setBackgroundRadius(0);
    mainLayout.load(container, "layouts/main.xml");

    flowTopBar = mainLayout.get<gui::Flow>("flow_top_bar").get();
    splitLeftRight = mainLayout.get<gui::Split>("split_left_right").get();
    splitSettings = mainLayout.get<gui::Split>("split_settings").get();
    splitSettings->setSecondVisible(false);
    splitTopBottom = mainLayout.get<gui::Split>("split_top_bottom").get();
    splitBottomBar = mainLayout.get<gui::Split>("split_bottom_bar").get();
    const int videoSide = settings.video_player_left ? 0 : 1;
    videoPanel = splitPane(*splitLeftRight, videoSide);
    contentPanel = splitPane(*splitLeftRight, 1 - videoSide);

    loadGuiScale();

    MenuBarActions menuActions = makeMenuBarActions(program);
    if (::Window* window = platform.window) menuActions.toggleFullscreen = [window] { window->toggleFullscreen(); };
    menuBar.build(*mainLayout.get<gui::Flow>("flow_menu_bar"), std::move(menuActions));
    Shared<gui::Button> language = mainLayout.get<gui::Button>("but_language");
    languageButton = language.get();
    languageMenu.init(program, *language);

    initBottomBar();
    Shared<gui::Widget> topPanelParent = mainLayout.getElementById("top_panel_parent");
    if (!topPanelParent) gui::XmlLayout::throwCannotFetchElement("top_panel_parent");
    topPanel.build(*topPanelParent, 36);
    rightCorner = mainLayout.get<gui::Flow>("right_corner").get();
    guiReady = true;
}

void Program::P::initBottomBar() {
    Shared<gui::Widget> parent = mainLayout.getElementById("bottom_bar_parent");
    if (!parent) gui::XmlLayout::throwCannotFetchElement("bottom_bar_parent");
    parent->clearChildren();
    bottomBar.init(program, *parent);
}

// ---- accessors ----

Settings& Program::settings() { return p_->settings; }
PreferencesDb& Program::preferences() { return p_->preferences; }
KeybindingContainer& Program::keybindings() { return p_->keybindings; }
gui::Root* Program::guiRoot() const { return p_->guiRoot.get(); }
gui::Widget* Program::programTopWidget() { return p_->guiReady ? p_->guiRoot.get() : nullptr; }
gui::XmlLayout& Program::mainLayout() { return p_->mainLayout; }
gui::Widget* Program::rootContainer() const { return p_->rootContainer; }
gui::Widget* Program::categoryPanel() const { return p_->categoryPanel.get(); }
gui::Widget* Program::bottomPanel() const { return p_->bottomPanel.get(); }
gui::Widget* Program::settingsFlow() const { return p_->settingsFlow.lock().get(); }
Audio* Program::audioOutput() const { return p_->platform.audio; }
Renderer* Program::renderer() const { return p_->platform.renderer; }
Font& Program::fontRegular() { return p_->fonts[FontRegularIndex]; }
Font& Program::fontLight() { return p_->fonts[FontLightIndex]; }
Font& Program::fontThick() { return p_->fonts[FontThickIndex]; }
Font& Program::fontMonospace() { return p_->fonts[FontMonospaceIndex]; }
BottomBar& Program::bottomBar() { return p_->bottomBar; }
MenuBar& Program::menuBar() { return p_->menuBar; }
TopPanel& Program::topPanel() { return p_->topPanel; }
bool Program::isGuiReady() const { return p_->guiReady; }
WatcherMaster& Program::watcherMaster() { return p_->watcherMaster; }
const std::string& Program::userDataDir() const { return p_->platform.userDataDir; }
const std::string& Program::languageCode() const { return p_->languageCode; }
bool Program::isHeadless() const { return p_->platform.headless; }
bool Program::analysisOptionsEnabled() const { return p_->settings.beta_enable_analysis_options; }

Optional<std::string> Program::cloudToken() {
    std::string token;
    if (p_->preferences.isOpen() && p_->preferences.get("cloud_token", &token)) return token;
    return {};
}

void Program::setLanguage(std::string_view code) {
    p_->languageCode = std::string(code);
    if (p_->platform.localisation) p_->platform.localisation->loadLanguage(p_->languageCode.c_str(), false);
    if (p_->preferences.isOpen()) p_->preferences.set("language", p_->languageCode);
}

}  // namespace app
