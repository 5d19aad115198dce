#include "visual/model.h"

#include <algorithm>

#include "util/error.h"
#include "util/json/array.h"
#include "util/json/object.h"
#include "util/programdata/program_data_file.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/vertex_array.h"
#include "visual/asset_manager.h"
#include "visual/drawing_programs.h"
#include "visual/model_data.h"

namespace visual {

// One uploaded triangle list.
struct ModelGpuPrimitive {
    VertexArray vertexArray;
    VertexBuffer positions;
    VertexBuffer texCoords;
    VertexBuffer normals;
    VertexBuffer indices;
    u32 vertexCount = 0;
    u32 indexCount = 0;
    u32 mesh = 0;
    Shared<Texture> texture;
};

namespace {

// The floats of a JSON array into the vector's components; false unless it has exactly that many.
template <std::size_t N>
bool readFloats(const ojson::Object& object, std::string_view key, std::array<float, N>& out) {
    const ojson::Array* array = object.tryGetArray(key);
    if (!array || array->payload().size() != N) return false;
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const ojson::Number* number = array->payload()[i] ? array->payload()[i]->asNumber() : nullptr;
        if (!number) return false;
        values[i] = static_cast<float>(number->toDouble());
    }
    out = values;
    return true;
}

void readFloat(const ojson::Object& object, std::string_view key, float& out) {
    if (const ojson::Number* number = object.tryGetNumber(key)) out = static_cast<float>(number->toDouble());
}

template <std::size_t N>
void writeFloats(ojson::Object& object, std::string_view key, const std::array<float, N>& values) {
    ojson::Array& array = object.putArray(key);
    array.payload().clear();
    for (float value : values) array.addNumber().setFloat(value);
}

void uploadAttribute(VertexBuffer& buffer, u32 index, const std::vector<float>& data, u32 components) {
    buffer.bind();
    buffer.setData(static_cast<u32>(data.size() * sizeof(float)), data.data());
    buffer.setAttribute(index, components, gl::Float);
}

}  // namespace

void Material::readJson(const ojson::Object& object) {
    std::array<float, 4> rgba{color.x, color.y, color.z, color.w};
    if (readFloats(object, "color", rgba)) color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    readFloat(object, "metallic", metallic);
    readFloat(object, "roughness", roughness);
    readFloat(object, "specular", specular);
    readFloat(object, "cutoff_distance", cutoff_distance);
    std::array<float, 3> rgb{emission.x, emission.y, emission.z};
    if (readFloats(object, "emission", rgb)) emission = {rgb[0], rgb[1], rgb[2]};
}

void Material::writeJson(ojson::Object& object) const {
    writeFloats(object, "color", std::array<float, 4>{color.x, color.y, color.z, color.w});
    object.setFloat("metallic", metallic);
    object.setFloat("roughness", roughness);
    object.setFloat("specular", specular);
    object.setFloat("cutoff_distance", cutoff_distance);
    writeFloats(object, "emission", std::array<float, 3>{emission.x, emission.y, emission.z});
}

Model::Model() = default;
Model::~Model() = default;

void Model::load(std::string_view path, AssetManager& assets, const ModelOptions* options) {
    assets_ = &assets;
    ProgramDataFile file;
    file.open(path);
    if (!file.isOpen()) throwErrorText("File {} not found", path);
    std::vector<u8> bytes(file.size());
    if (!bytes.empty()) file.read(bytes.data(), file.size());
    file.close();

    std::expected<ModelData, std::string> data = parseModel(path, bytes);
    if (!data) throwErrorText("Cannot load model {}: {}", path, data.error());
    if (options && options->materialOverrides) {
        for (std::size_t i = 0; i < data->meshNames.size(); ++i)
            if (const ojson::Object* override = options->materialOverrides->tryGetObject(data->meshNames[i]))
                data->materials[i].readJson(*override);
    }
    upload(*data, assets);
    loaded_ = true;
}

void Model::upload(ModelData& data, AssetManager& assets) {
    meshNames_ = std::move(data.meshNames);
    materials_ = std::move(data.materials);
    boundsMin_ = data.boundsMin;
    boundsMax_ = data.boundsMax;
    std::vector<Shared<Texture>> textures(data.meshImages.size());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const std::vector<u8>& image = data.meshImages[i];
        if (!image.empty()) {
            Shared<Texture> texture = Texture::fromEncoded(assets.renderer(), image.data(), image.size(),
                                                           TextureFilter::Linear);
            if (texture && texture->width() > 0) textures[i] = texture;
        }
    }
    primitives_ = std::vector<ModelGpuPrimitive>(data.primitives.size());
    for (std::size_t i = 0; i < data.primitives.size(); ++i) {
        ModelPrimitiveData& source = data.primitives[i];
        ModelGpuPrimitive& target = primitives_[i];
        target.mesh = source.mesh;
        target.vertexCount = static_cast<u32>(source.positions.size() / 3);
        target.texture = source.mesh < textures.size() ? textures[source.mesh] : nullptr;
        target.vertexArray.bind();
        uploadAttribute(target.positions, 0, source.positions, 3);
        target.vertexArray.enableAttribute(0);
        // An attribute without data stays disabled and reads its constant value.
        if (!source.texCoords.empty()) {
            uploadAttribute(target.texCoords, 1, source.texCoords, 2);
            target.vertexArray.enableAttribute(1);
        }
        if (!source.normals.empty()) {
            uploadAttribute(target.normals, 2, source.normals, 3);
            target.vertexArray.enableAttribute(2);
        }
        if (!source.indices.empty()) {
            target.indices.bind(gl::ElementArrayBuffer);
            target.indices.setData(static_cast<u32>(source.indices.size() * sizeof(u32)), source.indices.data(),
                                   gl::ElementArrayBuffer);
            target.indexCount = static_cast<u32>(source.indices.size());
        }
        VertexArray::unbind();
    }
}

void Model::draw(const dynamic_drawing::PbrProgram& program, const Mat4& transform, Vec4f tint) {
    if (!loaded_) return;
    Renderer& renderer = assets_->renderer();
    const Shared<Texture> white = assets_->whiteTexture();
    for (ModelGpuPrimitive& primitive : primitives_) {
        const Material& material = materials_[primitive.mesh];
        const Vec4f color{material.color.x * tint.x, material.color.y * tint.y, material.color.z * tint.z,
                          material.color.w * tint.w};
        program.setMaterial(material, transform, color);
        const Shared<Texture>& texture = primitive.texture ? primitive.texture : white;
        renderer.bindTexture2D(0, texture->name());
        primitive.vertexArray.bind();
        if (primitive.indexCount)
            primitive.indices.drawElements(gl::Triangles, static_cast<i32>(primitive.indexCount), gl::UnsignedInt, 0);
        else
            primitive.positions.drawRange(gl::Triangles, 0, static_cast<i32>(primitive.vertexCount));
    }
    VertexArray::unbind();
}

ModelCache::ModelCache(Renderer& renderer, AssetManager& assets) : renderer_(renderer), assets_(assets) {}
ModelCache::~ModelCache() = default;

Shared<Model> ModelCache::get(const std::string& path, const ModelOptions* options) {
    for (auto& [key, model] : models_)
        if (key == path) return model;
    auto model = std::make_shared<Model>();
    model->load(path, assets_, options);
    models_.emplace_back(path, model);
    return model;
}

void ModelCache::releaseUnused() {
    std::erase_if(models_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t ModelCache::size() const { return models_.size(); }

Shared<Model> loadModelCached(ModelCache& cache, const std::string& path, const ModelOptions* options) {
    return cache.get(path, options);
}

}  // namespace visual
