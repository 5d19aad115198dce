#include "workspace/headless_host.h"

#include "util/log.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/thumbnail_image.h"

namespace workspace {

void HeadlessHost::notify(NotificationTitle title, std::string_view text) {
    log::write(title == NotificationTitle::error ? log::Error : log::Info, "Notification: {}", text);
}

void HeadlessHost::showMessageBox(std::string text, NotificationTitle title, std::vector<MessageBoxButton>,
                                  WatcherMaster&, Func<void(std::string_view)>) {
    log::write(title == NotificationTitle::error ? log::Error : log::Info, "Message: {}", text);
}

uniqptr<zemlink::DashboardWindow> HeadlessHost::createZemlinkDashboard(Workspace&, Func<void()>) { return nullptr; }

}  // namespace workspace

namespace workspace {

media::FileType Host::probeFileStreams(std::string_view) { return media::FileType::none; }

}  // namespace workspace

namespace workspace {

Shared<Texture> Host::makeTexture(const Image&) { return nullptr; }

void Host::renderMediaThumbnail(const Shared<media::Media>&, ThumbnailImage& out, ReadImageSettings) {
    out.failed = true;
}

Renderer* Host::renderer() { return nullptr; }

void Host::addTimer(WatcherMaster&, Func<void()>, u32) {}

clip::YuvShader* Host::yuvShader() { return nullptr; }

SharedEventQueue Host::programEventQueue() { return nullptr; }

Shared<TopPanelToolbox> Host::addTopPanelToolbox(int, int) { return nullptr; }

}  // namespace workspace
