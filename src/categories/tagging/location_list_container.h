#pragma once
// The location side panel of the tagging editor: one location editor on the tagging's pitch whose
// every change is written into each of the events created last, so that a tag key press followed
// by a click on the pitch places the new event (and every event the tag activated with it). A new
// event empties the editor for the next click; a replaced pitch rebuilds the panel in the editor's
// next update pass.
//
// The panel reaches the tagging editor through LocationPanelHost, which the editor implements.

#include <functional>
#include <vector>

#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tagging_document/tagging_types.h"

class LocationEditor;
struct Settings;

namespace db {
class TaggingData;
}
namespace gui {
class Widget;
}
namespace visual {
class Pitch;
}

namespace categories::tagging {

class LocationPanelHost {
public:
    virtual ~LocationPanelHost() = default;

    virtual Settings& settings() = 0;
    virtual db::TaggingData& tagging() = 0;
    // The events created by the last tagging action, in creation order.
    virtual std::vector<tagging_data::EntityHandle> recentlyCreatedEvents() = 0;
    // One undo point before a change of the document.
    virtual void beginChange() = 0;
    // The event is redrawn and counted as a change of the tagging.
    virtual void markEventChanged(tagging_data::EntityHandle handle) = 0;
    // The pitch step: the continuation runs with the tagging's pitch, at once or after a choice.
    virtual void withPitch(WatcherMaster& owner, std::function<void(Shared<visual::Pitch>)> continuation) = 0;
    // Runs the job in the editor's next update pass unless the watcher has expired by then.
    virtual void post(Func<void()> job, Shared<Watcher> watcher) = 0;
    virtual Signal<>& pitchChanged() = 0;
    virtual Signal<tagging_data::EntityHandle>& eventCreated() = 0;
};

class LocationListContainer {
public:
    // The side panel kind of this container.
    static constexpr u32 Type = 7;

    explicit LocationListContainer(LocationPanelHost& host);
    ~LocationListContainer();
    LocationListContainer(const LocationListContainer&) = delete;
    LocationListContainer& operator=(const LocationListContainer&) = delete;

    u32 type() const { return Type; }
    // Subscribes to the pitch and new events and asks for the pitch; the editor appears in the
    // content widget once the pitch is there (at once when the tagging has one).
    void build(gui::Widget& content);
    // Drops the subscriptions, a pending rebuild or pitch answer, and the editor.
    void release();

    LocationEditor* editor() const { return locationEditor_.get(); }

private:
    void scheduleRebuild();
    void rebuild();
    void createEditor(Shared<visual::Pitch> pitch, const Weak<gui::Widget>& content);
    void resetLocation();
    void applyLocation(const Optional<tagging_data::Location>& location);

    LocationPanelHost& host_;
    Weak<gui::Widget> parent_;
    uniqptr<LocationEditor> locationEditor_;
    // Declared last, destroyed first: subscriptions, the pitch answer and a posted rebuild.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
