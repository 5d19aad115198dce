#pragma once
// A vertex array with separate, tightly packed float buffers for attributes 0 (position),
// 1 (texture coordinate) and 2 (normal), drawn as triangles.

#include <span>

#include "util/render/vertex_array.h"

struct QuadMesh {
    VertexArray vertexArray;
    VertexBuffer positions;
    VertexBuffer texCoords;
    VertexBuffer normals;

    // Creates and fills the three buffers; positionComponents is 2 or 3.
    void build(std::span<const float> positionData, u32 positionComponents, std::span<const float> texCoordData,
               std::span<const float> normalData);
    // Binds the array and draws every vertex of the position buffer.
    void draw();
};
