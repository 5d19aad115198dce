#pragma once
// A glTF or GLB model read into checked CPU arrays, before anything reaches the GPU.

#include <string>
#include <string_view>
#include <vector>

#include <expected>
#include "util/math/generic_vec.h"
#include "util/types.h"
#include "visual/model.h"

namespace visual {

// One triangle list in model space (node transforms applied).
struct ModelPrimitiveData {
    std::vector<float> positions;  // 3 per vertex
    std::vector<float> texCoords;  // 2 per vertex, or empty
    std::vector<float> normals;    // 3 per vertex, or empty
    std::vector<u32> indices;      // each below the vertex count; empty: drawn in order
    u32 mesh = 0;
};

struct ModelData {
    std::vector<std::string> meshNames;
    std::vector<Material> materials;  // one per mesh
    // The encoded base colour image of each mesh, or empty.
    std::vector<std::vector<u8>> meshImages;
    std::vector<ModelPrimitiveData> primitives;
    Vec3f boundsMin{};
    Vec3f boundsMax{};
};

// Parses the archive entry's bytes; URIs resolve to entries beside it in the archive and nowhere
// else. The text of the error says what was wrong.
std::expected<ModelData, std::string> parseModel(std::string_view archivePath, const std::vector<u8>& bytes);

}  // namespace visual
