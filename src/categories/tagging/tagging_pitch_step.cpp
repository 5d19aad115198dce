#include "categories/tagging/tagging_pitch_step.h"

#include <memory>
#include <string>

#include "cards/visual/select_pitch_popup.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

gui::LayoutContract selectPitchWizardLayoutContract() {
    return {std::string(SelectPitchWizardLayout), {{"but", gui::WidgetType::Button}}};
}

TaggingPitchStep::TaggingPitchStep(gui::Widget& host, Workspace* workspace, db::TaggingData& tagging)
    : host_(host), workspace_(workspace), tagging_(tagging) {}

TaggingPitchStep::~TaggingPitchStep() = default;

Shared<visual::Pitch> TaggingPitchStep::pitch() {
    if (!tagging_.pitch) {
        loaded_.reset();
        return nullptr;
    }
    // The reference may have changed under the step (undo, an import): load what it names now.
    if (loaded_ && loaded_->ref == *tagging_.pitch) return loaded_;
    loaded_ = std::make_shared<visual::Pitch>();
    try {
        if (!visual::Pitch::loadFrom(*loaded_, workspace_, *tagging_.pitch)) loaded_.reset();
    } catch (const std::exception& error) {
        log::write(log::Warn, "The tagging's pitch cannot be read: {}", error.what());
        loaded_.reset();
    }
    return loaded_;
}

void TaggingPitchStep::setPitch(Shared<visual::Pitch> pitch) {
    if (pitch) {
        const visual::PitchRef& ref = pitch->ref;
        tagging_.pitch = ref.empty() ? nullptr : std::make_shared<const visual::PitchRef>(ref);
    } else {
        tagging_.pitch.reset();
    }
    loaded_ = tagging_.pitch ? std::move(pitch) : nullptr;
    // Not a save and no undo point, but the auto-save must see that the document changed.
    tagging_.markChanged();
}

void TaggingPitchStep::openChooser(bool allowEmpty, Func<void(Shared<visual::Pitch>)> onChosen, WatcherMaster& owner) {
    chooser_.reset();
    visual::SelectPitchPopup::Params params;
    params.workspace = workspace_;
    params.allowEmpty = allowEmpty;
    if (allowEmpty && tagging_.pitch) params.current = std::make_shared<visual::PitchRef>(*tagging_.pitch);
    params.onChosen = std::move(onChosen);
    chooser_ = std::make_unique<visual::SelectPitchPopup>(host_, std::move(params));
    visual::SelectPitchPopup* const opened = chooser_.get();
    const Shared<Watcher> ownerAlive = owner.makeWatcher();
    chooser_->onDone = [this, ownerAlive, opened] {
        // A chooser of a caller that is gone stays until the next one replaces it.
        if (!ownerAlive->isValid() || chooser_.get() != opened) return;
        chooser_.reset();
    };
}

void TaggingPitchStep::withPitch(WatcherMaster& owner, Continuation continuation) {
    if (Shared<visual::Pitch> current = pitch()) {
        continuation(std::move(current));
        return;
    }
    const Shared<Watcher> stepAlive = watchers_.makeWatcher();
    openChooser(
        false,
        [this, stepAlive, continuation = std::move(continuation)](Shared<visual::Pitch> chosen) {
            if (!stepAlive->isValid() || !chosen) return;
            setPitch(chosen);
            continuation(std::move(chosen));
        },
        owner);
}

void TaggingPitchStep::addSelectPitchWizard(WatcherMaster& caller, const Weak<gui::Widget>& parent,
                                            Continuation continuation) {
    if (Shared<visual::Pitch> current = pitch()) {
        continuation(std::move(current));
        return;
    }
    const Shared<gui::Widget> target = parent.lock();
    if (!target) return;
    gui::XmlLayout layout = gui::loadLayout(*target, SelectPitchWizardLayout);
    const Shared<gui::Button> button = layout.get<gui::Button>("but");
    const Shared<Watcher> stepAlive = watchers_.makeWatcher();
    button->setOnClick(caller, [this, stepAlive, &caller, continuation = std::move(continuation)] {
        if (!stepAlive->isValid()) return;
        // The pitch may have been chosen meanwhile through the left panel: then this runs at once.
        withPitch(caller, continuation);
    });
}

void TaggingPitchStep::showPitchChooser() {
    const Shared<Watcher> stepAlive = watchers_.makeWatcher();
    openChooser(
        true,
        [this, stepAlive](Shared<visual::Pitch> chosen) {
            if (!stepAlive->isValid()) return;
            setPitch(std::move(chosen));
            onPitchChanged.emit();
        },
        watchers_);
}

}  // namespace categories::tagging
