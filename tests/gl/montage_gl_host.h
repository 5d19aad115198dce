#pragma once
// The program window a montage sees in the GL tests: the GUI root, fonts and renderer of the test,
// its own asset manager and the slot that keeps the strip programs.

#include <memory>

#include "cards/video_player/player_host.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "visual/asset_manager.h"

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

}  // namespace gltest
