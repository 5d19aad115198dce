#pragma once
// The records of the drawing programs: the linked program followed by the location of each of
// its named uniforms (-1 when the linked program lacks it), in the order they are looked up.

#include <array>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/shader_program.h"
#include "util/types.h"
#include "visual/drawing_blocks.h"
#include "visual/model.h"

namespace dynamic_drawing {

// A named uniform of a record and where its location goes.
struct UniformSlot {
    const char* name;
    i32* location;
};

struct PlainProgram {
    ShaderProgram program;
    std::array<UniformSlot, 0> uniforms() { return {}; }
};

// "COLOR" alone: most 3D programs, the desaturation and the highlight cone.
struct ColorProgram {
    ShaderProgram program;
    i32 color = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"COLOR", &color}}}; }
};

struct BillboardProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 billboardPos = -1;
    i32 billboardSize = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"COLOR", &color}, {"BILLBOARD_POS", &billboardPos}, {"BILLBOARD_SIZE", &billboardSize}}};
    }
};

struct ColorAnimatedProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 fadeIn = -1;
    i32 fadeOut = -1;
    i32 enableMask = -1;
    std::array<UniformSlot, 4> uniforms() {
        return {{{"COLOR", &color}, {"FADE_IN", &fadeIn}, {"FADE_OUT", &fadeOut}, {"ENABLE_MASK", &enableMask}}};
    }
};

struct ColorShineProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 time = -1;
    std::array<UniformSlot, 2> uniforms() { return {{{"COLOR", &color}, {"TIME", &time}}}; }
};

struct ObjBillboardBgProgram {
    ShaderProgram program;
    i32 gradient1 = -1;
    i32 gradient2 = -1;
    i32 params = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"GRADIENT_1", &gradient1}, {"GRADIENT_2", &gradient2}, {"PARAMS", &params}}};
    }
};

struct PolygonProgram {
    ShaderProgram program;
    i32 colorFill = -1;
    i32 fillFrequency = -1;
    i32 withShadow = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"COLOR_FILL", &colorFill}, {"FILL_FREQUENCY", &fillFrequency}, {"WITH_SHADOW", &withShadow}}};
    }
};

struct WallsProgram {
    ShaderProgram program;
    i32 prop = -1;
    i32 color = -1;
    i32 cutFrom = -1;
    i32 cutTo = -1;
    i32 time = -1;
    i32 style = -1;
    i32 opacity = -1;
    std::array<UniformSlot, 7> uniforms() {
        return {{{"PROP", &prop},
                 {"COLOR", &color},
                 {"CUT_FROM", &cutFrom},
                 {"CUT_TO", &cutTo},
                 {"TIME", &time},
                 {"STYLE", &style},
                 {"OPACITY", &opacity}}};
    }
};

// The ghost's three mask samplers read units 3, 4 and 5, set while the program is built.
struct GhostProgram {
    ShaderProgram program;
    i32 sourceXywh = -1;
    i32 targetMode = -1;
    i32 sourceColor = -1;
    i32 ghostShown = -1;
    i32 alpha = -1;
    i32 maskRaw = -1;
    i32 maskDilated = -1;
    i32 inpaint = -1;
    std::array<UniformSlot, 5> uniforms() {
        return {{{"SOURCE_XYWH", &sourceXywh},
                 {"TARGET_MODE", &targetMode},
                 {"SOURCE_COLOR", &sourceColor},
                 {"GHOST_SHOWN", &ghostShown},
                 {"ALPHA", &alpha}}};
    }
};

struct GlimpseProgram {
    ShaderProgram program;
    i32 angleMul = -1;
    i32 color = -1;
    i32 time = -1;
    i32 wavesEnabled = -1;
    i32 solid = -1;
    std::array<UniformSlot, 5> uniforms() {
        return {{{"ANGLE_MUL", &angleMul},
                 {"COLOR", &color},
                 {"TIME", &time},
                 {"WAVES_ENABLED", &wavesEnabled},
                 {"SOLID", &solid}}};
    }
};

struct MagnifierProgram {
    ShaderProgram program;
    i32 sourceXywh = -1;
    i32 fade = -1;
    i32 zoomMode = -1;
    i32 fisheyeEffect = -1;
    i32 shape = -1;
    std::array<UniformSlot, 5> uniforms() {
        return {{{"SOURCE_XYWH", &sourceXywh},
                 {"FADE", &fade},
                 {"ZOOM_MODE", &zoomMode},
                 {"FISHEYE_EFFECT", &fisheyeEffect},
                 {"SHAPE", &shape}}};
    }
};

struct SplashProgram {
    ShaderProgram program;
    i32 cutoff = -1;
    i32 color = -1;
    std::array<UniformSlot, 2> uniforms() { return {{{"CUTOFF", &cutoff}, {"COLOR", &color}}}; }
};

struct SelectionProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 phase = -1;
    i32 hoverMode = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"COLOR", &color}, {"PHASE", &phase}, {"HOVER_MODE", &hoverMode}}};
    }
};

struct OpacityProgram {
    ShaderProgram program;
    i32 opacity = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"OPACITY", &opacity}}}; }
};

struct FadeProgram {
    ShaderProgram program;
    i32 fadeIn = -1;
    i32 fadeOut = -1;
    std::array<UniformSlot, 2> uniforms() { return {{{"FADE_IN", &fadeIn}, {"FADE_OUT", &fadeOut}}}; }
};

struct SpotlightProgram {
    ShaderProgram program;
    i32 aspectRatio = -1;
    i32 color = -1;
    i32 intensity = -1;
    i32 spotPosition = -1;
    i32 size = -1;
    std::array<UniformSlot, 5> uniforms() {
        return {{{"ASPECT_RATIO", &aspectRatio},
                 {"COLOR", &color},
                 {"INTENSITY", &intensity},
                 {"SPOT_POSITION", &spotPosition},
                 {"SIZE", &size}}};
    }
};

// The program of every glTF model. The setters act on the current program: callers make it
// current (program.use()) after taking the record.
struct PbrProgram {
    struct Light {
        i32 enabled = -1;
        i32 position = -1;
        i32 color = -1;
    };
    static constexpr int LightCount = 4;

    ShaderProgram program;
    i32 sunDir = -1;
    i32 sunIntensity = -1;
    i32 equirectangular = -1;
    i32 color = -1;
    i32 metallic = -1;
    i32 specular = -1;
    i32 roughness = -1;
    i32 emission = -1;
    i32 cutoffDistance = -1;
    std::array<Light, LightCount> lights;

    // "COLOR" is the argument (the material's colour, possibly tinted), the rest the material's.
    void setMaterial(const visual::Model::Material& material, const Mat4& model, Vec4f colorValue) const;
    void setSunDirection(Vec3f direction) const;
    // index 0 to 3.
    void setPointLight(int index, Vec3f position, Vec3f lightColor) const;
    void disablePointLights() const;
    // Point lights off and the sun at full intensity: the state right after the build.
    void resetLights() const;
};

// The colour keying mask program; keys 1 to 3 of the settings are indices 0 to 2.
struct ColorKeyingProgram {
    struct Key {
        i32 enabled = -1;
        i32 rgb = -1;
        i32 threshold = -1;
    };
    static constexpr int KeyCount = 3;

    ShaderProgram program;
    i32 blurIntensity = -1;
    i32 smoothness = -1;
    std::array<Key, KeyCount> keys;

    void disableKeys() const;
    void setKey(int index, const ColorKey& key) const;
};

}  // namespace dynamic_drawing
