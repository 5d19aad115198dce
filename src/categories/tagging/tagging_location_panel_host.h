#pragma once
// What the location panel needs of the tagging editor, answered by the editor: its settings, the
// document and the events its last action created, the undo point and change marks, the pitch
// step and the editor's update pass.

#include "categories/tagging/location_list_container.h"

namespace categories::tagging {

class TaggingEditorPimpl;

class TaggingLocationPanelHost final : public LocationPanelHost {
public:
    explicit TaggingLocationPanelHost(TaggingEditorPimpl& editor) : editor_(editor) {}

    Settings& settings() override;
    db::TaggingData& tagging() override;
    std::vector<tagging_data::EntityHandle> recentlyCreatedEvents() override;
    void beginChange() override;
    void markEventChanged(tagging_data::EntityHandle handle) override;
    void withPitch(WatcherMaster& owner, std::function<void(Shared<visual::Pitch>)> continuation) override;
    void post(Func<void()> job, Shared<Watcher> watcher) override;
    Signal<>& pitchChanged() override;
    Signal<tagging_data::EntityHandle>& eventCreated() override;

private:
    TaggingEditorPimpl& editor_;
};

}  // namespace categories::tagging
