#include "cards/encoding/video_encoder_dialog.h"

#include <algorithm>

#include <fmt/format.h>

#include "cards/encoding/render_preferences.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "util/image/image.h"
#include "util/str/string_util.h"
#include "util/str/value_text.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/thumbnail_image.h"
#include "workspace/workspace.h"
#include "workspace/workspace_thumbnail.h"

namespace {

constexpr const char* VideoEncoderLayout = "layouts/card/video_encoder.xml";
constexpr const char* Containers[] = {"webm", "mkv", "mp4", "mov"};

struct CodecItem {
    const char* key;
    const char* label;
};

struct ContainerCodecs {
    std::string_view name;
    std::vector<CodecItem> video;
    std::vector<CodecItem> audio;
    const char* videoDefault;
    const char* audioDefault;
    bool crf;
};

const std::vector<ContainerCodecs>& containerTable() {
    static const std::vector<ContainerCodecs> table = {
        {"webm",
         {{"VP8", "VP8* (fast)"}, {"VP9", "VP9 (small file size)"}},
         {{"OPUS", "Ogg/Opus*"}},
         "VP8",
         "OPUS",
         true},
        {"mkv",
         {{"VP8", "VP8* (fast)"}, {"VP9", "VP9 (small file size)"}, {"MJPEG", "Motion JPEG"}, {"PNG", "Motion PNG"}},
         {{"OPUS", "Ogg/Opus*"}, {"FLAC", "FLAC (Lossless)"}, {"PCM_S16LE", "pcm_s16le (Lossless)"}, {"MP3", "MP3"}},
         "VP9",
         "OPUS",
         true},
        {"mp4",
         {{"H264", "H264 (compatible)"}, {"MJPEG", "Motion JPEG"}, {"PNG", "Motion PNG"}},
         {{"MP3", "MP3"}, {"AAC", "AAC (Recommended)"}},
         "H264",
         "AAC",
         false},
        {"mov",
         {{"H264", "H264 (compatible)"}, {"MJPEG", "Motion JPEG"}, {"PNG", "Motion PNG"}},
         {{"MP3", "MP3"}, {"AAC", "AAC (Recommended)"}, {"PCM_S16LE", "pcm_s16le (Lossless)"}},
         "H264",
         "MP3",
         false},
    };
    return table;
}

// FFmpeg's codec ids, as the encoder takes them.
Optional<i32> videoCodecId(std::string_view key) {
    if (key == "VP8") return 139;
    if (key == "VP9") return 167;
    if (key == "PNG") return 61;
    if (key == "H264") return 27;
    if (key == "H265") return 173;
    if (key == "MJPEG") return 7;
    return {};
}

Optional<i32> audioCodecId(std::string_view key) {
    if (key == "OPUS") return 86076;
    if (key == "FLAC") return 86028;
    if (key == "VORBIS") return 86021;
    if (key == "MP3") return 86017;
    if (key == "AAC") return 86018;
    if (key == "PCM_S16LE") return 65536;
    return {};
}

struct BitrateItem {
    int kbps;
    const char* quality;
};

constexpr BitrateItem VideoBitrates[] = {
    {500, "VIDEO_ENCODER.QUALITY.POOR"},
    {750, nullptr},
    {1000, nullptr},
    {1500, nullptr},
    {2500, nullptr},
    {4000, "VIDEO_ENCODER.QUALITY.STANDARD"},
    {6000, nullptr},
    {8000, nullptr},
    {10000, "VIDEO_ENCODER.QUALITY.HIGH"},
    {14000, nullptr},
    {20000, "VIDEO_ENCODER.QUALITY.VERY_HIGH"},
};

constexpr int AudioBitrates[] = {32, 64, 96, 128, 192, 256, 320};

Settings* programSettings(Workspace& workspace) { return workspace.host().programSettings(); }

}  // namespace

void RenderRequest::addMedia(std::vector<Shared<media::Media>> medias) {
    for (Shared<media::Media>& media : medias) items.push_back(RenderItem{std::move(media), {}, {}});
}

