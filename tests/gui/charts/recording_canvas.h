#pragma once
// A chart canvas that records every primitive, with a check that no coordinate is NaN or
// infinite, and text measured as 7 × 14 units per character.

#include <cmath>
#include <string>
#include <vector>

#include "gui/charts/chart_canvas.h"

namespace charts_test {

class RecordingCanvas final : public gui::ChartCanvas {
public:
    struct Call {
        std::string kind;
        Vec4f color;
        std::vector<Vec2f> points;
        std::string text;
        float angle = 0.0f;
    };

    bool pushClip(Vec2f position, Vec2f size) override {
        ++depth;
        record("clip", {}, {position, size});
        return clipVisible && size.x > 0.0f && size.y > 0.0f;
    }
    void popClip() override {
        --depth;
        calls.push_back({"pop", {}, {}, {}});
    }
    void fillRect(Vec4f color, Vec2f position, Vec2f size) override { record("rect", color, {position, size}); }
    void line(Vec4f color, Vec2f from, Vec2f to, float width) override {
        record("line", color, {from, to, {width, width}});
    }
    void dot(Vec4f color, Vec2f centre, float diameter, float edge) override {
        record("dot", color, {centre, {diameter, edge}});
    }
    void triangles(Vec4f color, std::span<const Vec2f> points) override {
        record("triangles", color, {points.begin(), points.end()});
    }
    void texture(const Texture*, Vec4f tint, Vec2f position, Vec2f size, Vec2f pivot, float angle) override {
        record("texture", tint, {position, size, pivot}, {}, angle);
    }
    void uploadRgba(Shared<Texture>&, std::span<const u8> pixels, u32 width, u32 height) override {
        uploads.push_back({width, height});
        uploadedBytes = pixels.size();
    }
    Vec2f textSize(const gui::ChartText& text) override {
        return {7.0f * static_cast<float>(text.text.size()), 14.0f};
    }
    void text(const gui::ChartText& text, Vec2f position) override {
        record("text", text.color, {position}, std::string(text.text));
    }

    std::vector<Call> of(const std::string& kind) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Call& c : of("text")) out.push_back(c.text);
        return out;
    }

    std::vector<Call> calls;
    std::vector<GenericVec::Vec2<u32>> uploads;
    std::size_t uploadedBytes = 0;
    int depth = 0;
    bool clipVisible = true;
    // Set when any recorded number was NaN or infinite.
    bool nonFinite = false;

private:
    void record(std::string kind, Vec4f color, std::vector<Vec2f> points, std::string text = {}, float angle = 0.0f) {
        for (const Vec2f p : points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) nonFinite = true;
        }
        if (!std::isfinite(angle) || !std::isfinite(color.x) || !std::isfinite(color.w)) nonFinite = true;
        calls.push_back({std::move(kind), color, std::move(points), std::move(text), angle});
    }
};

}  // namespace charts_test
