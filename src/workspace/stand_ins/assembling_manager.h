#pragma once
// Stand-in for the montage model until the video editor's strips land: the montage's JSON object
// is kept and written back exactly.

#include "util/co/task.h"
#include "workspace/stand_ins/json_document.h"

class Workspace;

namespace media {
class Assembling;
}

namespace assembling {

class Manager {
public:
    Manager(Workspace* workspace, media::Assembling& owner) : workspace_(workspace), owner_(owner) {}

    void toJson(ojson::Object& out) const { model_.write(out); }
    co::Task<bool> parseJSON(const ojson::Object& in);

private:
    [[maybe_unused]] Workspace* workspace_;
    media::Assembling& owner_;
    stand_ins::JsonDocument model_;
};

}  // namespace assembling
