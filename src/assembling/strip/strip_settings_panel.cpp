#include "assembling/strip/strip_settings_panel.h"

#include <numbers>
#include <string>

#include "assembling/manager/manager.h"
#include "assembling/strip/transition_window.h"
#include "cards/video_player/player_host.h"
#include "gui/components/animated_slider.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/notification.h"
#include "gui/popups/notification_title.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/text.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/json/json.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

constexpr auto PresetKind = workspace::ObjectStateType::assemblingStrip;
constexpr float SliderStep = 0.1f;
constexpr float CropStep = 0.05f;
constexpr float TransitionIconScale = 0.6f;

Shared<gui::Widget> fetch(const gui::XmlLayout& layout, std::string_view id) {
    Shared<gui::Widget> widget = layout.getElementById(id);
    if (!widget) gui::XmlLayout::throwCannotFetchElement(id);
    return widget;
}

void showTransitionIcon(gui::Button& button, Strip& strip, StripTransition& transition) {
    button.setIconTexture(transition.enabled ? transition.icon(strip.manager().host().assets()) : nullptr,
                          TransitionIconScale);
}

void bindTransitionButton(const Shared<Strip>& strip, WatcherMaster& owner, const Shared<gui::Button>& button,
                          StripTransition Strip::*which, bool incoming, StripSettingsOwner& editor) {
    showTransitionIcon(*button, *strip, (*strip).*which);
    const Weak<Strip> weak = strip;
    const Weak<gui::Button> weakButton = button;
    button->setOnClick(owner, [&owner, &editor, weak, weakButton, which, incoming] {
        const Shared<Strip> live = weak.lock();
        gui::Widget* parent = editor.windowParent();
        if (!live || !parent) return;
        StripTransition& transition = (*live).*which;
        editor.transitionWindow = openTransitionWindow(
            owner, *parent, weak, transition,
            [&editor, weak, weakButton, which] {
                editor.markChanged();
                const Shared<Strip> strip = weak.lock();
                const Shared<gui::Button> shown = weakButton.lock();
                if (strip && shown) showTransitionIcon(*shown, *strip, (*strip).*which);
            },
            [&editor] { editor.markChanged(); },
            [weak, incoming](u32 row, const StripTransition& applied) {
                if (const Shared<Strip> strip = weak.lock()) {
                    applyTransitionToRow(strip->manager(), row, applied, incoming);
                }
            });
    });
}

void addAnglePresetButton(gui::Grid& grid, WatcherMaster& owner, const Weak<Strip>& strip, int degrees,
                          StripSettingsOwner& editor) {
    const Shared<gui::Button> button = gui::makeChild<gui::Button>(grid);
    button->setDimensions({48.0f, 24.0f});
    button->setText(std::to_string(degrees) + "°");
    button->setOnClick(owner, [strip, degrees, &editor] {
        const Shared<Strip> live = strip.lock();
        if (!live) return;
        live->transform().angle.setValue(static_cast<float>(degrees) / 360.0f * 2.0f * std::numbers::pi_v<float>);
        editor.markChanged();
    });
}

bool showsAlternativeName(StripType type) { return type == StripType::media || type == StripType::color; }

bool showsCrop(const Strip& strip) {
    return strip.type() == StripType::text || (strip.type() == StripType::media && strip.hasPicture());
}

}  // namespace

StripSettingsOwner::StripSettingsOwner() = default;
StripSettingsOwner::~StripSettingsOwner() = default;

void StripSettingsOwner::resetPlacement(Strip& strip) {
    TransformAttributes& t = strip.transform();
    t.left.setValue(0.0f);
    t.top.setValue(0.0f);
    t.right.setValue(strip.manager().aspectRatio());
    t.bottom.setValue(1.0f);
    t.angle.setValue(0.0f);
    t.scale.setValue(1.0f);
}

