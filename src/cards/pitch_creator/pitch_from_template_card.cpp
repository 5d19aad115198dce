#include "cards/pitch_creator/pitch_from_template_card.h"

#include <fmt/format.h>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "visual/pitch/pitch.h"
#include "workspace/host.h"
#include "workspace/pitches.h"
#include "workspace/workspace.h"

namespace {

constexpr Vec2f TemplateWindowSize{400.0f, 300.0f};
constexpr float TemplateWindowMaxWidth = 1000.0f;
constexpr float TemplateWindowMaxHeight = 600.0f;

}  // namespace

PitchFromTemplateCard::PitchFromTemplateCard(gui::Widget& content, Workspace& workspace, gui::WidgetHandle window)
    : workspace_(workspace), content_(&content), window_(std::move(window)) {
    try {
        build();
    } catch (...) {
        watchers_.cancelAll();
        template_.reset();
        content_->clearChildren();
        throw;
    }
}

PitchFromTemplateCard::~PitchFromTemplateCard() {
    watchers_.cancelAll();
    template_.reset();
}

void PitchFromTemplateCard::build() {
    gui::XmlLayout layout = gui::loadLayout(*content_, PitchFromTemplateLayout);
    flowSettings_ = layout.get<gui::Flow>("flow_settings");
    dropdown_ = layout.get<gui::DropdownList>("template_dropdown");
    for (const auto& [key, factory] : pitchTemplateRegistry())
        dropdown_->addItem(key, fmt::format("PITCH_NAME.{}", key), true, {});
    dropdown_->setOnSelect(watchers_, [this](std::string_view key) { selectTemplate(key); });
    if (!pitchTemplateRegistry().empty()) dropdown_->select(pitchTemplateRegistry().begin()->first, true, true);
    Shared<gui::Button> save = layout.get<gui::Button>("but_save_to_library");
    save->setOnClick(watchers_, [this] { saveToLibrary(); });
}

void PitchFromTemplateCard::selectTemplate(std::string_view key) {
    const auto found = pitchTemplateRegistry().find(key);
    if (found == pitchTemplateRegistry().end()) return;
    uniqptr<PitchTemplate> made = found->second();
    template_ = std::move(made);
    flowSettings_->clearChildren();
    template_->buildSettings(*flowSettings_);
}

void PitchFromTemplateCard::saveToLibrary() {
    if (!template_) return;
    Shared<visual::Pitch> pitch = template_->generatePitch();
    pitch->name = workspace_.host().translate(pitch->name);
    try {
        // Always a new row: a pitch of the same name is neither looked up nor replaced.
        Optional<i64> id;
        workspace::pitchSave(workspace_, *pitch, id);
    } catch (const std::exception& error) {
        gui::notify(*content_, gui::NotificationTitle::ERROR, error.what());
        return;
    }
    gui::notify(*content_, gui::NotificationTitle::INFO,
                fmt::format("Saved pitch to library: {} ({}x{})", pitch->name, pitch->width(), pitch->height()));
    window_.close();
}

// ---- the window ----

PitchFromTemplateWindow::~PitchFromTemplateWindow() { close(); }

void PitchFromTemplateWindow::close() {
    if (Shared<gui::Window> held = window.lock()) held->removeFromParent();
    window.reset();
    card.reset();
}

void openPitchFromTemplateWindow(gui::Widget& top, Workspace& workspace, uniqptr<PitchFromTemplateWindow>& slot) {
    if (slot) {
        // Out of the slot first: whatever the closing triggers finds the slot empty.
        uniqptr<PitchFromTemplateWindow> previous = std::move(slot);
        previous->close();
    }
    auto handle = std::make_unique<PitchFromTemplateWindow>();
    gui::WindowParams params;
    params.title = "MENU_BAR.OPTION.GENERATE_PITCH_FROM_TEMPLATE";
    params.size = TemplateWindowSize;
    params.maxWidth = TemplateWindowMaxWidth;
    params.maxHeight = TemplateWindowMaxHeight;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(top, std::move(params));
    window->setMaxSize(TemplateWindowMaxWidth, TemplateWindowMaxHeight);
    handle->window = window;
    try {
        handle->card = std::make_unique<PitchFromTemplateCard>(*window->getContent(), workspace,
                                                               gui::WidgetHandle(Shared<gui::Widget>(window)));
    } catch (...) {
        handle->close();
        throw;
    }
    PitchFromTemplateWindow* raw = handle.get();
    uniqptr<PitchFromTemplateWindow>* slotPtr = &slot;
    window->setOnClose([raw, slotPtr](bool explicitClose) {
        if (!explicitClose || slotPtr->get() != raw) return;
        uniqptr<PitchFromTemplateWindow> closing = std::move(*slotPtr);
        closing->close();
    });
    slot = std::move(handle);
}

gui::LayoutContract pitchFromTemplateLayoutContract() {
    return {std::string(PitchFromTemplateLayout),
            {
                {"flow_settings", gui::WidgetType::Flow},
                {"template_dropdown", gui::WidgetType::DropdownList},
                {"but_save_to_library", gui::WidgetType::Button},
            }};
}

gui::LayoutContract footballTemplateLayoutContract() {
    return {std::string(PitchTemplateFootball::SettingsLayout),
            {
                {"drag_width", gui::WidgetType::Drag},
                {"drag_height", gui::WidgetType::Drag},
            }};
}
