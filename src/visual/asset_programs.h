#pragma once
// The records of the asset manager's programs: the ground materials, the 2D fill, the animated
// background and the video filters. Each is the linked program followed by the locations of its
// named uniforms (-1 when the linked program lacks one).

#include <array>

#include "util/render/shader_program.h"
#include "visual/drawing_programs.h"

namespace visual {

using dynamic_drawing::UniformSlot;

struct PlainAssetProgram {
    ShaderProgram program;
    std::array<UniformSlot, 0> uniforms() { return {}; }
};

struct ColorAssetProgram {
    ShaderProgram program;
    i32 color = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"COLOR", &color}}}; }
};

struct GrassProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 texLinesColor = -1;
    std::array<UniformSlot, 2> uniforms() { return {{{"COLOR", &color}, {"TEX_LINES_COLOR", &texLinesColor}}}; }
};

struct AnimatedBackgroundProgram {
    ShaderProgram program;
    i32 time = -1;
    i32 zoom = -1;
    i32 aspect = -1;
    i32 mouseShift = -1;
    std::array<UniformSlot, 4> uniforms() {
        return {{{"TIME", &time}, {"ZOOM", &zoom}, {"ASPECT", &aspect}, {"MOUSE_SHIFT", &mouseShift}}};
    }
};

struct Fill2dProgram {
    ShaderProgram program;
    i32 fillStyle = -1;
    i32 colorFill = -1;
    i32 resolution = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"FILL_STYLE", &fillStyle}, {"COLOR_FILL", &colorFill}, {"RESOLUTION", &resolution}}};
    }
};

struct BrightnessProgram {
    ShaderProgram program;
    i32 brightness = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"BRIGHTNESS", &brightness}}}; }
};

struct ContrastProgram {
    ShaderProgram program;
    i32 contrast = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"CONTRAST", &contrast}}}; }
};

struct WhiteBalanceProgram {
    ShaderProgram program;
    i32 whiteBalance = -1;
    std::array<UniformSlot, 1> uniforms() { return {{{"WHITE_BALANCE", &whiteBalance}}}; }
};

struct ColorKeyFilterProgram {
    ShaderProgram program;
    i32 colorKey = -1;
    i32 threshold = -1;
    i32 smoothness = -1;
    std::array<UniformSlot, 3> uniforms() {
        return {{{"COLOR_KEY", &colorKey}, {"THRESHOLD", &threshold}, {"SMOOTHNESS", &smoothness}}};
    }
};

}  // namespace visual
