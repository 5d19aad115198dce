#include "categories/tagging/location_list_container.h"

#include "cards/location/location_editor.h"
#include "gui/widget.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

LocationListContainer::LocationListContainer(LocationPanelHost& host) : host_(host) {}

LocationListContainer::~LocationListContainer() { release(); }

void LocationListContainer::build(gui::Widget& content) {
    parent_ = content.weak_from_this();
    host_.pitchChanged().subscribe(watchers_, [this] { scheduleRebuild(); });
    // The answer may come long after (the user chooses in a popup): it must not reach a panel
    // that was released or rebuilt meanwhile.
    const Shared<Watcher> alive = watchers_.makeWatcher();
    const Weak<gui::Widget> weakContent = parent_;
    host_.withPitch(watchers_, [this, alive, weakContent](Shared<visual::Pitch> pitch) {
        if (alive->isValid()) createEditor(std::move(pitch), weakContent);
    });
    host_.eventCreated().subscribe(watchers_, [this](const tagging_data::EntityHandle&) { resetLocation(); });
}

void LocationListContainer::release() {
    watchers_.cancelAll();
    locationEditor_.reset();
}

void LocationListContainer::scheduleRebuild() {
    host_.post([this] { rebuild(); }, watchers_.makeWatcher());
}

void LocationListContainer::rebuild() {
    const Shared<gui::Widget> content = parent_.lock();
    if (!content) return;
    release();
    content->clearChildrenDeferred();
    build(*content);
}

void LocationListContainer::createEditor(Shared<visual::Pitch> pitch, const Weak<gui::Widget>& content) {
    const Shared<gui::Widget> widget = content.lock();
    if (!widget) return;
    if (locationEditor_) {
        locationEditor_.reset();
        widget->clearChildren();
    }
    LocationEditor::Params params;
    params.settings = &host_.settings();
    params.parent = widget.get();
    params.pitch = std::move(pitch);
    params.onChange = [this](const Optional<tagging_data::Location>& location) { applyLocation(location); };
    locationEditor_ = std::make_unique<LocationEditor>(std::move(params));
}

void LocationListContainer::resetLocation() {
    if (locationEditor_) locationEditor_->setLocation({});
}

void LocationListContainer::applyLocation(const Optional<tagging_data::Location>& location) {
    bool changing = false;
    for (const tagging_data::EntityHandle& handle : host_.recentlyCreatedEvents()) {
        // A handle of an event removed since (its slot empty or reused) names nothing any more.
        const tagging_data::TagEntity* event = host_.tagging().entities.find(handle);
        if (!event || &event->location == &location || event->location == location) continue;
        if (!changing) {
            // One undo point for the whole click, however many events it places.
            host_.beginChange();
            changing = true;
        }
        // Looked up again: the undo point may have copied the document.
        if (tagging_data::TagEntity* target = host_.tagging().entities.find(handle)) {
            target->location = location;
            host_.markEventChanged(handle);
        }
    }
}

}  // namespace categories::tagging
