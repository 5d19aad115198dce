#include "workspace/media/media.h"

#include <algorithm>

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/directory.h"

namespace media {

Media::Media(Workspace& workspace, MediaID id) : workspace_(workspace), id_(id) {}

Media::~Media() = default;

void Media::connectCloud(const MediaUuid& uuid) {
    uuid_ = uuid;
    cloudConnected_ = true;
}

void Media::addDepend(MediaID id) {
    if (std::find(depends_.begin(), depends_.end(), id) == depends_.end()) depends_.push_back(id);
}

void Media::removeDepend(MediaID id) {
    if (auto it = std::find(depends_.begin(), depends_.end(), id); it != depends_.end()) depends_.erase(it);
}

void Media::inheritBurnoutText() {
    const Media* root = rootMedia();
    if (!root || root == this || burnout_.has_value() || !root->burnout().has_value()) return;
    burnout_ = root->burnout();
}

void Media::setBurnoutText(std::string_view text) {
    burnout_ = burnoutFromText(workspace_, text);
}

void Media::copyBaseFrom(const Media& other) {
    depends_ = other.depends_;
    directory_ = other.directory_;
    cloudConnected_ = other.cloudConnected_;
    markDirty();
}

bool Media::fillJSON(ojson::Object& out, const FillJSONParams&) const {
    if (burnout_) burnout_->toJson(out.putObject("burnout"), true);
    return true;
}

void Media::parseBurnout(const ojson::Object& in) {
    const ojson::Object* object = in.tryGetObject("burnout");
    if (!object) return;
    BurnoutTextData data;
    data.fromJson(*object);
    burnout_ = std::move(data);
}

}  // namespace media
