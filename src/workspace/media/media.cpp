#include "workspace/media/media.h"

#include <algorithm>

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/directory.h"

namespace media {

Media::Media(Workspace& workspace, MediaID id) : workspace_(workspace), id_(id) {}

Media::~Media() = default;

void Media::setCloudUuid(const MediaUuid& uuid) {
    uuid_ = uuid;
    setCloudConnected(true);
}

void Media::addDependency(MediaID id) {
    if (std::find(dependencies_.begin(), dependencies_.end(), id) == dependencies_.end()) dependencies_.push_back(id);
}

void Media::copyBaseFrom(const Media& other) {
    dependencies_ = other.dependencies_;
    directory_ = other.directory_;
    cloudConnected_ = other.cloudConnected_;
    markDirty();
}

bool Media::fillJSON(ojson::Object& out, const FillJSONParams&) const {
    fillBaseJSON(out);
    out.setString("type", typeName(type()));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> Media::parseJSON(ojson::Object& in) {
    parseBaseJSON(in);
    co_return EmptyType{};
}

void Media::fillBaseJSON(ojson::Object& out) const {
    if (!burnout_) return;
    if (ojson::ValuePtr doc = ojson::parse(burnout_->json)) out.set("burnout", std::move(doc));
}

void Media::parseBaseJSON(const ojson::Object& in) {
    if (const ojson::Object* burnout = in.tryGetObject("burnout")) burnout_ = BurnoutSettings{burnout->write()};
}

}  // namespace media
