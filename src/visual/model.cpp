// Loading (archive read, materials, geometry upload), drawing and the model cache.

#include "visual/model.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "util/error.h"
#include "util/log.h"
#include "util/programdata/program_data_file.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"
#include "visual/model_state.h"

namespace visual {

namespace {

constexpr int MaxNodeDepth = 64;

u32 attributeLocation(const std::string& name) {
    if (name == "POSITION") return 0;
    if (name == "TEXCOORD_0") return 1;
    if (name == "NORMAL") return 2;
    return ~0u;
}

u32 componentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 1;
    }
}

// The packed element size, or the view's stride (checked at load against the component size).
u32 attributeStride(const tinygltf::Accessor& accessor, const tinygltf::BufferView& view) {
    if (view.byteStride) return static_cast<u32>(view.byteStride);
    return static_cast<u32>(tinygltf::GetComponentSizeInBytes(static_cast<u32>(accessor.componentType)) *
                            tinygltf::GetNumComponentsInType(static_cast<u32>(accessor.type)));
}

u32 drawMode(int mode) {
    switch (mode) {
        case TINYGLTF_MODE_POINTS: return gl::Points;
        case TINYGLTF_MODE_LINE: return gl::Lines;
        case TINYGLTF_MODE_LINE_LOOP: return 0x0002;
        case TINYGLTF_MODE_TRIANGLES: return gl::Triangles;
        case TINYGLTF_MODE_TRIANGLE_STRIP: return gl::TriangleStrip;
        case TINYGLTF_MODE_TRIANGLE_FAN: return gl::TriangleFan;
        default: return ~0u;  // LINE_STRIP and unknown modes draw nothing
    }
}

// Uploads the view a primitive reads, once, to the target of that use (a view without a target
// is uploaded all the same).
void uploadView(ModelState& state, int viewIndex, u32 target) {
    const unsigned key = static_cast<unsigned>(viewIndex);
    if (state.buffers.contains(key)) return;
    const tinygltf::BufferView& view = state.document.bufferViews[key];
    auto buffer = std::make_shared<VertexBuffer>();
    buffer->bind(target);
    buffer->setData(static_cast<u32>(view.byteLength),
                    state.document.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset,
                    target);
    state.buffers[key] = std::move(buffer);
}

void uploadMesh(ModelState& state, int meshIndex) {
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= state.document.meshes.size()) return;
    for (const tinygltf::Primitive& primitive : state.document.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
        for (const auto& [name, accessor] : primitive.attributes)
            if (attributeLocation(name) != ~0u)
                uploadView(state, state.document.accessors[static_cast<std::size_t>(accessor)].bufferView,
                           gl::ArrayBuffer);
        if (primitive.indices >= 0)
            uploadView(state, state.document.accessors[static_cast<std::size_t>(primitive.indices)].bufferView,
                       gl::ElementArrayBuffer);
    }
}

void uploadNode(ModelState& state, int nodeIndex, int depth) {
    if (depth > MaxNodeDepth || nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= state.document.nodes.size())
        return;
    const tinygltf::Node& node = state.document.nodes[static_cast<std::size_t>(nodeIndex)];
    uploadMesh(state, node.mesh);
    for (int child : node.children) uploadNode(state, child, depth + 1);
}

}  // namespace

void BoundingBox::extend(Vec3f point) {
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
    maxZ = std::max(maxZ, point.z);
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    minZ = std::min(minZ, point.z);
}

Model::Model() = default;
Model::~Model() = default;

void Model::load(std::string_view path, AssetManager& assets, BoundingBox* bounds) {
    if (bounds) *bounds = BoundingBox{};
    ProgramDataFile file;
    file.open(path);
    if (!file.isOpen()) throwErrorText("File {} not found", path);
    std::vector<u8> bytes(file.size());
    if (!bytes.empty()) file.read(bytes.data(), file.size());
    file.close();

    auto state = std::make_unique<ModelState>(assets.renderer());
    state->assets = &assets;
    std::string warnings;
    if (auto parsed = parseGltf(path, bytes, state->document, warnings); !parsed)
        throwErrorText("GLTF loader error: {}", parsed.error());
    if (!warnings.empty()) log::write(log::Warn, "GLTF loader warning: {}", warnings);

    state->vertexArray.bind();
    state->materials = gltfMaterials(state->document);
    applyMaterialInfo(path, *state);

    // A file without any scene is an empty model: nothing of it is drawn, so nothing is uploaded.
    if (const std::vector<int>* roots = uploadRoots(state->document)) {
        mirrorGltf(state->document, bounds);
        for (int root : *roots) uploadNode(*state, root, 0);
    }
    state_ = std::move(state);
    loaded_ = true;
}

