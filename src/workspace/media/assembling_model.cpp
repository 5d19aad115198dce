#include "workspace/media/assembling_model.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/assembling.h"
#include "workspace/workspace.h"

namespace media {

namespace {

AssemblingModelFactory& registeredFactory() {
    static AssemblingModelFactory factory;
    return factory;
}

}  // namespace

AssemblingModel::~AssemblingModel() = default;

void AssemblingModel::toJson(ojson::Object& out) const {
    if (document_.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(document_);
    if (parsed && parsed->asObject()) out.merge(std::move(*parsed->asObject()));
}

co::Task<bool> AssemblingModel::parseJSON(const ojson::Object& in) {
    document_ = in.write();
    for (MediaID id : dependencyIds()) owner_.addDepend(id);
    co_return true;
}

std::vector<MediaID> AssemblingModel::dependencyIds() const {
    std::vector<MediaID> ids;
    if (document_.empty()) return ids;
    ojson::ValuePtr parsed = ojson::parse(document_);
    const ojson::Object* document = parsed ? parsed->asObject() : nullptr;
    const ojson::Array* strips = document ? document->tryGetArray("strips") : nullptr;
    if (!strips) return ids;
    for (const ojson::ValuePtr& element : strips->payload()) {
        const ojson::Object* strip = element ? element->asObject() : nullptr;
        i64 mediaId = 0;
        if (strip && strip->readNumber("media_id", mediaId) && mediaId > 0) ids.push_back(MediaID{mediaId});
    }
    return ids;
}

void setAssemblingModelFactory(AssemblingModelFactory factory) { registeredFactory() = std::move(factory); }

uniqptr<AssemblingModel> makeAssemblingModel(Workspace& workspace, Assembling& owner) {
    uniqptr<AssemblingModel> model;
    if (registeredFactory()) model = registeredFactory()(workspace, owner);
    if (!model) model = std::make_unique<AssemblingModel>(owner);
    return model;
}

}  // namespace media
