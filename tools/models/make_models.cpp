// Writes the program's small 3-D models into the resource tree given as the only argument
// (resources/): gzip-compressed Wavefront OBJ files with the WebP textures beside two of them
// (models/), the smoke cylinder of the drawings' particles, the seven ring marker shapes and the
// "various" football as GLB files (glb_writer.h), and the skymap and model catalogues.
//
// OBJ faces are triangles with full position/texture/normal triples, as the program's loader
// needs. The OBJ loader mirrors X, so shapes with a direction are written pointing along -X there
// and point along +X once loaded; GLB files are read as they are. Run tools/models/make_models.sh
// after changing this file.

#include <webp/encode.h>
#include <zlib.h>

#include "glb_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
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

    // The triangles as one GLB mesh (every vertex its own, in face order).
    glb::Mesh glbMesh(const char* name) const {
        glb::Mesh out;
        out.name = name;
        for (const Face& f : faces) {
            for (int i = 0; i < 3; ++i) {
                const V3& p = positions[static_cast<std::size_t>(f.position + i)];
                const V2& t = texCoords[static_cast<std::size_t>(f.texCoord + i)];
                const V3& n = normals[static_cast<std::size_t>(f.normal + i)];
                out.positions.insert(out.positions.end(), {p.x, p.y, p.z});
                out.texCoords.insert(out.texCoords.end(), {t.u, t.v});
                out.normals.insert(out.normals.end(), {n.x, n.y, n.z});
            }
        }
        return out;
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // gzopen writes no file name and a zero time stamp: the same text gives the same bytes.
    gzFile file = gzopen(path.c_str(), "wb9");
    if (!file) return false;
    const bool written = gzwrite(file, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
    return gzclose(file) == Z_OK && written;
}

std::vector<std::uint8_t> encodeWebp(int width, int height, const std::vector<unsigned char>& rgb) {
    uint8_t* encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGB(rgb.data(), width, height, width * 3, &encoded);
    std::vector<std::uint8_t> out(encoded, encoded + size);
    WebPFree(encoded);
    return out;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) std::fclose(file);
    return written;
}

bool writeWebp(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    return writeBytes(path, encodeWebp(width, height, rgb));
}

