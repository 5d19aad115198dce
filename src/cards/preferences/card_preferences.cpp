#include "cards/preferences/card_preferences.h"

#include <fmt/format.h>

#include "cards/entity_list/select_entity_popup.h"
#include "cards/preferences/card_preferences_private.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/window.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "util/log.h"

namespace {

constexpr const char* PreferencesLayout = "layouts/category/preferences.xml";
constexpr Vec2f PreferencesWindowSize{1000, 600};
constexpr Vec2f PreviewSize{72, 72};

}  // namespace

CardPreferences::CardPreferences(gui::Widget& content, PreferencesHost host, i32 tab)
    : p_(std::make_unique<P>(content, std::move(host), tab)) {}

CardPreferences::~CardPreferences() = default;

CardPreferences::P::P(gui::Widget& content, PreferencesHost host_, i32 tab)
    : host(std::move(host_)), workspace(host.workspace), preferences(host.preferences), settings(host.settings) {
    gui::XmlLayout layout;
    loadPreferencesLayout(layout, content, PreferencesLayout);
    flowContents = layout.get<gui::Flow>("flow_contents");
    tabs = layout.get<gui::Tabs>("tabs").get();

    auto bind = [this](const char* name, void (P::*build)()) {
        tabs->setTabCallback(
            watcherMaster, tabs->getTab(name), [this, build] { (this->*build)(); }, false);
    };
    bind("general", &P::initTabGeneral);
    bind("video_player", &P::initTabVideoPlayer);
    bind("catalog", &P::initTabCatalog);
    bind("tagging", &P::initTabTagging);
    bind("dynamic_drawing", &P::initTabDynamicDrawing);
    bind("assembling", &P::initTabAssembling);
    bind("advanced", &P::initTabAdvanced);
    bind("states", &P::initTabStates);
    bind("timeline", &P::initTabTimeline);
    bind("popup_hints", &P::initTabPopupHints);
    if (!host.releaseChannels.empty()) {
        gui::Button* beta = tabs->addTabWithCallback(
            watcherMaster, "", [this] { initTabBetaTesting(host.isKeyDown && host.isKeyDown('H')); }, false);
        beta->setText("BETA TESTING");
        beta->setPtSize(16);
    }
    selectTabByIndex(tab);
}

CardPreferences::P::~P() {
    contextMenu.close();
    selectLabelPopup.reset();
}

void CardPreferences::P::selectTabByIndex(i32 tab) {
    // The openers' numbering, which differs from the order of the tabs.
    static constexpr const char* TabNames[TabCount] = {"general",  "video_player",    "tagging",
                                                       "timeline", "dynamic_drawing", "assembling",
                                                       "advanced", "popup_hints",     "states"};
    if (tab < 0 || tab >= TabCount) return;
    tabs->selectTab(TabNames[tab]);
    switch (tab) {
        case 0: initTabGeneral(); break;
        case 1: initTabVideoPlayer(); break;
        case 2: initTabTagging(); break;
        case 3: initTabTimeline(); break;
        case 4: initTabDynamicDrawing(); break;
        case 5: initTabAssembling(); break;
        case 6: initTabAdvanced(); break;
        case 7: initTabPopupHints(); break;
        default: initTabStates(); break;
    }
}

const gui::XmlLayout& CardPreferences::P::loadTab(std::string_view name) {
    flowContents->clearChildren();
    tabLayout = gui::XmlLayout();
    loadPreferencesLayout(tabLayout, *flowContents, fmt::format("layouts/category/preferences_{}.xml", name));
    return tabLayout;
}

void CardPreferences::P::bindCheckBox(CheckBoxBinding binding) {
    gui::CheckBox& box = *binding.checkBox;
    box.setState(*binding.field, true, false);
    if (binding.preview) showPreferencePreview(*binding.preview, binding.previewBase, *binding.field);
    box.setOnChange(watcherMaster, [this, binding = std::move(binding)](bool value) mutable {
        if (binding.preview) showPreferencePreview(*binding.preview, binding.previewBase, value);
        if (binding.extra) binding.extra(value);
        *binding.field = value;
        settings->modified = true;
        if (binding.saveAndRestart) {
            saveSettings();
            if (host.requestRestart) host.requestRestart(false);
        }
    });
}

void CardPreferences::P::bindCheckBox(const gui::XmlLayout& layout, std::string_view id, bool& field) {
    bindCheckBox({&getCheckBoxElement(layout, id), &field});
}

void CardPreferences::P::bindDrag(const gui::XmlLayout& layout, std::string_view id, u32& field) {
    Shared<gui::Drag> drag = layout.get<gui::Drag>(id);
    drag->setValue(static_cast<float>(field), true);
    drag->setOnChange(watcherMaster, [this, &field](float value) {
        // Truncated toward zero; the record's integers are never negative.
        field = value <= 0.0f ? 0u : static_cast<u32>(value);
        settings->modified = true;
    });
}

void CardPreferences::P::bindDrag(const gui::XmlLayout& layout, std::string_view id, float& field) {
    Shared<gui::Drag> drag = layout.get<gui::Drag>(id);
    drag->setValue(field, true);
    drag->setOnChange(watcherMaster, [this, &field](float value) {
        field = value;
        settings->modified = true;
    });
}

void CardPreferences::P::saveSettings() {
    if (!preferences || !preferences->isOpen()) return;
    try {
        preferences->saveSettings(*settings, [this](const Settings& saved) {
            if (host.applySettings) host.applySettings(saved);
        });
    } catch (const std::exception& error) {
        log::write(log::Error, "Cannot save the settings: {}", error.what());
    }
}

void PreferencesPopupHandle::close() {
    if (Shared<gui::Window> open = window.lock()) open->removeFromParent();
    window.reset();
    if (card) {
        card->impl().saveSettings();
        card.reset();
    }
}

void openPreferencesPopup(gui::Widget& top, PreferencesHost host, i32 tab, uniqptr<PreferencesPopupHandle>& slot) {
    if (slot) {
        slot->close();
        slot.reset();
    }
    slot = std::make_unique<PreferencesPopupHandle>();
    gui::WindowParams params;
    params.title = "MENU_BAR.OPTION.PREFERENCES";
    params.size = PreferencesWindowSize;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top.getTopWidget(), params);
    slot->window = window;
    slot->card = std::make_unique<CardPreferences>(*window->getContent(), std::move(host), tab);
    PreferencesPopupHandle* handle = slot.get();
    window->setOnClose([&slot, handle](bool explicitClose) {
        if (!explicitClose || slot.get() != handle) return;
        slot->close();
        slot.reset();
    });
}

void showPreferencePreview(gui::Flow& preview, std::string_view basePath, bool value) {
    preview.clearChildrenDeferred();
    Shared<gui::Image> image = gui::makeChild<gui::Image>(preview);
    image->setDimensions(PreviewSize);
    image->setAutoSizing(gui::ImageAutoSizing::Height);
    image->setRoundRadius(4);
    image->setSource(fmt::format("{}_{}.webp", basePath, value ? "on" : "off"));
}

void loadPreferencesLayout(gui::XmlLayout& layout, gui::Widget& container, std::string_view path) {
    layout.load(container.shared_from_this(), path);
}

gui::CheckBox& getCheckBoxElement(const gui::XmlLayout& layout, std::string_view id) {
    return *layout.get<gui::CheckBox>(id);
}
