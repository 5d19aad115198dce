// Writes the program's small 3-D models as gzip-compressed Wavefront OBJ files, and the WebP
// textures beside two of them, into the directory given as the only argument (resources/models).
//
// Faces are triangles with full position/texture/normal triples, as the program's loader needs.
// The loader mirrors X, so shapes with a direction are written pointing along -X here and point
// along +X once loaded. Run tools/models/make_models.sh after changing this file.

#include <webp/encode.h>
#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct V3 {
    float x, y, z;
};
struct V2 {
    float u, v;
};

V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 normalized(V3 a) {
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return length > 0 ? a * (1 / length) : V3{0, 0, 1};
}

class Model {
public:
    // One triangle with its own flat normal and the texture coordinates given.
    void triangle(V3 a, V3 b, V3 c, V2 ta, V2 tb, V2 tc) {
        const V3 n = normalized(cross(b - a, c - a));
        triangle(a, b, c, ta, tb, tc, n, n, n);
    }
    void triangle(V3 a, V3 b, V3 c, V2 ta, V2 tb, V2 tc, V3 na, V3 nb, V3 nc) {
        const int p = static_cast<int>(positions.size());
        const int t = static_cast<int>(texCoords.size());
        const int n = static_cast<int>(normals.size());
        positions.insert(positions.end(), {a, b, c});
        texCoords.insert(texCoords.end(), {ta, tb, tc});
        normals.insert(normals.end(), {na, nb, nc});
        faces.push_back({p, t, n});
    }
    // A flat quad a b c d (counter-clockwise seen from its front) in one texture point.
    void quad(V3 a, V3 b, V3 c, V3 d, V2 uv) {
        triangle(a, b, c, uv, uv, uv);
        triangle(a, c, d, uv, uv, uv);
    }
    // An axis-aligned box from lo to hi, faces outwards.
    void box(V3 lo, V3 hi, V2 uv) {
        const V3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        quad(c[4], c[5], c[6], c[7], uv);  // +z
        quad(c[1], c[0], c[3], c[2], uv);  // -z
        quad(c[5], c[1], c[2], c[6], uv);  // +x
        quad(c[0], c[4], c[7], c[3], uv);  // -x
        quad(c[7], c[6], c[2], c[3], uv);  // +y
        quad(c[0], c[1], c[5], c[4], uv);  // -y
    }
    // A closed cylinder or cone (radiusB 0) around the segment a to b.
    void frustum(V3 a, V3 b, float radiusA, float radiusB, int sides, V2 uv) {
        const V3 axis = normalized(b - a);
        const V3 helper = std::abs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
        const V3 u = normalized(cross(axis, helper));
        const V3 w = cross(axis, u);
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
            const V3 d0 = u * std::cos(a0) + w * std::sin(a0);
            const V3 d1 = u * std::cos(a1) + w * std::sin(a1);
            const V3 p0 = a + d0 * radiusA, p1 = a + d1 * radiusA;
            const V3 q0 = b + d0 * radiusB, q1 = b + d1 * radiusB;
            triangle(p0, p1, q1, uv, uv, uv, d0, d1, d1);
            if (radiusB > 0) triangle(p0, q1, q0, uv, uv, uv, d0, d1, d0);
            triangle(a, p1, p0, uv, uv, uv);  // the cap at a
            if (radiusB > 0) triangle(b, q0, q1, uv, uv, uv);
        }
    }

    std::string objText(const char* comment) const {
        std::string out = std::string("# ") + comment + "\n";
        auto number = [&](float value) {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, result.ptr);
        };
        for (const V3& p : positions) out += "v ", number(p.x), out += ' ', number(p.y), out += ' ', number(p.z), out += '\n';
        for (const V2& t : texCoords) out += "vt ", number(t.u), out += ' ', number(t.v), out += '\n';
        for (const V3& n : normals) out += "vn ", number(n.x), out += ' ', number(n.y), out += ' ', number(n.z), out += '\n';
        for (const auto& [p, t, n] : faces) {
            out += "f";
            for (int i = 0; i < 3; ++i) {
                out += ' ' + std::to_string(p + i + 1) + '/' + std::to_string(t + i + 1) + '/' + std::to_string(n + i + 1);
            }
            out += '\n';
        }
        return out;
    }

