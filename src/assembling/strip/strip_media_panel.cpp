// The media strip's settings: speed, sound (volume; fades for a sound file), the drawing or
// layout switch, and for a strip with a picture its opacity, reverse and blending. Every change
// is written into the strip, then the editor hears of it.

#include "assembling/strip/strip_media_panel.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_media.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/group_box.h"
#include "workspace/media/file.h"
#include "workspace/media/media.h"

namespace assembling {

namespace {

bool hasPictureOf(const StripMedia& strip) {
    const Shared<media::Media> media = strip.media();
    const auto* file = dynamic_cast<const media::File*>(media.get());
    return !(file && file->fileType() == media::FileType::audio);
}

// The group box's header check box shows the value and writes the user's changes into it.
void bindFlag(WatcherMaster& owner, gui::GroupBox& group, ObservedValue<bool>& value, Func<void()> changed) {
    gui::CheckBox* box = group.checkBox();
    if (!box) return;
    box->setVisible(true);
    box->setState(value.get(), false);
    group.setOnCheck(owner, [&value, changed = std::move(changed)](bool on) mutable {
        value.set(on);
        changed();
    });
}

void bindSeconds(WatcherMaster& owner, gui::Drag& drag, ObservedValue<float>& value, Func<void()> changed) {
    drag.setValue(value.get(), false);
    drag.setOnChange(owner, [&value, changed = std::move(changed)](float seconds) mutable {
        value.set(seconds);
        changed();
    });
}

}  // namespace

gui::LayoutContract stripMediaVisualLayoutContract() {
    using gui::WidgetType;
    return {std::string(StripMediaVisualLayout),
            {{"drag_speed", WidgetType::Drag},
             {"various_settings", WidgetType::GroupBox},
             {"color_settings", WidgetType::GroupBox},
             {"dropdown_blending_mode", WidgetType::DropdownList},
             {"cb_reverse", WidgetType::CheckBox},
             {"color_correction", WidgetType::GroupBox}}};
}

gui::LayoutContract stripMediaAudioLayoutContract() {
    using gui::WidgetType;
    gui::LayoutContract contract = stripMediaVisualLayoutContract();
    contract.file = std::string(StripMediaAudioLayout);
    contract.elements.push_back({"gb_fade_in", WidgetType::GroupBox});
    contract.elements.push_back({"gb_fade_out", WidgetType::GroupBox});
    contract.elements.push_back({"drag_fade_in_dur", WidgetType::Drag});
    contract.elements.push_back({"drag_fade_out_dur", WidgetType::Drag});
    return contract;
}

void StripMedia::createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                                     gui::AnimatedSliderOptions& options, Func<void()> done) {
    if (!media_) {
        done();
        return;
    }
    MediaAudioParams* audio = audioParams();
    gui::XmlLayout layout = gui::loadLayout(parent, audio ? StripMediaAudioLayout : StripMediaVisualLayout);
    const Weak<Strip> weak = weak_from_this();
    const auto tell = [&editor] { editor.markChanged(); };

    const auto speed = layout.get<gui::Drag>("drag_speed");
    speed->setValue(speed_, false);
    speed->setOnChange(owner, [weak, &editor](float value) {
        const Shared<Strip> strip = weak.lock();
        if (!strip) return;
        const Shared<ManagerContext> playback = editor.previewContext();
        static_cast<StripMedia&>(*strip).setSpeed(playback ? playback->getStripContext(*strip) : nullptr, value);
        editor.markChanged();
    });

    if (audio) {
        const auto fadeIn = layout.get<gui::GroupBox>("gb_fade_in");
        const auto fadeOut = layout.get<gui::GroupBox>("gb_fade_out");
        bindFlag(owner, *fadeIn, audio->fadeInEnabled, tell);
        bindFlag(owner, *fadeOut, audio->fadeOutEnabled, tell);
        bindSeconds(owner, *layout.get<gui::Drag>("drag_fade_in_dur"), audio->fadeInDuration, tell);
        bindSeconds(owner, *layout.get<gui::Drag>("drag_fade_out_dur"), audio->fadeOutDuration, tell);
    }

    const auto various = layout.get<gui::GroupBox>("various_settings");
    const media::Type kind = media_->type();
    if (kind == media::Type::dynamic_drawing || kind == media::Type::player_layout ||
        kind == media::Type::tactical_board) {
        const bool drawing = kind == media::Type::dynamic_drawing;
        const Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*various);
        box->setTranslation(drawing ? "ASSEMBLING.PITCH_RENDER_MODE" : "PLAYER_LAYOUT.TRANSPARENT_BACKGROUND");
        box->setState(drawing ? pitchRenderMode_ : transparentBackground_, false);
        box->setOnChange(owner, [weak, drawing, &editor](bool on) {
            const Shared<Strip> strip = weak.lock();
            if (!strip) return;
            auto& media = static_cast<StripMedia&>(*strip);
            if (drawing) {
                media.setPitchRenderMode(on);
                // A drawing in pitch mode is silent.
                if (on) media.volume().setValue(0.0f);
            } else {
                media.setTransparentBackground(on);
            }
            editor.markChanged();
        });
    }
    options.parent = various->getContent();
    options.label = "ASSEMBLING.VOLUME";
    options.onChange = tell;
    gui::addAnimatedSlider(owner, volume_, options);

    if (hasPictureOf(*this)) {
        if (still_) speed->setEnabled(false);
        options.parent = layout.get<gui::GroupBox>("color_settings")->getContent();
        options.label = "ASSEMBLING.OPACITY";
        options.defaultValue = 1.0f;
        gui::addAnimatedSlider(owner, opacity_, options);
        const auto reverse = layout.get<gui::CheckBox>("cb_reverse");
        reverse->setState(reversed_, false);
        reverse->setOnChange(owner, [weak, &editor](bool on) {
            if (const Shared<Strip> strip = weak.lock()) static_cast<StripMedia&>(*strip).setReversed(on);
            editor.markChanged();
        });
        const auto blending = layout.get<gui::DropdownList>("dropdown_blending_mode");
        blending->select(blendAdd_ ? "addition" : "normal", false, true);
        blending->setOnSelect(owner, [weak, &editor](std::string_view key) {
            if (const Shared<Strip> strip = weak.lock()) {
                auto& media = static_cast<StripMedia&>(*strip);
                if (key == "normal") media.setBlendAdd(false);
                if (key == "addition") media.setBlendAdd(true);
            }
            editor.markChanged();
        });
        // The colour filters' editor joins "color_correction" with the filter editing of
        // drawings; the filters themselves are kept and played.
        layout.get<gui::GroupBox>("color_correction");
    }
    done();
}

}  // namespace assembling
