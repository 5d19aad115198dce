// The controls bar: build and wiring, displays and actions. The seek slider and the marks are in
// video_player_seek_slider.cpp.

#include "cards/video_player/video_player_controls.h"

#include <cmath>

#include "cards/video_player/timestamp_text.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "util/str/string_util.h"
#include "util/str/value_text.h"
#include "util/ticks.h"

namespace {

constexpr std::string_view ControlsLayoutPath = "layouts/card/video_player_controls.xml";

template <class T>
T* fetchControl(const gui::XmlLayout& layout, std::string_view id) {
    return layout.get<T>(id).get();
}

Vec4f speedColourName(gui::Root* root, float speed, bool forMenu) {
    if (!root) return {1, 1, 1, forMenu ? 1.0f : 0.0f};
    if (speed < 0.0f) return root->getColor(forMenu ? "blue" : "blue_semitransparent");
    if (speed < 1.0f) return root->getColor(forMenu ? "red" : "red_semitransparent");
    if (speed > 1.0f) return root->getColor(forMenu ? "green" : "green_semitransparent");
    return {1, 1, 1, 0};
}

}  // namespace

gui::LayoutContract videoPlayerLayoutContract() {
    return {std::string("layouts/card/video_player.xml"),
            {{"viewport", gui::WidgetType::Image},
             {"split", gui::WidgetType::Split},
             {"controls_parent", gui::WidgetType::Empty}}};
}

gui::LayoutContract videoPlayerControlsLayoutContract() {
    using gui::WidgetType;
    return {std::string(ControlsLayoutPath),
            {{"but_timestamp", WidgetType::Button},
             {"text_duration", WidgetType::Text},
             {"button_play_pause", WidgetType::Button},
             {"video_frame_prev", WidgetType::Button},
             {"video_frame_next", WidgetType::Button},
             {"button_backward", WidgetType::Button},
             {"button_forward", WidgetType::Button},
             {"slider_timestamp", WidgetType::Slider},
             {"button_speaker", WidgetType::Button},
             {"slider_volume", WidgetType::Slider},
             {"button_speed", WidgetType::Button},
             {"button_fullscreen", WidgetType::Button},
             {"button_detach", WidgetType::Button},
             {"button_duplicate", WidgetType::Button}}};
}

VideoPlayerControls::VideoPlayerControls(VideoPlayer::P& playerState, gui::Widget& parent, bool fullscreenEnabled)
    : player(playerState), container(&parent) {
    try {
        build(parent, fullscreenEnabled);
    } catch (...) {
        timestampPopup_.close();
        speedWheelListener.disconnect();
        speedMenu_.close();
        watchers.cancelAll();
        throw;
    }
}

VideoPlayerControls::~VideoPlayerControls() {
    container->clearChildren();
    timestampPopup_.close();
    speedWheelListener.disconnect();
    speedMenu_.close();
}