bool writeText(const std::string& path, const std::string& text) {
    return writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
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

// ---- GLB shapes: flat slabs on the ground (y up), built from convex pieces ----

class GlbShape {
public:
    // A convex piece given by its outline on the ground as (x, z) points, extruded to the
    // thickness: top, bottom and the side walls.
    void piece(const std::vector<V2>& outline, float thickness) {
        const std::size_t n = outline.size();
        const auto at = [&](std::size_t i, float y) { return V3{outline[i % n].u, y, outline[i % n].v}; };
        for (std::size_t i = 1; i + 1 < n; ++i) {
            triangle(at(0, thickness), at(i, thickness), at(i + 1, thickness), {0, 1, 0});
            triangle(at(0, 0), at(i, 0), at(i + 1, 0), {0, -1, 0});
        }
        V2 centre{0, 0};
        for (const V2& p : outline) centre = {centre.u + p.u / static_cast<float>(n), centre.v + p.v / static_cast<float>(n)};
        for (std::size_t i = 0; i < n; ++i) {
            const V3 a = at(i, 0), b = at(i + 1, 0);
            V3 out = normalized(cross(b - a, V3{0, 1, 0}));
            const V3 mid = (a + b) * 0.5f;
            if ((mid.x - centre.u) * out.x + (mid.z - centre.v) * out.z < 0) out = out * -1;
            triangle(a, b, at(i + 1, thickness), out);
            triangle(a, at(i + 1, thickness), at(i, thickness), out);
        }
    }
    // A bar of the given width from p to q.
    void bar(V2 p, V2 q, float width, float thickness) {
        const float dx = q.u - p.u, dz = q.v - p.v, length = std::sqrt(dx * dx + dz * dz);
        const V2 side{-dz / length * width / 2, dx / length * width / 2};
        piece({{p.u + side.u, p.v + side.v}, {q.u + side.u, q.v + side.v}, {q.u - side.u, q.v - side.v},
               {p.u - side.u, p.v - side.v}},
              thickness);
    }
    // The ring between two radii around the centre, from angle a0 to a1 (radians; 0 is +x, turning
    // towards -z, the far side of the ground).
    void arc(V2 centre, float inner, float outer, float a0, float a1, int segments, float thickness) {
        for (int i = 0; i < segments; ++i) {
            const float b0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
            const float b1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
            const auto p = [&](float r, float a) { return V2{centre.u + r * std::cos(a), centre.v - r * std::sin(a)}; };
            piece({p(inner, b0), p(outer, b0), p(outer, b1), p(inner, b1)}, thickness);
        }
    }
    void disc(V2 centre, float radius, int segments, float thickness) {
        std::vector<V2> outline;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back({centre.u + radius * std::cos(a), centre.v + radius * std::sin(a)});
        }
        piece(outline, thickness);
    }

    glb::Mesh mesh(const char* name) const {
        glb::Mesh out;
        out.name = name;
        out.positions = positions_;
        out.normals = normals_;
        out.texCoords.assign(positions_.size() / 3 * 2, 0.5f);
        return out;
    }

private:
    // Turned so that its winding faces along the normal.
    void triangle(V3 a, V3 b, V3 c, V3 normal) {
        const V3 n = cross(b - a, c - a);
        if (n.x * normal.x + n.y * normal.y + n.z * normal.z < 0) std::swap(b, c);
        for (const V3& p : {a, b, c}) {
            positions_.insert(positions_.end(), {p.x, p.y, p.z});
            normals_.insert(normals_.end(), {normal.x, normal.y, normal.z});
        }
    }

    std::vector<float> positions_;
    std::vector<float> normals_;
};

// Ring marker shapes: one metre across at scale 1, 2 cm thick, lying on the ground. "Up" on the
// ground is -z (away from a camera behind the pitch).
constexpr float RingThickness = 0.02f;

