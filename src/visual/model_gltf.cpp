// Parsing and checking of glTF documents: archive-only URIs, a check of every accessor a
// primitive reads against its buffer, and the mirroring along X.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fmt/core.h>
#include <limits>
#include <unordered_set>

#include "util/programdata/program_data_file.h"
#include "visual/model_state.h"

namespace visual {

namespace {

using Unexpected = std::unexpected<std::string>;

// An archive path made from the glTF's directory and a URI: relative, no "..", no scheme.
bool isConfinedPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos ||
        path.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string normalisedPath(const std::string& path) {
    std::string out = path;
    while (out.starts_with("./")) out.erase(0, 2);
    for (std::size_t at; (at = out.find("/./")) != std::string::npos;) out.erase(at, 2);
    return out;
}

bool archiveFileExists(const std::string& path, void*) {
    const std::string name = normalisedPath(path);
    if (!isConfinedPath(name)) return false;
    ProgramDataFile file;
    file.open(name);
    return file.isOpen();
}

std::string expandArchivePath(const std::string& path, void*) { return path; }

bool readArchiveFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    const std::string name = normalisedPath(path);
    if (!isConfinedPath(name)) {
        if (err) *err += fmt::format("URI outside the archive: {}\n", path);
        return false;
    }
    ProgramDataFile file;
    file.open(name);
    if (!file.isOpen()) {
        if (err) *err += fmt::format("File not found: {}\n", path);
        return false;
    }
    out->resize(file.size());
    if (!out->empty()) file.read(out->data(), file.size());
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not supported\n";
    return false;
}

// Images stay encoded: only info.json names the textures that are used.
bool keepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// The JSON text of the bytes (the JSON chunk of a GLB), or empty when it has none.
std::string_view jsonText(const std::vector<u8>& bytes) {
    const bool binary = bytes.size() >= 20 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (!binary) return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    u32 length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    if (length > bytes.size() - 20) return {};
    return {reinterpret_cast<const char*>(bytes.data() + 20), length};
}

bool validIndex(const nlohmann::json& root, const char* list, const nlohmann::json& value) {
    if (!value.is_number_integer()) return false;
    const auto found = root.find(list);
    return found != root.end() && found->is_array() && value.get<i64>() >= 0 &&
           static_cast<std::size_t>(value.get<i64>()) < found->size();
}

// The library's Draco step indexes buffer views and accessors without checking them; a file whose
// extension names ones that do not exist is refused before it is parsed.
std::expected<void, std::string> checkDracoReferences(const std::vector<u8>& bytes) {
    const nlohmann::json root = nlohmann::json::parse(jsonText(bytes), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return {};  // the loader reports it
    const auto meshes = root.find("meshes");
    if (meshes == root.end() || !meshes->is_array()) return {};
    for (const nlohmann::json& mesh : *meshes) {
        if (!mesh.is_object() || !mesh.contains("primitives") || !mesh["primitives"].is_array()) continue;
        for (const nlohmann::json& primitive : mesh["primitives"]) {
            if (!primitive.is_object() || !primitive.contains("extensions")) continue;
            const nlohmann::json& extensions = primitive["extensions"];
            if (!extensions.is_object() || !extensions.contains("KHR_draco_mesh_compression")) continue;
            const nlohmann::json& draco = extensions["KHR_draco_mesh_compression"];
            if (!draco.is_object() || !validIndex(root, "bufferViews", draco.value("bufferView", nlohmann::json())))
                return Unexpected("Draco extension without a valid buffer view");
            const nlohmann::json& view = root["bufferViews"][draco["bufferView"].get<std::size_t>()];
            if (!view.is_object() || !validIndex(root, "buffers", view.value("buffer", nlohmann::json())))
                return Unexpected("Draco buffer view without a valid buffer");
            if (primitive.contains("indices") && !validIndex(root, "accessors", primitive["indices"]))
                return Unexpected("Draco primitive with an invalid index accessor");
            if (!primitive.contains("attributes") || !primitive["attributes"].is_object())
                return Unexpected("Draco primitive without attributes");
            for (const auto& [name, accessor] : primitive["attributes"].items())
                if (!validIndex(root, "accessors", accessor))
                    return Unexpected(fmt::format("Draco attribute {} with an invalid accessor", name));
        }
    }
    return {};
}

std::size_t componentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        case TINYGLTF_COMPONENT_TYPE_DOUBLE: return 8;
        default: return 0;
    }
}

