// Saving the shown frame, or a region of it, as a PNG at the clip's own resolution.

#include <fmt/format.h>

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "gui/popups/notification.h"
#include "util/co/event_queue.h"
#include "gui/popups/notification_title.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle_selection.h"
#include "util/dialogs/dialog_host.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/error.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

constexpr u32 LargestScreenshotSide = 16384;

}  // namespace

void VideoPlayer::P::takeScreenshot(const ScreenshotRegion& region) {
    if (!clip) return;
    const clip::ClipKind kind = clip->kind();
    // Drawings have no pixel size of their own: the user picks one.
    if (kind == clip::ClipKind::dynamicDrawing || kind == clip::ClipKind::playerLayout ||
        kind == clip::ClipKind::staticDrawing) {
        askScreenshotResolution(region);
        return;
    }
    const clip::ClipSize size = clip->size();
    openScreenshotSaveDialog(size.width, size.height, region);
}

void VideoPlayer::P::askScreenshotResolution(const ScreenshotRegion& region) {
    resolutionPopup.reset();
    Shared<gui::Widget> parent = viewport->parent.lock();
    if (!parent) return;
    const clip::ClipSize size = clip->size();
    dialogs::PopupSelectResolution::Params params;
    params.width = size.width;
    params.height = size.height;
    params.onSelect = [this, region, alive = lifetimeWatchers.makeWatcher()](u32 width, u32 height) {
        if (alive->isValid()) openScreenshotSaveDialog(width, height, region);
    };
    resolutionPopup = std::make_unique<dialogs::PopupSelectResolution>(*parent, std::move(params));
    resolutionPopup->onDone = [this, alive = lifetimeWatchers.makeWatcher()] {
        if (!alive->isValid() || !root) return;
        root->frameQueue()->post(lifetimeWatchers, [this] { resolutionPopup.reset(); });
    };
}

void VideoPlayer::P::openScreenshotSaveDialog(u32 width, u32 height, const ScreenshotRegion& region) {
    if (!clip) return;
    saveDialog.reset();
    SaveFileDialog::Params params;
    host.describeDialogHost(params.host);
    params.title = "Save PNG image...";
    params.defaultPath = "screenshot.png";
    params.filters = {"PNG Image", "*.png"};
    params.defaultExtension = "png";
    params.callback = [this, region, width, height](std::string path) {
        if (!path.empty()) saveScreenshot(region, width, height, path);
        // Freed on the next frame: the dialog is still delivering this answer.
        if (root) root->frameQueue()->post(watcherMaster, [this] { saveDialog.reset(); });
    };
    saveDialog = std::make_unique<SaveFileDialog>(params);
}

void VideoPlayer::P::startScreenshotRegion() {
    regionMode = true;
    if (!regionSelector) regionSelector = std::make_unique<gui::RectangleSelection>();
    regionSelector->onSelect.connect(regionDone, [this](Vec4f rectangle, bool dragging, bool finished) {
        if (!dragging && finished) screenshotRegionChosen(rectangle, false);
    });
    requestRender();
}

void VideoPlayer::P::screenshotRegionChosen(Vec4f rectangle, bool cancelled) {
    // A cancelled rectangle keeps region mode on: the next one is used.
    if (cancelled || !viewport) return;
    regionMode = false;
    const Vec2f at = viewport->getDrawnPosition();
    const Vec2f size = viewport->getDrawnSize();
    if (size.x > 0.0f && size.y > 0.0f)
        takeScreenshot(
            {(rectangle.x - at.x) / size.x, (rectangle.y - at.y) / size.y, rectangle.z / size.x, rectangle.w / size.y});
    if (root) root->frameQueue()->post(watcherMaster, [this] { regionDone.disconnect(); });
    requestRender();
}

bool VideoPlayer::P::handleRegionPointer(const gui::Event& event) {
    if (!regionMode || !regionSelector) return false;
    switch (event.kind) {
        case gui::EventKind::MouseDown:
            if (!isPointerOverViewport()) return false;
            regionSelector->onPress(*viewport);
            return true;
        case gui::EventKind::MouseMove:
            regionSelector->onMove(*viewport);
            requestRender();
            return true;
        case gui::EventKind::MouseUp: regionSelector->onRelease(*viewport); return true;
        default: return false;
    }
}

bool VideoPlayer::P::saveScreenshot(const ScreenshotRegion& region, u32 width, u32 height, const std::string& path) {
    if (path.empty() || !clip || !renderer) return false;
    auto tellNothingSaved = [this] {
        if (viewport)
            gui::notify(*viewport, gui::NotificationTitle::INFO,
                        "The region lies outside the picture: nothing was saved");
    };
    // Sizes the framebuffer would refuse, and regions with no pixel inside the picture, would
    // otherwise end as an empty PNG.
    if (width < 1 || height < 1 || width > LargestScreenshotSide || height > LargestScreenshotSide) {
        tellNothingSaved();
        return false;
    }
    const std::optional<PixelCrop> crop = screenshotCrop(region, static_cast<int>(width), static_cast<int>(height));
    if (!crop) {
        tellNothingSaved();
        return false;
    }
    Framebuffer target(*renderer);
    target.resize({width, height}, FramebufferFormat::Rgb, TextureFilter::Linear, false, false);
    Image picture;
    {
        StateGuard bound = renderer->pushFramebufferAndClear(target, true, false, {0.0f, 0.0f, 0.0f, 1.0f});
        StateGuard view = renderer->pushViewport(0, 0, static_cast<i32>(width), static_cast<i32>(height));
        const clip::RenderOptions options{.zoom = 1.0f, .panX = 0.0f, .panY = 0.0f, .drawOverlay = true};
        clip->renderWithOverlay(*renderer, target, nullptr, burnoutBand(), options);
        drawQuickDrawLayer(target, true);
        picture = target.readImage();
    }
    if (picture.width != static_cast<i32>(width) || picture.height != static_cast<i32>(height)) return false;
    if (!writePngReplacing(cropBottomUpRgb(picture, *crop), path)) {
        showErrorMessage("Failed to save image");
        return false;
    }
    return true;
}
