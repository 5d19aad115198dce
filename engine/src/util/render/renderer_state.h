#pragma once
// The private state of the Renderer (renderer*.cpp only).

#include <array>

#include "util/render/renderer.h"
#include "util/render/state_stack.h"
#include "util/render/uniform_buffer.h"
#include "util/sdl/gl_context.h"

inline constexpr int UniformBindingSlots = 64;

struct Renderer::State {
    // The base state is not restored when the renderer ends.
    ~State() {
        for (StateGuard& guard : baseGuards) guard.dismiss();
    }

    Window* window = nullptr;
    Renderer* renderer = nullptr;
    uniqptr<sdl::GlContext> context;

    StateStack<bool> scissor{"scissor"};
    StateStack<bool> depthTest{"depth test"};
    StateStack<Viewport> viewport{"viewport"};
    StateStack<BlendMode> blend{"blend"};
    StateStack<Mat4> matrix{"matrix"};
    StateStack<Framebuffer*> framebuffer{"framebuffer"};

    // Scissor, viewport, depth test, blend, framebuffer: pushed by init, dismissed at the end.
    std::array<StateGuard, 5> baseGuards;

    std::array<UniformBuffer*, UniformBindingSlots> uniformBindings{};
    ShaderProgram blitBlendProgram;
    ShaderProgram blitProgram;
};

// Binds a framebuffer stack entry: a framebuffer with storage, the window (null), or nothing for
// the keep marker.
void bindFramebufferEntry(Framebuffer* entry);