gui::LayoutContract stripGeneralLayoutContract() {
    using gui::WidgetType;
    // The two sections are fetched by id alone; the layout makes them flows.
    return {std::string(StripGeneralLayout),
            {{"cb_preserve_ratio", WidgetType::CheckBox},
             {"button_reset_transform", WidgetType::Button},
             {"but_transition_in", WidgetType::Button},
             {"but_transition_out", WidgetType::Button},
             {"gb_cropping", WidgetType::GroupBox},
             {"s_transformation", WidgetType::Flow},
             {"s_parameters", WidgetType::Flow},
             {"button_apply_transform", WidgetType::Button}}};
}

void buildGeneralSettings(const Shared<Strip>& strip, WatcherMaster& owner, gui::Widget& container,
                          StripSettingsOwner& editor, const gui::AnimatedSliderOptions& sharedOptions) {
    gui::XmlLayout layout = gui::loadLayout(container, StripGeneralLayout);
    const auto keepRatio = layout.get<gui::CheckBox>("cb_preserve_ratio");
    const auto reset = layout.get<gui::Button>("button_reset_transform");
    const auto transitionIn = layout.get<gui::Button>("but_transition_in");
    const auto transitionOut = layout.get<gui::Button>("but_transition_out");
    const auto cropping = layout.get<gui::GroupBox>("gb_cropping");
    const Shared<gui::Widget> transformation = fetch(layout, "s_transformation");
    const Shared<gui::Widget> parameters = fetch(layout, "s_parameters");
    const Weak<Strip> weak = strip;

    keepRatio->setState(strip->transform().keepAspect, false);
    keepRatio->setOnChange(owner, [weak, &editor](bool on) {
        if (const Shared<Strip> live = weak.lock()) live->transform().keepAspect = on;
        editor.markChanged();
    });
    reset->setOnClick(owner, [weak, &editor] {
        if (const Shared<Strip> live = weak.lock()) editor.resetPlacement(*live);
        editor.markChanged();
    });
    bindTransitionButton(strip, owner, transitionIn, &Strip::transition_in, true, editor);
    bindTransitionButton(strip, owner, transitionOut, &Strip::transition_out, false, editor);

    // The kind's part may have changed the shared record's step for its own rows.
    gui::AnimatedSliderOptions options = sharedOptions;
    options.step = SliderStep;
    options.defaultValue = std::nullopt;
    TransformAttributes& t = strip->transform();
    if (strip->hasPicture()) {
        options.parent = transformation.get();
        std::vector<gui::Button*> keyframeButtons;
        for (auto [label, value] : {std::pair{"ASSEMBLING.TOP", &t.top}, std::pair{"ASSEMBLING.BOTTOM", &t.bottom},
                                    std::pair{"ASSEMBLING.LEFT", &t.left}, std::pair{"ASSEMBLING.RIGHT", &t.right}}) {
            options.label = label;
            keyframeButtons.push_back(gui::addAnimatedSlider(owner, *value, options));
        }
        const auto apply = layout.get<gui::Button>("button_apply_transform");
        apply->setOnClick(owner, [keyframeButtons] {
            for (gui::Button* button : keyframeButtons) {
                if (button) button->click();
            }
        });
        options.label = "ASSEMBLING.ANGLE";
        options.defaultValue = 0.0f;
        gui::addAnimatedSlider(owner, t.angle, options);
        const Shared<gui::Grid> presets = gui::makeChild<gui::Grid>(*transformation);
        presets->setLayout(4, 1);
        presets->setWidthFromParent(0.0f);
        for (int degrees : {0, 90, 180, 270}) addAnglePresetButton(*presets, owner, weak, degrees, editor);
        options.label = "ASSEMBLING.SCALE";
        options.defaultValue = 1.0f;
        gui::addAnimatedSlider(owner, t.scale, options);
    } else if (const Shared<gui::Widget> box = transformation->parent.lock()) {
        box->removeFromParent();
    }

    if (showsAlternativeName(strip->type())) {
        gui::makeChild<gui::Text>(*parameters)->setTranslation("ASSEMBLING.ALTERNATIVE_NAME");
        const Shared<gui::EditBox> name = gui::makeChild<gui::EditBox>(*parameters);
        name->setWidthFromParent(0.0f);
        name->setText(strip->name(), false);
        name->setOnChange(owner, [weak, &editor, edit = Weak<gui::EditBox>(name)] {
            const Shared<Strip> live = weak.lock();
            const Shared<gui::EditBox> box = edit.lock();
            if (live && box) {
                const std::string text = box->getText();
                if (text != live->name()) live->setName(text);
            }
            editor.markChanged();
        });
    }

    if (showsCrop(*strip)) {
        gui::AnimatedSliderOptions crop = sharedOptions;
        crop.parent = cropping->getContent();
        crop.step = CropStep;
        crop.defaultValue = std::nullopt;
        for (auto [label, value] :
             {std::pair{"ASSEMBLING.TOP", &t.cropTop}, std::pair{"ASSEMBLING.LEFT", &t.cropLeft},
              std::pair{"ASSEMBLING.RIGHT", &t.cropRight}, std::pair{"ASSEMBLING.BOTTOM", &t.cropBottom}}) {
            crop.label = label;
            gui::addAnimatedSlider(owner, *value, crop);
        }
    }
}

