#include "cards/pickers/pitch_chooser_popup.h"

#include <string>

#include "cards/pickers/pitch_choices.h"
#include "gui/callback_slot.h"
#include "gui/charts/visual_pitch_stand_in.h"
#include "gui/layout/element_records.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/flow.h"
#include "util/log.h"

namespace {

constexpr Vec2f PitchChooserSize{300.0f, 110.0f};

}  // namespace

PitchChooserPopup::PitchChooserPopup(gui::Widget& parent, PitchChooserArgs args)
    : workspace_(args.workspace), onChosen_(std::move(args.onChosen)) {
    gui::WindowParams params;
    params.title = "PLAYER_LAYOUT.SELECT_PITCH";
    params.size = PitchChooserSize;
    params.keepCentred = true;
    gui::Widget& content = open(parent, params, gui::PopupOptions{});
    const Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(content);
    flow->setMargin(12.0f);
    const Shared<gui::DropdownList> dropdown = gui::makeChild<gui::DropdownList>(*flow);
    dropdown->setDimensions({260.0f, 28.0f});
    dropdown_ = dropdown.get();

    if (args.allowEmpty) dropdown->addItem(visual::EmptyPitchKey, "EMPTY", true, {});
    for (const visual::PitchChoice& choice : visual::pitchChoices(workspace_))
        dropdown->addItem(choice.key, choice.name, false, {});
    if (args.currentPitch)
        dropdown->select(visual::pitchChoiceKey(visual::pitchRefOf(*args.currentPitch)), false, true);
    // The choice closes (destroys) the popup and its dropdown: it runs after the dropdown's own
    // selection has ended, never inside it.
    dropdown->setOnSelect(watcherMaster, [this](std::string_view key) {
        const Shared<Watcher> alive = watcherMaster.makeWatcher();
        const bool posted = gui::postToWindow(*dropdown_, [this, alive, chosen = std::string(key)] {
            if (alive->isValid()) choose(chosen);
        });
        if (!posted) choose(key);
    });
}

PitchChooserPopup::~PitchChooserPopup() = default;

void PitchChooserPopup::choose(std::string_view key) {
    if (!onChosen_) return;
    Shared<visual::Pitch> pitch;
    if (key != visual::EmptyPitchKey) {
        for (const visual::PitchChoice& choice : visual::pitchChoices(workspace_)) {
            if (choice.key != key) continue;
            pitch = visual::loadPitch(workspace_, choice.ref);
            break;
        }
        if (!pitch) {
            log::write(log::Warn, "The chosen pitch cannot be loaded: {}", key);
            return;
        }
    }
    // Once only: the popup closes with the choice. The owner's answer may replace (destroy) this
    // popup by opening another one; then there is nothing left to close.
    Func<void(Shared<visual::Pitch>)> onChosen = std::move(onChosen_);
    const Shared<Watcher> alive = watcherMaster.makeWatcher();
    onChosen(std::move(pitch));
    if (alive->isValid()) close();
}