// ---- the window and its slot ----

VideoEncoderWindowHandle::~VideoEncoderWindowHandle() { close(); }

void VideoEncoderWindowHandle::close() {
    if (Shared<gui::Window> held = window.lock()) held->removeFromParent();
    window.reset();
    dialog.reset();
}

void openVideoEncoderWindow(Workspace& workspace, uniqptr<VideoEncoderWindowHandle>& slot, RenderRequest request) {
    if (request.items.empty()) return;
    if (slot) {
        // Out of the slot first: whatever the closing triggers finds the slot empty.
        uniqptr<VideoEncoderWindowHandle> previous = std::move(slot);
        previous->close();
    }
    gui::Widget* top = workspace.host().programTopWidget();
    if (!top) return;
    auto handle = std::make_unique<VideoEncoderWindowHandle>();

    gui::WindowParams params;
    params.title = "MEDIA_LIST.RENDER_VIDEO_CLIP";
    params.size = Vec2f{700.0f, 540.0f};
    params.minWidth = 700.0f;
    params.maxWidth = 700.0f;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top, std::move(params));
    handle->window = window;
    try {
        handle->dialog = std::make_unique<VideoEncoderDialog>(*window->getContent(), workspace, std::move(request));
        handle->dialog->build();
    } catch (...) {
        handle->close();
        throw;
    }
    VideoEncoderWindowHandle* raw = handle.get();
    uniqptr<VideoEncoderWindowHandle>* slotPtr = &slot;
    window->setOnClose([raw, slotPtr](bool explicitClose) {
        if (!explicitClose) return;
        // The slot still holds this handle unless the caller replaced or closed it meanwhile.
        if (slotPtr->get() != raw) return;
        uniqptr<VideoEncoderWindowHandle> closing = std::move(*slotPtr);
        closing->close();
    });
    window->center();
    slot = std::move(handle);
}

// ---- the dialog ----

VideoEncoderDialog::VideoEncoderDialog(gui::Widget& parentWidget, Workspace& ws, RenderRequest request)
    : workspace(ws),
      parent(&parentWidget),
      items(std::move(request.items)),
      onStarted(std::move(request.onStarted)),
      openMediaList(request.openMediaList),
      showCollectionName(request.showCollectionName),
      resolution(request.resolution) {
    audioEnabled.value = true;
}

VideoEncoderDialog::~VideoEncoderDialog() {
    watchers_.cancelAll();
    thumbnailWatchers_.cancelAll();
    fileSelector.reset();
}

std::string VideoEncoderDialog::translate(std::string_view key) const { return workspace.host().translate(key); }