void buildStripSettingsPanel(const Shared<Strip>& strip, WatcherMaster& owner, gui::Widget& container,
                             StripSettingsOwner& editor, Workspace& workspace) {
    const Weak<Strip> weak = strip;
    gui::ObjectStatesBox box;
    box.init(&workspace, &owner, {}, &editor.presetNamePopup);
    box.stateType = PresetKind;
    box.objectType = std::string(stripTypeName(strip->type()));
    box.displayKey = "OBJECT";
    box.parent = &container;
    Workspace* ws = &workspace;
    box.onSave = [weak, ws](std::string_view name) {
        if (const Shared<Strip> live = weak.lock()) saveState(*live, *ws, name);
    };
    box.onRemove = [weak, ws](std::string_view name) {
        if (const Shared<Strip> live = weak.lock())
            ws->objectStateRemove(PresetKind, stripTypeName(live->type()), name);
    };
    box.onLoad = [weak, ws, &owner, &editor](std::string_view name) {
        const Shared<Strip> live = weak.lock();
        if (!live) return;
        co::TaskRunner::spawn(
            ws->taskRunner(), owner,
            [](Shared<Strip> strip, std::string preset, Workspace* w, StripSettingsOwner* e) -> co::Task<void> {
                co_await loadState(std::move(strip), std::move(preset), *w, true, e);
            }(live, std::string(name), ws, &editor));
    };
    gui::ObjectStatesBox::buildGroupBox(owner, box);

    auto options = std::make_shared<gui::AnimatedSliderOptions>();
    options->step = SliderStep;
    options->onChange = [&editor] { editor.markChanged(); };

    const Shared<gui::Loading> loading = gui::makeChild<gui::Loading>(container, false);
    loading->setDimensions({64.0f, 64.0f});
    const Shared<Watcher> alive = owner.makeWatcher();
    strip->createSettingsPanel(
        owner, container, editor, *options,
        [weak, alive, &owner, &container, &editor, options, loadingRef = Weak<gui::Loading>(loading)] {
            if (const Shared<gui::Loading> shown = loadingRef.lock()) shown->removeFromParent();
            const Shared<Strip> live = weak.lock();
            if (!alive->isValid() || !live) return;
            buildGeneralSettings(live, owner, container, editor, *options);
        });
}

void saveState(Strip& strip, Workspace& workspace, std::string_view name) {
    ojson::Object state;
    strip.toJson(state, StorageSettings{.preset_only = true});
    workspace.objectStateSave(PresetKind, stripTypeName(strip.type()), name, state);
}

co::Task<bool> loadState(Shared<Strip> strip, std::string name, Workspace& workspace, bool notify,
                         StripSettingsOwner* editor) {
    ojson::Object state;
    const bool found = workspace.objectStateLoad(PresetKind, stripTypeName(strip->type()), name, state);
    if (!found && notify) {
        gui::notify(strip->manager().host().guiRoot(), gui::NotificationTitle::ERROR, "Failed to load state");
    }
    bool read = false;
    if (found) read = co_await strip->parseJSON(state, StorageSettings{.preset_only = true});
    if (found && editor) {
        editor->markChanged();
        editor->selectStrip(strip);
    }
    co_return read;
}

}  // namespace assembling
