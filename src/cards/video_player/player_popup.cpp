#include "cards/video_player/player_popup.h"

#include <fmt/format.h>

#include "gui/layout/layout_textures.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "gui/widgets/custom.h"
#include "util/render/renderer.h"
#include "util/text/font.h"

PlayerPopup::~PlayerPopup() {
    frameCallback_.disconnect();
    watchers_.cancelAll();
}

void PlayerPopup::attach(gui::Widget& viewport, Font& font) {
    close();
    owner_ = &viewport;
    textLine_.setFont(&font);
    textLine_.setSmooth(true);
}

void PlayerPopup::show(std::string_view iconKey, std::string_view text, u8 holdFrames) {
    if (!owner_) return;
    gui::Root* root = owner_->root.get();
    iconKey_ = iconKey;
    text_ = text;
    icon_.reset();
    icon_ = gui::layoutTexture(root, fmt::format("icons/{}.webp", iconKey));
    fade_.start(holdFrames);
    if (textLine_.isValid()) {
        textLine_.setPtSize(static_cast<u32>(static_cast<float>(TextPoints) * owner_->getScale()));
        textLine_.setText(text_);
    }
    close();
    auto widget = gui::makeChild<gui::Custom>(*owner_);
    widget_ = widget;
    if (root && root->onFrame) root->onFrame->connect(frameCallback_, [this] { tick(); });
    widget->setOnDraw(watchers_, [this](gui::Painter& painter) { draw(painter); });
    widget->invalidate();
}

void PlayerPopup::close() {
    frameCallback_.disconnect();
    if (auto widget = widget_.lock()) widget->removeFromParent();
    widget_.reset();
}

void PlayerPopup::tick() {
    auto widget = widget_.lock();
    if (!widget || !widget->parent.lock()) {
        close();
        return;
    }
    const bool visible = fade_.tick();
    widget->invalidate();
    owner_->invalidate();
    if (!visible) close();
}

void PlayerPopup::draw(gui::Painter& painter) {
    auto widget = widget_.lock();
    if (!widget || !widget->parent.lock()) {
        close();
        return;
    }
    gui::RendererBackend* backend = gui::rendererBackendOf(*widget);
    if (!backend) return;
    const Vec2f size = owner_->dimensions;
    const Vec2f centre = painter.parentTransform() + size * 0.5f;
    const float s = fade_.discSize(size.y);
    const float opacity = fade_.opacity;
    backend->fillRoundedRect({0.0f, 0.0f, 0.0f, opacity}, centre - Vec2f{s / 2.0f, s / 2.0f}, {s, s}, s);
    if (gui::hasPicture(icon_))
        backend->renderer().drawTextureTinted(*icon_, {1.0f, 1.0f, 1.0f, opacity}, centre - Vec2f{0.3f * s, 0.3f * s},
                                              {0.6f * s, 0.6f * s});
    if (!text_.empty()) drawText(centre, centre.y + s / 2.0f + TextGap, opacity);
}

void PlayerPopup::drawText(Vec2f centre, float top, float opacity) {
    if (!textLine_.isValid()) return;
    const float scale = owner_->getScale();
    // Laid out at the interface scale like every widget text, so it stays sharp when scaled.
    const u32 points = static_cast<u32>(static_cast<float>(TextPoints) * scale);
    if (textLine_.ptSize() != points) textLine_.setPtSize(points);
    textLine_.setColor({1.0f, 1.0f, 1.0f, opacity});
    const float width = static_cast<float>(textLine_.width()) / scale;
    textLine_.draw({centre.x - width / 2.0f, top}, scale);
}
