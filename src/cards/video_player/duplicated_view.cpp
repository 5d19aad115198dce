#include "cards/video_player/duplicated_view.h"

#include <algorithm>
#include <cmath>

#include "cards/video_player/video_player.h"
#include "gui/easing.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/popups/translated_text.h"
#include "gui/program_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/window.h"
#include "util/render/framebuffer.h"

namespace {

constexpr std::string_view ViewTitleKey = "PREFERENCES.VIDEO_PLAYER.TITLE";
constexpr std::string_view PlaceholderImage = "icons/duplicated_view_default_image.webp";
constexpr float PictureFadeInSeconds = 1.0f;
constexpr float PictureFadeOutSeconds = 1.0f;
constexpr float PlaceholderFadeInSeconds = 0.5f;
constexpr float PlaceholderScale = 0.5f;

}  // namespace

DuplicatedView::DuplicatedView(gui::Widget& parent, VideoPlayer& sourcePlayer) : sourcePlayer_(&sourcePlayer) {
    gui::Root* root = parent.root.get();
    gui::ProgramWindows* windows = root ? root->getProgramWindows() : nullptr;
    try {
        gui::WindowParams params;
        params.size = WindowSize;
        params.closeOnEscape = false;
        if (windows) {
            // A desktop window of its own, which can go to another screen or a projector.
            gui::ProgramWindowParams native;
            native.title = gui::translatedText(parent, ViewTitleKey);
            native.size = std::pair{static_cast<i32>(WindowSize.x), static_cast<i32>(WindowSize.y)};
            native.onEvent = [this](const gui::Event& event) {
                if (event.kind == gui::EventKind::Close) {
                    closedSignal.emit();
                    close();
                    return;
                }
                gui::Event copy = event;
                if (desktop_ && desktop_->physicalWindow) desktop_->physicalWindow->handleEvent(copy);
            };
            windows->create(*root, desktop_, native);
            if (!desktop_ || !desktop_->physicalWindow) throw std::bad_weak_ptr();
        } else {
            params.title = std::string(ViewTitleKey);
        }
        gui::Widget* content = nullptr;
        if (desktop_) {
            // The desktop window is the frame: the view fills it, with no floating window inside.
            auto fill = gui::makeChild<gui::Empty>(*desktop_->physicalWindow);
            fill->setWidthFromParent(0.0f);
            fill->setHeightFromParent(0.0f);
            contentRef_ = fill;
            content = fill.get();
        } else {
            content = &open(parent, params, {.dismissable = false, .closable = true});
            contentRef_ = content->shared_from_this();
        }

        image_ = gui::makeChild<gui::Image>(*content);
        image_->setWidthFromParent(0.0f);
        image_->setHeightFromParent(0.0f);
        image_->setFill(gui::ImageFill::Contain);
        // The player's target holds its picture bottom row first.
        image_->setFramebufferBottomUp(true);
        setPicture(sourcePlayer.renderTarget());
        // A player with nothing drawn yet: the placeholder until its first picture.
        if (showingPlaceholder_) showPlaceholderImage();
        sourcePlayer.frameRendered.subscribe(watcherMaster, [this](Framebuffer* target) { setPicture(target); });
        sourcePlayer.clipChanged.subscribe(watcherMaster, [this] { fadeToPlaceholder(); });

        buttonBar_ = gui::makeChild<gui::Flow>(*content);
        buttonBar_->setDirection(gui::FlowDirection::Right);
        buttonBar_->setAlignHoriz(gui::AlignHoriz::Right);
        buttonBar_->setAlignVert(gui::AlignVert::Bottom);
        buttonBar_->setWidthFromParent(0.0f);
        buttonBar_->setHeightFromParent(0.0f);
        if (root) buttonBar_->setBackgroundColor(root->getColor("background_black_semitransparent"));
        buttonBar_->setVisible(false);
        fullscreenButton_ = gui::makeChild<gui::Button>(*buttonBar_);
        fullscreenButton_->setDimensions({36.0f, 36.0f});
        fullscreenButton_->setBackgroundColorName("text_transparent");
        fullscreenButton_->setIcon("icons/video_fullscreen.webp", 0.5f);
        fullscreenButton_->setTooltipText("MENU_BAR.OPTION.FULLSCREEN_MODE");
        fullscreenButton_->setOnClick(watcherMaster, [this] { toggleFullscreen(); });

        if (root && root->onFrame) root->onFrame->connect(tickConnection_, [this] { tick(); });
        content->addListener(mouseListener_, [this](const gui::Event& event) { return onMouse(event); });
    } catch (...) {
        mouseListener_.disconnect();
        tickConnection_.disconnect();
        watcherMaster.cancelAll();
        if (windows && desktop_) windows->remove(desktop_);
        throw;
    }
}

