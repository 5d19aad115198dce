#include "categories/tagging/tagging_location_panel_host.h"

#include "app/program.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "program/settings.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

Settings& TaggingLocationPanelHost::settings() { return editor_.program().settings(); }

db::TaggingData& TaggingLocationPanelHost::tagging() { return editor_.tagging(); }

std::vector<tagging_data::EntityHandle> TaggingLocationPanelHost::recentlyCreatedEvents() {
    return editor_.core().recentInstances();
}

void TaggingLocationPanelHost::beginChange() { editor_.beginChange(); }

void TaggingLocationPanelHost::markEventChanged(tagging_data::EntityHandle handle) {
    // Redrawn in the next tick, and counted as a change so that the tagging is saved.
    editor_.markInstanceChanged(handle);
    editor_.tagging().markChanged();
}

void TaggingLocationPanelHost::withPitch(WatcherMaster& owner,
                                         std::function<void(Shared<visual::Pitch>)> continuation) {
    editor_.pitchStep().withPitch(owner, std::move(continuation));
}

void TaggingLocationPanelHost::post(Func<void()> job, Shared<Watcher> watcher) {
    editor_.post(std::move(job), std::move(watcher));
}

Signal<>& TaggingLocationPanelHost::pitchChanged() { return editor_.pitchStep().onPitchChanged; }

Signal<tagging_data::EntityHandle>& TaggingLocationPanelHost::eventCreated() { return editor_.instanceCreated; }

}  // namespace categories::tagging
