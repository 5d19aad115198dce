#pragma once
// The launcher's window: 640 by 360 pixels, drawn with Dear ImGui on SDL's software renderer.
// It shows the launcher state (program/updater/launcher.h) one frame at a time: the update
// screen, the crash screen or the changelog, and turns button presses into the launcher's press
// functions. SDL and ImGui types stay inside the implementation.

#include <string>

#include "program/updater/launcher.h"
#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"

namespace updater {

inline constexpr int kLauncherWidth = 640;
inline constexpr int kLauncherHeight = 360;

class LauncherWindow {
public:
    // Opens the window ("Whoops!" as the title when the crash screen shows), its renderer, the
    // images and fonts of the resource archive and the ImGui context. SDL video must be running.
    // Null when the window or the renderer cannot be made; `error` then holds SDL's text.
    static uniqptr<LauncherWindow> create(bool crashed, bool hidden, std::string& error);
    ~LauncherWindow();
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    // Hands pending SDL events to ImGui; closing the window ends the launcher with quit.
    void handleEvents(Launcher& launcher);
    // Draws one frame of the launcher and presents it. With `capture` the frame is also read
    // back (RGBA) before it is presented.
    void drawFrame(Launcher& launcher, Optional<Image>* capture = nullptr);

    struct State;

private:
    explicit LauncherWindow(uniqptr<State> state);
    uniqptr<State> state_;
};

// The launcher's frame loop at 30 frames per second; returns when `done` is set.
void runLauncherWindow(Launcher& launcher, LauncherWindow& window);

// Start-up's entry: checks for updates in the launcher window and says whether to go on to the
// program. Without an update service address the program goes on at once, without a window.
LaunchResult run(bool autoSkip, bool force, LauncherEnvironment environment);

}  // namespace updater
