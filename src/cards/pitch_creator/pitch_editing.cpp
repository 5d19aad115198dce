#include "cards/pitch_creator/pitch_editing.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "gui/charts/chart_canvas.h"
#include "program/measurement.h"
#include "visual/pitch/pitch.h"

namespace pitch_creator {

namespace {

constexpr Vec4f PitchLineColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4f RubberBandColor{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4f SnapGuideColor{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Vec4f DistanceLineColor{0.0f, 0.0f, 0.0f, 0.3f};
constexpr Vec4f LabelColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

float labelPrecision(float width, float height) {
    const float larger = std::max(width, height);
    if (larger < 30.0f) return 100.0f;
    if (larger < 50.0f) return 20.0f;
    if (larger < 120.0f) return 10.0f;
    return 5.0f;
}

PitchEditing::PitchEditing(Shared<visual::Pitch> pitch) : pitch_(std::move(pitch)) {}

PitchEditing::~PitchEditing() = default;

void PitchEditing::setPitch(Shared<visual::Pitch> pitch) {
    endEditing();
    partners_.clear();
    pitch_ = std::move(pitch);
}

Shared<visual::PitchPoint> PitchEditing::addPoint(Vec2f mouse) {
    dropHeldPoint();
    leaveLineMode();
    held_ = pitch_->addPoint(0.0f, 0.0f);
    followMouse(mouse);
    return held_;
}

bool PitchEditing::followMouse(Vec2f mouse) {
    snapX_.reset();
    snapY_.reset();
    if (!held_) return false;
    float x = std::clamp(mouse.x, 0.0f, 1.0f);
    float y = std::clamp(mouse.y, 0.0f, 1.0f);
    const visual::PitchPoint* nearestX = nullptr;
    const visual::PitchPoint* nearestY = nullptr;
    float bestX = 0.0f;
    float bestY = 0.0f;
    for (const Shared<visual::PitchPoint>& other : pitch_->points()) {
        if (other == held_) continue;
        const float dx = std::fabs(other->position.x - x);
        const float dy = std::fabs(other->position.y - y);
        // Strictly nearer wins: of equal candidates the first in the list stays.
        if (!nearestX || dx < bestX) nearestX = other.get(), bestX = dx;
        if (!nearestY || dy < bestY) nearestY = other.get(), bestY = dy;
    }
    if (nearestX && bestX < SnapThreshold) x = *(snapX_ = nearestX->position.x);
    if (nearestY && bestY < SnapThreshold) y = *(snapY_ = nearestY->position.y);
    if (held_->position.x == x && held_->position.y == y) return false;
    held_->position = {x, y};
    return true;
}

bool PitchEditing::dropHeldPoint() {
    if (!held_) return false;
    for (const Weak<visual::PitchPoint>& weak : partners_) {
        // A partner removed meanwhile is no end any more.
        if (Shared<visual::PitchPoint> partner = weak.lock()) {
            const auto& points = pitch_->points();
            if (std::find(points.begin(), points.end(), partner) != points.end()) pitch_->addLine(partner, held_);
        }
    }
    partners_.clear();
    held_.reset();
    snapX_.reset();
    snapY_.reset();
    return true;
}

void PitchEditing::removeHeldPoint() {
    if (!held_) return;
    pitch_->removePoint(held_);
    partners_.clear();
    dropHeldPoint();
}

void PitchEditing::clickPoint(const Shared<visual::PitchPoint>& point, Vec2f mouse) {
    if (!point) return;
    if (lineMode_) {
        if (!firstEnd_) {
            firstEnd_ = point;
            return;
        }
        const Shared<visual::PitchPoint> first = std::move(firstEnd_);
        if (first != point) {
            if (pitch_->findLine(*first, *point))
                pitch_->removeLine(*first, *point);
            else
                pitch_->addLine(first, point);
        }
        leaveLineMode();
        enterLineMode();
        return;
    }
    if (dropHeldPoint()) return;
    partners_.clear();
    for (const Shared<visual::PitchLine>& line : point->lines) {
        for (const Weak<visual::PitchPoint>& end : {line->a, line->b}) {
            Shared<visual::PitchPoint> other = end.lock();
            if (other && other != point) partners_.push_back(other);
        }
    }
    pitch_->removePoint(point);
    // With nothing held, addPoint keeps the partners: the lines come back when this point drops.
    addPoint(mouse);
}

void PitchEditing::enterLineMode() {
    dropHeldPoint();
    lineMode_ = true;
    firstEnd_.reset();
}

void PitchEditing::leaveLineMode() {
    if (!lineMode_) return;
    lineMode_ = false;
    firstEnd_.reset();
}

void PitchEditing::endEditing() {
    dropHeldPoint();
    leaveLineMode();
}

void PitchEditing::drawOverlay(gui::ChartCanvas& canvas, const PitchScreenRect& rect, Vec2f mouseOnScreen,
                               const Settings& settings, float labelPoints) const {
    // Each line once, though both of its ends list it.
    std::set<const visual::PitchLine*> drawn;
    for (const Shared<visual::PitchPoint>& point : pitch_->points()) {
        for (const Shared<visual::PitchLine>& line : point->lines) {
            if (!drawn.insert(line.get()).second) continue;
            const Shared<visual::PitchPoint> a = line->a.lock();
            const Shared<visual::PitchPoint> b = line->b.lock();
            if (a && b) canvas.line(PitchLineColor, rect.toScreen(a->position), rect.toScreen(b->position), 3.0f);
        }
    }
    if (lineMode_ && firstEnd_) canvas.line(RubberBandColor, rect.toScreen(firstEnd_->position), mouseOnScreen, 3.0f);
    if (!held_) return;

    if (snapX_) {
        const float x = rect.topLeft.x + *snapX_ * rect.size.x;
        canvas.line(SnapGuideColor, {x, rect.topLeft.y}, {x, rect.topLeft.y + rect.size.y}, 2.0f);
    }
    if (snapY_) {
        const float y = rect.topLeft.y + *snapY_ * rect.size.y;
        canvas.line(SnapGuideColor, {rect.topLeft.x, y}, {rect.topLeft.x + rect.size.x, y}, 2.0f);
    }
    const float precision = labelPrecision(pitch_->width(), pitch_->height());
    const Vec2f heldOnScreen = rect.toScreen(held_->position);
    for (const Shared<visual::PitchPoint>& other : pitch_->points()) {
        if (other == held_) continue;
        const Vec2f otherOnScreen = rect.toScreen(other->position);
        canvas.line(DistanceLineColor, otherOnScreen, heldOnScreen, 2.0f);
        const float dx = (other->position.x - held_->position.x) * pitch_->width();
        const float dy = (other->position.y - held_->position.y) * pitch_->height();
        const std::string label = formatMeasurement(settings, MeasurementKind::Length, std::sqrt(dx * dx + dy * dy),
                                                    precision);
        gui::ChartText text;
        text.text = label;
        text.font = "thick";
        text.points = labelPoints;
        text.color = LabelColor;
        const Vec2f size = canvas.textSize(text);
        const Vec2f middle = (otherOnScreen + heldOnScreen) * 0.5f;
        canvas.text(text, middle - size * 0.5f);
    }
}

}  // namespace pitch_creator