void VideoPlayerControls::build(gui::Widget& parent, bool fullscreenEnabled) {
    gui::XmlLayout layout = gui::loadLayout(parent, ControlsLayoutPath);
    but_timestamp = fetchControl<gui::Button>(layout, "but_timestamp");
    text_duration = fetchControl<gui::Text>(layout, "text_duration");
    button_play_pause = fetchControl<gui::Button>(layout, "button_play_pause");
    video_frame_prev = fetchControl<gui::Button>(layout, "video_frame_prev");
    video_frame_next = fetchControl<gui::Button>(layout, "video_frame_next");
    button_backward = fetchControl<gui::Button>(layout, "button_backward");
    button_forward = fetchControl<gui::Button>(layout, "button_forward");
    slider_timestamp = fetchControl<gui::Slider>(layout, "slider_timestamp");
    button_speaker = fetchControl<gui::Button>(layout, "button_speaker");
    slider_volume = fetchControl<gui::Slider>(layout, "slider_volume");
    button_speed = fetchControl<gui::Button>(layout, "button_speed");
    button_fullscreen = fetchControl<gui::Button>(layout, "button_fullscreen");
    marksStrip_ = gui::makeChild<gui::Empty>(*slider_timestamp).get();
    button_detach = fetchControl<gui::Button>(layout, "button_detach");
    button_duplicate = fetchControl<gui::Button>(layout, "button_duplicate");

    video_frame_prev->setOnClick(watchers, [this] { onFramePrevClicked(); });
    video_frame_next->setOnClick(watchers, [this] { onFrameNextClicked(); });
    button_backward->setOnClick(watchers, [this] { onBackwardClicked(); });
    button_forward->setOnClick(watchers, [this] { onForwardClicked(); });
    button_play_pause->setOnClick(watchers, [this] { onPlayPauseClicked(); });
    player.scrubTick.subscribe(watchers, [this] { onScrubTick(); });
    slider_volume->setValue(player.volume);
    slider_volume->setOnChange([this] { onVolumeChanged(); });
    player.pausedChanged.subscribe(watchers, [this](bool) { updatePlayPauseIcon(); });
    updatePlayPauseIcon();
    player.mutedChanged.subscribe(watchers, [this](bool) { updateSpeakerButton(); });
    player.audioDisabledChanged.subscribe(watchers, [this](bool) { updateSpeakerButton(); });
    updateSpeakerButton();
    player.speedChanged.subscribe(watchers, [this](float) { updateSpeedButton(); });
    updateSpeedButton();
    player.frameChanged.subscribe(watchers, [this] { updateTimeText(); });
    updateTimeText();
    player.marksChanged.subscribe(watchers, [this] { rebuildMarks(); });
    rebuildMarks();
    slider_timestamp->setOnPress([this] { onSeekPress(); });
    slider_timestamp->setOnDrag([this] { onSeekDrag(); });
    player.beforeRender.subscribe(watchers, [this] { onFrameShown(); });
    player.detachAllowedChanged.subscribe(watchers, [this](bool) { updateDetachEnabled(); });
    updateDetachEnabled();
    slider_timestamp->setOnRelease([this] { onSeekRelease(); });
    slider_timestamp->setOnLayout([this] { layoutSeekSlider(); });
    button_speaker->setOnClick(watchers, [this] { onSpeakerClicked(); });
    player.playbackEnabledChanged.subscribe(watchers, [this](bool) { updateTransportEnabled(); });
    updateTransportEnabled();
    player.seekLimitReached.subscribe(watchers, [this](float fraction) { showPosition(fraction); });
    button_speed->addListener(speedWheelListener, [this](const gui::Event& event) { return onSpeedWheel(event); });
    button_speed->setOnClick(watchers, [this] { openSpeedMenu(); });
    button_fullscreen->setOnClick(watchers, [this] { onFullscreenClicked(); });
    button_fullscreen->setEnabled(fullscreenEnabled);
    button_detach->setOnClick(watchers, [this] { onDetachClicked(); });
    button_duplicate->setOnClick(watchers, [this] { onDuplicateClicked(); });
    but_timestamp->setOnClick(watchers, [this] { openTimestampEntry(); });
}

gui::Button& VideoPlayerControls::button(std::string_view id) const {
    const std::pair<std::string_view, gui::Button*> buttons[] = {
        {"but_timestamp", but_timestamp},         {"button_play_pause", button_play_pause},
        {"video_frame_prev", video_frame_prev},   {"video_frame_next", video_frame_next},
        {"button_backward", button_backward},     {"button_forward", button_forward},
        {"button_speaker", button_speaker},       {"button_speed", button_speed},
        {"button_fullscreen", button_fullscreen}, {"button_detach", button_detach},
        {"button_duplicate", button_duplicate}};
    for (const auto& [name, b] : buttons)
        if (name == id) return *b;
    gui::XmlLayout::throwCannotFetchElement(id);
}

void VideoPlayerControls::focusViewport() {
    if (player.root) player.root->setFocused(player.viewport);
}

