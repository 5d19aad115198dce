#pragma once
// media::Assembling: a montage of the video editor. It owns the montage model (made by the
// registered factory, assembling_model.h) and keeps two pieces of editor state, the timeline's
// view state and the card container's layout, as compact JSON texts that only the screens that
// wrote them interpret.

#include <string>
#include <string_view>

#include "util/co/watcher.h"
#include "workspace/media/media.h"

namespace media {

class AssemblingModel;
class TimelineViewState;

class Assembling final : public Media {
public:
    Assembling(Workspace& workspace, MediaID id);
    ~Assembling() override;

    Type type() const override { return Type::assembling; }
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
    std::string name() const override { return name_; }
    void setName(std::string_view name) override { name_ = name; }
    bool isAvailable() const override { return true; }

    AssemblingModel& model() const { return *model_; }

    // None of these marks the media dirty.
    void saveTimelineLayout(const TimelineViewState& view);
    // Leaves the view as it is when nothing, or nothing it can take, was stored.
    void restoreTimelineLayout(TimelineViewState& view) const;

    const std::string& timelineLayout() const { return timelineLayout_; }
    const std::string& cardContainerLayout() const { return cardContainerLayout_; }

private:
    std::string name_;
    uniqptr<AssemblingModel> model_;
    std::string timelineLayout_;
    std::string cardContainerLayout_;
    // Declared last: destroyed first, so whatever is bound to it ends before the model goes.
    WatcherMaster watcherMaster_;
};

}  // namespace media
