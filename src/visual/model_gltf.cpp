// The one unit that includes tinygltf: parses the archive bytes and copies every accessor into
// plain arrays after checking it against its buffer.

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <fmt/core.h>
#include <limits>
#include <tuple>

#include "util/math/mat4.h"
#include "util/programdata/program_data_file.h"
#include "visual/model_data.h"

namespace visual {

namespace {

using Unexpected = std::unexpected<std::string>;

constexpr std::string_view DracoExtension = "KHR_draco_mesh_compression";

// An archive path made from the glTF's search path and a URI: relative, with no "..", no scheme.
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
    const bool open = file.isOpen();
    file.close();
    return open;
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
        file.close();
        return false;
    }
    out->resize(file.size());
    if (!out->empty()) file.read(out->data(), file.size());
    file.close();
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not supported\n";
    return false;
}

// Keeps the encoded bytes: images are decoded by the program's own decoders when uploaded.
bool keepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

Mat4 nodeMatrix(const tinygltf::Node& node) {
    const auto f = [](double value) { return static_cast<float>(value); };
    Mat4 result = Mat4::identity();
    if (node.matrix.size() == 16) {
        for (int i = 0; i < 16; ++i) result[i] = f(node.matrix[static_cast<std::size_t>(i)]);
        return result;
    }
    if (node.translation.size() == 3)
        Mat4::translate(result, {f(node.translation[0]), f(node.translation[1]), f(node.translation[2])});
    if (node.rotation.size() == 4)
        Mat4::rotateQuat(result, {f(node.rotation[0]), f(node.rotation[1]), f(node.rotation[2]), f(node.rotation[3])});
    if (node.scale.size() == 3) Mat4::scale(result, {f(node.scale[0]), f(node.scale[1]), f(node.scale[2])});
    return result;
}

Vec3f transformPoint(const Mat4& m, Vec3f p, float w) {
    const Vec4f r = Mat4::transform(m, {p.x, p.y, p.z, w});
    return {r.x, r.y, r.z};
}

// Components of an accessor type (scalars and the vectors used here).
std::size_t componentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 1;
    }
}

class Reader {
public:
    Reader(const tinygltf::Model& model, ModelData& data) : model_(model), data_(data) {}

    std::expected<void, std::string> run() {
        for (const std::string& extension : model_.extensionsRequired)
            if (extension == DracoExtension) return Unexpected("Draco-compressed meshes are not supported");
        for (const tinygltf::Mesh& mesh : model_.meshes) readMaterial(mesh);
        const int sceneIndex = model_.defaultScene >= 0 ? model_.defaultScene : 0;
        if (model_.scenes.empty()) {
            for (std::size_t i = 0; i < model_.meshes.size(); ++i)
                if (auto result = readMesh(static_cast<int>(i), Mat4::identity()); !result) return result;
        } else {
            if (static_cast<std::size_t>(sceneIndex) >= model_.scenes.size())
                return Unexpected("scene index out of range");
            for (int node : model_.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
                if (auto result = readNode(node, Mat4::identity(), 0); !result) return result;
        }
        return {};
    }

private:
    void readMaterial(const tinygltf::Mesh& mesh) {
        data_.meshNames.push_back(mesh.name);
        Material material;
        std::vector<u8> image;
        const int index = mesh.primitives.empty() ? -1 : mesh.primitives.front().material;
        if (index >= 0 && static_cast<std::size_t>(index) < model_.materials.size()) {
            const tinygltf::Material& source = model_.materials[static_cast<std::size_t>(index)];
            const auto& pbr = source.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                material.color = {
                    static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                    static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
            material.metallic = static_cast<float>(pbr.metallicFactor);
            material.roughness = static_cast<float>(pbr.roughnessFactor);
            if (source.emissiveFactor.size() == 3)
                material.emission = {static_cast<float>(source.emissiveFactor[0]),
                                     static_cast<float>(source.emissiveFactor[1]),
                                     static_cast<float>(source.emissiveFactor[2])};
            image = baseColorImage(pbr.baseColorTexture.index);
        }
        data_.materials.push_back(material);
        data_.meshImages.push_back(std::move(image));
    }

    std::vector<u8> baseColorImage(int textureIndex) const {
        if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= model_.textures.size()) return {};
        const int source = model_.textures[static_cast<std::size_t>(textureIndex)].source;
        if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size()) return {};
        const std::vector<unsigned char>& bytes = model_.images[static_cast<std::size_t>(source)].image;
        return {bytes.begin(), bytes.end()};
    }

