#pragma once
// The inside of a loaded model, shared by the model's units (it carries tinygltf's declarations,
// so only they include it).

#include <tiny_gltf.h>

#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/render/texture_cache.h"
#include "util/render/vertex_array.h"
#include "visual/model.h"

namespace visual {

struct ModelState {
    explicit ModelState(Renderer& renderer) : textures(renderer) {}

    std::vector<Model::Material> materials;
    // One GPU buffer per buffer view that a primitive reads.
    std::unordered_map<unsigned, Shared<VertexBuffer>> buffers;
    TextureCache textures;
    AssetManager* assets = nullptr;
    VertexArray vertexArray;
    tinygltf::Model document;
};

// Parses GLB or glTF bytes (Draco meshes decoded; URIs read from the archive beside the model and
// nowhere else), then checks every accessor a primitive reads against its buffer. The error text
// is the loader's or the check's; `warnings` receives the loader's warnings.
std::expected<void, std::string> parseGltf(std::string_view path, const std::vector<u8>& bytes,
                                           tinygltf::Model& document, std::string& warnings);

// Negates x of every POSITION and NORMAL accessor once (however many primitives share it) and
// extends the box, when given, by the mirrored positions.
void mirrorGltf(tinygltf::Model& document, BoundingBox* bounds);

// The root nodes of the scenes: the default scene's when the file names one, else scene 0's;
// none without scenes.
const std::vector<int>* uploadRoots(const tinygltf::Model& document);

// The material records of the document, before info.json.
std::vector<Model::Material> gltfMaterials(const tinygltf::Model& document);

// Applies "{directory}/info.json" of the archive to the materials (see Model::load).
void applyMaterialInfo(std::string_view path, ModelState& state);

}  // namespace visual
