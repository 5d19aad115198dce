#pragma once
// A hidden window on SDL's offscreen video driver (Mesa llvmpipe) with its renderer and a GUI root
// drawing through it, over the archive the build packs: the scene of the benchmarks that draw.

#include <cstdlib>
#include <memory>

#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/sdl_native_window.h"
#include "support/test_paths.h"
#include "util/programdata/program_data.h"
#include "util/render/renderer.h"
#include "util/render/texture_cache.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"

namespace bench {

struct OffscreenGui {
    OffscreenGui() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!sdl::isVideoInitialized()) sdl::initVideo();
        if (!ProgramData::isOpen()) ProgramData::initFromFile(test_paths::builtProgramdata());
        WindowSettings settings;
        settings.title = "bench";
        settings.width = 320;
        settings.height = 240;
        settings.hasSize = true;
        settings.hidden = true;
        window = Window::create(settings);
        renderer = std::make_unique<Renderer>(*window);
        native = std::make_unique<gui::SdlNativeWindow>(*window);
        gui::RootConfig config;
        config.window = native.get();
        config.textures = std::make_unique<TextureCache>(*renderer);
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        backend = std::make_unique<gui::RendererBackend>(*renderer, *root);
        root->setDrawBackend(backend.get());
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;
    // The root goes before the backend it draws through, the renderer before its window.
    ~OffscreenGui() {
        root->setDrawBackend(nullptr);
        root.reset();
        backend.reset();
        native.reset();
        renderer.reset();
        window.reset();
    }

    uniqptr<Window> window;
    uniqptr<Renderer> renderer;
    uniqptr<gui::SdlNativeWindow> native;
    Shared<gui::Root> root;
    uniqptr<gui::RendererBackend> backend;
};

}  // namespace bench
