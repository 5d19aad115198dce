#pragma once
// A small writer of binary glTF (GLB) files: meshes of triangles with positions, texture
// coordinates, normals and optional indices, one metallic-roughness material each with an optional
// embedded base colour image. Used by make_models.cpp for the shipped models and by the tests
// for their fixtures (they edit the JSON before packing to build broken files).
//
// Header-only and dependency-free, so that the model tool builds with a plain compiler call.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace glb {

struct Mesh {
    std::string name;
    std::vector<float> positions;        // 3 per vertex
    std::vector<float> texCoords;        // 2 per vertex, or empty
    std::vector<float> normals;          // 3 per vertex, or empty
    std::vector<std::uint32_t> indices;  // or empty: the vertices in order
    float color[4] = {1, 1, 1, 1};
    float metallic = 0;
    float roughness = 1;
    float emission[3] = {0, 0, 0};
    // An encoded image (PNG or WebP) for the base colour, or empty.
    std::vector<std::uint8_t> image;
    std::string imageMimeType = "image/png";
};

// The JSON chunk and the binary chunk of a GLB, before packing.
struct Parts {
    std::string json;
    std::vector<std::uint8_t> bin;
};

namespace detail {

inline std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

inline void align4(std::vector<std::uint8_t>& bin) {
    while (bin.size() % 4) bin.push_back(0);
}

// Appends the bytes as a buffer view; returns its index.
inline std::size_t addView(std::vector<std::uint8_t>& bin, std::vector<std::string>& views, const void* data,
                           std::size_t size, int target) {
    align4(bin);
    const std::size_t offset = bin.size();
    bin.resize(offset + size);
    if (size) std::memcpy(bin.data() + offset, data, size);
    std::string view = "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                       ",\"byteLength\":" + std::to_string(size);
    if (target) view += ",\"target\":" + std::to_string(target);
    views.push_back(view + "}");
    return views.size() - 1;
}

inline std::string minMax(const std::vector<float>& positions) {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            const float v = positions[i + static_cast<std::size_t>(c)];
            if (i == 0 || v < lo[c]) lo[c] = v;
            if (i == 0 || v > hi[c]) hi[c] = v;
        }
    }
    return ",\"min\":[" + number(lo[0]) + "," + number(lo[1]) + "," + number(lo[2]) + "],\"max\":[" + number(hi[0]) +
           "," + number(hi[1]) + "," + number(hi[2]) + "]";
}

}  // namespace detail

inline Parts build(const std::vector<Mesh>& meshes) {
    using namespace detail;
    Parts parts;
    std::vector<std::string> views, accessors, meshTexts, materials, textures, images, nodes;
    const auto accessor = [&](std::size_t view, int componentType, std::size_t count, const char* type,
                              const std::string& extra) {
        accessors.push_back("{\"bufferView\":" + std::to_string(view) +
                            ",\"componentType\":" + std::to_string(componentType) +
                            ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"" + extra + "}");
        return accessors.size() - 1;
    };
    for (const Mesh& mesh : meshes) {
        const std::size_t vertices = mesh.positions.size() / 3;
        std::string attributes = "\"POSITION\":" +
                                 std::to_string(accessor(
                                     addView(parts.bin, views, mesh.positions.data(), mesh.positions.size() * 4, 34962),
                                     5126, vertices, "VEC3", minMax(mesh.positions)));
        if (!mesh.texCoords.empty())
            attributes += ",\"TEXCOORD_0\":" + std::to_string(accessor(addView(parts.bin, views, mesh.texCoords.data(),
                                                                               mesh.texCoords.size() * 4, 34962),
                                                                       5126, mesh.texCoords.size() / 2, "VEC2", ""));
        if (!mesh.normals.empty())
            attributes += ",\"NORMAL\":" + std::to_string(accessor(addView(parts.bin, views, mesh.normals.data(),
                                                                           mesh.normals.size() * 4, 34962),
                                                                   5126, mesh.normals.size() / 3, "VEC3", ""));
        std::string primitive = "{\"attributes\":{" + attributes + "}";
        if (!mesh.indices.empty())
            primitive += ",\"indices\":" + std::to_string(accessor(addView(parts.bin, views, mesh.indices.data(),
                                                                           mesh.indices.size() * 4, 34963),
                                                                   5125, mesh.indices.size(), "SCALAR", ""));
        std::string material = "{\"name\":\"" + mesh.name + "\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
                               number(mesh.color[0]) + "," + number(mesh.color[1]) + "," + number(mesh.color[2]) + "," +
                               number(mesh.color[3]) + "],\"metallicFactor\":" + number(mesh.metallic) +
                               ",\"roughnessFactor\":" + number(mesh.roughness);
        if (!mesh.image.empty()) {
            const std::size_t view = addView(parts.bin, views, mesh.image.data(), mesh.image.size(), 0);
            images.push_back("{\"bufferView\":" + std::to_string(view) + ",\"mimeType\":\"" + mesh.imageMimeType +
                             "\"}");
            textures.push_back("{\"source\":" + std::to_string(images.size() - 1) + "}");
            material += ",\"baseColorTexture\":{\"index\":" + std::to_string(textures.size() - 1) + "}";
        }
        material += "},\"emissiveFactor\":[" + number(mesh.emission[0]) + "," + number(mesh.emission[1]) + "," +
                    number(mesh.emission[2]) + "]}";
        materials.push_back(material);
        primitive += ",\"material\":" + std::to_string(materials.size() - 1) + ",\"mode\":4}";
        meshTexts.push_back("{\"name\":\"" + mesh.name + "\",\"primitives\":[" + primitive + "]}");
        nodes.push_back("{\"mesh\":" + std::to_string(meshTexts.size() - 1) + "}");
    }
    align4(parts.bin);
    const auto list = [](const std::vector<std::string>& items) {
        std::string out = "[";
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
        return out + "]";
    };
    std::string sceneNodes = "[";
    for (std::size_t i = 0; i < nodes.size(); ++i) sceneNodes += (i ? "," : "") + std::to_string(i);
    sceneNodes += "]";
    parts.json =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":\"orvanta make_models\"},\"scene\":0,\"scenes\":[{\"nodes\":" +
        sceneNodes + "}],\"nodes\":" + list(nodes) + ",\"meshes\":" + list(meshTexts) +
        ",\"materials\":" + list(materials) + ",\"accessors\":" + list(accessors) + ",\"bufferViews\":" + list(views) +
        ",\"buffers\":[{\"byteLength\":" + std::to_string(parts.bin.size()) + "}]";
    if (!images.empty()) parts.json += ",\"images\":" + list(images) + ",\"textures\":" + list(textures);
    parts.json += "}";
    return parts;
}

// The GLB file: header, JSON chunk padded with spaces, binary chunk padded with zeros.
inline std::vector<std::uint8_t> pack(const Parts& parts) {
    std::string json = parts.json;
    while (json.size() % 4) json += ' ';
    std::vector<std::uint8_t> bin = parts.bin;
    detail::align4(bin);
    std::vector<std::uint8_t> out;
    const auto u32 = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t total = 12 + 8 + static_cast<std::uint32_t>(json.size()) +
                                (bin.empty() ? 0 : 8 + static_cast<std::uint32_t>(bin.size()));
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(total);
    u32(static_cast<std::uint32_t>(json.size()));
    u32(0x4E4F534Au);
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942u);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

inline std::vector<std::uint8_t> write(const std::vector<Mesh>& meshes) { return pack(build(meshes)); }

}  // namespace glb
