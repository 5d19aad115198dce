#include "workspace/stand_ins/assembling_manager.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/assembling.h"

namespace assembling {

co::Task<bool> Manager::parseJSON(const ojson::Object& in) {
    model_.read(in);
    // The montage depends on the media of its strips.
    if (const ojson::Array* strips = in.tryGetArray("strips")) {
        for (const ojson::ValuePtr& element : strips->payload()) {
            const ojson::Object* strip = element ? element->asObject() : nullptr;
            i64 mediaId = 0;
            if (strip && strip->readNumber("media_id", mediaId) && mediaId > 0) owner_.addDepend(MediaID{mediaId});
        }
    }
    co_return true;
}

}  // namespace assembling
