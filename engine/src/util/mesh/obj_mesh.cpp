#include "util/mesh/obj_mesh.h"

#include "util/image/load.h"
#include "util/log.h"
#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"

uniqptr<Mesh> Mesh::create() {
    return uniqptr<Mesh>(new Mesh());
}

Mesh::~Mesh() {
    checkGlError();
}

void Mesh::markLoaded() {
    loaded_ = true;
    uploaded_ = false;
}

namespace {

template <class T>
void fillBuffer(VertexBuffer& buffer, u32 attribute, u32 components, std::vector<T>& values) {
    buffer.bind(GL_ARRAY_BUFFER);
    buffer.setData(static_cast<u32>(values.size() * sizeof(T)), values.data());
    buffer.setAttribute(attribute, components);
}

}  // namespace

void Mesh::upload() {
    const std::size_t count = arrays_.positions.size();
    drawsTexCoords_ = !arrays_.texCoords.empty() && arrays_.texCoords.size() == count;
    drawsNormals_ = !arrays_.normals.empty() && arrays_.normals.size() == count;
    if ((!arrays_.texCoords.empty() && !drawsTexCoords_) || (!arrays_.normals.empty() && !drawsNormals_)) {
        log::write(log::Warn, "Mesh: {} texture coordinates and {} normals for {} positions; drawn without the short ones",
                   arrays_.texCoords.size(), arrays_.normals.size(), count);
    }

    vertexArray_.bind();
    vertexArray_.enableAttribute(0);
    fillBuffer(positionBuffer_, 0, 3, arrays_.positions);
    if (drawsTexCoords_) {
        vertexArray_.enableAttribute(1);
        fillBuffer(texCoordBuffer_, 1, 2, arrays_.texCoords);
    } else {
        vertexArray_.disableAttribute(1);
    }
    if (drawsNormals_) {
        vertexArray_.enableAttribute(2);
        fillBuffer(normalBuffer_, 2, 3, arrays_.normals);
    } else {
        vertexArray_.disableAttribute(2);
    }
    arrays_.positions.clear();
    arrays_.texCoords.clear();
    arrays_.normals.clear();
    uploaded_ = true;
}

void Mesh::draw() {
    if (!loaded_) return;
    if (!uploaded_) upload();
    vertexArray_.bind();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount()));
}

TexturedMesh::TexturedMesh() : mesh_(Mesh::create()) {}

void TexturedMesh::setPending(std::string modelPath, std::string texturePath) {
    pendingModel_ = std::move(modelPath);
    pendingTexture_ = std::move(texturePath);
}

bool TexturedMesh::load(std::string_view modelPath, std::string_view texturePath) {
    if (!mesh::loadObj(*mesh_, modelPath)) return false;
    // A texture that does not load leaves the mesh drawn untextured; it is not reported.
    texture_.loadImage(*Renderer::instance(), ImageSource{std::string(texturePath), false}, TextureFilter::Linear, 0);
    loaded_ = true;
    return true;
}

void TexturedMesh::draw() {
    if (!pendingModel_.empty() || !pendingTexture_.empty()) {
        load(pendingModel_, pendingTexture_);
        pendingModel_.clear();
        pendingTexture_.clear();
    }
    if (texture_.isValid()) texture_.bind(0);
    mesh_->draw();
}