void VideoEncoderDialog::build() {
    gui::XmlLayout layout = gui::loadLayout(*parent, VideoEncoderLayout);
    tabsContainer = layout.get<gui::Tabs>("tabs_container");
    dropdownResolutionLimit = layout.get<gui::DropdownList>("dropdown_resolution_limit");
    dropdownVideoCodec = layout.get<gui::DropdownList>("dropdown_video_codec");
    dropdownVideoCrf = layout.get<gui::DropdownList>("dropdown_video_crf");
    dropdownVideoPreset = layout.get<gui::DropdownList>("dropdown_video_preset");
    dropdownVideoBitrate = layout.get<gui::DropdownList>("dropdown_video_bitrate");
    dropdownAudioCodec = layout.get<gui::DropdownList>("dropdown_audio_codec");
    dropdownAudioBitrate = layout.get<gui::DropdownList>("dropdown_audio_bitrate");
    imageThumbnail = layout.get<gui::Image>("image_thumbnail");
    gbEnableAudio = layout.get<gui::GroupBox>("gb_enable_audio");
    editboxVideoName = layout.get<gui::EditBox>("editbox_video_name");
    textVideoName = layout.get<gui::Text>("text_video_name");
    buttonRenderFile = layout.get<gui::Button>("button_render_file");
    buttonRenderCloud = layout.get<gui::Button>("button_render_cloud");
    flowCrfPreset = layout.get<gui::Flow>("flow_crf_preset");
    flowBitrate = layout.get<gui::Flow>("flow_bitrate");
    dragRangeBegin = layout.get<gui::Drag>("drag_range_begin");
    dragRangeEnd = layout.get<gui::Drag>("drag_range_end");
    textRangeBegin = layout.get<gui::Text>("text_range_begin");
    textRangeEnd = layout.get<gui::Text>("text_range_end");
    sliderVideoDuration = layout.get<gui::RangeSlider>("slider_video_duration");
    videoCustomDuration = layout.get<gui::Flow>("video_custom_duration");
    cbBurnoutText = layout.get<gui::CheckBox>("cb_burnout_text");
    dragEncodeJobCount = layout.get<gui::Drag>("drag_encode_job_count");
    cbEncodeJobCountAuto = layout.get<gui::CheckBox>("cb_encode_job_count_auto");
    for (const char* name : Containers) tabsContainer->getTab(name);

    bindJobCountControls();

    gbEnableAudio->bindCheckBox(watchers_, audioEnabled);
    audioEnabled.changed.subscribe(watchers_, [this](bool on) {
        dropdownAudioCodec->setEnabled(on);
        dropdownAudioBitrate->setEnabled(on);
    });

    dropdownVideoCrf->setOnSelect(watchers_, [this](std::string_view key) {
        if (Optional<int> value = str::parseInt(key)) crf = *value;
    });
    dropdownVideoPreset->setOnSelect(watchers_, [this](std::string_view key) { preset = std::string(key); });
    dropdownAudioBitrate->setOnSelect(watchers_, [this](std::string_view key) {
        if (Optional<int> value = str::parseInt(key)) audioBitrate = *value;
    });
    dropdownVideoBitrate->setOnSelect(watchers_, [this](std::string_view key) {
        if (Optional<int> value = str::parseInt(key)) videoBitrate = *value;
    });
    dropdownVideoCodec->setOnSelect(watchers_, [this](std::string_view key) { onVideoCodecSelected(key); });
    dropdownAudioCodec->setOnSelect(watchers_, [this](std::string_view key) { onAudioCodecSelected(key); });

    for (const char* name : Containers) {
        tabsContainer->setTabCallback(
            watchers_, tabsContainer->getTab(name), [this, name] { setContainer(name); }, false);
    }

    initResolutionLimit();
    restoreRememberedChoices();

    if (items.size() == 1 && items.front().media) {
        const Shared<media::Media>& media = items.front().media;
        imageThumbnail->setSource("icons/hollow.webp");
        ReadImageSettings thumbnailSettings;
        thumbnailSettings.useCache = true;
        workspace::thumbnailGet(
            workspace, thumbnailWatchers_, media->id(),
            [this](ThumbnailImage&& image) { showThumbnail(std::move(image)); }, thumbnailSettings);
        editboxVideoName->setText(media->name(), false);
        workspace::clipCreateAsync(workspace, watchers_, media, [this](AsyncResult<Shared<clip::Clip>>&& result) {
            onClipCreated(std::move(result));
        });
    } else if (items.size() > 1) {
        if (showCollectionName) {
            editboxVideoName->setText(translate("VIDEO_ENCODER.VIDEO_COLLECTION"), false);
        } else {
            editboxVideoName->setVisible(false);
            textVideoName->setVisible(false);
        }
        videoCustomDuration->setVisible(false);
    }

    std::static_pointer_cast<gui::Button>(buttonRenderFile)->setOnClick(watchers_, [this] { chooseOutputDirectory(); });
    auto cloudButton = std::static_pointer_cast<gui::Button>(buttonRenderCloud);
    cloudButton->setOnClick(watchers_, [this] { chooseCloudDestination(); });
    // The program has no cloud browser yet, so there is no destination to choose.
    cloudButton->setEnabled(false);
}

