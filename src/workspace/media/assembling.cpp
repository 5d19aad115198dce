#include "workspace/media/assembling.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/assembling_model.h"
#include "workspace/media/timeline_view_state.h"

namespace media {

namespace {

// The stored text back as an object under `key`; nothing for an empty text.
void putLayoutObject(ojson::Object& out, std::string_view key, const std::string& text) {
    if (text.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(text);
    if (parsed && parsed->asObject()) out.set(key, std::move(parsed));
}

}  // namespace

Assembling::Assembling(Workspace& workspace, MediaID id)
    : Media(workspace, id), model_(makeAssemblingModel(workspace, *this)) {}

Assembling::~Assembling() = default;

void Assembling::saveTimelineLayout(const TimelineViewState& view) {
    ojson::Object state;
    view.saveState(state);
    timelineLayout_ = state.write();
}

void Assembling::restoreTimelineLayout(TimelineViewState& view) const {
    if (timelineLayout_.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(timelineLayout_);
    if (parsed && parsed->asObject()) view.loadState(*parsed->asObject());
}

bool Assembling::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    const bool result = Media::fillJSON(out, params);
    out.setString("type", typeName(type()));
    model_->toJson(out.putObject("assembling_manager"));
    putLayoutObject(out, "timeline_layout", timelineLayout_);
    putLayoutObject(out, "card_container_layout", cardContainerLayout_);
    return result;
}

co::Task<Expected<EmptyType, ErrorData>> Assembling::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    const ojson::Object* model = in.tryGetObject("assembling_manager");
    if (!model) co_return makeError("");
    co_await model_->parseJSON(*model);
    if (const ojson::Object* layout = in.tryGetObject("timeline_layout")) timelineLayout_ = layout->write();
    if (const ojson::Object* layout = in.tryGetObject("card_container_layout")) cardContainerLayout_ = layout->write();
    co_return EmptyType{};
}

}  // namespace media
