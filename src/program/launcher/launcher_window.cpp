#include "program/launcher/launcher_window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

#include "program/launcher/launcher_textures.h"
#include "program/updater/launcher_frame.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data_file.h"

namespace updater {

namespace {

constexpr const char* kTitle = "Orvanta Launcher";
constexpr const char* kCrashTitle = "Whoops!";
constexpr float kSmallFontSize = 18;
constexpr float kLargeFontSize = 24;
// Where the logo's place is kept when the archive has no logo image.
constexpr float kFallbackLogoHeight = 56;

const ImVec4 kWhite{1, 1, 1, 1};
const ImVec4 kBlack{0, 0, 0, 1};

ImVec4 rgb(int r, int g, int b, int a = 255) { return ImVec4(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }

// A dark theme of the launcher's own on ImGui's dark colours.
void applyTheme() {
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6;
    style.FrameRounding = 4;
    style.GrabRounding = 4;
    style.FramePadding = ImVec2(12, 6);
    style.ItemSpacing = ImVec2(10, 8);
    style.WindowBorderSize = 0;
    ImVec4* colors = style.Colors;
    colors[ImGuiCol_WindowBg] = rgb(28, 30, 36);
    colors[ImGuiCol_Button] = rgb(58, 62, 74);
    colors[ImGuiCol_ButtonHovered] = rgb(78, 84, 100);
    colors[ImGuiCol_ButtonActive] = rgb(96, 104, 122);
    colors[ImGuiCol_FrameBg] = rgb(18, 20, 24);
    colors[ImGuiCol_PlotHistogram] = rgb(80, 200, 90);
    colors[ImGuiCol_TitleBgActive] = rgb(40, 44, 54);
}

// The faint style of waiting or secondary buttons: translucent white text, no button face.
struct FaintStyle {
    FaintStyle() {
        ImGui::PushStyleColor(ImGuiCol_Text, rgb(255, 255, 255, 100));
        ImGui::PushStyleColor(ImGuiCol_Button, rgb(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, rgb(255, 255, 255, 20));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, rgb(255, 255, 255, 20));
    }
    ~FaintStyle() { ImGui::PopStyleColor(4); }
};

// The green call to action: black text on (80, 255, 80).
struct GreenStyle {
    GreenStyle() {
        ImGui::PushStyleColor(ImGuiCol_Text, kBlack);
        ImGui::PushStyleColor(ImGuiCol_Button, rgb(80, 255, 80));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, rgb(120, 255, 120));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, rgb(120, 255, 120));
    }
    ~GreenStyle() { ImGui::PopStyleColor(4); }
};

struct FontScope {
    explicit FontScope(ImFont* font) : pushed(font != nullptr) {
        if (pushed) ImGui::PushFont(font);
    }
    ~FontScope() {
        if (pushed) ImGui::PopFont();
    }
    bool pushed;
};

ImVec2 textureSize(SDL_Texture* texture) {
    int width = 0, height = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return ImVec2(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

struct LauncherWindow::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* logoTexture = nullptr;
    SDL_Texture* backgroundTexture = nullptr;
    SDL_Texture* makerTexture = nullptr;
    ImGuiContext* context = nullptr;
    bool platformBound = false;
    bool rendererBound = false;
    // The expanded font file; the atlas reads it without owning it.
    uniqdata<unsigned char> fontData;
    ImFont* fontSmall = nullptr;
    ImFont* fontLarge = nullptr;
    ImVec2 backgroundOffset{-20, -20};
    bool crashTitle = false;

    ~State() {
        if (rendererBound) ImGui_ImplSDLRenderer_Shutdown();
        if (platformBound) ImGui_ImplSDL2_Shutdown();
        if (context) ImGui::DestroyContext(context);
        for (SDL_Texture* texture : {logoTexture, backgroundTexture, makerTexture}) {
            if (texture) SDL_DestroyTexture(texture);
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    void setWindowIcon() {
        Optional<Image> icon = image::loadRgba(ImageSource{"icon.webp", false});
        if (!icon) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                                  icon->stride, SDL_PIXELFORMAT_ABGR8888);
        if (!surface) return;
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }

    // Both sizes or neither: a half-loaded pair would mix fonts on one screen.
    void loadFonts() {
        ProgramDataFile file;
        uniqdata<unsigned char> packed = programDataReadFile(file, "fonts/NotoSans-Regular.ttf.gz");
        if (packed.size() == 0) return;
        if (!inflateBuffer(packed.data(), static_cast<u32>(packed.size()), fontData, true, 0)) return;
        ImGuiIO& io = ImGui::GetIO();
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        ImFont* small = io.Fonts->AddFontFromMemoryTTF(fontData.data(), static_cast<int>(fontData.size()),
                                                       kSmallFontSize, &config);
        ImFont* large = io.Fonts->AddFontFromMemoryTTF(fontData.data(), static_cast<int>(fontData.size()),
                                                       kLargeFontSize, &config);
        if (small && large) {
            fontSmall = small;
            fontLarge = large;
            io.FontDefault = small;
        }
    }

    void syncTitle(const Launcher& launcher) {
        if (crashTitle == launcher.crashed) return;
        crashTitle = launcher.crashed;
        SDL_SetWindowTitle(window, crashTitle ? kCrashTitle : kTitle);
    }

    void drawUpdateScreen(Launcher& launcher);
    void drawCrashScreen(Launcher& launcher);
    void drawChangelog(Launcher& launcher);
};

uniqptr<LauncherWindow> LauncherWindow::create(bool crashed, bool hidden, std::string& error) {
    auto state = std::make_unique<State>();
    Uint32 flags = hidden ? SDL_WINDOW_HIDDEN : 0;
    state->window = SDL_CreateWindow(crashed ? kCrashTitle : kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kLauncherWidth, kLauncherHeight, flags);
    state->crashTitle = crashed;
    if (state->window) {
        const int count = SDL_GetNumRenderDrivers();
        for (int i = 0; i < count && !state->renderer; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, "software") == 0) {
                state->renderer = SDL_CreateRenderer(state->window, i, 0);
            }
        }
    }
    if (!state->window || !state->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state->renderer, &info) == 0) log::write(log::Debug, "Renderer name: {}", info.name);

