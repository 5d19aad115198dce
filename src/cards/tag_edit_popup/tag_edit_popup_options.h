#pragma once
// What a caller hands to the tag edit popup: the clip-mode fields every caller fills, and for
// tag mode the tagging, the instance and the editor that owns it. Light on purpose: the media
// list, the actions and the video editor include it to play a clip.

#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/tagging_document/entity_store.h"

namespace db {
class TaggingData;
}
namespace gui {
struct Event;
}

// The caller's previous/next: `step`(0) the previous instance, `step`(1) the next one; the
// caller re-opens the popup on it. Runs only while `watcher` is valid.
struct TagStepHandler {
    Shared<Watcher> watcher;
    Shared<Func<void(int)>> step;

    TagStepHandler() = default;
    TagStepHandler(Shared<Watcher> w, Shared<Func<void(int)>> s) : watcher(std::move(w)), step(std::move(s)) {}
    TagStepHandler(TagStepHandler&&) = default;
    TagStepHandler& operator=(TagStepHandler&&) = default;
    // The step goes before the watcher that guards it.
    ~TagStepHandler() {
        step.reset();
        watcher.reset();
    }

    bool usable() const { return watcher && watcher->isValid() && step && *step; }
    void operator()(int direction) const {
        if (usable()) (*step)(direction);
    }
};

// The editor that owns an instance the popup edits: it records each edit for undo and the
// auto-save, re-places the instance's bar, and removes the instance.
class TagEditHost {
public:
    virtual ~TagEditHost() = default;
    // Before every change of the document.
    virtual void beginChange() = 0;
    // After a change: the bar, the lists and the auto-save follow.
    virtual void instanceEdited(tagging_data::EntityHandle instance) = 0;
    // Ignores a stale handle.
    virtual void removeInstance(tagging_data::EntityHandle instance) = 0;
};

struct TagEditPopupOptions {
    // Null: no remove button, and edits are written to the document alone.
    TagEditHost* editor = nullptr;
    Weak<db::TaggingData> tagging;
    // After the popup was closed and destroyed.
    Func<void()> onClose;
    TagStepHandler stepHandler;
    bool autoplay = false;
    bool tagMode = false;
    tagging_data::EntityHandle instance{0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull};
};
