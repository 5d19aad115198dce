#pragma once
// The program as the player library sees it (PlayerHost): the shell's side of that narrow
// interface, owned by the program's private state. The program's own player is made through the
// factory of app/video_player_factory.h into the video pane whenever a workspace opens.

#include "cards/video_player/player_host.h"

namespace app {

class Program;

class ProgramPlayerHost final : public PlayerHost {
public:
    explicit ProgramPlayerHost(Program& program) : program_(program) {}

    gui::Root& guiRoot() override;
    Settings& settings() override;
    KeybindingContainer& keybindings() override;
    Font& fontRegular() override;
    Font& fontThick() override;
    // Made on first use through the executable's factory (app/video_player_factory.h), for the
    // program's renderer; null without either.
    EntityShader* entityShader() override;
    bool isVideoPlayerPlaying() override;
    void setVideoPlayerPaused(bool paused) override;
    Renderer* renderer() override;
    visual::AssetManager* assets() override;
    dynamic_drawing::Shaders* visualRenderer() override;
    Shared<void>* stripProgramsSlot() override { return &stripPrograms_; }
    Audio* audioOutput() override;
    void revealVideoPanel() override;
    void toggleVideoPlayerWindow() override;
    gui::Widget* rootContainer() override;
    bool isTaggingShown() override;

private:
    Program& program_;
    // Shared for its type-erased deleter: the shader's type belongs to the player library.
    Shared<EntityShader> entityShader_;
    bool entityShaderTried_ = false;
    // The montage strips' programs; their type belongs to the montage library.
    Shared<void> stripPrograms_;
};

}  // namespace app
