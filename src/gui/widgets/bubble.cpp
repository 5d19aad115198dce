#include "gui/widgets/bubble.h"

#include <cmath>

#include "gui/event.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/render/polyline.h"
#include "util/render/texture.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr float kContentSpacing = 16.0f;
constexpr u32 kPictureTextPoints = 16;
constexpr float kLineSpacing = 1.3f;
// The panel starts this far below its point, and its near edge this far beside it.
constexpr float kPointGapY = 10.0f;
constexpr float kPointGapX = 5.0f;

}  // namespace

Bubble::Bubble(const Shared<Widget>& parent, BubbleParams params) : Widget(parent), params_(std::move(params)) {}

Bubble::~Bubble() = default;

void Bubble::init() {
    Root* r = root.get();
    if (r) accent_ = r->getColor("accent");

    content_ = makeChild<Flow>(*this);
    content_->setDirection(FlowDirection::Down).setSpacing(kContentSpacing);

    text_ = makeChild<Text>(*content_);
    if (!params_.text.empty()) text_->setText(params_.text);
    if (!params_.translation.empty()) text_->setTranslation(params_.translation);
    if (params_.image) {
        text_->setPtSize(kPictureTextPoints);
    } else {
        text_->setAlign(AlignHoriz::Center, AlignVert::Top);
        text_->setColor(Vec4f{accent_.x, accent_.y, accent_.z, 1.0f});
        text_->setFont("thick");
    }
    text_->setBreakWidth(static_cast<u32>(std::max(0.0f, params_.maxWidth)));
    text_->setLineSpacing(kLineSpacing);

    if (params_.image && params_.image->width() > 0 && params_.image->height() > 0) {
        picture_ = makeChild<Image>(*content_);
        picture_->setTexture(params_.image);
        picture_->setDimensions({params_.maxWidth, params_.maxWidth / params_.image->aspect()});
    }

    if (Shared<Widget> anchor = params_.anchor.lock(); anchor && anchor->getType() == WidgetType::Button) {
        static_cast<Button&>(*anchor).addOnClick(watchers_, [this] { scheduleRemoval(); });
    }

    if (PhysicalWindow* window = getPhysicalWindow()) {
        window->addTimer(this, Easing::OutQuad, PopInTicks, [this](float t) { setPopIn(t); }, PopInTimerKey, false);
    } else {
        setPopIn(1.0f);
    }

    if (r && r->onFrame) {
        r->onFrame->subscribe(watchers_, [this] {
            if (!params_.anchor.expired() || !isAttached()) return;
            // Held until the call returns: leaving the parent may drop the last reference.
            Shared<Widget> self = shared_from_this();
            removeFromParent();
        });
    }
}

bool Bubble::isAttached() const {
    Shared<Widget> owner = parent.lock();
    if (!owner) return false;
    // A removed widget still knows its former parent.
    for (const Shared<Widget>& child : owner->children)
        if (child.get() == this) return true;
    return false;
}

void Bubble::setPopIn(float t) {
    popIn_ = {10.0f - 8.0f * t, std::sqrt(std::max(0.0f, t))};
    markDirty();
    invalidate();
}

bool Bubble::extendsLeft() {
    if (params_.side) return *params_.side;
    // Decided by the point, not by the panel's own position: the panel moves when the side
    // changes, so a point near the middle would make it flip at every layout.
    Widget* top = getTopWidget();
    const float half = top ? top->dimensions.x * 0.5f : 0.0f;
    const std::optional<Vec2f> point = targetPoint();
    return (point ? point->x : getAbsolutePosition().x) > half;
}

std::optional<Vec2f> Bubble::targetPoint() {
    Shared<Widget> anchor = params_.anchor.lock();
    if (!anchor) return std::nullopt;
    Vec2f point;
    if (params_.position) {
        point = *params_.position;
    } else {
        const Vec2f corner = anchor->getAbsolutePosition();
        point = {corner.x + anchor->dimensions.x * 0.5f, corner.y + anchor->dimensions.y};
    }
    return snapToPixels(point, getScale());
}

void Bubble::updateLayout() {
    const std::optional<Vec2f> point = targetPoint();
    if (!point) {
        // Removed after the layout pass: the pass still refers to this widget.
        if (isAttached()) scheduleRemoval();
        return;
    }
    Widget::updateLayout();
    const float m = margin();
    const Vec2f size = content_->dimensions + Vec2f{2.0f * m, 2.0f * m};
    const bool left = extendsLeft();
    // The panel of a right-extending bubble is drawn 10 units left of its position.
    content_->setPosition(left ? Vec2f{m, m} : Vec2f{m - 10.0f, m});

    Vec2f corner;
    if (params_.centred) {
        Widget* top = getTopWidget();
        const Vec2f topSize = top ? top->dimensions : Vec2f{};
        corner = topSize * 0.5f - size * 0.5f;
    } else {
        const float dx = left ? kPointGapX - size.x : kPointGapX;
        corner = {point->x + dx, point->y + kPointGapY};
    }
    setRect(corner, size);
}

bool Bubble::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    if (handled || event.kind != EventKind::MouseDown || !isAttached()) return handled;
    Root* r = root.get();
    if (!r) return handled;
    const Vec2f mouse = r->getMousePos();
    const Vec2f corner = getAbsolutePosition();
    if (mouse.x >= corner.x && mouse.y >= corner.y && mouse.x <= corner.x + dimensions.x &&
        mouse.y <= corner.y + dimensions.y)
        scheduleRemoval();
    return handled;
}

}  // namespace gui
