#pragma once
// A renderer on a core or an ES context with the program's asset manager and drawing shader
// registry, for the tests of the visual library's GPU side.

#include <gtest/gtest.h>

#include <SDL.h>

#include "gl_test_support.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"

namespace gltest {

class VisualGl : public ::testing::Test {
protected:
    // es: an OpenGL ES 3.1 context instead of the desktop core profile.
    void start(bool es) {
        startVideo();
        if (es) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        }
        WindowSettings settings;
        settings.title = "visual";
        settings.width = 64;
        settings.height = 64;
        settings.hasSize = true;
        settings.hidden = true;
        window = Window::create(settings);
        renderer = std::make_unique<Renderer>(*window);
        assets = std::make_unique<visual::AssetManager>(*renderer);
        shaders = std::make_unique<dynamic_drawing::Shaders>(*assets, *renderer);
    }
    void SetUp() override { start(false); }
    void TearDown() override {
        shaders.reset();
        assets.reset();
        renderer.reset();
        window.reset();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }

    uniqptr<Window> window;
    uniqptr<Renderer> renderer;
    uniqptr<visual::AssetManager> assets;
    uniqptr<dynamic_drawing::Shaders> shaders;
};

}  // namespace gltest
