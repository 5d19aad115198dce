#pragma once
// glTF models drawn with the drawing registry's PBR program.
//
// Stand-in: the least the drawing renderer and the asset manager need of the 3D model subsystem
// (one draw per primitive, attributes 0-2, a base colour texture per material), replaced in place
// by the full models with their catalogue window and editor.

#include <string>
#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

class Renderer;
class Texture;

namespace ojson {
class Object;
}

namespace dynamic_drawing {
struct PbrProgram;
}

namespace visual {

class AssetManager;
struct ModelData;
struct ModelGpuPrimitive;

// The material of one mesh. The JSON keys of its overrides are the field names.
struct Material {
    Vec4f color{1, 1, 1, 1};
    float metallic = 0;
    float roughness = 1;
    float specular = 0.5f;
    float cutoff_distance = 0;
    Vec3f emission{};

    // Per key and lenient: a missing key or one of another kind leaves the field as it is.
    void readJson(const ojson::Object& object);
    void writeJson(ojson::Object& object) const;
};

struct ModelOptions {
    // Material overrides by mesh name: {"<mesh>": {"color": [r, g, b, a], "metallic": 0.5, ...}}.
    const ojson::Object* materialOverrides = nullptr;
};

class Model {
public:
    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Reads the glTF or GLB entry of the archive and uploads it. Raises "File {} not found" for a
    // missing entry and "Cannot load model {}: {}" when it does not parse or fails its checks.
    void load(std::string_view path, AssetManager& assets, const ModelOptions* options = nullptr);
    bool isLoaded() const { return loaded_; }

    // Every primitive with its mesh's material; the program is current. The tint multiplies the
    // material colours.
    void draw(const dynamic_drawing::PbrProgram& program, const Mat4& transform, Vec4f tint = {1, 1, 1, 1});

    std::size_t meshCount() const { return meshNames_.size(); }
    const std::string& meshName(std::size_t index) const { return meshNames_[index]; }
    Material& material(std::size_t mesh) { return materials_[mesh]; }
    // Bounds of every transformed position.
    Vec3f boundsMin() const { return boundsMin_; }
    Vec3f boundsMax() const { return boundsMax_; }

private:
    void upload(ModelData& data, AssetManager& assets);

    AssetManager* assets_ = nullptr;
    bool loaded_ = false;
    std::vector<std::string> meshNames_;
    std::vector<Material> materials_;
    std::vector<ModelGpuPrimitive> primitives_;
    Vec3f boundsMin_{};
    Vec3f boundsMax_{};
};

// Models shared by path.
class ModelCache {
public:
    ModelCache(Renderer& renderer, AssetManager& assets);
    ~ModelCache();

    // The cached model, loaded on first request (a failed load raises and caches nothing).
    Shared<Model> get(const std::string& path, const ModelOptions* options = nullptr);
    // Drops every model that only the cache holds.
    void releaseUnused();
    std::size_t size() const;

private:
    Renderer& renderer_;
    AssetManager& assets_;
    std::vector<std::pair<std::string, Shared<Model>>> models_;
};

Shared<Model> loadModelCached(ModelCache& cache, const std::string& path, const ModelOptions* options = nullptr);

}  // namespace visual
