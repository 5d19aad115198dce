#pragma once
// The pictures of static drawings (table static_drawing_images: JPEG bytes under a row id that
// the drawing's media JSON names as "image_id"), and their decoding into RGBA pixels. No change
// signal.

#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace db {

struct StaticDrawingImageData {
    uniqdata<unsigned char> jpeg;
    Optional<i64> id;  // empty until stored
    Uuid uuid;         // nil until stored
};

}  // namespace db

// Decoded pixels: R, G, B, A bytes, rows top to bottom, stride 4 × width.
struct RgbaPicture {
    uniqdata<unsigned char> pixels;
    i32 stride = 0;
    i32 width = 0;
    i32 height = 0;
};

// Raises "Cannot decode jpg data" for bytes that do not decode, and for pictures beyond the
// image limits (refused from the header, before pixel memory is taken). Any thread.
RgbaPicture decodeJpgRgba(const void* bytes, std::size_t length);

namespace workspace {

std::vector<i64> staticDrawingImageListIds(Workspace& workspace);
bool staticDrawingImageExists(Workspace& workspace, i64 id);
// Empty without a row, and for a row whose uuid is not a BLOB of at least 16 bytes.
Optional<db::StaticDrawingImageData> staticDrawingImageGet(Workspace& workspace, i64 id);
// Stores the picture under its id (a new row without one; a nil uuid gets a random one); the
// record then carries the stored row's id and uuid.
void staticDrawingImageSave(Workspace& workspace, db::StaticDrawingImageData& image);
// Raises "Image not found" when there was no such row.
void staticDrawingImageRemove(Workspace& workspace, i64 id);
// The integer "image_id" of the media's JSON; empty when there is no row, the data is not a JSON
// object or lacks the number. Never raises for bad data.
Optional<i64> staticDrawingImageIdOfMedia(Workspace& workspace, MediaID id);

}  // namespace workspace