glb::Mesh ringShape(const std::string& name) {
    GlbShape s;
    const float t = RingThickness;
    if (name == "circle") s.arc({0, 0}, 0.42f, 0.5f, 0, 2 * Pi, 64, t);
    else if (name == "small_circle") s.arc({0, 0}, 0.26f, 0.32f, 0, 2 * Pi, 48, t);
    else if (name == "square") {
        s.piece({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.42f}, {-0.5f, -0.42f}}, t);
        s.piece({{-0.5f, 0.42f}, {0.5f, 0.42f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, t);
        s.piece({{-0.5f, -0.42f}, {-0.42f, -0.42f}, {-0.42f, 0.42f}, {-0.5f, 0.42f}}, t);
        s.piece({{0.42f, -0.42f}, {0.5f, -0.42f}, {0.5f, 0.42f}, {0.42f, 0.42f}}, t);
    } else if (name == "triangle") {
        // Pointing away from the camera; inner corners 0.14 m further in.
        const auto corner = [](float r, int i) {
            const float a = Pi / 2 + 2 * Pi * static_cast<float>(i) / 3;
            return V2{r * std::cos(a), -r * std::sin(a)};
        };
        for (int i = 0; i < 3; ++i)
            s.piece({corner(0.5f, i), corner(0.5f, i + 1), corner(0.34f, i + 1), corner(0.34f, i)}, t);
    } else if (name == "cross") {
        s.bar({-0.4f, -0.4f}, {0.4f, 0.4f}, 0.12f, t);
        s.bar({-0.4f, 0.4f}, {0.4f, -0.4f}, 0.12f, t);
    } else if (name == "check_mark") {
        s.bar({-0.42f, -0.02f}, {-0.1f, 0.3f}, 0.12f, t);
        s.bar({-0.14f, 0.3f}, {0.45f, -0.38f}, 0.12f, t);
    } else if (name == "question_mark") {
        s.arc({0, -0.18f}, 0.16f, 0.27f, Pi * 1.05f, -Pi * 0.35f, 32, t);
        s.bar({0.12f, -0.01f}, {0.0f, 0.12f}, 0.11f, t);
        s.bar({0.0f, 0.08f}, {0.0f, 0.2f}, 0.11f, t);
        s.disc({0, 0.38f}, 0.07f, 20, t);
    }
    glb::Mesh mesh = s.mesh(name.c_str());
    mesh.roughness = 0.5f;
    return mesh;
}

// A football of 22 cm centred on its origin: white with black patches around the twelve corners
// of an icosahedron, in an equirectangular texture.
glb::Mesh football() {
    constexpr int Around = 32, Down = 16;
    constexpr float Radius = 0.11f;
    glb::Mesh mesh;
    mesh.name = "football";
    mesh.roughness = 0.6f;
    auto point = [](int i, int j) {
        const float phi = 2 * Pi * static_cast<float>(i) / Around;
        const float theta = Pi * static_cast<float>(j) / Down;
        return V3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    for (int j = 0; j < Down; ++j) {
        for (int i = 0; i < Around; ++i) {
            const int corners[6][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i, j}, {i + 1, j + 1}, {i + 1, j}};
            for (const auto& [ci, cj] : corners) {
                const V3 n = point(ci, cj);
                mesh.positions.insert(mesh.positions.end(), {n.x * Radius, n.y * Radius, n.z * Radius});
                mesh.normals.insert(mesh.normals.end(), {n.x, n.y, n.z});
                mesh.texCoords.insert(mesh.texCoords.end(), {static_cast<float>(ci) / Around, static_cast<float>(cj) / Down});
            }
        }
    }
    const float g = (1 + std::sqrt(5.0f)) / 2;
    std::vector<V3> patches;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-g, g}) {
            patches.push_back(normalized({0, a, b}));
            patches.push_back(normalized({a, b, 0}));
            patches.push_back(normalized({b, 0, a}));
        }
    constexpr int TexW = 128, TexH = 64;
    std::vector<unsigned char> pixels(TexW * TexH * 3);
    for (int y = 0; y < TexH; ++y) {
        for (int x = 0; x < TexW; ++x) {
            const float phi = 2 * Pi * (static_cast<float>(x) + 0.5f) / TexW;
            const float theta = Pi * (static_cast<float>(y) + 0.5f) / TexH;
            const V3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            float nearest = -1;
            for (const V3& p : patches) nearest = std::max(nearest, d.x * p.x + d.y * p.y + d.z * p.z);
            const unsigned char value = nearest > 0.94f ? 25 : 245;
            for (int c = 0; c < 3; ++c) pixels[(y * TexW + x) * 3 + c] = value;
        }
    }
    mesh.image = encodeWebp(TexW, TexH, pixels);
    mesh.imageMimeType = "image/webp";
    return mesh;
}

// An open cylinder of radius 0.5 and height 1 standing on the origin; u runs around, v up.
Model smokeCylinder() {
    Model m;
    constexpr int Sides = 24;
    for (int i = 0; i < Sides; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / Sides, a1 = 2 * Pi * static_cast<float>(i + 1) / Sides;
        const V3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const V3 p0 = n0 * 0.5f, p1 = n1 * 0.5f, q0 = p0 + V3{0, 1, 0}, q1 = p1 + V3{0, 1, 0};
        const float u0 = static_cast<float>(i) / Sides, u1 = static_cast<float>(i + 1) / Sides;
        m.triangle(p0, q1, p1, {u0, 0}, {u1, 1}, {u1, 0}, n0, n1, n1);
        m.triangle(p0, q0, q1, {u0, 0}, {u0, 1}, {u1, 1}, n0, n0, n1);
    }
    return m;
}

