#pragma once
// Reading triangulated Wavefront OBJ text (plain or gzip) into non-indexed triangle lists. The X
// axis is mirrored and V flipped on load. Faces must carry full position/texture/normal triples.

#include <string_view>
#include <vector>

#include "util/math/generic_range.h"
#include "util/math/generic_vec.h"

class Mesh;

namespace mesh {

// Three entries per accepted face. Texture coordinates follow only for faces whose three texture
// indices are valid, and normals only for those that also have three valid normal indices, so the
// arrays can be shorter than the positions.
struct ObjArrays {
    std::vector<Vec3f> positions;
    std::vector<Vec2f> texCoords;
    std::vector<Vec3f> normals;
};

// Minimum and maximum of the positions on x, then y, then z.
struct ModelBounds {
    GenericRange<float> x;
    GenericRange<float> y;
    GenericRange<float> z;
};

// Parses the text, appending faces to `out`. Lines are ended by line feeds (a last line without
// one is ignored); "v", "vt", "vn" and "f" lines are read, the rest skipped. A face with an index
// beyond the 32-bit range is skipped with a warning that names its line.
void parseObj(std::string_view text, ObjArrays& out);

// The bounds of the positions; (largest float, lowest float) per axis when there are none.
ModelBounds boundsOf(const std::vector<Vec3f>& positions);

// Reads the archive entry (gzip when it starts with 0x1f 0x8b) and appends its faces to the
// mesh. False for a missing entry, one shorter than 2 bytes, or data that does not decompress;
// the mesh is then unchanged.
bool loadObj(Mesh& mesh, std::string_view path, ModelBounds* bounds = nullptr);

}  // namespace mesh
