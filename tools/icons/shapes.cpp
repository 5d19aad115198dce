#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace icons {

namespace {

using ShapeFunction = std::function<void(Canvas&, const IconRecord&, const Fonts&)>;

Colour colourOf(const IconRecord& record) { return record.colour.value_or(Colour{}); }

Colour optionColour(const IconRecord& record, std::string_view key, Colour fallback) {
    const std::string_view text = record.option(key);
    if (text.empty()) return fallback;
    const auto colour = parseColour(text);
    if (!colour) throw std::runtime_error("bad colour in option " + std::string(key));
    return *colour;
}

const FontFace& font(const Fonts& fonts, std::string_view name) {
    const auto found = fonts.find(name);
    if (found == fonts.end()) throw std::runtime_error("no font \"" + std::string(name) + "\" was given");
    return *found->second;
}

// The inner radius of a square canvas less the record's padding (a fraction of the side).
float paddedRadius(const Canvas& canvas, const IconRecord& record, float defaultPad) {
    return canvas.side() * (0.5f - record.number("pad", defaultPad));
}

// Each cell of the sheet, left to right then row by row, drawn by `frame` with its index.
void drawCells(Canvas& canvas, const IconRecord& record, const std::function<void(Canvas&, int, int)>& frame) {
    const int count = record.columns * record.rows;
    for (int i = 0; i < count; ++i) {
        Canvas cell(record.frameWidth(), record.frameHeight());
        frame(cell, i, count);
        canvas.place(cell, (i % record.columns) * record.frameWidth(), (i / record.columns) * record.frameHeight());
    }
}

// The program's mark: a rounded square in the accent colour with a play triangle and three rising
// bars (video and numbers).
void drawMark(Canvas& canvas, Point origin, float side, Colour accent) {
    const Point c = origin + Point{side / 2, side / 2};
    canvas.fill(sdf::box(c, {side / 2 - 1.0f, side / 2 - 1.0f}, side * 0.22f), [&](Point p) {
        const float t = std::clamp((p.y - origin.y) / side, 0.0f, 1.0f);
        return mix(accent, Colour{accent.r * 0.8f, accent.g * 0.62f, accent.b * 0.4f, 1.0f}, t);
    });
    const Colour ink{0.11f, 0.12f, 0.13f, 1.0f};
    const float s = side;
    canvas.fill(sdf::polygon({origin + Point{0.22f * s, 0.2f * s}, origin + Point{0.58f * s, 0.42f * s},
                              origin + Point{0.22f * s, 0.64f * s}}),
                ink);
    const float bar = 0.075f * s;
    const float bottom = origin.y + 0.8f * s;
    const float heights[] = {0.14f, 0.24f, 0.36f};
    for (int i = 0; i < 3; ++i) {
        const float x = origin.x + (0.56f + 0.12f * static_cast<float>(i)) * s;
        const float top = bottom - heights[i] * s;
        canvas.fill(sdf::box({x, (top + bottom) / 2}, {bar / 2, (bottom - top) / 2}, bar * 0.3f), ink);
    }
}

// A check box look over the sheet's cells: the first unchecked, the last checked.
ShapeFunction checkBoxSheet(std::string look) {
    return [look = std::move(look)](Canvas& canvas, const IconRecord& record, const Fonts&) {
        drawCells(canvas, record, [&](Canvas& cell, int i, int n) {
            drawCheckBoxFrame(cell, look, static_cast<float>(i) / static_cast<float>(std::max(1, n - 1)), colourOf(record));
        });
    };
}

const std::map<std::string, ShapeFunction, std::less<>>& shapes() {
    static const std::map<std::string, ShapeFunction, std::less<>> table = {
        {"disc",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             c.fill(sdf::circle(c.centre(), paddedRadius(c, r, 0.03f)), colourOf(r));
         }},
        {"ring",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float stroke = c.side() * r.number("stroke", 0.12f);
             c.fill(sdf::ring(c.centre(), paddedRadius(c, r, 0.03f) - stroke / 2, stroke), colourOf(r));
             // An optional dark edge keeps a white ring visible on light pictures.
             if (const std::string_view edge = r.option("edge"); !edge.empty()) {
                 const float outer = paddedRadius(c, r, 0.03f);
                 const Colour edgeColour = optionColour(r, "edge", {});
                 c.fill(sdf::ring(c.centre(), outer, 1.5f), edgeColour);
                 c.fill(sdf::ring(c.centre(), outer - stroke, 1.5f), edgeColour);
             }
         }},
        {"square",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float half = paddedRadius(c, r, 0.12f);
             c.fill(sdf::box(c.centre(), {half, half}, c.side() * r.number("radius", 0.0f)), colourOf(r));
         }},
        {"polygon",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const int sides = static_cast<int>(r.number("sides", 6.0f));
             if (sides < 3) throw std::runtime_error("a polygon needs at least three sides");
             // angle=<degrees> turns the first corner away from the right (-90: a corner on top).
             const float angle = r.number("angle", 0.0f) * std::numbers::pi_v<float> / 180.0f;
             c.fill(sdf::regularPolygon(c.centre(), paddedRadius(c, r, 0.05f), sides, angle), colourOf(r));
         }},
        // The board button's trapezoid: a parallelogram leaning right, as wide as it is tall.
        {"trapezoid",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float half = paddedRadius(c, r, 0.12f);
             const float lean = half * 0.35f;
             const Point m = c.centre();
             c.fill(sdf::polygon({{m.x - half - lean, m.y - half * 0.7f},
                                  {m.x + half - lean, m.y - half * 0.7f},
                                  {m.x + half + lean, m.y + half * 0.7f},
                                  {m.x - half + lean, m.y + half * 0.7f}}),
                    colourOf(r));
         }},
        // Arrows point right: the program turns them along the movement.
        {"arrow",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float s = c.side();
             const Point o{(c.width() - s) / 2, (c.height() - s) / 2};
             c.fill(sdf::polygon({o + Point{0.08f * s, 0.38f * s}, o + Point{0.52f * s, 0.38f * s}, o + Point{0.52f * s, 0.16f * s},
                                  o + Point{0.94f * s, 0.5f * s}, o + Point{0.52f * s, 0.84f * s}, o + Point{0.52f * s, 0.62f * s},
                                  o + Point{0.08f * s, 0.62f * s}}),
                    colourOf(r));
         }},
        {"arrow_thin",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float s = c.side();
             const Point o{(c.width() - s) / 2, (c.height() - s) / 2};
             const float half = s * 0.045f;
             const Point tip = o + Point{0.9f * s, 0.5f * s};
             c.fill(sdf::unite(sdf::capsule(o + Point{0.1f * s, 0.5f * s}, tip, half),
                               sdf::unite(sdf::capsule(tip, o + Point{0.62f * s, 0.22f * s}, half),
                                          sdf::capsule(tip, o + Point{0.62f * s, 0.78f * s}, half))),
                    colourOf(r));
         }},
        // Edge shadows of scroll boxes: the colour at the named edge, fading to nothing across.
        {"gradient",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const std::string_view edge = r.option("edge");
             const float w = static_cast<float>(c.width());
             const float h = static_cast<float>(c.height());
             const Colour colour = colourOf(r);
             auto fromEdge = [=](Point p) -> float {
                 if (edge == "top") return p.y / h;
                 if (edge == "bottom") return 1.0f - p.y / h;
                 if (edge == "left") return p.x / w;
                 if (edge == "right") return 1.0f - p.x / w;
                 throw std::runtime_error("a gradient needs edge=top|bottom|left|right");
             };
             c.fill([](Point) { return -1.0f; },
                    [=](Point p) {
                        const float t = 1.0f - fromEdge(p);
                        return withAlpha(colour, colour.a * t * t);
                    });
         }},
        // A soft round glow: the colour at the centre fading to nothing at the rim (highlights
        // and halos, drawn faint or additively by the program).
        {"glow",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const Colour colour = colourOf(r);
             const Point centre = c.centre();
             const float radius = c.side() * 0.5f;
             c.fill([](Point) { return -1.0f; },
                    [=](Point p) {
                        const Point d = p - centre;
                        const float t = std::clamp(1.0f - std::sqrt(d.x * d.x + d.y * d.y) / radius, 0.0f, 1.0f);
                        return withAlpha(colour, colour.a * t * t);
                    });
         }},
        // Repeating fill patterns of the polygon fills: the picture tiles, count=<cells across>.
        // kind=solid|none|stripes (diagonal)|stripes_horiz|stripes_vert|dots|honeycomb.
        {"pattern",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const std::string kind(r.option("kind"));
             const float n = r.number("count", 8.0f);
             const float w = static_cast<float>(c.width());
             const float h = static_cast<float>(c.height());
             const float cell = w / n;
             const auto band = [](float t) { return std::abs(t - std::floor(t) - 0.5f) - 0.25f; };
             std::function<float(Point)> shape;
             if (kind == "none") return;
             if (kind == "solid") shape = [](Point) { return -1.0f; };
             else if (kind == "stripes") shape = [=](Point p) { return band((p.x / w + p.y / h) * n) * cell * 0.7071f; };
             else if (kind == "stripes_horiz") shape = [=](Point p) { return band(p.y / h * n) * h / n; };
             else if (kind == "stripes_vert") shape = [=](Point p) { return band(p.x / w * n) * cell; };
             else if (kind == "dots")
                 shape = [=](Point p) {
                     const float x = (p.x / cell - std::floor(p.x / cell) - 0.5f) * cell;
                     const float y = (p.y / cell - std::floor(p.y / cell) - 0.5f) * cell;
                     return std::sqrt(x * x + y * y) - cell * 0.28f;
                 };
             else if (kind == "honeycomb")
                 // Hexagon outlines: the nearer of two offset lattices gives the cell's centre.
                 shape = [=](Point p) {
                     const float sx = 1.0f, sy = 1.7320508f;
                     const float x = p.x / cell, y = p.y / cell;
                     const auto wrap = [](float v, float m) { return v - m * std::floor(v / m) - m / 2; };
                     const float ax = wrap(x, sx), ay = wrap(y, sy);
                     const float bx = wrap(x - sx / 2, sx), by = wrap(y - sy / 2, sy);
                     const bool nearA = ax * ax + ay * ay < bx * bx + by * by;
                     const float gx = std::abs(nearA ? ax : bx), gy = std::abs(nearA ? ay : by);
                     const float edge = 0.5f - std::max(gx * 0.5f + gy * 0.8660254f, gx);
                     return (edge - 0.06f) * cell;
                 };
             else throw std::runtime_error("unknown pattern kind " + kind);
             c.fill(shape, colourOf(r));
         }},
        // A band across the middle with soft edges, stretched along a segment by the program.
        {"line",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float h = static_cast<float>(c.height());
             const float half = h * r.number("thickness", 0.25f) * 0.5f;
             c.fill([=](Point p) { return std::abs(p.y - h / 2) - half; }, colourOf(r));
         }},
        // The goal seen from the front in a square picture: the posts stand just outside 0.098 and
        // 0.902 of the width, the crossbar just above 0.715, the ground line is the bottom edge.
        {"goal",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float w = static_cast<float>(c.width());
             const float left = 0.098f * w;
             const float right = 0.902f * w;
             const float bar = 0.715f * w;
             const float ground = static_cast<float>(c.height());
             const float post = std::max(3.0f, 0.022f * w);
             const Colour frame = colourOf(r);
             const Colour net = withAlpha(frame, 0.3f);
             const float mesh = (right - left) / 24.0f;
             for (float x = left + mesh; x < right - 0.5f * mesh; x += mesh) {
                 c.fill(sdf::box({x, (bar + ground) / 2}, {0.6f, (ground - bar) / 2}), net);
             }
             for (float y = bar + mesh; y < ground - 0.5f * mesh; y += mesh) {
                 c.fill(sdf::box({(left + right) / 2, y}, {(right - left) / 2, 0.6f}), net);
             }
             c.fill(sdf::box({w / 2, ground - 1.0f}, {w / 2, 1.0f}), withAlpha(frame, 0.6f));
             c.fill(sdf::unite(sdf::box({left - post / 2, (bar - post + ground) / 2}, {post / 2, (ground - bar + post) / 2}),
                               sdf::unite(sdf::box({right + post / 2, (bar - post + ground) / 2}, {post / 2, (ground - bar + post) / 2}),
                                          sdf::box({w / 2, bar - post / 2}, {(right - left) / 2 + post, post / 2}))),
                    frame);
         }},
        // The rectangle-selection pointer: an arrow whose tip is the hotspot (0, 0) and a dashed
        // rectangle below right of it.
        {"cursor_select",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float s = c.side();
             const Sdf arrow = sdf::polygon({{0.5f, 0.5f}, {0.5f, 0.62f * s}, {0.17f * s, 0.47f * s}, {0.3f * s, 0.72f * s},
                                             {0.38f * s, 0.68f * s}, {0.26f * s, 0.44f * s}, {0.47f * s, 0.44f * s}});
             const Colour outline{0, 0, 0, 1};
             c.fill([&](Point p) { return arrow(p) - 1.5f; }, outline);
             c.fill(arrow, colourOf(r));
             const Point from{0.5f * s, 0.55f * s};
             const Point to{0.95f * s, 0.95f * s};
             const float dash = s * 0.09f;
             const Sdf frame = sdf::subtract(sdf::box((from + to) * 0.5f, (to - from) * 0.5f),
                                             sdf::box((from + to) * 0.5f, (to - from) * 0.5f - Point{2.0f, 2.0f}));
             const Sdf dashes = [=](Point p) {
                 const float along = std::fmod(p.x + p.y, 2.0f * dash);
                 return along < dash ? -1.0f : 1.0f;
             };
             c.fill(sdf::intersect(frame, dashes), colourOf(r));
         }},
        // A pill with a short word, such as the NEW badge (drawn at half its pixel size).
        {"badge",
         [](Canvas& c, const IconRecord& r, const Fonts& fonts) {
             const float w = static_cast<float>(c.width());
             const float h = static_cast<float>(c.height());
             c.fill(sdf::box(c.centre(), {w / 2 - 1.0f, h / 2 - 1.0f}, h / 2 - 1.0f), colourOf(r));
             const Mask text = font(fonts, "text").text(r.option("text", "NEW"), h * 0.46f);
             c.fill(text, optionColour(r, "fg", {1, 1, 1, 1}), (c.width() - text.width) / 2, (c.height() - text.height) / 2);
         }},
        {"app_mark",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             const float s = c.side();
             drawMark(c, {(c.width() - s) / 2, (c.height() - s) / 2}, s, colourOf(r));
         }},
        // The mark and the program's name beside it; fg is the lettering colour.
        {"logo",
         [](Canvas& c, const IconRecord& r, const Fonts& fonts) {
             const float h = static_cast<float>(c.height());
             drawMark(c, {0.0f, 0.0f}, h, colourOf(r));
             const Mask text = font(fonts, "text").text(r.option("text", "Orvanta"), h * 0.5f);
             const int x = static_cast<int>(h * 1.2f);
             if (x + text.width > c.width()) throw std::runtime_error("the logo's lettering does not fit its width");
             c.fill(text, optionColour(r, "fg", {1, 1, 1, 1}), x, (c.height() - text.height) / 2);
         }},
        {"flag",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             Canvas flag(c.width(), c.height());
             drawFlag(flag, r.option("country"));
             // Rounded corners and a faint edge so that white flags show on light backgrounds.
             const Point half{c.width() / 2.0f - 0.5f, c.height() / 2.0f - 0.5f};
             const float radius = c.side() * 0.08f;
             c.fill(sdf::box(c.centre(), half, radius), [&](Point p) {
                 return flag.at(std::clamp(static_cast<int>(p.x), 0, c.width() - 1), std::clamp(static_cast<int>(p.y), 0, c.height() - 1));
             });
             c.fill(sdf::subtract(sdf::box(c.centre(), half, radius), sdf::box(c.centre(), half - Point{1, 1}, radius - 1)),
                    Colour{0, 0, 0, 0.25f});
         }},
        // A round flag: the flag's design laid out on a square (so that no stripe or emblem is
        // cut away), cut out as a disc.
        {"flag_circle",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             Canvas flag(c.width(), c.height());
             drawFlag(flag, r.option("country"));
             const float radius = c.side() / 2 - 1.0f;
             c.fill(sdf::circle(c.centre(), radius), [&](Point p) {
                 return flag.at(std::clamp(static_cast<int>(p.x), 0, c.width() - 1), std::clamp(static_cast<int>(p.y), 0, c.height() - 1));
             });
             c.fill(sdf::ring(c.centre(), radius - 0.5f, 1.0f), Colour{0, 0, 0, 0.25f});
         }},
        // The montage strips' transition masks: kind=<transition name>|fade.
        {"transition", [](Canvas& c, const IconRecord& r, const Fonts&) { drawTransitionMask(c, r.option("kind")); }},
        {"placeholder_photo", [](Canvas& c, const IconRecord&, const Fonts&) { drawPlaceholderPhoto(c); }},
        {"checkbox_slider", checkBoxSheet("checkbox_slider")},
        {"checkbox_box", checkBoxSheet("checkbox_box")},
        {"checkbox_radio", checkBoxSheet("checkbox_radio")},
        {"spinner",
         [](Canvas& c, const IconRecord& r, const Fonts&) {
             drawCells(c, r, [&](Canvas& cell, int i, int n) {
                 drawSpinnerFrame(cell, static_cast<float>(i) / static_cast<float>(n), colourOf(r));
             });
         }},
        {"trail",
         [](Canvas& c, const IconRecord& r, const Fonts&) { drawTrailStyleIcon(c, r.option("style"), colourOf(r)); }},
        {"arrowhead",
         [](Canvas& c, const IconRecord& r, const Fonts&) { drawArrowheadIcon(c, r.option("kind"), colourOf(r)); }},
    };
    return table;
}

}  // namespace

bool isShape(std::string_view name) { return shapes().contains(name); }

void drawShape(Canvas& canvas, const IconRecord& record, const Fonts& fonts) {
    const auto found = shapes().find(record.source);
    if (found == shapes().end()) throw std::runtime_error("no shape named " + record.source);
    found->second(canvas, record, fonts);
}

}  // namespace icons