std::size_t typeComponents(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4:
        case TINYGLTF_TYPE_MAT2: return 4;
        case TINYGLTF_TYPE_MAT3: return 9;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

class AccessorCheck {
public:
    explicit AccessorCheck(const tinygltf::Model& document) : document_(document) {}

    std::expected<void, std::string> run() {
        for (std::size_t m = 0; m < document_.meshes.size(); ++m) {
            for (const tinygltf::Primitive& primitive : document_.meshes[m].primitives) {
                if (primitive.material >= static_cast<int>(document_.materials.size()))
                    return Unexpected(fmt::format("mesh {}: material {} does not exist", m, primitive.material));
                std::size_t vertices = std::numeric_limits<std::size_t>::max();
                for (const auto& [name, index] : primitive.attributes) {
                    const bool packedFloat3 = name == "POSITION" || name == "NORMAL";
                    if (auto r = checkAccessor(index, packedFloat3); !r) return r;
                    if (name == "POSITION") vertices = document_.accessors[static_cast<std::size_t>(index)].count;
                }
                if (primitive.indices >= 0) {
                    if (auto r = checkAccessor(primitive.indices, false); !r) return r;
                    if (auto r = checkIndices(primitive.indices, vertices); !r) return r;
                }
            }
        }
        return {};
    }

private:
    // The accessor's bytes lie inside its view and the view inside its buffer; positions and
    // normals are tightly packed three-float vectors (they are mirrored in place).
    std::expected<void, std::string> checkAccessor(int index, bool packedFloat3) {
        if (index < 0 || static_cast<std::size_t>(index) >= document_.accessors.size())
            return Unexpected(fmt::format("accessor {} does not exist", index));
        if (checked_.contains(index) && !packedFloat3) return {};
        const tinygltf::Accessor& accessor = document_.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) return Unexpected(fmt::format("accessor {} is sparse", index));
        const std::size_t size = componentSize(accessor.componentType);
        const std::size_t components = typeComponents(accessor.type);
        if (!size || !components) return Unexpected(fmt::format("accessor {} has an unknown type", index));
        if (packedFloat3 && (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || components != 3))
            return Unexpected(fmt::format("accessor {} is not a list of three floats", index));
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= document_.bufferViews.size())
            return Unexpected(fmt::format("accessor {} has no buffer view", index));
        const tinygltf::BufferView& view = document_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= document_.buffers.size())
            return Unexpected(fmt::format("buffer view {} has no buffer", accessor.bufferView));
        const std::size_t bufferSize = document_.buffers[static_cast<std::size_t>(view.buffer)].data.size();
        if (view.byteOffset > bufferSize || view.byteLength > bufferSize - view.byteOffset)
            return Unexpected(fmt::format("buffer view {} lies beyond its buffer", accessor.bufferView));
        const std::size_t element = size * components;
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        if (stride % size != 0 || stride < element)
            return Unexpected(fmt::format("accessor {}: stride {} does not suit its elements", index, stride));
        if (packedFloat3 && stride != element)
            return Unexpected(fmt::format("accessor {}: positions and normals must be tightly packed", index));
        const std::size_t count = accessor.count;
        if (count > 0) {
            const std::size_t room = view.byteLength;
            if (accessor.byteOffset > room || (count - 1) > (room - accessor.byteOffset) / stride ||
                (count - 1) * stride + element > room - accessor.byteOffset)
                return Unexpected(fmt::format("accessor {}: {} elements do not fit in their buffer", index, count));
        }
        checked_.insert(index);
        return {};
    }

    std::expected<void, std::string> checkIndices(int index, std::size_t vertices) {
        const tinygltf::Accessor& accessor = document_.accessors[static_cast<std::size_t>(index)];
        const std::size_t size = componentSize(accessor.componentType);
        if (accessor.type != TINYGLTF_TYPE_SCALAR ||
            (accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
             accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
             accessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
            return Unexpected(fmt::format("accessor {}: indices of an unexpected type", index));
        const tinygltf::BufferView& view = document_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.byteStride != 0 && view.byteStride != size)
            return Unexpected(fmt::format("accessor {}: indices must be tightly packed", index));
        const unsigned char* at = document_.buffers[static_cast<std::size_t>(view.buffer)].data.data() +
                                  view.byteOffset + accessor.byteOffset;
        for (std::size_t i = 0; i < accessor.count; ++i, at += size) {
            u32 value = 0;
            if (size == 1) {
                value = *at;
            } else if (size == 2) {
                u16 v;
                std::memcpy(&v, at, 2);
                value = v;
            } else {
                std::memcpy(&value, at, 4);
            }
            if (value >= vertices)
                return Unexpected(fmt::format("index {} beyond the {} vertices", value,
                                              vertices == std::numeric_limits<std::size_t>::max() ? 0 : vertices));
        }
        return {};
    }

    const tinygltf::Model& document_;
    std::unordered_set<int> checked_;
};

}  // namespace