// ---- GLB files in the form the program's loader reads them ----

// The loader mirrors X and draws indexed primitives only: the mesh is written mirrored (with its
// winding turned, so that it faces the same way once mirrored back) and indexed.
glb::Mesh forLoader(glb::Mesh mesh) {
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) mesh.positions[i] = -mesh.positions[i];
    for (std::size_t i = 0; i + 2 < mesh.normals.size(); i += 3) mesh.normals[i] = -mesh.normals[i];
    if (mesh.indices.empty())
        for (std::uint32_t i = 0; i < mesh.positions.size() / 3; ++i) mesh.indices.push_back(i);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    return mesh;
}

std::vector<std::uint8_t> loaderGlb(std::vector<glb::Mesh> meshes) {
    for (glb::Mesh& mesh : meshes) mesh = forLoader(std::move(mesh));
    return glb::write(meshes);
}

glb::Mesh coloured(const Model& model, const char* name, float r, float g, float b, float a = 1, float roughness = 0.6f) {
    glb::Mesh mesh = model.glbMesh(name);
    mesh.color[0] = r, mesh.color[1] = g, mesh.color[2] = b, mesh.color[3] = a;
    mesh.roughness = roughness;
    return mesh;
}

// ---- the model catalogue ("models/various/"): goals, nets, a ball and a cone, standing on the
// ground (y = 0) and centred on the origin; sizes in metres.

// A goal of the given inner width and height: posts and crossbar of the given thickness, the net
// as thin strings back to a depth, with its own material "net".
std::vector<glb::Mesh> goal(float width, float height, float depth, float bar, float mesh) {
    Model frame, net;
    const float half = width / 2;
    frame.box({-half - bar, 0, -bar / 2}, {-half, height, bar / 2}, {0.5f, 0.5f});
    frame.box({half, 0, -bar / 2}, {half + bar, height, bar / 2}, {0.5f, 0.5f});
    frame.box({-half - bar, height, -bar / 2}, {half + bar, height + bar, bar / 2}, {0.5f, 0.5f});
    const float s = 0.012f;
    const V2 uv{0.5f, 0.5f};
    for (float x = -half; x <= half + 1e-3f; x += mesh) {
        net.box({x - s, height - s, -depth}, {x + s, height + s, 0}, uv);  // roof strings
        net.box({x - s, 0, -depth - s}, {x + s, height, -depth + s}, uv);  // back strings
    }
    for (float y = 0; y <= height + 1e-3f; y += mesh) net.box({-half, y - s, -depth - s}, {half, y + s, -depth + s}, uv);
    for (float z = -depth; z <= 1e-3f; z += mesh) {
        net.box({-half - s, height - s, z - s}, {half + s, height + s, z + s}, uv);
        net.box({-half - s, 0, z - s}, {-half + s, height, z + s}, uv);
        net.box({half - s, 0, z - s}, {half + s, height, z + s}, uv);
    }
    return {coloured(frame, "frame", 0.95f, 0.95f, 0.95f, 1, 0.35f), coloured(net, "net", 0.85f, 0.85f, 0.85f)};
}