void VideoPlayerControls::resetIdle() { player.resetIdle(); }

// ---- displays ----

void VideoPlayerControls::updatePlayPauseIcon() {
    button_play_pause->setIcon(player.paused ? "icons/video_play.webp" : "icons/video_pause.webp", 0.5f);
}

void VideoPlayerControls::updateSpeakerButton() {
    button_speaker->setIcon(player.muted ? "icons/speaker_muted.webp" : "icons/speaker.webp", 0.5f);
    slider_volume->setEnabled(!player.audioDisabled);
    button_speaker->setEnabled(!player.audioDisabled);
}

void VideoPlayerControls::updateTransportEnabled() {
    const bool on = player.playbackEnabled;
    button_play_pause->setEnabled(on);
    button_speed->setEnabled(on);
    slider_timestamp->setEnabled(on);
    video_frame_prev->setEnabled(on);
    video_frame_next->setEnabled(on);
    button_backward->setEnabled(on);
    button_forward->setEnabled(on);
    but_timestamp->setEnabled(on);
}

void VideoPlayerControls::updateDetachEnabled() { button_detach->setEnabled(player.detachAllowed); }

void VideoPlayerControls::updateTimeText() {
    clip::Clip* clip = player.clip.get();
    if (!clip) return;
    const float d = clip->duration();
    const float t = std::max(clip->currentTime(), 0.0f);
    const auto whole = static_cast<unsigned>(t);
    const auto hundredths = static_cast<unsigned>(std::floor((t - std::floor(t)) * 100.0f));
    but_timestamp->setText(fmt::format("{:02}:{:02}.{:02}", whole / 60, whole % 60, hundredths));
    if (clip->isLive()) {
        const bool on = (getTicksMs() / 750) % 2 == 1;
        player.liveBadge->setVisible(on);
        text_duration->setText(on ? "LIVE" : "");
        text_duration->setColor(Vec4f{1.0f, 0.2f, 0.2f, 1.0f});
    } else {
        const auto seconds = static_cast<unsigned>(std::max(d, 0.0f));
        text_duration->setText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
        text_duration->setColor(std::string_view("text"));
    }
    if (!player.scrubbing && d > 0.0f) showPosition(t / d);
}

void VideoPlayerControls::updateSpeedButton() {
    const float s = player.speed;
    button_speed->setBackgroundColor(speedColourName(player.root, s, false));
    const float height = button_speed->dimensions.y;
    if (s != 1.0f) {
        button_speed->setText(fmt::format("{:.2f}x", s));
        button_speed->setDimensions({72.0f, height});
    } else {
        button_speed->setText("");
        button_speed->setDimensions({height, height});
    }
    const std::string text = fmt::format("{}: {:.2f}x",
                                         gui::translatedText(*button_speed, "VIDEO_PLAYER.PLAYBACK_SPEED"), s);
    gui::TooltipDesc desc;
    desc.text = text;
    desc.keybinding = s >= 1.0f ? "video_player/increase_speed" : "video_player/decrease_speed";
    button_speed->setTooltip(std::move(desc));
}

// ---- actions ----

void VideoPlayerControls::onPlayPauseClicked() {
    focusViewport();
    player.setPaused(!player.paused);
    resetIdle();
}

void VideoPlayerControls::onFramePrevClicked() {
    player.prevFrame();
    resetIdle();
}

void VideoPlayerControls::onFrameNextClicked() {
    player.nextFrame();
    resetIdle();
}

void VideoPlayerControls::onBackwardClicked() { player.rewind(); }
void VideoPlayerControls::onForwardClicked() { player.fastForward(); }

void VideoPlayerControls::onSpeakerClicked() {
    focusViewport();
    player.setMuted(!player.muted);
    resetIdle();
}

void VideoPlayerControls::onFullscreenClicked() {
    focusViewport();
    player.setFullscreen(!player.fullscreen);
    resetIdle();
}

void VideoPlayerControls::onDetachClicked() { player.toggleDetachedWindow(); }

