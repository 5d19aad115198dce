#include "workspace/stand_ins/object_editor_document.h"

#include "util/error.h"
#include "util/json/json.h"

namespace object_editor {

namespace {
constexpr std::string_view kDocumentType = "object_editor";
constexpr i64 kDocumentVersion = 1;
}  // namespace

void Document::toJSON(ojson::Object& out) const {
    out.setString("type", kDocumentType);
    out.setInt64("version", kDocumentVersion);
    out.setFloat("perspective_skew", perspectiveSkew);
    ojson::ValuePtr objects = objects_.empty() ? nullptr : ojson::parse(objects_);
    if (objects && objects->asArray())
        out.set("objects", std::move(objects));
    else
        out.putArray("objects");
}

bool Document::fromJSON(const ojson::Object& in) {
    std::string type;
    in.readString("type", type);
    if (type != kDocumentType)
        throwErrorText("Invalid file type {} . This importer expect {} file type.", type, kDocumentType);
    i64 version = 0;
    in.readNumber("version", version);
    if (version != kDocumentVersion)
        throwErrorText("Version {} not supported, max supported version {}", version, kDocumentVersion);
    float skew = 0;
    if (!in.readNumber("perspective_skew", skew)) return false;
    objects_.clear();
    perspectiveSkew = skew;
    const ojson::Array* objects = in.tryGetArray("objects");
    if (!objects) return false;
    objects_ = objects->write();
    return true;
}

}  // namespace object_editor
