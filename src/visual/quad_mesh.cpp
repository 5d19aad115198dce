#include "visual/quad_mesh.h"

#include "util/render/gl_enums.h"

void QuadMesh::build(std::span<const float> positionData, u32 positionComponents, std::span<const float> texCoordData,
                     std::span<const float> normalData) {
    vertexArray.bind();
    vertexArray.enableAttributes(0, 2);
    const auto fill = [](VertexBuffer& buffer, u32 index, std::span<const float> data, u32 components) {
        buffer.bind();
        buffer.setData(static_cast<u32>(data.size_bytes()), data.data());
        buffer.setAttribute(index, components, gl::Float);
    };
    fill(positions, 0, positionData, positionComponents);
    fill(texCoords, 1, texCoordData, 2);
    fill(normals, 2, normalData, 3);
    VertexArray::unbind();
}

void QuadMesh::draw() {
    vertexArray.bind();
    positions.draw(gl::Triangles);
}
