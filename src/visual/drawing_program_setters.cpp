#include "visual/drawing_programs.h"
#include "visual/model.h"

namespace dynamic_drawing {

void PbrProgram::setMaterial(const visual::Model::Material& material, const Mat4& model, Vec4f colorValue) const {
    program.setUniformVec4(color, colorValue);
    program.setUniformFloat(metallic, material.metallic);
    program.setUniformFloat(roughness, material.roughness);
    program.setUniformFloat(specular, material.specular);
    program.setUniformVec3(emission, material.emission);
    program.setUniformFloat(cutoffDistance, material.cutoff_distance);
    program.setUniformMat4(model);
}

void PbrProgram::setSunDirection(Vec3f direction) const { program.setUniformVec3(sunDir, direction); }

void PbrProgram::setPointLight(int index, Vec3f position, Vec3f lightColor) const {
    const Light& light = lights[static_cast<std::size_t>(index)];
    program.setUniformInt(light.enabled, 1);
    program.setUniformVec3(light.color, lightColor);
    program.setUniformVec3(light.position, position);
}

void PbrProgram::disablePointLights() const {
    for (const Light& light : lights) program.setUniformInt(light.enabled, 0);
}

void PbrProgram::resetLights() const {
    disablePointLights();
    program.setUniformFloat(sunIntensity, 1.0f);
}

void ColorKeyingProgram::disableKeys() const {
    for (const Key& key : keys) program.setUniformInt(key.enabled, 0);
}

void ColorKeyingProgram::setKey(int index, const ColorKey& colorKey) const {
    const Key& key = keys[static_cast<std::size_t>(index)];
    program.setUniformInt(key.enabled, 1);
    program.setUniformVec3(key.rgb, colorKey.rgb);
    program.setUniformFloat(key.threshold, colorKey.threshold);
}

}  // namespace dynamic_drawing