    state->setWindowIcon();
    state->logoTexture = loadTexture(state->renderer, "logo_updater.webp");
    state->backgroundTexture = loadTexture(state->renderer, "updater_background.webp");
    state->makerTexture = loadTexture(state->renderer, "updater_qel.webp");

    state->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    applyTheme();
    state->platformBound = ImGui_ImplSDL2_InitForSDLRenderer(state->window);
    state->rendererBound = ImGui_ImplSDLRenderer_Init(state->renderer);
    if (!state->platformBound || !state->rendererBound) {
        error = "Cannot bind the interface to the launcher window";
        return nullptr;
    }
    state->loadFonts();
    return uniqptr<LauncherWindow>(new LauncherWindow(std::move(state)));
}

LauncherWindow::LauncherWindow(uniqptr<State> state) : state_(std::move(state)) {}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::handleEvents(Launcher& launcher) {
    ImGui::SetCurrentContext(state_->context);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        const bool closed = event.type == SDL_QUIT ||
                            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                             event.window.windowID == SDL_GetWindowID(state_->window));
        if (closed) closeLauncherWindow(launcher);
    }
}

void LauncherWindow::State::drawUpdateScreen(Launcher& launcher) {
    const ImVec2 window(static_cast<float>(kLauncherWidth), static_cast<float>(kLauncherHeight));
    ImDrawList* background = ImGui::GetBackgroundDrawList();

    // The background drifts against the mouse: target from -30 to -10 pixels per axis, eased.
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const float mx = std::clamp(ImGui::IsMousePosValid(&mouse) ? mouse.x : window.x / 2, 0.f, window.x);
    const float my = std::clamp(ImGui::IsMousePosValid(&mouse) ? mouse.y : window.y / 2, 0.f, window.y);
    const ImVec2 target((mx / window.x - 0.5f) * 20 - 20, (my / window.y - 0.5f) * 20 - 20);
    backgroundOffset = ImVec2(0.4f * target.x + 0.6f * backgroundOffset.x, 0.4f * target.y + 0.6f * backgroundOffset.y);
    if (backgroundTexture) {
        const ImVec2 size = textureSize(backgroundTexture);
        background->AddImage(backgroundTexture, backgroundOffset,
                             ImVec2(backgroundOffset.x + size.x, backgroundOffset.y + size.y));
    } else {
        // Without the picture: a quiet vertical gradient.
        background->AddRectFilledMultiColor(ImVec2(0, 0), window, ImColor(rgb(34, 40, 56)), ImColor(rgb(34, 40, 56)),
                                            ImColor(rgb(12, 14, 20)), ImColor(rgb(12, 14, 20)));
    }
    if (makerTexture) {
        const ImVec2 size = textureSize(makerTexture);
        const ImVec2 corner((window.x - size.x) / 2, window.y - 40 - size.y);
        background->AddImage(makerTexture, corner, ImVec2(corner.x + size.x, corner.y + size.y));
    }
    float logoBottom = 36 + kFallbackLogoHeight;
    if (logoTexture) {
        const ImVec2 size = textureSize(logoTexture);
        const ImVec2 corner((window.x - size.x) / 2, 36);
        background->AddImage(logoTexture, corner, ImVec2(corner.x + size.x, corner.y + size.y));
        logoBottom = 36 + size.y;
    } else {
        FontScope font(fontLarge);
        const char* name = "Orvanta";
        const ImVec2 size = ImGui::CalcTextSize(name);
        ImGui::SetCursorPos(ImVec2((window.x - size.x * 1.6f) / 2, 36 + (kFallbackLogoHeight - size.y * 1.6f) / 2));
        ImGui::SetWindowFontScale(1.6f);
        ImGui::TextColored(kWhite, "%s", name);
        ImGui::SetWindowFontScale(1.0f);
    }

    constexpr float kIndent = 50;
    ImGui::SetCursorPos(ImVec2(kIndent, logoBottom + 32));
    {
        FontScope font(fontLarge);
        ImGui::PushTextWrapPos(600);
        ImGui::PushStyleColor(ImGuiCol_Text, kWhite);
        ImGui::TextUnformatted(launcher.status.c_str());
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
    }
    ImGui::SetCursorPosX(kIndent);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 8 - ImGui::GetStyle().ItemSpacing.y);

    const UpdateScreen screen = updateScreenFrame(launcher);
    switch (screen.controls) {
        case UpdateControls::Downloading:
            if (screen.showProgressBar) {
                ImGui::SetCursorPosX(kIndent);
                ImGui::ProgressBar(screen.progress, ImVec2(520, 32));
            }
            ImGui::SetCursorPosX(kIndent);
            {
                FaintStyle faint;
                if (ImGui::Button("Cancel download")) pressCancelDownload(launcher);
            }
            break;
        case UpdateControls::Offer: {
            bool install = false;
            {
                GreenStyle green;
                install = ImGui::Button(screen.installLabel.c_str());
            }
            if (screen.showChangelogButton) {
                ImGui::SameLine();
                if (ImGui::Button("Show changelog")) pressShowChangelog(launcher);
            }
            ImGui::SameLine();
            bool skip = false;
            if (screen.skipWaiting) {
                FaintStyle faint;
                skip = ImGui::Button(screen.skipLabel.c_str());
            } else {
                skip = ImGui::Button(screen.skipLabel.c_str());
            }
            if (install) pressInstall(launcher);
            if (skip) pressSkip(launcher, screen);
            break;
        }
        case UpdateControls::ReadyToInstall:
            if (ImGui::Button("Restart and launch program")) pressRestart(launcher);
            break;
        case UpdateControls::Launch:
            if (ImGui::Button("Launch program")) pressLaunch(launcher);
            break;
        case UpdateControls::None:
            break;
    }

    if (!screen.offeredUrl.empty()) {
        FontScope font(fontSmall);
        ImGui::SetCursorPosX(kIndent);
        ImGui::PushTextWrapPos(600);
        ImGui::TextColored(rgb(255, 255, 255, 180), "The update service suggests opening %s",
                           screen.offeredUrl.c_str());
        ImGui::PopTextWrapPos();
        ImGui::SetCursorPosX(kIndent);
        if (ImGui::SmallButton("Open page")) pressOpenOfferedUrl(launcher);
        ImGui::SameLine();
        if (ImGui::SmallButton("Dismiss")) pressDismissOfferedUrl(launcher);
    }
}

