#include "gui/popups/notification.h"

#include <fmt/format.h>

#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/popups/translated_text.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/render/renderer.h"
#include "util/sdl/utf8_cut.h"
#include "util/signal.h"

namespace gui {

namespace {

// Timer tags on the toast; the closing steps reuse 1 and 2 and so replace appear steps still
// running.
constexpr u32 ScaleTag = 1;
constexpr u32 OffsetTag = 2;
constexpr u32 TiltTag = 3;
constexpr float SlideDistance = 500.0f;

}  // namespace

Notification::Notification(const Shared<Widget>& parent, NotificationParams& params)
    : Widget(parent), text_(params.text) {
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    const std::string_view key = notificationTitleKey(params.title, rgb);
    title_ = key.empty() ? std::string() : translatedText(*this, key);
    colour_ = {rgb[0], rgb[1], rgb[2]};
    if (params.button) {
        button_ = std::move(params.button);
        params.button.reset();
    }
}

Notification::~Notification() = default;

std::string Notification::countdownPrefix(u32 ticksLeft) {
    if (ticksLeft > CountdownTicks) return {};
    return fmt::format("[{}] ", ticksLeft / 60);
}

std::string Notification::titleLine(u32 ticksLeft, std::string_view title) {
    std::string line = countdownPrefix(ticksLeft) + std::string(title);
    // Never half a character at the end.
    line.resize(utf8PrefixLength(line, TitleBufferSize - 1));
    return line;
}

void Notification::init() {
    if (PhysicalWindow* window = getPhysicalWindow()) {
        window->addTimer(this, Easing::OutElastic, 60, [this](float t) {
            scale_ = 0.85f + 0.15f * t;
            invalidate();
        }, ScaleTag, false);
        window->addTimer(this, Easing::OutElastic, 120, [this](float t) {
            offsetX_ = (1.0f - (0.94f + 0.06f * t)) * SlideDistance;
            invalidate();
        }, OffsetTag, false);
        window->addTimer(this, Easing::OutElastic, 100, [this](float t) {
            tilt_ = 0.95f + 0.05f * t - 1.0f;
            invalidate();
        }, TiltTag, false);
    }
    build();
    // An owned subscription: a toast that ends inside its own tick is destroyed while the signal
    // still holds the running callable, which the signal drops afterwards.
    if (Root* r = root.get()) r->onFrame->subscribe(watcherMaster_, [this] { tick(); });
}

void Notification::build() {
    const Vec4f colour{colour_.x, colour_.y, colour_.z, 1.0f};

    auto background = makeChild<Rectangle>(*this);
    background->setColor(colour);
    background->setRounded(false);
    background_ = background.get();

    auto strip = makeChild<Rectangle>(*background);
    strip->setRounded(false);
    strip_ = strip.get();

    auto column = makeChild<Flow>(*background);
    column->setDirection(FlowDirection::Down);
    column->setSpacing(8.0f);
    column->setMarginLeft(48.0f);
    column->setMarginTop(8.0f);
    column_ = column.get();

    auto title = makeChild<Text>(*column);
    title->setFont("thick");
    title->setPtSize(18);
    title->setShadow(true, std::nullopt, 1.0f);
    title->setText(titleLine(ticksLeft_, title_));
    titleText_ = title.get();

    auto message = makeChild<Text>(*column);
    message->setFont("thick");
    message->setPtSize(14);
    message->setShadow(true, std::nullopt, 1.0f);
    message->setBreakWidth(440);
    message->setAlign(AlignHoriz::Left, AlignVert::Center);
    message->setText(text_);
    messageText_ = message.get();

    if (button_) {
        auto action = makeChild<Button>(*column);
        action->setDimensions({0.0f, 32.0f});
        action->setAutoWidth(true);
        action->setAccent(true);
        action->setText(button_->label);
        action->setOnClick(watcherMaster_, [this] {
            if (button_->watcher && button_->watcher->isValid() && button_->callback && *button_->callback) {
                // Held: the callback may end the toast.
                Shared<Func<void()>> callback = button_->callback;
                (*callback)();
            }
            runOnClose();
        });
        actionButton_ = action.get();
    }

    auto close = makeChild<Button>(*background);
    close->setIcon("icons/x.webp", 0.6f);
    close->setPtSize(12);
    close->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    close->setRect({468.0f, 8.0f}, {24.0f, 24.0f});
    close->setOnClick(watcherMaster_, [this] { runOnClose(); });
    closeButton_ = close.get();
}

void Notification::setOnClose(Func<void()> callable) { onClose_ = std::move(callable); }

void Notification::runOnClose() {
    if (!onClose_) return;
    // Moved out first: ending the toast destroys it, and with it this member.
    Func<void()> callable = std::move(onClose_);
    callable();
}

void Notification::tick() {
    if (ticksLeft_ % 60 == 0 && titleText_) titleText_->setText(titleLine(ticksLeft_, title_));
    if (ticksLeft_ == 0) return;
    --ticksLeft_;
    if (ticksLeft_ == ClosingTicks) {
        if (PhysicalWindow* window = getPhysicalWindow()) {
            window->addTimer(this, Easing::InQuad, 60, [this](float t) {
                scale_ = 1.0f - 0.5f * t;
                invalidate();
            }, ScaleTag, false);
            window->addTimer(this, Easing::InBack, 50, [this](float t) {
                tilt_ = 0.1f * t;
                offsetX_ = SlideDistance * t;
                invalidate();
            }, OffsetTag, false);
        }
    }
    if (ticksLeft_ == 0) runOnClose();
}

void Notification::updateLayout() {
    Widget::updateLayout();
    const float height = column_ ? column_->dimensions.y : 0.0f;
    laidOutColumnHeight_ = height;
    setDimensions({Width, height});
    if (strip_) strip_->setDimensions({32.0f, height + 8.0f});
    if (background_) background_->setDimensions({Width, height + 8.0f});
}

void Notification::draw(Painter& painter) {
    // The column lies under the background, so its new height reaches the toast through here.
    if (column_ && column_->dimensions.y != laidOutColumnHeight_) markDirty();
    if (strip_) strip_->setColor({0.7f * colour_.x, 0.7f * colour_.y, 0.7f * colour_.z, 1.0f});
    if (background_) background_->setColor({colour_.x, colour_.y, colour_.z, 1.0f});

    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) {
        Widget::draw(painter);
        return;
    }
    Renderer& renderer = backend->renderer();
    const Vec2f pivot = painter.currentTransform() + dimensions * 0.5f;
    Mat4 matrix = renderer.currentMatrix();
    Mat4::translate(matrix, pivot);
    Mat4::translate(matrix, Vec2f{offsetX_, 0.0f});
    Mat4::rotateZ(matrix, tilt_);
    Mat4::scale(matrix, Vec2f{scale_, scale_});
    Mat4::translate(matrix, Vec2f{-pivot.x, -pivot.y});
    MatrixScope transform(renderer, matrix);
    StateGuard noScissor = renderer.pushScissorTest(false);
    Widget::draw(painter);
}

}  // namespace gui
