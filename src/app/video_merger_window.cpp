#include "app/video_merger_window.h"

#include "app/program.h"
#include "app/program_state.h"

namespace app {

namespace {

VideoMergerWindowOpener& videoMergerWindowOpener() {
    static VideoMergerWindowOpener opener;
    return opener;
}

}  // namespace

void registerVideoMergerWindow(VideoMergerWindowOpener opener) { videoMergerWindowOpener() = std::move(opener); }

void Program::openVideoMerger() {
    if (!p_->guiReady || !videoMergerWindowOpener()) return;
    videoMergerWindowOpener()(*this, p_->videoMergerWindow);
}

}  // namespace app