void VideoEncoderDialog::bindJobCountControls() {
    Settings* settings = programSettings(workspace);
    const bool automatic = settings ? settings->encode_job_count_auto : true;
    dragEncodeJobCount->setEnabled(!automatic);
    dragEncodeJobCount->setValue(settings ? static_cast<float>(settings->encode_max_job_count) : 1.0f, false);
    dragEncodeJobCount->setOnChange(watchers_, [this](float value) {
        Settings* current = programSettings(workspace);
        if (!current) return;
        current->encode_max_job_count = static_cast<u32>(std::max(0.0f, value));
        current->modified = true;
    });
    cbEncodeJobCountAuto->setState(automatic, false, true);
    cbEncodeJobCountAuto->setOnChange(watchers_, [this](bool on) {
        dragEncodeJobCount->setEnabled(!on);
        Settings* current = programSettings(workspace);
        if (!current) return;
        current->encode_job_count_auto = on;
        current->modified = true;
    });
}

void VideoEncoderDialog::restoreRememberedChoices() {
    const render_prefs::RememberedChoices remembered = render_prefs::loadRememberedChoices(workspace);
    const std::string containerName = remembered.container.value_or("mp4");
    tabsContainer->selectTab(containerName);
    setContainer(containerName);
    if (remembered.audioCodec) dropdownAudioCodec->select(*remembered.audioCodec, true, true);
    if (remembered.videoCodec) dropdownVideoCodec->select(*remembered.videoCodec, true, true);
    if (remembered.burnoutEnabled) cbBurnoutText->setState(*remembered.burnoutEnabled, false, true);

    crf = remembered.videoCrf.value_or(20);
    dropdownVideoCrf->select(fmt::format("{}", crf), false, true);
    videoBitrate = remembered.videoBitrate.value_or(10000);
    dropdownVideoBitrate->select(fmt::format("{}", videoBitrate), false, true);
    if (remembered.audioEnabled && *remembered.audioEnabled != audioEnabled.value)
        audioEnabled.set(*remembered.audioEnabled);
    audioBitrate = remembered.audioBitrate.value_or(128);
    dropdownAudioBitrate->select(fmt::format("{}", audioBitrate), false, true);
    if (remembered.maxResolution) {
        dropdownResolutionLimit->select(
            fmt::format("{} {}", remembered.maxResolution->first, remembered.maxResolution->second), true, false);
    }
}

void VideoEncoderDialog::setContainer(std::string_view name) {
    dropdownVideoCodec->clear();
    dropdownVideoPreset->clear();
    dropdownAudioCodec->clear();
    container = std::string(name);
    const auto& table = containerTable();
    auto found = std::find_if(table.begin(), table.end(), [&](const ContainerCodecs& c) { return c.name == name; });
    if (found == table.end()) return;
    for (const CodecItem& item : found->video) dropdownVideoCodec->addItem(item.key, item.label, false, {});
    for (const CodecItem& item : found->audio) dropdownAudioCodec->addItem(item.key, item.label, false, {});
    if (found->crf) {
        dropdownVideoCodec->select(found->videoDefault, true, true);
        dropdownAudioCodec->select(found->audioDefault, true, true);
    } else {
        dropdownAudioCodec->select(found->audioDefault, true, true);
        dropdownVideoCodec->select(found->videoDefault, true, true);
    }
    setCrfMode(found->crf);
}

void VideoEncoderDialog::setCrfMode(bool crfOn) {
    flowCrfPreset->setVisible(crfOn);
    flowBitrate->setVisible(!crfOn);
    crfMode = crfOn;
}

void VideoEncoderDialog::onVideoCodecSelected(std::string_view key) {
    fillVideoCodecOptions(key);
    videoCodecKey = std::string(key);
    if (Optional<i32> id = videoCodecId(key)) videoCodec = *id;
}

