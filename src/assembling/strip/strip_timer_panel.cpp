// The timer strip's settings: team labels and logos, the accent colour and the clock's shift,
// loaded into the video editor's strip settings panel.

#include "assembling/strip/strip_timer_panel.h"
#include "assembling/manager/manager.h"
#include "assembling/strip/strip_timer.h"
#include "cards/video_player/player_host.h"
#include "gui/color/color_selector.h"
#include "gui/components/file_picker.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "program/settings.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace assembling {

gui::LayoutContract stripTimerLayoutContract() {
    using gui::WidgetType;
    return {std::string(StripTimerLayout),
            {{"cs_accent_color", WidgetType::ColorSelector},
             {"eb_team_left", WidgetType::EditBox},
             {"eb_team_right", WidgetType::EditBox},
             {"browse_handler_left", WidgetType::Flow},
             {"browse_handler_right", WidgetType::Flow},
             {"drag_time_shift", WidgetType::Drag},
             {"but_plus_60", WidgetType::Button},
             {"but_minus_60", WidgetType::Button}}};
}

namespace {

gui::FilePickerHost pickerHostFor(Workspace& workspace, gui::Widget& mainWidget) {
    gui::FilePickerHost host;
    const Settings* settings = workspace.host().programSettings();
    const bool native = settings && settings->native_file_dialogs;
    host.openSelector = [native](gui::Widget& parent, gui::FileSelectorParams params,
                                 gui::FileSelectorResult onResult) {
        gui::FileSelectorServices services;
        services.nativeFileDialogs = native;
        return gui::openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
    };
    host.mainWidget = &mainWidget;
    return host;
}

}  // namespace

void StripTimer::createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                                     gui::AnimatedSliderOptions&, Func<void()> done) {
    gui::XmlLayout layout = gui::loadLayout(parent, StripTimerLayout);
    const auto accent = layout.get<gui::ColorSelector>("cs_accent_color");
    const auto left = layout.get<gui::EditBox>("eb_team_left");
    const auto right = layout.get<gui::EditBox>("eb_team_right");
    const auto browseLeft = layout.get<gui::Flow>("browse_handler_left");
    const auto browseRight = layout.get<gui::Flow>("browse_handler_right");
    const auto shift = layout.get<gui::Drag>("drag_time_shift");
    const auto plus = layout.get<gui::Button>("but_plus_60");
    const auto minus = layout.get<gui::Button>("but_minus_60");

    Weak<Strip> weak = weak_from_this();
    const auto withTimer = [weak](auto&& action) {
        if (const Shared<Strip> strip = weak.lock()) action(static_cast<StripTimer&>(*strip));
    };
    plus->setOnClick(owner, [withTimer] { withTimer([](StripTimer& timer) { timer.addMinute(); }); });
    minus->setOnClick(owner, [withTimer] { withTimer([](StripTimer& timer) { timer.removeMinute(); }); });

    accent->setColor(accent_color, false);
    accent->setOnChange(owner, [withTimer, &editor](Vec3f color) {
        withTimer([color](StripTimer& timer) { timer.accent_color = color; });
        editor.markChanged();
    });
    for (auto [box, field] : {std::pair{left, &StripTimer::team_left}, std::pair{right, &StripTimer::team_right}}) {
        box->setText(this->*field, false);
        box->setOnChange(owner, [withTimer, &editor, edit = Weak<gui::EditBox>(box), field] {
            const Shared<gui::EditBox> text = edit.lock();
            if (!text) return;
            withTimer([&](StripTimer& timer) { timer.*field = text->getText(); });
            editor.markChanged();
        });
    }

    Workspace& workspace = manager().workspace();
    const gui::FilePickerHost host = pickerHostFor(workspace, manager().host().guiRoot());
    const std::string_view directory(workspace.path());
    gui::createFilePicker(team_left_image, host, directory, browseLeft.get(), [&editor] { editor.markChanged(); });
    gui::createFilePicker(team_right_image, host, directory, browseRight.get(), [&editor] { editor.markChanged(); });

    gui::bindDragFloat(*shift, owner, time_shift, [&editor](float) { editor.markChanged(); });
    done();
}

}  // namespace assembling