    std::expected<void, std::string> readNode(int index, const Mat4& parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
            return Unexpected("node index out of range");
        if (depth > 64) return Unexpected("node hierarchy too deep");
        const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
        const Mat4 world = Mat4::multiply(parent, nodeMatrix(node));
        if (node.mesh >= 0)
            if (auto result = readMesh(node.mesh, world); !result) return result;
        for (int child : node.children)
            if (auto result = readNode(child, world, depth + 1); !result) return result;
        return {};
    }

    std::expected<void, std::string> readMesh(int index, const Mat4& transform) {
        if (static_cast<std::size_t>(index) >= model_.meshes.size()) return Unexpected("mesh index out of range");
        for (const tinygltf::Primitive& primitive : model_.meshes[static_cast<std::size_t>(index)].primitives) {
            if (primitive.extensions.contains(std::string(DracoExtension)))
                return Unexpected("Draco-compressed meshes are not supported");
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
            ModelPrimitiveData out;
            out.mesh = static_cast<u32>(index);
            auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end()) return Unexpected("a primitive has no positions");
            if (auto r = readFloats(position->second, TINYGLTF_TYPE_VEC3, out.positions); !r) return r;
            const std::size_t count = out.positions.size() / 3;
            for (auto [name, type, target] : {std::tuple{"TEXCOORD_0", TINYGLTF_TYPE_VEC2, &out.texCoords},
                                              std::tuple{"NORMAL", TINYGLTF_TYPE_VEC3, &out.normals}}) {
                auto found = primitive.attributes.find(name);
                if (found == primitive.attributes.end()) continue;
                if (auto r = readFloats(found->second, type, *target); !r) return r;
                if (target->size() / componentCount(type) != count)
                    return Unexpected(fmt::format("{} has {} elements for {} positions", name,
                                                  target->size() / componentCount(type), count));
            }
            if (primitive.indices >= 0)
                if (auto r = readIndices(primitive.indices, count, out.indices); !r) return r;
            transformPrimitive(out, transform);
            data_.primitives.push_back(std::move(out));
        }
        return {};
    }

    // The accessor's bytes as a checked range: [start, start + stride * (count - 1) + element).
    std::expected<const unsigned char*, std::string> accessorBytes(int index, int type, std::size_t componentSize,
                                                                   std::size_t& count, std::size_t& stride) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size())
            return Unexpected("accessor index out of range");
        const tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) return Unexpected("sparse accessors are not supported");
        if (accessor.type != type) return Unexpected(fmt::format("accessor {} has an unexpected type", index));
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size())
            return Unexpected(fmt::format("accessor {} has no buffer view", index));
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
            return Unexpected(fmt::format("buffer view {} has no buffer", accessor.bufferView));
        const std::vector<unsigned char>& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t element = componentSize * componentCount(type);
        stride = view.byteStride ? view.byteStride : element;
        count = accessor.count;
        if (stride < element)
            return Unexpected(fmt::format("accessor {}: stride {} below its element size", index, stride));
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            return Unexpected(fmt::format("buffer view {} lies beyond its buffer", accessor.bufferView));
        if (count == 0) return buffer.data();
        const std::size_t span = accessor.byteOffset;
        if (span > view.byteLength || (count - 1) > (view.byteLength - span) / stride ||
            (count - 1) * stride + element > view.byteLength - span)
            return Unexpected(fmt::format("accessor {}: {} elements do not fit in their buffer view", index, count));
        return buffer.data() + view.byteOffset + accessor.byteOffset;
    }

    std::expected<void, std::string> readFloats(int index, int type, std::vector<float>& out) const {
        if (index >= 0 && static_cast<std::size_t>(index) < model_.accessors.size() &&
            model_.accessors[static_cast<std::size_t>(index)].componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            return Unexpected(fmt::format("accessor {} is not float", index));
        std::size_t count = 0, stride = 0;
        auto bytes = accessorBytes(index, type, sizeof(float), count, stride);
        if (!bytes) return Unexpected(bytes.error());
        out.resize(count * componentCount(type));
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(out.data() + i * componentCount(type), *bytes + i * stride,
                        sizeof(float) * componentCount(type));
        return {};
    }

    std::expected<void, std::string> readIndices(int index, std::size_t vertexCount, std::vector<u32>& out) const {
        if (static_cast<std::size_t>(index) >= model_.accessors.size())
            return Unexpected("accessor index out of range");
        const int componentType = model_.accessors[static_cast<std::size_t>(index)].componentType;
        std::size_t size = 0;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
            default: return Unexpected(fmt::format("accessor {}: indices of an unexpected type", index));
        }
        std::size_t count = 0, stride = 0;
        auto bytes = accessorBytes(index, TINYGLTF_TYPE_SCALAR, size, count, stride);
        if (!bytes) return Unexpected(bytes.error());
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* at = *bytes + i * stride;
            u32 value = 0;
            if (size == 1)
                value = *at;
            else if (size == 2) {
                u16 v;
                std::memcpy(&v, at, 2);
                value = v;
            } else
                std::memcpy(&value, at, 4);
            if (value >= vertexCount)
                return Unexpected(fmt::format("index {} beyond the {} vertices", value, vertexCount));
            out[i] = value;
        }
        return {};
    }

    void transformPrimitive(ModelPrimitiveData& primitive, const Mat4& transform) {
        for (std::size_t i = 0; i + 2 < primitive.positions.size(); i += 3) {
            const Vec3f p = transformPoint(
                transform, {primitive.positions[i], primitive.positions[i + 1], primitive.positions[i + 2]}, 1);
            primitive.positions[i] = p.x;
            primitive.positions[i + 1] = p.y;
            primitive.positions[i + 2] = p.z;
            if (first_) {
                data_.boundsMin = data_.boundsMax = p;
                first_ = false;
            }
            data_.boundsMin = {std::min(data_.boundsMin.x, p.x), std::min(data_.boundsMin.y, p.y),
                               std::min(data_.boundsMin.z, p.z)};
            data_.boundsMax = {std::max(data_.boundsMax.x, p.x), std::max(data_.boundsMax.y, p.y),
                               std::max(data_.boundsMax.z, p.z)};
        }
        for (std::size_t i = 0; i + 2 < primitive.normals.size(); i += 3) {
            const Vec3f n = transformPoint(
                transform, {primitive.normals[i], primitive.normals[i + 1], primitive.normals[i + 2]}, 0);
            primitive.normals[i] = n.x;
            primitive.normals[i + 1] = n.y;
            primitive.normals[i + 2] = n.z;
        }
    }

    const tinygltf::Model& model_;
    ModelData& data_;
    bool first_ = true;
};

}  // namespace

std::expected<ModelData, std::string> parseModel(std::string_view archivePath, const std::vector<u8>& bytes) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepEncodedImage, nullptr);
    loader.SetFsCallbacks({archiveFileExists, expandArchivePath, readArchiveFile, refuseWrite, nullptr});
    const std::size_t slash = archivePath.rfind('/');
    const std::string baseDir(slash == std::string_view::npos ? std::string_view{} : archivePath.substr(0, slash));
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return Unexpected("file too large");
    const bool ok = binary
                        ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                                      static_cast<unsigned int>(bytes.size()), baseDir)
                        : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<unsigned int>(bytes.size()), baseDir);
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return Unexpected(err.empty() ? std::string("not a glTF model") : err);
    }
    ModelData data;
    if (auto result = Reader(model, data).run(); !result) return Unexpected(result.error());
    return data;
}

}  // namespace visual