void VideoEncoderDialog::fillVideoCodecOptions(std::string_view key) {
    dropdownVideoBitrate->clear();
    dropdownVideoPreset->clear();
    if (key == "MJPEG" || key == "PNG") {
        dropdownVideoBitrate->addItem("", translate("VIDEO_ENCODER.LOSSLESS"), false, {});
        dropdownVideoBitrate->select("", true, true);
        return;
    }
    for (const BitrateItem& item : VideoBitrates) addVideoBitrate(item.kbps, item.quality ? item.quality : "");
    dropdownVideoBitrate->select("8000", true, true);
    if (key == "H264" || key == "H265") preset.clear();
    if (key == "VP8" || key == "VP9") {
        dropdownVideoPreset->addItem("realtime", "realtime", false, {});
        dropdownVideoPreset->addItem("good", "good*", false, {});
        dropdownVideoPreset->addItem("best", "best", false, {});
        dropdownVideoPreset->select("good", true, true);
        preset = "good";
    }
}

void VideoEncoderDialog::addVideoBitrate(int kbps, std::string_view qualityKey) {
    const std::string label = qualityKey.empty() ? fmt::format("{} Kib/s", kbps)
                                                 : fmt::format("{} Kib/s ({})", kbps, translate(qualityKey));
    dropdownVideoBitrate->addItem(fmt::format("{}", kbps), label, false, {});
}

void VideoEncoderDialog::onAudioCodecSelected(std::string_view key) {
    fillAudioBitrates(key);
    audioCodecKey = std::string(key);
    if (Optional<i32> id = audioCodecId(key)) audioCodec = *id;
}

void VideoEncoderDialog::fillAudioBitrates(std::string_view key) {
    dropdownAudioBitrate->clear();
    if (key == "FLAC") {
        dropdownAudioBitrate->addItem("", translate("VIDEO_ENCODER.LOSSLESS"), false, {});
        dropdownAudioBitrate->select("", true, true);
        audioBitrate = 0;
        return;
    }
    for (int kbps : AudioBitrates)
        dropdownAudioBitrate->addItem(fmt::format("{}", kbps), fmt::format("{} Kib/s", kbps), false, {});
    dropdownAudioBitrate->select("128", true, true);
    audioBitrate = 128;
}

void VideoEncoderDialog::initResolutionLimit() {
    maxResolution = {7680, 4320};
    dropdownResolutionLimit->select("7680 4320", false, true);
    dropdownResolutionLimit->setOnSelect(watchers_, [this](std::string_view key) { onResolutionSelected(key); });
}

void VideoEncoderDialog::onResolutionSelected(std::string_view key) {
    if (Optional<std::pair<u32, u32>> size = render_prefs::parseResolutionKey(key)) maxResolution = *size;
}

void VideoEncoderDialog::onClipCreated(AsyncResult<Shared<clip::Clip>>&& result) {
    Shared<clip::Clip> clip = result.ok() ? std::move(result).get() : nullptr;
    if (!clip) {
        videoCustomDuration->setVisible(false);
        return;
    }
    duration = clip->duration();
    hasDuration = true;
    dragRangeBegin->setLimits(0.0f, duration);
    dragRangeEnd->setLimits(0.0f, duration);
    dragRangeEnd->setValue(duration, true);
    dragRangeBegin->setOnChange(watchers_, [this](float value) { setRangeFromDrag(RangeEnd::begin, value); });
    dragRangeEnd->setOnChange(watchers_, [this](float value) { setRangeFromDrag(RangeEnd::end, value); });
    Shared<Watcher> watcher = watchers_.makeWatcher();
    sliderVideoDuration->setOnChangeFirst([this, watcher](float) {
        if (watcher->isValid()) setRangeFromSlider(RangeEnd::begin);
    });
    sliderVideoDuration->setOnChangeSecond([this, watcher](float) {
        if (watcher->isValid()) setRangeFromSlider(RangeEnd::end);
    });
    updateRangeTexts();
}

