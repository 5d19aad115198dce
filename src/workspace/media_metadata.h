#pragma once
// Typed text values attached to media (table media_metadata): "icon" rows chosen in the media
// list, and the one "alt_streams" document of a media, which lists its alternative camera streams
// or names the main media it is itself a stream of. No change signal.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace ojson {
class Object;
}

namespace workspace {

struct MediaMetadataRow {
    i64 id = 0;
    std::string value;
};

std::vector<MediaMetadataRow> mediaMetadataGet(Workspace& workspace, MediaID media, std::string_view type);
// The new row's id.
i64 mediaMetadataInsert(Workspace& workspace, MediaID media, std::string_view type, std::string_view value);
void mediaMetadataRemove(Workspace& workspace, MediaID media, std::string_view type);
void mediaMetadataRemoveAll(Workspace& workspace, MediaID media);
// False when there was no such row.
bool mediaMetadataRemoveById(Workspace& workspace, i64 id);

}  // namespace workspace

struct AltStream {
    Uuid uuid;
    std::string name;
    float timeShift = 0;  // against the media whose document lists the stream
};

// The alt_streams document of one media.
class AltStreams {
public:
    explicit AltStreams(const Uuid& mediaUuid) : mediaUuid(mediaUuid) {}

    // Writes "version" 2, "streams" when there are any and "belongs_to" when set.
    void toJSON(ojson::Object& object) const;
    // Replaces the streams (belongsTo only when the document names a readable one) and drops the
    // resolved list. False without a numeric "version". Documents below version 2 carry uuids of
    // the older scheme. Malformed stream elements are skipped.
    bool fromJSON(const ojson::Object& object);
    // The media's own streams; with includeMain, followed by the streams of the main media it
    // belongs to (itself among them), shifted so that they are timed against this media.
    // Computed on the first call and kept, whatever the flag of later calls.
    const std::vector<AltStream>& allStreams(Workspace& workspace, bool includeMain);

    Uuid mediaUuid;
    Optional<Uuid> belongsTo;
    std::vector<AltStream> streams;

private:
    Optional<std::vector<AltStream>> resolved_;
};

namespace workspace {

// Replaces the media's alt_streams rows by one row holding the record's document.
void mediaAltStreamsSet(Workspace& workspace, MediaID media, const AltStreams& streams);
// The media's document (the first alt_streams row); empty when the media or the row is missing
// or the stored text is not a readable document. Never raises for stored data.
Optional<AltStreams> mediaAltStreamsGet(Workspace& workspace, MediaID media);

}  // namespace workspace
