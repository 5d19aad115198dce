// The pitch view's children and their layout.

#include "gui/charts/pitch_view_base.h"

#include "gui/render/renderer_backend.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "util/color.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"

namespace gui {

namespace {

// Grounds brighter than this (ice) get a dark outline.
constexpr float BrightGroundLuminance = 0.7f;
constexpr Vec4f DarkOutlineTint{0.25f, 0.35f, 0.5f, 1.0f};

}  // namespace

PitchViewBase::PitchViewBase(const Shared<Widget>& parent) : Empty(parent) {}

PitchViewBase::~PitchViewBase() = default;

void PitchViewBase::init() {
    Shared<Widget> self = weak_from_this().lock();
    if (!self) throw std::bad_weak_ptr();
    background_ = std::make_shared<Rectangle>(self);
    background_->init();
    addChild(background_);
    background_->setRounded(false);
    pitchImage_ = std::make_shared<Image>(self);
    pitchImage_->init();
    addChild(pitchImage_);
    pitchImage_->setFill(Image::Fill::Stretch);
    setOnLayout([this, watcher = watchers_.makeWatcher()] {
        if (watcher->isValid()) refresh();
    });
}

void PitchViewBase::setPitch(Shared<visual::Pitch> pitch) {
    pitch_ = std::move(pitch);
    markDirty();
}

void PitchViewBase::setVertical(bool vertical) {
    vertical_ = vertical;
    markDirty();
}

void PitchViewBase::setMarginFraction(float fraction) {
    marginFraction_ = fraction;
    refresh();
}

void PitchViewBase::setWindow(Vec2f offset, Vec2f size) {
    windowOffset_ = offset;
    windowSize_ = size;
    refresh();
}

void PitchViewBase::setBackgroundColor(Vec4f color) {
    if (background_) background_->setColor(color);
    customBackground_ = true;
}

void PitchViewBase::setPitchTint(Vec4f color) {
    customTint_ = true;
    if (pitchImage_) pitchImage_->setColor(color);
}

PitchFrame PitchViewBase::frame() const {
    PitchFrame f;
    f.widgetSize = dimensions;
    f.marginFraction = marginFraction_;
    f.hasPitch = pitch_ != nullptr;
    if (pitch_) {
        f.pitchWidth = pitch_->width();
        f.pitchHeight = pitch_->height();
    }
    f.vertical = vertical_;
    f.windowOffset = windowOffset_;
    f.windowSize = windowSize_;
    return f;
}

void PitchViewBase::refresh() {
    if (!pitch_) {
        log::write(log::Trace, "No pitch assigned to PitchViewBase");
        return;
    }
    const PitchFrame f = frame();
    if (pitchImage_) {
        if (RendererBackend* backend = rendererBackendOf(*this))
            pitchImage_->setTexture(pitch_->texture(backend->renderer()));
        pitchImage_->setUvRect({windowOffset_.x, windowOffset_.y, windowSize_.x, windowSize_.y});
        pitchImage_->setRotated(vertical_);
        const PitchRectF p = f.pitchRect();
        pitchImage_->setRect(p.position, p.size);
    }
    if (background_) {
        const PitchRectF o = f.outerRect();
        background_->setRect(o.position, o.size);
        if (!customBackground_) background_->setColorRgb(pitch_->groundColor());
    }
    if (pitchImage_ && !customTint_) {
        // The outline is white: on a bright ground (ice) it is drawn dark so that it shows.
        const Vec3f ground = pitch_->groundColor();
        const bool bright = Color::relativeLuminance({ground.x, ground.y, ground.z, 1.0f}) > BrightGroundLuminance;
        pitchImage_->setColor(bright ? DarkOutlineTint : Vec4f{1.0f, 1.0f, 1.0f, 1.0f});
    }
    pitchLaidOut();
}

}  // namespace gui
