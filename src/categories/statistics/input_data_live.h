#pragma once
// The live input of a report shown beside the tagging: it reads the tagging being edited, and
// reads it again at its next use once it was told that the tagging changed.

#include <functional>
#include <vector>

#include "util/types.h"
#include "workspace/stand_ins/statistics_report.h"

class Workspace;
namespace db {
struct TaggingData;
}

namespace statistics {

class InputDataLive final : public InputData {
public:
    // `tagging` gives the document being edited; null when there is none.
    InputDataLive(Workspace& workspace, std::function<const db::TaggingData*()> tagging);

    // The next use reads the tagging again.
    void setChanged() { changed_ = true; }
    std::vector<TagEventCount> eventCountsByTag() override;
    // How many times the tagging was read.
    u32 fetchCount() const { return fetchCount_; }

private:
    void fetch();

    Workspace& workspace_;
    std::function<const db::TaggingData*()> tagging_;
    std::vector<TagEventCount> counts_;
    bool changed_ = true;
    u32 fetchCount_ = 0;
};

}  // namespace statistics
