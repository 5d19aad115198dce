#include "cards/cloud/video_uploader_window.h"

#include "util/log.h"
#include "workspace/media/media.h"

namespace {

std::vector<std::vector<MediaID>>& uploadRequests() {
    static std::vector<std::vector<MediaID>> requests;
    return requests;
}

}  // namespace

void openVideoUploaderWindow(Workspace&, std::vector<Shared<media::Media>> media,
                             uniqptr<VideoUploaderWindowHandle>& slot, Func<void()>) {
    if (media.empty()) return;
    slot.reset();
    slot = std::make_unique<VideoUploaderWindowHandle>();
    for (const Shared<media::Media>& each : media) {
        if (each) slot->media.push_back(each->id());
    }
    log::write(log::Info, "Video upload of {} media asked for; no cloud client to upload it", slot->media.size());
    uploadRequests().push_back(slot->media);
}

const std::vector<std::vector<MediaID>>& requestedVideoUploads() { return uploadRequests(); }