void LauncherWindow::State::drawCrashScreen(Launcher& launcher) {
    const CrashScreen screen = crashScreenFrame(launcher);
    constexpr float kMargin = 16;
    const float left = ImGui::GetStyle().WindowPadding.x + kMargin;
    ImGui::SetCursorPos(ImVec2(left, kMargin));
    {
        FontScope font(fontLarge);
        ImGui::PushTextWrapPos(ImGui::GetWindowContentRegionMax().x);
        ImGui::TextColored(kWhite, "%s", kCrashApology);
        ImGui::PopTextWrapPos();
    }
    ImGui::SetCursorPos(ImVec2(left, ImGui::GetCursorPosY() + kMargin - ImGui::GetStyle().ItemSpacing.y));
    if (screen.showReportBug) {
        GreenStyle green;
        if (ImGui::Button("Report bug")) pressReportBug(launcher);
        ImGui::SameLine();
    }
    if (screen.showSendReport) {
        if (ImGui::Button("Send crash report")) pressSendCrashReport(launcher);
        ImGui::SameLine();
    }
    if (ImGui::Button("Continue")) pressContinue(launcher);
    ImGui::SameLine();
    if (ImGui::Button("Exit program")) pressExit(launcher);

    FontScope font(fontSmall);
    if (!screen.reportStatus.empty()) {
        ImGui::SetCursorPosX(left);
        ImGui::TextColored(rgb(255, 255, 255, 200), "%s", screen.reportStatus.c_str());
    }
    ImGui::SetCursorPos(ImVec2(left, ImGui::GetCursorPosY() + 8 - ImGui::GetStyle().ItemSpacing.y));
    ImGui::TextColored(ImVec4(1, 1, 1, 0.5f), "Stacktrace:");
    ImGui::SetCursorPos(ImVec2(left, ImGui::GetCursorPosY() + 8 - ImGui::GetStyle().ItemSpacing.y));
    ImGui::PushTextWrapPos(ImGui::GetWindowContentRegionMax().x);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 0.5f));
    ImGui::TextUnformatted(launcher.crashTrace.c_str(), launcher.crashTrace.c_str() + launcher.crashTrace.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

void LauncherWindow::State::drawChangelog(Launcher& launcher) {
    changelogScreenFrame(launcher);
    FontScope font(fontSmall);
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(ImVec2(620, 340));
    if (ImGui::Begin("Changelog", &launcher.showChangelog,
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse)) {
        // Read-only: ImGui never writes into the text.
        ImGui::InputTextMultiline("##changelog_text", launcher.changelogText.data(), launcher.changelogText.size() + 1,
                                  ImVec2(620, 300), ImGuiInputTextFlags_ReadOnly);
    }
    ImGui::End();
}

void LauncherWindow::drawFrame(Launcher& launcher, Optional<Image>* capture) {
    State& s = *state_;
    ImGui::SetCurrentContext(s.context);
    s.syncTitle(launcher);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const LauncherScreen screen = currentScreen(launcher);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kLauncherWidth, kLauncherHeight));
    ImGui::Begin("Launcher", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground);
    switch (screen) {
        case LauncherScreen::Changelog:
            break;
        case LauncherScreen::Crash:
            s.drawCrashScreen(launcher);
            break;
        case LauncherScreen::Update:
            s.drawUpdateScreen(launcher);
            break;
    }
    ImGui::End();
    if (screen == LauncherScreen::Changelog) s.drawChangelog(launcher);
    ImGui::Render();

    switch (screen) {
        case LauncherScreen::Changelog:
            SDL_SetRenderDrawColor(s.renderer, 255, 200, 0, 255);
            break;
        case LauncherScreen::Crash:
            SDL_SetRenderDrawColor(s.renderer, 40, 40, 40, 255);
            break;
        case LauncherScreen::Update:
            SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
            break;
    }
    SDL_RenderClear(s.renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    if (capture) {
        Image image = image::allocate(kLauncherWidth, kLauncherHeight, Pixel::RGBA32);
        if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), image.stride) == 0) {
            *capture = std::move(image);
        } else {
            log::write(log::Warn, "Cannot read the launcher window back: {}", SDL_GetError());
        }
    }
    SDL_RenderPresent(s.renderer);
}

}  // namespace updater
