// Flags drawn from simple designs: stripes, crosses, discs, stars and corner fields, in the flag's
// own 3:2 proportions. The designs are simplified (no coats of arms or fine emblems) but keep each
// flag's colours and layout recognisable at icon size.
//
// A design is a list of layers separated by spaces, each "kind:colour[:numbers...]" with sizes as
// fractions of the flag's height (widths and centres across as fractions of its width):
//   h:c1,c2,...            horizontal stripes, top first; "c*2" makes a stripe twice as tall
//   v:c1,c2,...            vertical stripes, hoist first
//   cross:c:thick[:cx]     a cross over the whole flag, its upright centred at cx of the width
//   plus:c:arm:thick       a free-standing cross in the middle
//   saltire:c:thick        both diagonals
//   disc:c:r[:cx:cy]       a disc
//   ring:c:r:thick[:cx:cy] a circle outline
//   star:c:r[:cx:cy]       a five-pointed star
//   tri:c:depth            a triangle from the hoist, its tip at depth of the width
//   canton:c:w:h           the upper hoist corner, w of the width and h of the height
//   rhombus:c:w:h          a diamond in the middle, half extents as fractions of width and height

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "shapes.h"

namespace icons {

namespace {

const std::map<std::string, std::string, std::less<>> kDesigns = {
    {"ar", "h:74acdf,ffffff,74acdf disc:f6b40e:0.1"},
    {"at", "h:ed2939,ffffff,ed2939"},
    {"be", "v:000000,fdda24,ef3340"},
    {"bg", "h:ffffff,00966e,d62612"},
    {"br", "h:009c3b rhombus:ffdf00:0.42:0.38 disc:002776:0.21"},
    {"ca", "v:d80621,ffffff*2,d80621 star:d80621:0.24"},
    {"ch", "h:da291c plus:ffffff:0.31:0.12"},
    {"cl", "h:ffffff,d52b1e canton:0039a6:0.333:0.5 star:ffffff:0.09:0.1667:0.25"},
    {"cn", "h:de2910 star:ffde00:0.15:0.167:0.25"},
    {"co", "h:fcd116*2,003893,ce1126"},
    {"cz", "h:ffffff,d7141a tri:11457e:0.5"},
    {"de", "h:000000,dd0000,ffce00"},
    {"dk", "h:c8102e cross:ffffff:0.12:0.37"},
    {"ee", "h:0072ce,000000,ffffff"},
    {"es", "h:aa151b,f1bf00*2,aa151b"},
    {"fi", "h:ffffff cross:002f6c:0.27:0.37"},
    {"fr", "v:002654,ffffff,ed2939"},
    {"gb", "h:012169 saltire:ffffff:0.2 saltire:c8102e:0.066 cross:ffffff:0.333 cross:c8102e:0.2"},
    {"gr", "h:0d5eaf,ffffff,0d5eaf,ffffff,0d5eaf,ffffff,0d5eaf,ffffff,0d5eaf canton:0d5eaf:0.37:0.555"},
    {"hr", "h:ff0000,ffffff,171796"},
    {"hu", "h:cd2a3e,ffffff,436f4d"},
    {"ie", "v:169b62,ffffff,ff883e"},
    {"in", "h:ff9933,ffffff,138808 ring:000080:0.12:0.03"},
    {"is", "h:02529c cross:ffffff:0.28:0.36 cross:dc1e35:0.14:0.36"},
    {"it", "v:009246,ffffff,ce2b37"},
    {"jp", "h:ffffff disc:bc002d:0.3"},
    {"kr", "h:ffffff disc:0047a0:0.25 semi:cd2e3a:0.25"},
    {"lt", "h:fdb913,006a44,c1272d"},
    {"lu", "h:ed2939,ffffff,00a1de"},
    {"lv", "h:9e3039*2,ffffff,9e3039*2"},
    {"mx", "v:006847,ffffff,ce1126 disc:8c6d3f:0.12"},
    {"ng", "v:008751,ffffff,008751"},
    {"nl", "h:ae1c28,ffffff,21468b"},
    {"no", "h:ba0c2f cross:ffffff:0.25:0.37 cross:00205b:0.125:0.37"},
    {"pl", "h:ffffff,dc143c"},
    {"pt", "v:006600*2,ff0000*3 disc:ffcc00:0.2:0.4:0.5"},
    {"ro", "v:002b7f,fcd116,ce1126"},
    {"ru", "h:ffffff,0039a6,d52b1e"},
    {"se", "h:006aa7 cross:fecc00:0.2:0.37"},
    {"si", "h:ffffff,005ce5,ed1c24"},
    {"sk", "h:ffffff,0b4ea2,ee1c25"},
    {"tr", "h:e30a17 disc:ffffff:0.25:0.4 disc:e30a17:0.2:0.44 star:ffffff:0.1:0.56:0.5"},
    {"ua", "h:0057b7,ffd700"},
    {"us", "h:b22234,ffffff,b22234,ffffff,b22234,ffffff,b22234,ffffff,b22234,ffffff,b22234,ffffff,b22234 "
           "canton:3c3b6e:0.4:0.5385"},
};

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream{std::string(text)};
    while (std::getline(stream, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

Colour colourOf(const std::string& hex) {
    const auto colour = parseColour(hex);
    if (!colour) throw std::runtime_error("bad flag colour " + hex);
    return *colour;
}

float numberAt(const std::vector<std::string>& fields, std::size_t index, float fallback) {
    return index < fields.size() ? std::stof(fields[index]) : fallback;
}

void stripes(Canvas& canvas, const std::string& list, bool horizontal) {
    struct Stripe {
        Colour colour;
        float weight;
    };
    std::vector<Stripe> parts;
    float total = 0.0f;
    for (const std::string& item : split(list, ',')) {
        const std::size_t star = item.find('*');
        const float weight = star == std::string::npos ? 1.0f : std::stof(item.substr(star + 1));
        parts.push_back({colourOf(item.substr(0, star)), weight});
        total += weight;
    }
    const float extent = static_cast<float>(horizontal ? canvas.height() : canvas.width());
    float at = 0.0f;
    for (const Stripe& stripe : parts) {
        const float from = at;
        const float to = at + extent * stripe.weight / total;
        at = to;
        // Stripes meet exactly: each covers [from, to) along its axis and the whole flag across.
        canvas.fill(
            [=](Point p) {
                const float v = horizontal ? p.y : p.x;
                return std::max(from - v, v - to);
            },
            stripe.colour);
    }
}

Sdf star(Point centre, float radius) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.382f;
        const float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return sdf::polygon(std::move(points));
}

}  // namespace

void drawFlag(Canvas& canvas, std::string_view country) {
    const auto design = kDesigns.find(country);
    if (design == kDesigns.end()) throw std::runtime_error("no flag design for " + std::string(country));
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    for (const std::string& layer : split(design->second, ' ')) {
        const std::vector<std::string> f = split(layer, ':');
        const std::string& kind = f.at(0);
        if (kind == "h" || kind == "v") {
            stripes(canvas, f.at(1), kind == "h");
            continue;
        }
        const Colour colour = colourOf(f.at(1));
        if (kind == "cross") {
            const float half = numberAt(f, 2, 0.2f) * h * 0.5f;
            const float cx = numberAt(f, 3, 0.5f) * w;
            canvas.fill(sdf::unite(sdf::box({cx, h / 2}, {half, h}), sdf::box({w / 2, h / 2}, {w, half})), colour);
        } else if (kind == "plus") {
            const float arm = numberAt(f, 2, 0.3f) * h;
            const float half = numberAt(f, 3, 0.1f) * h * 0.5f;
            const Point c{w / 2, h / 2};
            canvas.fill(sdf::unite(sdf::box(c, {half, arm}), sdf::box(c, {arm, half})), colour);
        } else if (kind == "saltire") {
            const float half = numberAt(f, 2, 0.1f) * h * 0.5f;
            canvas.fill(sdf::unite(sdf::capsule({-w, -h}, {2 * w, 2 * h}, half), sdf::capsule({-w, 2 * h}, {2 * w, -h}, half)),
                        colour);
        } else if (kind == "disc" || kind == "semi") {
            const Point c{numberAt(f, 3, 0.5f) * w, numberAt(f, 4, 0.5f) * h};
            Sdf shape = sdf::circle(c, numberAt(f, 2, 0.3f) * h);
            // "semi" is the upper half of the disc.
            if (kind == "semi") shape = sdf::intersect(shape, sdf::halfPlane(c, {0.0f, 1.0f}));
            canvas.fill(shape, colour);
        } else if (kind == "ring") {
            const Point c{numberAt(f, 4, 0.5f) * w, numberAt(f, 5, 0.5f) * h};
            canvas.fill(sdf::ring(c, numberAt(f, 2, 0.1f) * h, numberAt(f, 3, 0.02f) * h), colour);
        } else if (kind == "star") {
            canvas.fill(star({numberAt(f, 3, 0.5f) * w, numberAt(f, 4, 0.5f) * h}, numberAt(f, 2, 0.2f) * h), colour);
        } else if (kind == "tri") {
            canvas.fill(sdf::polygon({{-1.0f, -1.0f}, {numberAt(f, 2, 0.5f) * w, h / 2}, {-1.0f, h + 1.0f}}), colour);
        } else if (kind == "canton") {
            const float cw = numberAt(f, 2, 0.4f) * w;
            const float ch = numberAt(f, 3, 0.5f) * h;
            canvas.fill([=](Point p) { return std::max(p.x - cw, p.y - ch); }, colour);
        } else if (kind == "rhombus") {
            const float rx = numberAt(f, 2, 0.4f) * w;
            const float ry = numberAt(f, 3, 0.4f) * h;
            canvas.fill(sdf::polygon({{w / 2 - rx, h / 2}, {w / 2, h / 2 - ry}, {w / 2 + rx, h / 2}, {w / 2, h / 2 + ry}}), colour);
        } else {
            throw std::runtime_error("unknown flag layer " + kind);
        }
    }
}

}  // namespace icons