std::expected<void, std::string> parseGltf(std::string_view path, const std::vector<u8>& bytes,
                                           tinygltf::Model& document, std::string& warnings) {
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return Unexpected("file too large");
    if (auto draco = checkDracoReferences(bytes); !draco) return draco;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepEncodedImage, nullptr);
    loader.SetFsCallbacks({archiveFileExists, expandArchivePath, readArchiveFile, refuseWrite, nullptr});
    const std::size_t slash = path.rfind('/');
    const std::string directory(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
    std::string err;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&document, &err, &warnings, bytes.data(),
                                                         static_cast<unsigned int>(bytes.size()), directory)
                           : loader.LoadASCIIFromString(&document, &err, &warnings,
                                                        reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned int>(bytes.size()), directory);
    while (!warnings.empty() && warnings.back() == '\n') warnings.pop_back();
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return Unexpected(err.empty() ? std::string("not a glTF model") : err);
    }
    return AccessorCheck(document).run();
}

void mirrorGltf(tinygltf::Model& document, BoundingBox* bounds) {
    std::unordered_set<int> mirrored;
    for (tinygltf::Mesh& mesh : document.meshes) {
        for (tinygltf::Primitive& primitive : mesh.primitives) {
            for (const char* name : {"POSITION", "NORMAL"}) {
                const auto found = primitive.attributes.find(name);
                if (found == primitive.attributes.end() || !mirrored.insert(found->second).second) continue;
                const tinygltf::Accessor& accessor = document.accessors[static_cast<std::size_t>(found->second)];
                const tinygltf::BufferView& view = document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
                unsigned char* data = document.buffers[static_cast<std::size_t>(view.buffer)].data.data() +
                                      view.byteOffset + accessor.byteOffset;
                const bool position = std::strcmp(name, "POSITION") == 0;
                for (std::size_t i = 0; i < accessor.count; ++i) {
                    float v[3];
                    std::memcpy(v, data + i * sizeof v, sizeof v);
                    v[0] = -v[0];
                    std::memcpy(data + i * sizeof v, v, sizeof v);
                    if (position && bounds) bounds->extend({v[0], v[1], v[2]});
                }
            }
        }
    }
}

const std::vector<int>* uploadRoots(const tinygltf::Model& document) {
    if (document.scenes.empty()) return nullptr;
    const std::size_t scene = document.defaultScene >= 0 &&
                                      static_cast<std::size_t>(document.defaultScene) < document.scenes.size()
                                  ? static_cast<std::size_t>(document.defaultScene)
                                  : 0;
    return &document.scenes[scene].nodes;
}

std::vector<Model::Material> gltfMaterials(const tinygltf::Model& document) {
    std::vector<Model::Material> materials;
    materials.reserve(document.materials.size());
    for (const tinygltf::Material& source : document.materials) {
        Model::Material material;
        material.name = source.name;
        const tinygltf::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
        material.metallic = static_cast<float>(pbr.metallicFactor);
        material.roughness = static_cast<float>(pbr.roughnessFactor);
        if (pbr.baseColorFactor.size() == 4)
            material.color = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                              static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        materials.push_back(std::move(material));
    }
    return materials;
}

}  // namespace visual
