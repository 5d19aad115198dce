// The update steps that rewrite tagging documents through the tagging reader, which understands
// the older document forms, and the writer, which stores the current one.

#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/soft_assertions.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

co::Task<void> Workspace::migrateToVersion34() {
    // An unreadable tagging keeps its uuid.
    for (TaggingID id : workspace::taggingListIds(*this, false)) {
        workspace::TaggingRead read = workspace::taggingGet(*this, id);
        if (!read) continue;
        db::TaggingData renewed(*read);
        renewed.uuid = Uuid::random();
        workspace::taggingSave(*this, renewed);
    }
    co_return;
}

co::Task<void> Workspace::migrateToVersion42() {
    for (TaggingID id : workspace::taggingListIds(*this, false)) {
        log::write(log::Info, "Updating tagging with ID {}", id.value);
        workspace::TaggingRead read = workspace::taggingGet(*this, id);
        if (!read) {
            softAssertions().report("tagging data failed");
            continue;
        }
        db::TaggingData fresh;
        fresh.assignFrom(tagging_data::CopyRequest{&*read, {}, true});
        workspace::taggingSave(*this, fresh);
    }
    co_return;
}
