#include "workspace/static_drawing_images.h"

#include <cstring>
#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/image/codec.h"
#include "util/json/json.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

RgbaPicture decodeJpgRgba(const void* bytes, std::size_t length) {
    // The engine's decoder reads the dimensions from the header and refuses oversized or
    // truncated pictures before it allocates any pixels.
    AsyncResult<Image> decoded = image::decode(bytes, length, Pixel::RGBA32);
    if (!decoded || decoded.get().width <= 0 || decoded.get().height <= 0) throwRuntimeError("Cannot decode jpg data");
    const Image& image = decoded.get();
    RgbaPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.stride = 4 * image.width;
    const std::size_t row = static_cast<std::size_t>(picture.stride);
    picture.pixels = uniqdata<unsigned char>::allocate(row * static_cast<std::size_t>(image.height));
    for (i32 y = 0; y < image.height; ++y)
        std::memcpy(picture.pixels.data() + row * static_cast<std::size_t>(y),
                    image.pixels.data() + static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(y), row);
    return picture;
}

namespace workspace {

std::vector<i64> staticDrawingImageListIds(Workspace& workspace) {
    workspace.assertThread();
    std::vector<i64> ids;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM static_drawing_images ORDER BY id");
    while (statement.executeStep()) ids.push_back(statement.getColumn(0).getInt64());
    return ids;
}

bool staticDrawingImageExists(Workspace& workspace, i64 id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM static_drawing_images WHERE id = ? ");
    statement.bind(1, static_cast<int64_t>(id));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

Optional<db::StaticDrawingImageData> staticDrawingImageGet(Workspace& workspace, i64 id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM static_drawing_images WHERE id = ?;");
    statement.bind(1, static_cast<int64_t>(id));
    if (!statement.executeStep()) return {};
    Optional<Uuid> uuid = readUuidColumn(statement, "uuid");
    if (!uuid) return {};
    SQLite::Column jpeg = statement.getColumn("jpeg_data");
    db::StaticDrawingImageData image;
    image.jpeg = uniqdata<unsigned char>::copyOf(static_cast<const unsigned char*>(jpeg.getBlob()),
                                                 static_cast<std::size_t>(jpeg.getBytes()));
    image.id = id;
    image.uuid = *uuid;
    return image;
}

void staticDrawingImageSave(Workspace& workspace, db::StaticDrawingImageData& image) {
    workspace.assertThread();
    if (image.jpeg.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throwRuntimeError("Static drawing image is too large");
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO static_drawing_images (id,uuid,jpeg_data) VALUES(?,?,?)");
    if (image.id) statement.bind(1, static_cast<int64_t>(*image.id));
    if (image.uuid.isNull()) image.uuid = Uuid::random();
    bindUuid(statement, 2, image.uuid);
    statement.bind(3, image.jpeg.data(), static_cast<int>(image.jpeg.size()));
    statement.exec();
    if (!image.id) image.id = static_cast<i64>(workspace.database().getLastInsertRowid());
}

void staticDrawingImageRemove(Workspace& workspace, i64 id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(),
                                "DELETE FROM static_drawing_images WHERE static_drawing_images.id=?");
    statement.bind(1, static_cast<int64_t>(id));
    if (statement.exec() == 0) throwRuntimeError("Image not found");
}

Optional<i64> staticDrawingImageIdOfMedia(Workspace& workspace, MediaID id) {
    uniqdata<unsigned char> data;
    if (!mediaGetData(workspace, id, data)) return {};
    ojson::ValuePtr document = ojson::parse(reinterpret_cast<const char*>(data.data()), data.size());
    const ojson::Object* object = document ? document->asObject() : nullptr;
    if (!object) return {};
    const ojson::Number* imageId = object->tryGetNumber("image_id");
    if (!imageId) return {};
    return imageId->toInt64();
}

}  // namespace workspace