std::vector<glb::Mesh> basketballNet() {
    Model pole, board, hoop, net;
    const V2 uv{0.5f, 0.5f};
    pole.frustum({0, 0, -1.6f}, {0, 3.4f, -1.6f}, 0.09f, 0.09f, 16, uv);
    pole.box({-0.05f, 3.2f, -1.6f}, {0.05f, 3.3f, -0.45f}, uv);
    board.box({-0.9f, 2.9f, -0.45f}, {0.9f, 3.95f, -0.4f}, uv);
    constexpr int Segments = 24;
    for (int i = 0; i < Segments; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / Segments, a1 = 2 * Pi * static_cast<float>(i + 1) / Segments;
        const V3 c{0, 3.05f, 0};
        const V3 p0 = c + V3{std::cos(a0), 0, std::sin(a0)} * 0.23f, p1 = c + V3{std::cos(a1), 0, std::sin(a1)} * 0.23f;
        hoop.frustum(p0, p1, 0.012f, 0.012f, 6, uv);
        net.frustum(p0, c + V3{std::cos(a0), 0, std::sin(a0)} * 0.14f + V3{0, -0.4f, 0}, 0.006f, 0.006f, 4, uv);
    }
    return {coloured(pole, "pole", 0.2f, 0.2f, 0.22f), coloured(board, "board", 0.92f, 0.92f, 0.95f, 1, 0.2f),
            coloured(hoop, "hoop", 0.95f, 0.35f, 0.05f, 1, 0.4f), coloured(net, "net", 0.95f, 0.95f, 0.95f)};
}

std::vector<glb::Mesh> volleyballNet() {
    Model poles, net;
    const V2 uv{0.5f, 0.5f};
    const float half = 5.0f;
    poles.frustum({-half, 0, 0}, {-half, 2.55f, 0}, 0.05f, 0.05f, 16, uv);
    poles.frustum({half, 0, 0}, {half, 2.55f, 0}, 0.05f, 0.05f, 16, uv);
    net.box({-half + 0.5f, 2.36f, -0.01f}, {half - 0.5f, 2.43f, 0.01f}, uv);  // the white band
    Model strings;
    for (float x = -half + 0.5f; x <= half - 0.5f + 1e-3f; x += 0.1f) strings.box({x - 0.004f, 1.43f, -0.004f}, {x + 0.004f, 2.36f, 0.004f}, uv);
    for (float y = 1.43f; y <= 2.36f + 1e-3f; y += 0.1f) strings.box({-half + 0.5f, y - 0.004f, -0.004f}, {half - 0.5f, y + 0.004f, 0.004f}, uv);
    return {coloured(poles, "poles", 0.3f, 0.3f, 0.35f), coloured(net, "band", 0.97f, 0.97f, 0.97f),
            coloured(strings, "net", 0.1f, 0.1f, 0.1f)};
}

std::vector<glb::Mesh> ball() {
    Model m;
    constexpr int Around = 24, Down = 12;
    constexpr float Radius = 0.12f;
    const auto point = [](int i, int j) {
        const float phi = 2 * Pi * static_cast<float>(i) / Around, theta = Pi * static_cast<float>(j) / Down;
        return V3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    const V3 lift{0, Radius, 0};
    for (int j = 0; j < Down; ++j)
        for (int i = 0; i < Around; ++i) {
            const V3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            const V2 uv{0.5f, 0.5f};
            m.triangle(a * Radius + lift, c * Radius + lift, b * Radius + lift, uv, uv, uv, a, c, b);
            m.triangle(a * Radius + lift, d * Radius + lift, c * Radius + lift, uv, uv, uv, a, d, c);
        }
    return {coloured(m, "ball", 0.95f, 0.45f, 0.1f, 1, 0.55f)};
}

std::vector<glb::Mesh> cone() {
    Model body, base;
    const V2 uv{0.5f, 0.5f};
    body.frustum({0, 0.02f, 0}, {0, 0.3f, 0}, 0.09f, 0.015f, 24, uv);
    base.box({-0.12f, 0, -0.12f}, {0.12f, 0.02f, 0.12f}, uv);
    return {coloured(body, "cone", 1.0f, 0.4f, 0.0f, 1, 0.5f), coloured(base, "base", 1.0f, 0.4f, 0.0f, 1, 0.7f)};
}

// The model viewer's backdrop: a soft vertical grey gradient with a lighter middle.
std::vector<unsigned char> viewBackgroundPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.45f;
            const float v = 0.93f - 0.35f * std::sqrt(dx * dx + dy * dy);
            for (int c = 0; c < 3; ++c)
                pixels[static_cast<std::size_t>((y * width + x) * 3 + c)] = static_cast<unsigned char>(v * (c == 2 ? 255 : 248));
        }
    return pixels;
}