void Model::draw(const DrawFilter& filter, const DrawCallback& callback) {
    if (!state_) return;
    ModelState& state = *state_;
    Renderer& renderer = state.assets->renderer();
    state.vertexArray.bind();

    const auto drawPrimitive = [&](const tinygltf::Primitive& primitive) {
        if (primitive.indices < 0) return;
        DrawContext context;
        bool depthTest = true;
        if (primitive.material < 0) {
            if (callback) callback(context);
        } else {
            Material& material = state.materials[static_cast<std::size_t>(primitive.material)];
            context.material = &material;
            if (callback) callback(context);
            if (!context.textureBound && material.texture) renderer.bindTexture2D(0, material.texture->name());
            depthTest = material.depth_test;
        }
        StateGuard depth = renderer.pushDepthTest(depthTest);
        for (const auto& [name, accessorIndex] : primitive.attributes) {
            const u32 location = attributeLocation(name);
            if (location == ~0u) continue;
            const tinygltf::Accessor& accessor = state.document.accessors[static_cast<std::size_t>(accessorIndex)];
            const tinygltf::BufferView& view =
                state.document.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
            VertexBuffer& buffer = *state.buffers[static_cast<unsigned>(accessor.bufferView)];
            buffer.bind(gl::ArrayBuffer);
            state.vertexArray.enableAttribute(location);
            buffer.setAttributeLayout(location, componentCount(accessor.type), static_cast<u32>(accessor.componentType),
                                      accessor.normalized, attributeStride(accessor, view), accessor.byteOffset);
        }
        const tinygltf::Accessor& indices = state.document.accessors[static_cast<std::size_t>(primitive.indices)];
        VertexBuffer& indexBuffer = *state.buffers[static_cast<unsigned>(indices.bufferView)];
        indexBuffer.bind(gl::ElementArrayBuffer);
        const u32 mode = drawMode(primitive.mode);
        if (mode != ~0u)
            indexBuffer.drawElements(mode, static_cast<i32>(indices.count), static_cast<u32>(indices.componentType),
                                     indices.byteOffset);
    };

    const auto drawNode = [&](auto& self, int nodeIndex, int depth) -> void {
        if (depth > MaxNodeDepth || nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= state.document.nodes.size())
            return;
        const tinygltf::Node& node = state.document.nodes[static_cast<std::size_t>(nodeIndex)];
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < state.document.meshes.size())
            for (const tinygltf::Primitive& primitive :
                 state.document.meshes[static_cast<std::size_t>(node.mesh)].primitives)
                drawPrimitive(primitive);
        for (int child : node.children) self(self, child, depth + 1);
    };

    for (const tinygltf::Scene& scene : state.document.scenes) {
        for (int root : scene.nodes) {
            if (!filter.onlyNodes.empty() && std::ranges::find(filter.onlyNodes, root) == filter.onlyNodes.end())
                continue;
            if (std::ranges::find(filter.exceptNodes, root) != filter.exceptNodes.end()) continue;
            drawNode(drawNode, root, 0);
        }
    }
    VertexArray::unbind();
}

Model::Material* Model::findMaterial(std::string_view name) {
    if (!state_) return nullptr;
    for (Material& material : state_->materials)
        if (material.name == name) return &material;
    return nullptr;
}

int Model::findNode(std::string_view name) const {
    if (!state_) return -1;
    for (std::size_t i = 0; i < state_->document.nodes.size(); ++i)
        if (state_->document.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Model::Material>& Model::materials() {
    static std::vector<Material> none;
    return state_ ? state_->materials : none;
}

std::size_t Model::vertexCount() const {
    if (!state_ || !uploadRoots(state_->document)) return 0;
    std::vector<int> seen;
    std::size_t count = 0;
    for (const tinygltf::Mesh& mesh : state_->document.meshes)
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            if (auto found = primitive.attributes.find("POSITION"); found != primitive.attributes.end())
                if (std::ranges::find(seen, found->second) == seen.end()) {
                    seen.push_back(found->second);
                    count += state_->document.accessors[static_cast<std::size_t>(found->second)].count;
                }
    return count;
}

ModelCache::ModelCache(Renderer& renderer, AssetManager& assets) : renderer_(renderer), assets_(assets) {}
ModelCache::~ModelCache() = default;

void ModelCache::collectUnused() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.model.use_count() == 1; });
}

Shared<Model> loadModelCached(ModelCache& cache, const std::string& path, BoundingBox* bounds) {
    if (path.empty()) return nullptr;
    if (auto found = cache.entries_.find(path); found != cache.entries_.end()) {
        if (bounds) *bounds = found->second.bounds;
        return found->second.model;
    }
    auto model = std::make_shared<Model>();
    BoundingBox box;
    try {
        model->load(path, cache.assets_, &box);
    } catch (const std::exception& error) {
        log::write(log::Error, "Failed to load model: {}", error.what());
        return nullptr;
    }
    cache.entries_.emplace(path, ModelCache::Entry{model, box});
    if (bounds) *bounds = box;
    return model;
}

}  // namespace visual
