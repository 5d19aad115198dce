#pragma once
// GPU meshes of the OBJ models: Mesh holds non-indexed triangle lists until its first draw uploads
// them; TexturedMesh loads a model and its texture from the archive on its first draw.

#include <string>
#include <string_view>

#include "util/mesh/obj.h"
#include "util/render/texture.h"
#include "util/render/vertex_array.h"
#include "util/types.h"

class Mesh {
public:
    static uniqptr<Mesh> create();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    bool isLoaded() const { return loaded_; }
    bool isUploaded() const { return uploaded_; }

    // Uploads what was loaded since the last draw, then draws triangles; nothing when not loaded.
    // Texture coordinates and normals are drawn only when they cover every position; a shorter
    // array is left out (its attribute disabled) so that the GPU never reads past a buffer.
    void draw();
    // Vertices of the last upload, and whether they carry texture coordinates and normals.
    u32 vertexCount() const { return positionBuffer_.size() / sizeof(Vec3f); }
    bool drawsTexCoords() const { return drawsTexCoords_; }
    bool drawsNormals() const { return drawsNormals_; }

    // For the loader: the arrays waiting for upload, and the switch to loaded and not uploaded.
    mesh::ObjArrays& pendingArrays() { return arrays_; }
    void markLoaded();

private:
    Mesh() = default;
    void upload();

    bool loaded_ = false;
    bool uploaded_ = false;
    VertexArray vertexArray_;
    VertexBuffer positionBuffer_;
    VertexBuffer texCoordBuffer_;
    VertexBuffer normalBuffer_;
    mesh::ObjArrays arrays_;
    bool drawsTexCoords_ = false;
    bool drawsNormals_ = false;
};

class TexturedMesh {
public:
    TexturedMesh();
    // Both archive paths are kept until the first draw loads them.
    void setPending(std::string modelPath, std::string texturePath);
    // The model (its result is returned) and, when it loaded, the texture (linear, clamped).
    bool load(std::string_view modelPath, std::string_view texturePath);
    // Loads what is pending (once, whatever the result), binds the texture to unit 0, draws.
    void draw();
    bool isLoaded() const { return loaded_; }
    const Texture& texture() const { return texture_; }
    Mesh& mesh() { return *mesh_; }

private:
    uniqptr<Mesh> mesh_;
    Texture texture_;
    bool loaded_ = false;
    std::string pendingModel_;
    std::string pendingTexture_;
};
