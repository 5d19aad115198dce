#pragma once
// glTF models from the resource archive: parsed by tinygltf (Draco meshes decoded), mirrored along
// X, given material records that an "info.json" beside the model can override, uploaded into one
// GPU buffer per buffer view and drawn primitive by primitive through a callback that sets the
// shader's uniforms. Node transforms are not applied: callers place a model through the matrix
// they set in the callback. GL thread only.

#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

class Renderer;
class Texture;

namespace visual {

class AssetManager;

// Three ranges (min, max) in the order x, y, z. Empty: every min +FLT_MAX, every max -FLT_MAX.
struct BoundingBox {
    float minX = FLT_MAX, maxX = -FLT_MAX;
    float minY = FLT_MAX, maxY = -FLT_MAX;
    float minZ = FLT_MAX, maxZ = -FLT_MAX;

    bool isEmpty() const { return minX > maxX; }
    void extend(Vec3f point);
    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

struct ModelState;

class Model {
public:
    struct Material {
        std::string name;
        Shared<Texture> texture;
        float metallic = 0;
        float roughness = 1;
        float specular = 0;
        float cutoff_distance = 0;
        bool depth_test = true;
        Vec3f emission{};
        Vec4f color{1, 1, 1, 1};
    };

    // Root nodes to draw: only those listed (all when empty), minus the excepted ones.
    struct DrawFilter {
        std::vector<int> onlyNodes;
        std::vector<int> exceptNodes;
    };

    // Made fresh for every primitive: the identity transform, its material (null without one) and
    // textureBound false. A callback sets textureBound to keep the material's texture unbound.
    struct DrawContext {
        Mat4 transform = Mat4::identity();
        Material* material = nullptr;
        bool textureBound = false;
    };
    using DrawCallback = std::function<void(DrawContext&)>;

    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Loads the archive entry (GLB or glTF; URIs resolve inside the archive only). Raises
    // std::runtime_error: "File {} not found", "GLTF loader error: {}" (also for accessors that do
    // not fit their buffers), "Root path not found", "Invalid info.json file". The box, when
    // given, is emptied first and then holds the mirrored positions.
    void load(std::string_view path, AssetManager& assets, BoundingBox* bounds = nullptr);
    bool isLoaded() const { return loaded_; }

    void draw(const DrawFilter& filter, const DrawCallback& callback);

    // The first material of that exact name, or null. Changes are seen by every holder.
    Material* findMaterial(std::string_view name);
    // The first node of that name, or -1.
    int findNode(std::string_view name) const;
    std::vector<Material>& materials();
    // Vertices of the distinct POSITION accessors (each counted once).
    std::size_t vertexCount() const;

private:
    bool loaded_ = false;
    std::unique_ptr<ModelState> state_;
};

// Loaded models shared by path (keys exactly as given).
class ModelCache {
public:
    struct Entry {
        Shared<Model> model;
        BoundingBox bounds;
    };

    ModelCache(Renderer& renderer, AssetManager& assets);
    ~ModelCache();

    // Drops every model that only the cache holds.
    void collectUnused();
    std::size_t size() const { return entries_.size(); }

private:
    friend Shared<Model> loadModelCached(ModelCache& cache, const std::string& path, BoundingBox* bounds);

    Renderer& renderer_;
    AssetManager& assets_;
    std::unordered_map<std::string, Entry> entries_;
};

// The shared model of that path, loaded on first request; empty for an empty path or a failed
// load (logged "Failed to load model: {}"; nothing is stored, so a later call tries again).
Shared<Model> loadModelCached(ModelCache& cache, const std::string& path, BoundingBox* bounds = nullptr);

}  // namespace visual
