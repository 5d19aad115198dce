// The order of what the generator adds is part of its result: match segments and points are
// written in it, and the snap index lists of the JSON form refer to point positions in it.

#include "visual/pitch/football_pitch.h"

#include <cmath>

#include <fmt/format.h>

#include "visual/pitch/pitch.h"

namespace visual {

namespace {

// Metres.
constexpr float PenaltyAreaHalfWidth = 20.16f;
constexpr float PenaltyAreaDepth = 16.5f;
constexpr float GoalAreaHalfWidth = 9.16f;
constexpr float GoalAreaDepth = 5.5f;
constexpr float CircleRadius = 9.15f;
constexpr float PenaltyMarkDistance = 11.0f;
constexpr float PenaltyArcFarPoint = 20.15f;
constexpr float PenaltyFrontSnapHalfDistance = 6.707317f;
// Half the opening of a penalty arc: the angle whose cosine is 5.5 / 9.15.
constexpr float PenaltyArcHalfAngle = 0.9259284f;
constexpr float PenaltyArcStep = 0.1543214f;
constexpr int PenaltyArcSteps = 12;
constexpr int CircleChords = 24;
constexpr float FullTurn = 6.2831855f;
constexpr float HalfChordAngle = 0.1308997f;

// A box in front of each goal line: half width across (metres from the centre line as y) and
// depth along the length, both normalised.
void addAreas(Pitch& pitch, float y, float x) {
    pitch.addHorizontalSegment(y, 0.0f, x);
    pitch.addHorizontalSegment(1.0f - y, 0.0f, x);
    pitch.addVerticalSegment(x, y, 1.0f - y);
    pitch.addHorizontalSegment(y, 1.0f - x, 1.0f);
    pitch.addHorizontalSegment(1.0f - y, 1.0f - x, 1.0f);
    pitch.addVerticalSegment(1.0f - x, y, 1.0f - y);
}

void addAreaCorners(Pitch& pitch, float y, float x) {
    for (const Vec2f p : {Vec2f{0.0f, y}, Vec2f{0.0f, 1.0f - y}, Vec2f{1.0f, y}, Vec2f{1.0f, 1.0f - y}, Vec2f{x, y},
                          Vec2f{x, 1.0f - y}, Vec2f{1.0f - x, y}, Vec2f{1.0f - x, 1.0f - y}})
        pitch.addPoint(p.x, p.y, true, true);
}

}  // namespace

Shared<Pitch> makeFootballPitch(bool withTexture, GenericVec::Vec2<float> size) {
    const float W = size.x;
    const float H = size.y;
    auto pitch = std::make_shared<Pitch>();
    pitch->setSizeUnclamped(W, H);
    pitch->name = "PITCH_NAME.FOOTBALL";
    pitch->formation = "football";
    pitch->setGroundType(GroundType::grass);
    if (withTexture)
        pitch->outlineTexture = fmt::format("football_{}_{}.webp", static_cast<i64>(std::trunc(W)),
                                            static_cast<i64>(std::trunc(H)));
    pitch->supportsAutoMapping = true;
    pitch->isSymmetrical = true;

    const float paY = (H / 2.0f - PenaltyAreaHalfWidth) / H;
    const float paX = PenaltyAreaDepth / W;
    const float gaY = (H / 2.0f - GoalAreaHalfWidth) / H;
    const float gaX = GoalAreaDepth / W;
    const float ccX = CircleRadius / W;
    const float ccY = CircleRadius / H;
    const float spotX = PenaltyMarkDistance / W;

    // Touch lines in eighths of the length.
    for (float y : {0.0f, 1.0f}) {
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i) / 8.0f;
            pitch->matchSegments.push_back({x, y, x + 0.125f, y});
        }
        pitch->hlines.insert(y);
    }
    // Goal lines and the halfway line.
    for (float x : {0.0f, 1.0f, 0.5f}) pitch->addVerticalSegment(x, 0.0f, 1.0f);

    addAreas(*pitch, paY, paX);
    addAreas(*pitch, gaY, gaX);

    const auto circle = [&](float t) {
        return Vec2f{0.5f + CircleRadius * std::sin(t) / W, 0.5f + CircleRadius * std::cos(t) / H};
    };
    for (int i = 0; i < CircleChords; ++i) {
        const float a = static_cast<float>(i) * FullTurn / static_cast<float>(CircleChords);
        const Vec2f from = circle(a - HalfChordAngle);
        const Vec2f to = circle(a + HalfChordAngle);
        pitch->matchSegments.push_back({from.x, from.y, to.x, to.y});
    }
    pitch->vlines.insert(0.5f - ccX);
    pitch->vlines.insert(0.5f + ccX);

    // The penalty arcs: the left one, and the right one mirrored through the centre.
    const auto left = [&](float t) {
        return Vec2f{spotX + CircleRadius * std::cos(t) / W, 0.5f + CircleRadius * std::sin(t) / H};
    };
    const auto right = [&](float t) {
        return Vec2f{1.0f - spotX - CircleRadius * std::cos(t) / W, 0.5f - CircleRadius * std::sin(t) / H};
    };
    float t = -PenaltyArcHalfAngle;
    for (int i = 0; i < PenaltyArcSteps; ++i) {
        const float next = t + PenaltyArcStep;
        const Vec2f l0 = left(t), l1 = left(next), r0 = right(t), r1 = right(next);
        pitch->matchSegments.push_back({l0.x, l0.y, l1.x, l1.y});
        pitch->matchSegments.push_back({r0.x, r0.y, r1.x, r1.y});
        t = next;
    }

    // Snap points.
    for (const Vec2f p :
         {Vec2f{0.0f, 0.0f}, Vec2f{1.0f, 0.0f}, Vec2f{0.0f, 1.0f}, Vec2f{1.0f, 1.0f}, Vec2f{0.5f, 0.0f}})
        pitch->addPoint(p.x, p.y, true, true);
    pitch->addPoint(0.5f, 0.5f, true);
    pitch->addPoint(0.5f, 1.0f, true, true);
    addAreaCorners(*pitch, paY, paX);
    addAreaCorners(*pitch, gaY, gaX);
    const float ccL = 0.5f - ccX, ccR = 0.5f + ccX, ccT = 0.5f - ccY, ccB = 0.5f + ccY;
    for (const Vec2f p : {Vec2f{ccL, 0.0f}, Vec2f{ccR, 0.0f}, Vec2f{ccL, 0.5f}, Vec2f{ccR, 0.5f}, Vec2f{ccL, 1.0f},
                          Vec2f{ccR, 1.0f}, Vec2f{0.5f, ccT}, Vec2f{0.5f, ccB}})
        pitch->addPoint(p.x, p.y, true);
    for (const Vec2f p : {Vec2f{ccL, ccT}, Vec2f{ccL, ccB}, Vec2f{ccR, ccT}, Vec2f{ccR, ccB}, Vec2f{spotX, 0.5f},
                          Vec2f{1.0f - spotX, 0.5f}})
        pitch->addPoint(p.x, p.y);
    const float arcX = PenaltyArcFarPoint / W;
    const float frontY = PenaltyFrontSnapHalfDistance / H;
    for (const Vec2f p :
         {Vec2f{arcX, 0.5f}, Vec2f{1.0f - arcX, 0.5f}, Vec2f{paX, 0.5f - frontY}, Vec2f{paX, 0.5f + frontY},
          Vec2f{1.0f - paX, 0.5f - frontY}, Vec2f{1.0f - paX, 0.5f + frontY}})
        pitch->addPoint(p.x, p.y, true);

    // Zone grids: after the defaults.
    for (float x : {0.0f, paX, 0.5f - (0.5f - paX) / 2.0f, 0.5f, 0.5f + (0.5f - paX) / 2.0f, 1.0f - paX, 1.0f})
        pitch->vgrid.insert(x);
    for (float y : {0.0f, paY, gaY, 0.5f, 1.0f - gaY, 1.0f - paY, 1.0f}) pitch->hgrid.insert(y);
    return pitch;
}

}  // namespace visual
