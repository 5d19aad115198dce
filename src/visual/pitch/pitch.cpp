#include "visual/pitch/pitch.h"

#include <algorithm>
#include <cmath>

#include "util/render/texture.h"

namespace visual {

namespace {

struct GroundTypeRow {
    GroundType type;
    std::string_view name;
    Vec3f color;
};

constexpr GroundTypeRow GroundTypes[] = {
    {GroundType::none, "", {0.75f, 0.75f, 0.75f}},
    {GroundType::grass, "grass", {0.35686275f, 0.67843139f, 0.29019609f}},
    {GroundType::parquet, "parquet", {0.88f, 0.566f, 0.325f}},
    {GroundType::wood, "wood", {0.698f, 0.431f, 0.141f}},
    {GroundType::ice, "ice", {0.95f, 1.0f, 1.0f}},
};

// Removes the line from the list (by identity).
void eraseLine(std::vector<Shared<PitchLine>>& lines, const PitchLine* line) {
    std::erase_if(lines, [line](const Shared<PitchLine>& held) { return held.get() == line; });
}

}  // namespace

std::string_view groundTypeName(GroundType type) {
    for (const GroundTypeRow& row : GroundTypes)
        if (row.type == type) return row.name;
    return {};
}

GroundType groundTypeFromName(std::string_view name) {
    if (name.empty()) return GroundType::none;
    for (const GroundTypeRow& row : GroundTypes)
        if (row.name == name) return row.type;
    return GroundType::none;
}

Vec3f defaultGroundColor(GroundType type) {
    for (const GroundTypeRow& row : GroundTypes)
        if (row.type == type) return row.color;
    return GroundTypes[0].color;
}

void PitchPoint::disconnectAll() {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const Shared<PitchPoint> a = (*line)->a.lock();
        const Shared<PitchPoint> b = (*line)->b.lock();
        PitchPoint* other = a.get() == this ? b.get() : a.get();
        if (other && other != this) eraseLine(other->lines, line->get());
    }
    lines.clear();
}

Pitch::Pitch() = default;
Pitch::~Pitch() = default;

FlatSet<float> Pitch::defaultGrid() { return {0.0f, 0.1666f, 0.3333f, 0.5f, 0.6666f, 0.8333f, 1.0f}; }

void Pitch::setWidth(float metres) { width_ = std::clamp(metres, 1.0f, 2000.0f); }
void Pitch::setHeight(float metres) { height_ = std::clamp(metres, 1.0f, 2000.0f); }

void Pitch::setSizeUnclamped(float width, float height) {
    width_ = width;
    height_ = height;
}

Vec3f Pitch::groundColor() const { return groundColor_ ? *groundColor_ : defaultGroundColor(groundType_); }

void Pitch::setOutlineGenerationMode(OutlineGenerationMode mode) {
    outlineMode_ = mode;
    dropOutlineTexture();
}

void Pitch::dropOutlineTexture() { outlineCache_.reset(); }

Shared<PitchPoint> Pitch::pointAt(GenericVec::Vec2<float> p) const {
    for (const Shared<PitchPoint>& point : points_) {
        const float dx = point->position.x - p.x;
        const float dy = point->position.y - p.y;
        if (std::sqrt(dx * dx + dy * dy) < 0.01f) return point;
    }
    return nullptr;
}

Shared<PitchPoint> Pitch::addPoint(float x, float y, bool snapToLines, bool snapToIntersections) {
    auto point = std::make_shared<PitchPoint>();
    point->position = {x, y};
    point->snapToLines = snapToLines;
    point->snapToIntersections = snapToIntersections;
    points_.push_back(point);
    return point;
}

Shared<PitchPoint> Pitch::addPoint(float x, float y, bool snapToLines) { return addPoint(x, y, snapToLines, false); }
Shared<PitchPoint> Pitch::addPoint(float x, float y) { return addPoint(x, y, false, false); }

Shared<PitchLine> Pitch::findLine(const PitchPoint& a, const PitchPoint& b) const {
    for (const Shared<PitchLine>& line : a.lines) {
        const PitchPoint* la = line->a.lock().get();
        const PitchPoint* lb = line->b.lock().get();
        if ((la == &a && lb == &b) || (la == &b && lb == &a)) return line;
    }
    return nullptr;
}

Shared<PitchLine> Pitch::addLine(const Shared<PitchPoint>& a, const Shared<PitchPoint>& b) {
    if (!a || !b || a == b) return nullptr;
    if (Shared<PitchLine> existing = findLine(*a, *b)) return existing;
    auto line = std::make_shared<PitchLine>(PitchLine{a, b});
    a->lines.push_back(line);
    b->lines.push_back(line);
    dropOutlineTexture();
    return line;
}

bool Pitch::removeLine(PitchPoint& a, PitchPoint& b) {
    if (&a == &b) return false;
    dropOutlineTexture();
    const Shared<PitchLine> line = findLine(a, b);
    if (!line) return false;
    eraseLine(b.lines, line.get());
    eraseLine(a.lines, line.get());
    return true;
}

void Pitch::removePoint(const Shared<PitchPoint>& p) {
    if (!p) return;
    if (!p->lines.empty()) dropOutlineTexture();
    p->disconnectAll();
    std::erase(points_, p);
}

bool Pitch::hasLines() const {
    return std::any_of(points_.begin(), points_.end(), [](const Shared<PitchPoint>& p) { return !p->lines.empty(); });
}

void Pitch::addVerticalSegment(float x, float y0, float y1) {
    matchSegments.push_back({x, y0, x, y1});
    vlines.insert(x);
}

void Pitch::addHorizontalSegment(float y, float x0, float x1) {
    matchSegments.push_back({x0, y, x1, y});
    hlines.insert(y);
}

}  // namespace visual