DuplicatedView::~DuplicatedView() {
    mouseListener_.disconnect();
    tickConnection_.disconnect();
    watcherMaster.cancelAll();
    if (image_) image_->setFramebuffer(nullptr);
    if (desktop_ && fullscreen_ && desktop_->physicalWindow) {
        if (gui::NativeWindow* native = desktop_->physicalWindow->nativeWindow()) native->setFullscreen(false);
    }
    if (desktop_) {
        gui::Root* root = desktop_->physicalWindow ? desktop_->physicalWindow->root.get() : nullptr;
        if (gui::ProgramWindows* windows = root ? root->getProgramWindows() : nullptr) windows->remove(desktop_);
    }
}

int DuplicatedView::requiredHeight() const { return static_cast<int>(image_->getDrawnSize().y * image_->getScale()); }

u64 DuplicatedView::nowMs() const {
    gui::Root* root = image_ ? image_->root.get() : nullptr;
    return root ? root->nowUs() / 1000 : 0;
}

void DuplicatedView::setPicture(Framebuffer* target) {
    if (!target || !target->isCreated()) return;
    image_->setTexture(nullptr);
    image_->setFramebufferBottomUp(true);
    image_->setFramebuffer(target, target->filter());
    image_->setScale(1.0f);
    if (!showingPlaceholder_) return;
    showingPlaceholder_ = false;
    image_->scheduleTimer(gui::Easing::InQuad, PictureFadeInSeconds,
                          [this, alive = watcherMaster.makeWatcher()](float x) {
                              if (alive->isValid()) image_->setColor({1.0f, 1.0f, 1.0f, x});
                          });
}

void DuplicatedView::fadeToPlaceholder() {
    if (showingPlaceholder_) return;
    showingPlaceholder_ = true;
    image_->scheduleTimer(gui::Easing::OutQuad, PictureFadeOutSeconds,
                          [this, alive = watcherMaster.makeWatcher()](float x) {
                              // A new picture arrived meanwhile: it fades in, and this fade gives up.
                              if (!alive->isValid() || !showingPlaceholder_) return;
                              image_->setColor({1.0f, 1.0f, 1.0f, 1.0f - x});
                              if (x < 1.0f) return;
                              showPlaceholderImage();
                              image_->scheduleTimer(gui::Easing::OutQuad, PlaceholderFadeInSeconds,
                                                    [this, fadeAlive = watcherMaster.makeWatcher()](float y) {
                                                        if (fadeAlive->isValid() && showingPlaceholder_)
                                                            image_->setColor({1.0f, 1.0f, 1.0f, y});
                                                    });
                          });
}

void DuplicatedView::showPlaceholderImage() {
    image_->setFramebuffer(nullptr);
    image_->setFramebufferBottomUp(false);
    image_->setSource(PlaceholderImage);
    image_->setScale(PlaceholderScale);
}

void DuplicatedView::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    gui::PhysicalWindow* physical = image_->getPhysicalWindow();
    if (gui::NativeWindow* native = physical ? physical->nativeWindow() : nullptr) native->setFullscreen(fullscreen_);
}

void DuplicatedView::tick() {
    const bool recent = mouseMoved_ && nowMs() - lastMouseMove_ < ButtonBarShownMs;
    if (buttonBar_->isVisible() != recent) buttonBar_->setVisible(recent);
}

Vec2f DuplicatedView::pointerOnPicture() const {
    gui::Root* root = image_->root.get();
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    const Vec2f at = image_->getDrawnPosition();
    const Vec2f size = image_->getDrawnSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return {0.0f, 0.0f};
    // Beside the picture the source gets its nearest edge, never a place outside its frame.
    return {std::clamp((mouse.x - at.x) / size.x, 0.0f, 1.0f), std::clamp((mouse.y - at.y) / size.y, 0.0f, 1.0f)};
}

bool DuplicatedView::onMouse(const gui::Event& event) {
    switch (event.kind) {
        case gui::EventKind::MouseMove:
            lastMouseMove_ = nowMs();
            mouseMoved_ = true;
            sourcePlayer_->pointerMoved.emit(pointerOnPicture());
            return false;
        case gui::EventKind::MouseDown:
        case gui::EventKind::MouseUp: {
            auto& signal = event.kind == gui::EventKind::MouseDown ? sourcePlayer_->pointerPressed
                                                                   : sourcePlayer_->pointerReleased;
            bool taken = false;
            signal.emitWithCollector(static_cast<u32>(event.mouse.button), pointerOnPicture(),
                                     [&taken](bool answer) { return VideoPlayer::anyHookAnswered(taken, answer); });
            return taken;
        }
        default: return false;
    }
}
