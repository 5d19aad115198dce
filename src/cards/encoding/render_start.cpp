// The render window's start: the output directory, the question before files are replaced, the
// names of the outputs and one render job per item.

#include <cstdlib>

#include <fmt/format.h>

#include "cards/encoding/render_preferences.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "encoding/gl_frame_drawer.h"
#include "encoding/output_naming.h"
#include "gui/file_selector/file_selector.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "program/settings.h"
#include "util/co/event_queue.h"
#include "util/error.h"
#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace {

// The question names this many of the files it would replace, then their count.
constexpr std::size_t OverwriteListedPaths = 5;

}  // namespace

void VideoEncoderDialog::chooseOutputDirectory() {
    std::string start;
    if (Optional<std::string> last = render_prefs::preferenceGet(workspace, render_prefs::KeyOutputDir);
        last && !last->empty() && fs::exists(*last)) {
        start = *last;
    } else if (const char* home = std::getenv("HOME")) {
        start = home;
    }
    gui::FileSelectorParams params;
    params.title = translate("VIDEO_ENCODER.SELECT_VIDEO_PATH");
    params.mode = gui::FileSelectorMode::selectDirectory;
    params.startDirectory = std::move(start);
    params.filters = {"All files", "*"};
    gui::FileSelectorServices services;
    if (const Settings* settings = workspace.host().programSettings())
        services.nativeFileDialogs = settings->native_file_dialogs;
    // One selector at a time: a new one replaces the previous, which then never answers.
    fileSelector.reset();
    fileSelector = gui::openFileSelector(std::move(services), *parent, std::move(params),
                                         [this, watcher = watchers_.makeWatcher()](std::vector<std::string> paths) {
                                             if (watcher->isValid()) onOutputDirectoryChosen(std::move(paths));
                                         });
}

void VideoEncoderDialog::onOutputDirectoryChosen(std::vector<std::string> paths) {
    if (!paths.empty()) {
        Func<void()> check = [this, path = paths.front()] { checkOutputDirectory(path); };
        gui::notifyAlt(*parent, check);
    }
    // The selector's own callback is running: it is destroyed once that has returned.
    if (gui::Root* root = parent->root.get()) root->frameQueue()->post(watchers_, [this] { fileSelector.reset(); });
}

void VideoEncoderDialog::checkOutputDirectory(const std::string& path) {
    if (path.empty() || !fs::isDirectory(path)) throwRuntimeError(translate("VIDEO_ENCODER.INVALID_PATH"));
    if (!fs::isDirectoryWritable(path)) throwRuntimeError(translate("VIDEO_ENCODER.PERMISSION_DENIED_DIR"));
    std::vector<std::string> existing = existingOutputs(path);
    if (existing.empty()) {
        startRender(path, {}, {});
        return;
    }
    askBeforeOverwriting(path, std::move(existing));
}

void VideoEncoderDialog::askBeforeOverwriting(const std::string& dir, std::vector<std::string> existing) {
    std::string text = translate("VIDEO_ENCODER.OVERWRITE_ARE_YOU_SURE");
    text += fmt::format("\n{} {}", translate("VIDEO_ENCODER.OVERWRITE_COUNT"), existing.size());
    for (std::size_t i = 0; i < existing.size() && i < OverwriteListedPaths; ++i) text += "\n" + existing[i];
    if (existing.size() > OverwriteListedPaths) text += "\n...";
    gui::MessageBoxYesNoParams params;
    params.title = gui::NotificationTitle::QUESTION;
    params.text = text;
    gui::createMessageBoxYesNo(
        *parent, watchers_,
        [this, dir](bool yes) {
            if (yes) startRender(dir, {}, {});
        },
        params);
}

std::vector<std::string> VideoEncoderDialog::existingOutputs(const std::string& dir) {
    std::vector<std::string> used = encoding::pendingRenderOutputs(workspace);
    std::vector<std::string> existing;
    for (const RenderItem& item : items) {
        if (!item.media) continue;
        std::string path = encoding::makeOutputPath(container, dir, itemName(items.size(), item), used);
        if (fs::exists(path)) existing.push_back(std::move(path));
    }
    return existing;
}