// The sky texture: a vertical gradient from a deep blue zenith to a pale horizon and a darker
// ground.
std::vector<unsigned char> skyPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);  // 0 at the top row (the zenith)
        const std::array<float, 3> color = t < 0.5f ? std::array<float, 3>{0.25f + 0.5f * t * 2, 0.45f + 0.4f * t * 2, 0.85f + 0.1f * t * 2}
                                                    : std::array<float, 3>{0.35f, 0.38f, 0.33f};
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) pixels[static_cast<std::size_t>((y * width + x) * 3 + c)] = static_cast<unsigned char>(color[static_cast<std::size_t>(c)] * 255);
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource directory>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string dir = root + "/models";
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

    // The sky of the 3D view, and the same sky as the first entry of the skymap catalogue.
    ok &= writeWebp(dir + "/sky.webp", 64, 128, skyPixels(64, 128));
    ok &= writeWebp(dir + "/skymaps/default.webp", 64, 128, skyPixels(64, 128));
    ok &= writeWebp(dir + "/skymaps/default_small.webp", 16, 32, skyPixels(16, 32));
    ok &= writeText(dir + "/skymaps/list.json",
                    "[\n\t{\"name\": \"default\", \"filename\": \"default.webp\", \"filename_brief\": \"default_small.webp\"}\n]\n");

    for (const char* shape : {"circle", "small_circle", "square", "triangle", "cross", "check_mark", "question_mark"})
        ok &= writeBytes(root + "/dynamic_drawing/ring/" + shape + ".glb", loaderGlb({ringShape(shape)}));
    ok &= writeGzip(root + "/dynamic_drawing/particles/smoke_cylinder.obj.gz",
                    smokeCylinder().objText("open smoke cylinder, radius 0.5, height 1"));
    // The football's texture is named by its info.json (a glTF's own images are not used).
    glb::Mesh ballMesh = football();
    ok &= writeBytes(dir + "/various/football/football.webp", ballMesh.image);
    ballMesh.image.clear();
    ok &= writeBytes(dir + "/various/football/model.glb", loaderGlb({ballMesh}));
    ok &= writeText(dir + "/various/football/info.json",
                    "{\"material_info\": {\"football\": {\"tex\": \"football.webp\"}}}\n");
    const std::pair<const char*, std::vector<glb::Mesh>> catalogue[] = {
        {"football_goal", goal(7.32f, 2.44f, 2.0f, 0.12f, 0.25f)},
        {"futsal_handball_goal", goal(3.0f, 2.0f, 1.0f, 0.08f, 0.2f)},
        {"basketball_net", basketballNet()},
        {"volleyball_net", volleyballNet()},
        {"ball", ball()},
        {"cone", cone()},
    };
    for (const auto& [name, meshes] : catalogue) {
        ok &= writeBytes(dir + "/various/" + name + "/model.glb", loaderGlb(meshes));
        ok &= writeText(dir + "/various/" + name + "/info.json", "{\"material_info\": {}}\n");
    }
    ok &= writeText(dir + "/various/list.json",
                    "[\n\t{\"name\": \"football\", \"rolling\": true, \"centered\": true},\n"
                    "\t{\"name\": \"football_goal\", \"prefer_original_size\": true},\n"
                    "\t{\"name\": \"futsal_handball_goal\", \"prefer_original_size\": true},\n"
                    "\t{\"name\": \"basketball_net\", \"prefer_original_size\": true},\n"
                    "\t{\"name\": \"volleyball_net\", \"prefer_original_size\": true},\n"
                    "\t{\"name\": \"ball\", \"rolling\": true},\n"
                    "\t{\"name\": \"cone\"}\n]\n");
    ok &= writeWebp(dir + "/model_view_background.webp", 128, 128, viewBackgroundPixels(128, 128));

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