private:
    struct Face {
        int position, texCoord, normal;
    };
    std::vector<V3> positions;
    std::vector<V2> texCoords;
    std::vector<V3> normals;
    std::vector<Face> faces;
};

bool writeGzip(const std::string& path, const std::string& text) {
    // gzopen writes no file name and a zero time stamp: the same text gives the same bytes.
    gzFile file = gzopen(path.c_str(), "wb9");
    if (!file) return false;
    const bool written = gzwrite(file, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
    return gzclose(file) == Z_OK && written;
}

bool writeWebp(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGB(rgb.data(), width, height, width * 3, &encoded);
    if (size == 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(encoded, 1, size, file) == size;
    if (file) std::fclose(file);
    WebPFree(encoded);
    return written;
}

// The texture colours of the gizmo: three bands, red (x), green (y), blue (z).
constexpr V2 GizmoX{1.0f / 6, 0.5f}, GizmoY{0.5f, 0.5f}, GizmoZ{5.0f / 6, 0.5f};

Model camera() {
    // A body behind the origin and a lens opening towards -Z, the camera's viewing direction.
    Model m;
    m.box({-0.3f, -0.2f, 0.05f}, {0.3f, 0.2f, 0.55f}, {0, 0});
    m.frustum({0, 0, 0.05f}, {0, 0, -0.25f}, 0.12f, 0.2f, 24, {0, 0});
    return m;
}

Model sky() {
    // A unit sphere seen from inside: faces and normals point to the centre; u runs around, v
    // from the zenith (0) to the nadir (1).
    Model m;
    constexpr int Around = 32, Down = 16;
    auto point = [](int i, int j) {
        const float phi = 2 * Pi * static_cast<float>(i) / Around;
        const float theta = Pi * static_cast<float>(j) / Down;
        return V3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    auto uv = [](int i, int j) { return V2{static_cast<float>(i) / Around, 1 - static_cast<float>(j) / Down}; };
    for (int j = 0; j < Down; ++j) {
        for (int i = 0; i < Around; ++i) {
            const V3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            const V2 ta = uv(i, j), tb = uv(i + 1, j), tc = uv(i + 1, j + 1), td = uv(i, j + 1);
            m.triangle(a, b, c, ta, tb, tc, a * -1, b * -1, c * -1);
            m.triangle(a, c, d, ta, tc, td, a * -1, c * -1, d * -1);
        }
    }
    return m;
}

Model gizmo() {
    // Three axis arrows of length 1 from the origin. X is written negative so that it reads +X
    // after loading.
    Model m;
    m.frustum({0, 0, 0}, {-0.8f, 0, 0}, 0.03f, 0.03f, 12, GizmoX);
    m.frustum({-0.8f, 0, 0}, {-1, 0, 0}, 0.08f, 0, 16, GizmoX);
    m.frustum({0, 0, 0}, {0, 0.8f, 0}, 0.03f, 0.03f, 12, GizmoY);
    m.frustum({0, 0.8f, 0}, {0, 1, 0}, 0.08f, 0, 16, GizmoY);
    m.frustum({0, 0, 0}, {0, 0, 0.8f}, 0.03f, 0.03f, 12, GizmoZ);
    m.frustum({0, 0, 0.8f}, {0, 0, 1}, 0.08f, 0, 16, GizmoZ);
    m.box({-0.06f, -0.06f, -0.06f}, {0.06f, 0.06f, 0.06f}, {0.5f, 0.5f});
    return m;
}

Model cursor() {
    // A ground marker: a flat ring in the XZ plane around the origin and a cone above it
    // pointing down at the ground.
    Model m;
    constexpr int Sides = 32;
    for (int i = 0; i < Sides; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / Sides, a1 = 2 * Pi * static_cast<float>(i + 1) / Sides;
        const V3 i0{0.4f * std::cos(a0), 0, 0.4f * std::sin(a0)}, i1{0.4f * std::cos(a1), 0, 0.4f * std::sin(a1)};
        const V3 o0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, o1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        const V3 up{0, 1, 0};
        m.triangle(i0, o1, o0, {0, 0}, {0, 0}, {0, 0}, up, up, up);
        m.triangle(i0, i1, o1, {0, 0}, {0, 0}, {0, 0}, up, up, up);
    }
    m.frustum({0, 0.6f, 0}, {0, 0.1f, 0}, 0.15f, 0, 16, {0, 0});
    return m;
}

Model arrow(float shaftRadius, float headRadius) {
    // Unit length along X (written along -X): a shaft and a cone head.
    Model m;
    m.frustum({0, 0, 0}, {-0.75f, 0, 0}, shaftRadius, shaftRadius, 16, {0, 0});
    m.frustum({-0.75f, 0, 0}, {-1, 0, 0}, headRadius, 0, 24, {0, 0});
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    struct Output {
        const char* name;
        Model model;
        const char* comment;
    };
    const Output outputs[] = {
        {"camera.obj.gz", camera(), "camera body with its lens towards -Z"},
        {"sky.obj.gz", sky(), "unit sky sphere seen from inside"},
        {"gizmo.obj.gz", gizmo(), "axis gizmo: X red, Y green, Z blue through gizmo.webp"},
        {"cursor.obj.gz", cursor(), "ground cursor: ring and downward cone"},
        {"arrow.obj.gz", arrow(0.025f, 0.07f), "thin unit arrow along X"},
        {"arrow_fat.obj.gz", arrow(0.06f, 0.15f), "fat unit arrow along X"},
    };
    bool ok = true;
    for (const Output& o : outputs) ok &= writeGzip(dir + "/" + o.name, o.model.objText(o.comment));

    // Sky: a vertical gradient from a deep blue zenith to a pale horizon and a darker ground.
    constexpr int SkyW = 64, SkyH = 128;
    std::vector<unsigned char> skyPixels(SkyW * SkyH * 3);
    for (int y = 0; y < SkyH; ++y) {
        const float t = static_cast<float>(y) / (SkyH - 1);  // 0 at the top row (v = 1, the zenith)
        const std::array<float, 3> color = t < 0.5f ? std::array<float, 3>{0.25f + 0.5f * t * 2, 0.45f + 0.4f * t * 2, 0.85f + 0.1f * t * 2}
                                                    : std::array<float, 3>{0.35f, 0.38f, 0.33f};
        for (int x = 0; x < SkyW; ++x) {
            for (int c = 0; c < 3; ++c) skyPixels[(y * SkyW + x) * 3 + c] = static_cast<unsigned char>(color[c] * 255);
        }
    }
    ok &= writeWebp(dir + "/sky.webp", SkyW, SkyH, skyPixels);

    constexpr int GizmoW = 48, GizmoH = 8;
    std::vector<unsigned char> gizmoPixels(GizmoW * GizmoH * 3);
    for (int y = 0; y < GizmoH; ++y) {
        for (int x = 0; x < GizmoW; ++x) {
            const int band = x / 16;
            const unsigned char rgb[3][3] = {{230, 60, 60}, {70, 200, 80}, {70, 110, 235}};
            for (int c = 0; c < 3; ++c) gizmoPixels[(y * GizmoW + x) * 3 + c] = rgb[band][c];
        }
    }
    ok &= writeWebp(dir + "/gizmo.webp", GizmoW, GizmoH, gizmoPixels);
    if (!ok) std::fprintf(stderr, "could not write every model into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