void VideoEncoderDialog::chooseCloudDestination() {
    // No cloud browser exists in this program yet; the button stays disabled.
    log::write(log::Warn, "Render for the cloud asked for, but the program has no cloud browser");
}

std::string VideoEncoderDialog::itemName(std::size_t count, const RenderItem& item) const {
    if (item.name) return *item.name;
    if (count <= 1) return editboxVideoName->getText();
    return item.media ? item.media->name() : std::string();
}

encoding::EncodeSettings VideoEncoderDialog::encodeSettingsFor(const RenderItem& item) const {
    encoding::EncodeSettings settings;
    settings.burnout = cbBurnoutText->getState();
    settings.preset = preset;
    if (!crfMode) settings.videoBitrate = videoBitrate;
    if (crfMode) settings.crf = crf;
    settings.videoCodec = videoCodec;
    settings.audioCodec = audioCodec;
    if (audioEnabled.value) settings.audioBitrate = audioBitrate;
    settings.maxResolution = maxResolution;
    settings.resolution = resolution;
    if (item.range) {
        settings.begin = item.range->min;
        settings.end = item.range->max;
    } else {
        settings.begin = rangeBegin;
        settings.end = rangeEnd;
    }
    return settings;
}

void VideoEncoderDialog::saveRememberedChoices(bool fileMode, const std::string& dir) {
    using namespace render_prefs;
    if (fileMode) preferenceSet(workspace, KeyOutputDir, dir);
    preferenceSet(workspace, KeyMaxResolution, fmt::format("{} {}", maxResolution.first, maxResolution.second));
    preferenceSet(workspace, KeyContainer, container);
    preferenceSetInt(workspace, KeyVideoBitrate, videoBitrate);
    preferenceSetInt(workspace, KeyVideoCrf, crf);
    preferenceSetInt(workspace, KeyAudioEnabled, audioEnabled.value ? 1 : 0);
    preferenceSetInt(workspace, KeyAudioBitrate, audioBitrate);
    preferenceSet(workspace, KeyAudioCodec, audioCodecKey);
    preferenceSet(workspace, KeyVideoCodec, videoCodecKey);
    preferenceSetInt(workspace, KeyBurnoutEnabled, cbBurnoutText->getState() ? 1 : 0);
}

Shared<encoding::EncodeJob> VideoEncoderDialog::makeJob() {
    if (jobMaker_) return jobMaker_();
    Renderer* renderer = workspace.host().renderer();
    if (!renderer) throwRuntimeError("Rendering needs the program's renderer");
    // The fonts stay those of the window's root for as long as the job lives.
    clip::FontLookup fonts = [root = parent->root](std::string_view name) -> Font* {
        gui::Root* current = root.get();
        return current ? current->findFontOrNull(name) : nullptr;
    };
    return encoding::makeProgramEncodeJob(*renderer, std::move(fonts));
}

void VideoEncoderDialog::startRender(const std::string& dir, Optional<std::array<u8, 16>> value,
                                     Optional<std::array<u8, 16>> location) {
    const bool cloudMode = value.has_value() || location.has_value();
    saveRememberedChoices(!cloudMode, dir);

    // Files of jobs still queued or running are not written over by this start.
    std::vector<std::string> used = cloudMode ? std::vector<std::string>{} : encoding::pendingRenderOutputs(workspace);
    for (const RenderItem& item : items) {
        if (!item.media) continue;
        Shared<encoding::EncodeJob> job = makeJob();
        encoding::EncodeSettings settings = encodeSettingsFor(item);
        const std::string base = itemName(items.size(), item);
        if (cloudMode) {
            encoding::CloudDestination destination;
            if (location) destination.location = *location;
            destination.value = value;
            job->configureCloud(item.media, std::move(destination), fmt::format("{}.{}", base, container),
                                std::move(settings));
        } else {
            job->configureFile(item.media, encoding::makeOutputPath(container, dir, base, used), std::move(settings));
        }
        job->setSingleItem(items.size() == 1);
        workspace.processingTaskAdd(job);
    }

    if (onStarted) {
        workspace.eventQueue()->post([started = std::move(onStarted)]() mutable { started(); });
        onStarted = nullptr;
    }
    if (openMediaList) {
        workspace::Host* host = &workspace.host();
        workspace.eventQueue()->post([host] { host->openMediaList(); });
    }
}
