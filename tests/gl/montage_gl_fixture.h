#pragma once
// A montage in the GL tests: the program window it sees (the GUI root, fonts and renderer of the
// test, its own asset manager and the slot that keeps the strip programs), and a fixture that opens
// montage 1 of a new workspace on that window and renders its frames.

#include <memory>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/render_args.h"
#include "assembling/registration.h"
#include "cards/video_player/player_host.h"
#include "gui_render_fixture.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "visual/asset_manager.h"
#include "workspace/media/assembling.h"
#include "workspace/media/assembling_model.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace gltest {

class MontageGlHost final : public PlayerHost {
public:
    MontageGlHost(gui::Root& root, Font& font, Renderer& renderer) : root_(root), font_(font), renderer_(renderer) {
        assetManager = std::make_unique<visual::AssetManager>(renderer);
    }
    ~MontageGlHost() override {
        stripPrograms.reset();
        assetManager.reset();
    }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return font_; }
    Font& fontThick() override { return font_; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Renderer* renderer() override { return &renderer_; }
    visual::AssetManager* assets() override { return assetManager.get(); }
    Shared<void>* stripProgramsSlot() override { return &stripPrograms; }

    uniqptr<visual::AssetManager> assetManager;
    Shared<void> stripPrograms;

private:
    gui::Root& root_;
    Font& font_;
    Renderer& renderer_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
};

class MontageGlTest : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openMontage());
        context = manager->getContext(this);
    }
    void TearDown() override {
        context.reset();
        manager = nullptr;
        media.reset();
        ws.reset();
        media::setAssemblingModelFactory({});
        host.reset();
        GuiRenderTest::TearDown();
    }

    // Registers the montage library on this test's window and opens montage 1 of a new workspace.
    void openMontage() {
        host = std::make_unique<MontageGlHost>(*root, regular, *renderer);
        assembling::registerLibrary([this](Workspace&) -> PlayerHost* { return host.get(); });
        ws = workspace::makeWorkspace(&workspaceHost, directory.str());
        media = std::make_shared<media::Assembling>(*ws, MediaID{1});
        manager = assembling::managerOf(*media);
        ASSERT_NE(manager, nullptr);
    }

    // Renders the context's frame into a 1280 × 720 target and reads it back top row first.
    guitest::Pixels renderFrame(Framebuffer& target, bool editors, u64* status = nullptr) {
        if (target.width() != 1280 || target.height() != 720) {
            EXPECT_TRUE(target.resize({1280, 720}, FramebufferFormat::Rgba, 2, false, false));
        }
        {
            StateGuard bound = renderer->pushFramebuffer(&target);
            renderer->clear({0.0f, 0.0f, 0.0f, 1.0f});
        }
        assembling::RenderArgs args;
        args.renderer = renderer.get();
        args.drawEditors = editors;
        args.context = context;
        args.target = &target;
        const u64 result = manager->render(args);
        if (status) *status = result;
        return guitest::readFramebuffer(target, true);
    }

    uniqptr<MontageGlHost> host;
    ws_test::TempDir directory;
    ws_test::FakeHost workspaceHost;
    Shared<Workspace> ws;
    Shared<media::Assembling> media;
    assembling::Manager* manager = nullptr;
    Shared<assembling::ManagerContext> context;
};

}  // namespace gltest
