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
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override;
    void setVideoPlayerPaused(bool paused) override;
    Renderer* renderer() override;
    Audio* audioOutput() override;
    void revealVideoPanel() override;
    void toggleVideoPlayerWindow() override;
    gui::Widget* rootContainer() override;
    bool isTaggingShown() override;

private:
    Program& program_;
};

}  // namespace app
