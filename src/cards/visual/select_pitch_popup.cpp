#include "cards/visual/select_pitch_popup.h"

#include <exception>

#include "cards/visual/pitch_dropdown.h"
#include "gui/callback_slot.h"
#include "gui/menus/dropdown_list.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"

namespace visual {

namespace {

constexpr Vec2f PopupSize{216.0f, 40.0f};
constexpr Vec2f DropdownPosition{8.0f, 8.0f};
constexpr Vec2f DropdownSize{200.0f, 24.0f};

}  // namespace

SelectPitchPopup::SelectPitchPopup(gui::Widget& parent, Params params) : params_(std::move(params)) {
    gui::WindowParams window;
    window.title = "PLAYER_LAYOUT.SELECT_PITCH";
    window.size = PopupSize;
    window.keepCentred = true;
    gui::Widget& content = open(parent, window, gui::PopupOptions{});
    const Shared<gui::DropdownList> dropdown = gui::makeChild<gui::DropdownList>(content);
    dropdown->setRect(DropdownPosition, DropdownSize);
    dropdown_ = dropdown.get();

    // Both answers close (destroy) the popup and its dropdown: they run after the dropdown's own
    // selection has ended, never inside it.
    const auto later = [this](Func<void()> action) {
        const Shared<Watcher> alive = watcherMaster.makeWatcher();
        auto shared = std::make_shared<Func<void()>>(std::move(action));
        const bool posted = gui::postToWindow(*dropdown_, [alive, shared] {
            if (alive->isValid()) (*shared)();
        });
        if (!posted) (*shared)();
    };
    onSelect_ = [this, later](PitchRef reference) { later([this, reference] { choose(reference); }); };
    PitchDropdownOptions options{onSelect_};
    options.includeEmpty = params_.allowEmpty;
    options.includeBuiltIn = true;
    options.includeWorkspace = true;
    options.markAutoMapping = false;
    if (params_.allowEmpty) options.onEmpty = [this, later] { later([this] { chooseEmpty(); }); };
    const std::string selected = params_.current && params_.current->filename ? *params_.current->filename
                                                                              : std::string();
    buildPitchDropdown(params_.workspace, watcherMaster, *dropdown, selected, options);
}

SelectPitchPopup::~SelectPitchPopup() {
    params_.onChosen = nullptr;
    params_.current.reset();
}

void SelectPitchPopup::choose(const PitchRef& reference) {
    auto pitch = std::make_shared<Pitch>();
    try {
        if (!Pitch::loadFrom(*pitch, params_.workspace, reference)) return;
    } catch (const std::exception& error) {
        log::write(log::Warn, "The chosen pitch cannot be read: {}", error.what());
        return;
    }
    hand(std::move(pitch));
}

void SelectPitchPopup::chooseEmpty() { hand(nullptr); }

void SelectPitchPopup::hand(Shared<Pitch> pitch) {
    if (!params_.onChosen) return;
    // Once only: the popup closes with the choice. The owner's answer may replace (destroy) this
    // popup by opening another one; then there is nothing left to close.
    Func<void(Shared<Pitch>)> onChosen = std::move(params_.onChosen);
    params_.onChosen = nullptr;
    const Shared<Watcher> alive = watcherMaster.makeWatcher();
    onChosen(std::move(pitch));
    if (alive->isValid()) close();
}

}  // namespace visual
