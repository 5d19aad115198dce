// The main window's events, the GUI scale, the exit question, exit and restart requests, timers
// and tick listeners.

#include <SDL.h>

#include "app/app_platform.h"
#include "app/gui_scale.h"
#include "app/program.h"
#include "app/program_state.h"
#include "clip/frame_draw.h"
#include "clip/io/probe_streams.h"
#include "encoding/picture/media_thumbnail.h"
#include "gui/event.h"
#include "gui/popups/dialog_box.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "program/keybindings/keybinding_match.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/render/texture.h"
#include "util/sdl/window.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"
#include "workspace/stand_ins/zemlink.h"

namespace app {

namespace {

constexpr Key kF10 = 11;

gui::NotificationTitle guiTitle(NotificationTitle title) {
    return static_cast<gui::NotificationTitle>(static_cast<u32>(title));
}

bool isInputEvent(gui::EventKind kind) {
    const u32 k = static_cast<u32>(kind);
    return (k >= 5 && k <= 12) || kind == gui::EventKind::ControlKey;
}

}  // namespace

// ---- events ----

void Program::P::onMainWindowEvent(const gui::Event& event, bool recordInput) {
    if (recordInput && isInputEvent(event.kind)) lastActivityMs = nowMs();
    if (windows && mainWindow) windows->onWindowEvent(*mainWindow, event);
    try {
        program.handleWindowEvent(event);
    } catch (const std::exception& error) {
        program.showUnhandledException(error.what());
    }
}

void Program::handleEvent(const SDL_Event& event) {
    try {
        if (App* app = App::instance()) {
            if (app->dispatchEvent(event)) requestExit();
        }
    } catch (const std::exception& error) {
        showUnhandledException(error.what());
    }
}

void Program::handleWindowEvent(const gui::Event& incoming) {
    P& p = *p_;
    if (!p.guiRoot) return;
    if (incoming.kind == gui::EventKind::Resized && p.platform.window) {
        const float scale = p.platform.window->scale();
        if (scale != p.displayScale) {
            log::write(log::Debug, "display scale changed to {}", scale);
            applyDisplayScale(scale);
        }
    }

    gui::Event event = incoming;
    bool handled = false;
    try {
        handled = p.guiRoot->onEvent(event);
    } catch (const std::exception& error) {
        showUnhandledException(error.what());
        return;
    } catch (...) {
        showUnhandledException("unknown error");
        return;
    }

    if (event.kind == gui::EventKind::ControlKey && event.control.key == kF10 &&
        (event.control.flags & ControlKeyFlag::Shift)) {
        p.debugOverlay = !p.debugOverlay;
    }

    if (!handled && isShortcutEvent(event, p.guiRoot->isEditBoxFocused())) {
        if (const KeybindingContainer* actions = p.keybindings.tryFindContainer("program")) {
            if (const KeybindingAction* a = actions->tryFindAction("zoom_out"); a && matchesAction(event, *a)) {
                setGuiScale(guiScale() * kZoomOutFactor);
            } else if (const KeybindingAction* b = actions->tryFindAction("zoom_in"); b && matchesAction(event, *b)) {
                setGuiScale(guiScale() * kZoomInFactor);
            } else if (const KeybindingAction* c = actions->tryFindAction("zoom_reset");
                       c && matchesAction(event, *c)) {
                setGuiScale(zoomResetScale(p.displayScale));
            } else if (const KeybindingAction* d = actions->tryFindAction("gui_debug_mode");
                       d && matchesAction(event, *d)) {
                p.guiRoot->setDebugMode(!p.guiRoot->layoutDebug());
            }
        }
    }

    if (event.kind == gui::EventKind::Close) {
        if (p.workspaceHolder) confirmExit();
        else requestExit();
    }
}

// ---- scale ----

float Program::guiScale() const { return p_->guiScale; }
float Program::displayScale() const { return p_->displayScale; }

void Program::setGuiScale(float scale) {
    p_->guiScale = normalizeGuiScale(scale);
    if (p_->preferences.isOpen()) p_->preferences.set("gui_scale2", guiScaleText(p_->guiScale));
    if (p_->platform.window) p_->displayScale = p_->platform.window->scale();
    p_->applyRootScale();
}

void Program::applyDisplayScale(float scale) {
    p_->displayScale = scale > 0 ? scale : 1.0f;
    p_->applyRootScale();
}

void Program::P::applyRootScale() {
    if (guiRoot) guiRoot->setScale(displayScale * guiScale);
}

void Program::P::loadGuiScale() {
    std::string stored;
    if (preferences.isOpen() && preferences.get("gui_scale2", &stored)) program.setGuiScale(parseGuiScale(stored));
    else program.setGuiScale(1.0f);
}

// ---- exit and restart ----

bool Program::isClosing() const { return p_->closeRequested; }
bool Program::inStandby() const { return p_->inStandby; }

void Program::requestExit() { p_->closeRequested = true; }

void Program::requestRestart(bool forceUpdate) {
    p_->closeRequested = true;
    p_->restartRequested = true;
    p_->forceUpdateRequested = forceUpdate;
}

void Program::confirmExit() {
    P& p = *p_;
    if (p.exitQuestionShowing || !p.guiReady) {
        requestExit();
        return;
    }
    p.exitQuestionShowing = true;
    const std::string question = translate("EXIT_ARE_YOU_SURE");
    log::write(log::Info, "Message box: {}", question);
    gui::MessageBoxYesNoParams params;
    params.text = question;
    gui::createMessageBoxYesNo(*p.guiRoot, p.watcherMaster, [this](bool yes) {
        if (yes) requestExit();
        p_->exitQuestionShowing = false;
    }, params);
}

// ---- timers ----

void Program::addTickListener(WatcherMaster& scope, Func<void()> callback) {
    p_->tickSignal.subscribe(scope, [callback = std::move(callback)]() mutable { callback(); });
}

void Program::addTimer(WatcherMaster& scope, Func<void()> callback, u32 delayMs) {
    p_->timerList.add(scope, std::move(callback), delayMs, static_cast<i64>(p_->nowMs()));
}

// ---- what workspaces need ----

std::string Program::translate(std::string_view key) {
    if (p_->platform.localisation) return p_->platform.localisation->translate(key);
    return std::string(key);
}

void Program::playSound(u32) {}

void Program::notify(NotificationTitle title, std::string_view text) {
    if (p_->guiReady) {
        gui::notify(*p_->guiRoot, guiTitle(title), text);
        return;
    }
    log::write(title == NotificationTitle::error ? log::Error : log::Info, "GUI Notification: {}", text);
}

void Program::showMessageBox(std::string text, NotificationTitle title, std::vector<workspace::MessageBoxButton> buttons,
                             WatcherMaster& scope, Func<void(std::string_view buttonId)> onButton) {
    log::write(title == NotificationTitle::error ? log::Error : log::Info, "Message box: {}", text);
    if (!p_->guiReady) return;
    std::vector<gui::DialogBox::Button> keyed;
    for (workspace::MessageBoxButton& button : buttons) keyed.push_back({button.id, button.labelKey});
    Shared<gui::Widget> top = p_->guiRoot;
    auto box = std::make_shared<gui::DialogBox>(top, guiTitle(title), text, std::move(keyed));
    box->init();
    top->addChild(box);
    // The box goes after any answer; the asker hears it only while its scope lives.
    box->setOnButton(scope, [weak = box->weak_from_this(), onButton = std::move(onButton)](std::string_view key) mutable {
        if (onButton) onButton(key);
        if (Shared<gui::Widget> held = weak.lock()) held->removeFromParent();
        weak.reset();
    });
}

uniqptr<zemlink::DashboardWindow> Program::createZemlinkDashboard(Workspace&, Func<void()>) { return nullptr; }

media::FileType Program::probeFileStreams(std::string_view path) { return clip::io::probeStreams(path); }

Shared<Texture> Program::makeTexture(const Image& image) {
    Renderer* renderer = p_->platform.renderer;
    if (!renderer) return nullptr;
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    texture->uploadImage(image);
    return texture;
}

Renderer* Program::renderer() { return p_->platform.renderer; }

void Program::renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings) {
    ::renderMediaThumbnail(media, out, std::move(settings));
}

visual::AssetManager* Program::assets() const { return p_->assets.get(); }

dynamic_drawing::Shaders* Program::visualRenderer() {
    if (!p_->visualRenderer && p_->assets && p_->platform.renderer)
        p_->visualRenderer = std::make_unique<dynamic_drawing::Shaders>(*p_->assets, *p_->platform.renderer);
    return p_->visualRenderer.get();
}

Optional<std::string> Program::takeChangedOverlayLabelStyle() {
    if (!p_->visualRenderer) return {};
    dynamic_drawing::OverlayStateSlot& text = p_->visualRenderer->overlayStates.text;
    if (!text.dirty) return {};
    text.dirty = false;
    return text.settings.write();
}

clip::YuvShader* Program::yuvShader() {
    Renderer* renderer = p_->platform.renderer;
    if (!renderer || p_->yuvShaderFailed) return nullptr;
    if (!p_->yuvShader) {
        auto shader = std::make_unique<clip::YuvShader>();
        if (!shader->create(*renderer)) {
            // Logged by the shader loader; not retried every frame.
            p_->yuvShaderFailed = true;
            return nullptr;
        }
        p_->yuvShader = std::move(shader);
    }
    return p_->yuvShader.get();
}

}  // namespace app