void VideoEncoderDialog::updateRangeTexts() {
    if (!hasDuration) return;
    const float begin = rangeBegin.value_or(0.0f);
    const float end = rangeEnd.value_or(duration);
    textRangeBegin->setText(
        fmt::format("{}: {}", translate("PLAYER_LAYOUT.RANGE_BEGIN"), str::formatTimeRange(begin, {}, false)));
    textRangeEnd->setText(
        fmt::format("{}: {}", translate("PLAYER_LAYOUT.RANGE_END"), str::formatTimeRange(end, {}, false)));
}

void VideoEncoderDialog::setRangeFromDrag(RangeEnd which, float seconds) {
    if (!hasDuration || duration <= 0.0f) return;
    const float d = duration;
    if (which == RangeEnd::begin) {
        const float b = std::min(std::max(seconds, 0.0f), sliderVideoDuration->getValueSecond() * d);
        sliderVideoDuration->setValueFirst(b / d);
        rangeBegin = b;
        // The field shows what was kept, not the value dragged past the end handle.
        dragRangeBegin->setValue(b, false);
    } else {
        const float e = std::min(d, std::max(sliderVideoDuration->getValueFirst() * d, seconds));
        sliderVideoDuration->setValueSecond(e / d);
        rangeEnd = e;
        dragRangeEnd->setValue(e, false);
    }
    updateRangeTexts();
}

void VideoEncoderDialog::setRangeFromSlider(RangeEnd which) {
    if (!hasDuration) return;
    if (which == RangeEnd::begin) {
        const float b = sliderVideoDuration->getValueFirst() * duration;
        dragRangeBegin->setValue(b, false);
        rangeBegin = b;
    } else {
        const float e = sliderVideoDuration->getValueSecond() * duration;
        dragRangeEnd->setValue(e, false);
        rangeEnd = e;
    }
    updateRangeTexts();
}

void VideoEncoderDialog::showThumbnail(ThumbnailImage&& picture) {
    if (picture.failed || !picture.rgb || picture.width <= 0 || picture.height <= 0) return;
    ::Image image;
    image.format = Pixel::RGB24;
    image.width = picture.width;
    image.height = picture.height;
    image.stride = picture.stride > 0 ? picture.stride : picture.width * 3;
    image.pixels = std::move(picture.rgb);
    imageThumbnail->setImage(image);
    thumbnail = imageThumbnail->getTexture();
}

gui::LayoutContract videoEncoderLayoutContract() {
    return {VideoEncoderLayout,
            {
                {"tabs_container", gui::WidgetType::Tabs},
                {"dropdown_resolution_limit", gui::WidgetType::DropdownList},
                {"dropdown_video_codec", gui::WidgetType::DropdownList},
                {"dropdown_video_crf", gui::WidgetType::DropdownList},
                {"dropdown_video_preset", gui::WidgetType::DropdownList},
                {"dropdown_video_bitrate", gui::WidgetType::DropdownList},
                {"dropdown_audio_codec", gui::WidgetType::DropdownList},
                {"dropdown_audio_bitrate", gui::WidgetType::DropdownList},
                {"image_thumbnail", gui::WidgetType::Image},
                {"gb_enable_audio", gui::WidgetType::GroupBox},
                {"editbox_video_name", gui::WidgetType::EditBox},
                {"text_video_name", gui::WidgetType::Text},
                {"button_render_file", gui::WidgetType::Button},
                {"button_render_cloud", gui::WidgetType::Button},
                {"flow_crf_preset", gui::WidgetType::Flow},
                {"flow_bitrate", gui::WidgetType::Flow},
                {"drag_range_begin", gui::WidgetType::Drag},
                {"drag_range_end", gui::WidgetType::Drag},
                {"text_range_begin", gui::WidgetType::Text},
                {"text_range_end", gui::WidgetType::Text},
                {"slider_video_duration", gui::WidgetType::RangeSlider},
                {"video_custom_duration", gui::WidgetType::Flow},
                {"cb_burnout_text", gui::WidgetType::CheckBox},
                {"drag_encode_job_count", gui::WidgetType::Drag},
                {"cb_encode_job_count_auto", gui::WidgetType::CheckBox},
            }};
}
