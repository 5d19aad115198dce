#pragma once
// CanvasDocument: freehand strokes laid over a picture, each a list of points normalised to the
// picture (0..1, top left first), drawn as smooth lines onto whatever target is bound. The quick
// drawing of the video player keeps one and composites it over every frame and screenshot.

#include <vector>

#include "util/math/vec.h"
#include "util/types.h"

class Renderer;
class SmoothLineStrip;

class CanvasDocument {
public:
    struct Stroke {
        std::vector<Vec2f> points;
        Vec4f colour;
        // Width as a fraction of the picture's height.
        float width;
    };

    CanvasDocument();
    ~CanvasDocument();
    CanvasDocument(const CanvasDocument&) = delete;
    CanvasDocument& operator=(const CanvasDocument&) = delete;

    void beginStroke(Vec2f at, Vec4f colour, float width);
    // Nothing without a stroke in progress.
    void extendStroke(Vec2f at);
    void endStroke();
    bool hasStrokes() const { return !strokes_.empty(); }
    const std::vector<Stroke>& strokes() const { return strokes_; }
    void clear();

    // Width / height of the picture the strokes are drawn over.
    void setAspectRatio(float aspect) { aspect_ = aspect; }
    // Draws every stroke into the bound target, whose rows run bottom first (the player's
    // frames) or top first.
    void draw(Renderer& renderer, bool bottomRowFirst) const;

private:
    std::vector<Stroke> strokes_;
    bool drawing_ = false;
    float aspect_ = 1.0f;
};
