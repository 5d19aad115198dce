// orvanta: the program. Start-up, the loop and the end run as the four callbacks of the SDL
// module's application loop.

#include "app/crash_handler.h"
#include "app/program.h"
#include "app/main_state.h"
#include "app/video_player_factory.h"
#include "assembling/registration.h"
#include "cards/video_player/program_video_player.h"
#include "categories/categories.h"
#include "dynamic_drawing/registration.h"
#include "util/sdl/app_loop.h"
#include "workspace/workspace.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the system's D-Bus library keeps a message buffer to the end of the process,
// which the leak check would report as the program's own on every exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    app::consumeCrashRelaunchMark();
    // Before the first program switches to its welcome screen.
    categories::registerAll();
    // A workspace's montages play through the program window that opened the workspace.
    auto programHostOf = [](Workspace& workspace) -> PlayerHost* {
        auto* program = dynamic_cast<app::Program*>(&workspace.host());
        return program ? &program->playerHost() : nullptr;
    };
    assembling::registerLibrary(programHostOf);
    // The objects' strips of a workspace's drawings live on timelines of the same window.
    dynamic_drawing::registerLibrary(programHostOf);
    app::setVideoPlayerFactory(programVideoPlayerFactory());
    app::setEntityShaderFactory(makeProgramEntityShader);
    app::AppCallbackState state;
    state.argc = argc;
    state.argv = argv;
    sdl::AppCallbacks callbacks;
    callbacks.init = [&state] { return app::appInit(state); };
    callbacks.event = [&state](const SDL_Event* event) { return app::appEvent(state, *event); };
    callbacks.iterate = [&state] { return app::appIterate(state); };
    callbacks.quit = [&state](sdl::AppResult result) { app::appQuit(state, result); };
    return sdl::runApp(callbacks);
}
