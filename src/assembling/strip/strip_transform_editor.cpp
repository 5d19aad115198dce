// The strip's transform editor drawn over the montage picture, with the snapping grid while a
// drag runs.

#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/manager/render_args.h"
#include "assembling/snap_grid.h"
#include "assembling/strip/strip.h"
#include "assembling/strip_shader_programs.h"
#include "gui/components/transform_rect_editor.h"
#include "util/render/framebuffer.h"

namespace assembling {

void Strip::drawTransformEditor(const RenderArgs& args) {
    TransformRectEditor& editor = transformEditor();
    const float height = static_cast<float>(args.target->height());
    const float aspect = static_cast<float>(args.target->width()) / height;
    if (editor.draggingCorner || editor.moving) {
        if (StripShaderPrograms* programs = StripShaderPrograms::of(manager_.host())) {
            drawSnapGrid(*programs, static_cast<u32>(std::trunc(aspect * static_cast<float>(editor.divisions))),
                         editor.divisions, manager_.aspectRatio());
        }
    }
    editor.draw(*args.renderer, 1.0f / height, {0.0f, 0.0f});
}

}  // namespace assembling
