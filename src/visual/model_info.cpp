// "info.json" beside a model: textures and material parameters by material name.

#include <filesystem>

#include "util/error.h"
#include "util/image/load.h"
#include "util/json/object.h"
#include "util/json/parse_object.h"
#include "util/json/value.h"
#include "util/log.h"
#include "util/programdata/program_data_file.h"
#include "util/render/texture.h"
#include "util/str/vector_text.h"
#include "visual/asset_manager.h"
#include "visual/model_state.h"

namespace visual {

namespace {

constexpr i32 RepeatWrap = 1;

void applyInfoEntry(std::string_view name, const ojson::Value& value, const std::string& directory, ModelState& state) {
    const ojson::Object* entry = value.asObject();
    if (!entry) return;
    Model::Material* material = nullptr;
    for (Model::Material& candidate : state.materials)
        if (candidate.name == name) {
            material = &candidate;
            break;
        }
    if (!material) {
        log::write(log::Error, "Material {} not found", name);
        return;
    }
    if (const ojson::String* tex = entry->tryGetString("tex")) {
        const std::string path =
            std::filesystem::path(fmt::format("{}/{}", directory, tex->payload())).lexically_normal().generic_string();
        Shared<Texture> texture = state.textures.get(ImageSource{path, false}, TextureFilter::Linear, true, RepeatWrap);
        if (!texture || texture->width() == 0) {
            log::write(log::Error, "Texture {} not found", path);
            return;
        }
        material->texture = std::move(texture);
        material->color = {1, 1, 1, 1};
    }
    Vec3f rgb;
    if (const ojson::String* emission = entry->tryGetString("emission");
        emission && str::scanFloats(emission->payload(), rgb)) {
        material->emission = rgb;
        material->color = {rgb.x, rgb.y, rgb.z, 1};
    }
    if (const ojson::String* color = entry->tryGetString("color"); color && str::scanFloats(color->payload(), rgb))
        material->color = {rgb.x, rgb.y, rgb.z, 1};
    entry->readNumber("metallic", material->metallic);
    entry->readNumber("roughness", material->roughness);
    entry->readNumber("specular", material->specular);
    entry->readNumber("cutoff_distance", material->cutoff_distance);
    entry->readBoolean("depth_test", material->depth_test);
}

}  // namespace

void applyMaterialInfo(std::string_view path, ModelState& state) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) throwErrorText("Root path not found");
    const std::string directory(path.substr(0, slash));
    const std::string infoPath = directory + "/info.json";
    ProgramDataFile file;
    file.open(infoPath);
    if (!file.isOpen()) return;
    const uniqdata<unsigned char> bytes = programDataReadFile(file, infoPath);
    const std::unique_ptr<ojson::Object> root = ojson::parseObject(
        {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!root) throwErrorText("Invalid info.json file");
    if (ojson::Object* info = root->tryGetObject("material_info"))
        info->forEach(
            [&](std::string_view name, ojson::Value& value) { applyInfoEntry(name, value, directory, state); });
    for (Model::Material& material : state.materials)
        if (!material.texture) material.texture = state.assets->whiteTexture();
}

}  // namespace visual