void VideoPlayerControls::onDuplicateClicked() { player.openDuplicatedView(); }

void VideoPlayerControls::openSpeedMenu() {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(speedMenu_, *container, std::nullopt);
    for (std::size_t i = 0; i < VideoPlayerSpeedChoices.size(); ++i) {
        const float value = VideoPlayerSpeedChoices[i];
        gui::ContextMenu::ItemStyle style;
        if (value != 1.0f) {
            const Vec4f colour = speedColourName(player.root, value, true);
            style.textColor = Vec3f{colour.x, colour.y, colour.z};
        } else {
            style.height = 36.0f;
        }
        menu->addButton(VideoPlayerSpeedFirstId + static_cast<u32>(i), fmt::format("{:g}x", value), false,
                        std::move(style));
        if (value == 0.75f || value == 1.0f) menu->addSeparator();
    }
    menu->setOnSubmit(watchers, [this](u32 id) { applySpeedChoice(id); });
}

void VideoPlayerControls::applySpeedChoice(u32 id) {
    float value = 1.0f;
    if (id >= VideoPlayerSpeedFirstId && id - VideoPlayerSpeedFirstId < VideoPlayerSpeedChoices.size())
        value = VideoPlayerSpeedChoices[id - VideoPlayerSpeedFirstId];
    player.setSpeedIfChanged(value);
    resetIdle();
    player.showSpeedPopup();
}

bool VideoPlayerControls::onSpeedWheel(const gui::Event& event) {
    if (event.kind != gui::EventKind::MouseWheel || !player.root) return false;
    const Vec2f mouse = player.root->getMousePos();
    const Vec2f origin = button_speed->getAbsolutePosition();
    const Vec2f size = button_speed->dimensions;
    if (mouse.x < origin.x || mouse.y < origin.y || mouse.x > origin.x + size.x || mouse.y > origin.y + size.y)
        return false;
    const float value = std::clamp(player.speed + 0.1f * event.wheel.dy, 0.1f, 15.0f);
    player.setSpeedIfChanged(value);
    resetIdle();
    player.showSpeedPopup();
    updateSpeedButton();
    return false;
}

void VideoPlayerControls::onVolumeChanged() {
    player.setVolume(slider_volume->getValue());
    resetIdle();
    player.showVolumeOrMutedPopup();
}

void VideoPlayerControls::openTimestampEntry() {
    if (!player.playbackEnabled || !player.clip) return;
    const std::string initial = goToTimeEntryText(player.clip->currentTime());
    timestampPopup_.close();
    // A small entry over the bar: Enter applies the text, leaving it empty changes nothing.
    auto flow = gui::makeChild<gui::Flow>(*container);
    flow->setDirection(gui::FlowDirection::Right);
    auto title = gui::makeChild<gui::Text>(*flow);
    title->setTranslation("VIDEO_PLAYER.ENTER_TIMESTAMP");
    auto edit = gui::makeChild<gui::EditBox>(*flow);
    edit->setDimensions({120, 24});
    edit->setText(initial);
    gui::EditBox* editPtr = edit.get();
    edit->setOnSubmit(watchers, [this, editPtr] {
        std::string text = editPtr->getText(true);
        if (text.size() > 300) text.resize(300);
        timestampPopup_.close();
        if (!text.empty()) applyTimestamp(text);
    });
    timestampPopup_ = gui::WidgetHandle(flow);
    if (player.root) player.root->setFocused(editPtr);
}

void VideoPlayerControls::applyTimestamp(std::string_view text) {
    const Optional<double> seconds = parseGoToTime(text);
    if (!seconds || !player.clip) {
        gui::notify(*container, gui::NotificationTitle::ERROR,
                    gui::translatedText(*container, "VIDEO_PLAYER.TIMESTAMP_REFUSED"));
        return;
    }
    player.seekFrame(frameHoldingTime(seconds.value(), player.clip->fps()));
    player.positionChanged.emit();
}
