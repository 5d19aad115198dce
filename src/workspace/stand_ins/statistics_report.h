#pragma once
// Stand-in for the statistics report model, which a later subsystem builds: a report is its row's
// name, id and uuid with its document parsed (a document that is not a JSON object cannot be
// loaded), and the input data it is computed from. The computation itself is the later
// subsystem's; until then a report shows its input's event count per tag.

#include <string>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

namespace db {
struct ReportData;
}
namespace ojson {
class Object;
}

namespace statistics {

struct TagEventCount {
    std::string tag;
    u32 events = 0;

    friend bool operator==(const TagEventCount&, const TagEventCount&) = default;
};

// What a report is computed from.
class InputData {
public:
    virtual ~InputData() = default;
    // The events per tag, by tag name.
    virtual std::vector<TagEventCount> eventCountsByTag() = 0;
};

class Report {
public:
    // The report of a reports row, or the error text ("Invalid report document").
    static Expected<uniqptr<Report>> create(const db::ReportData& row);
    // The same, never failing: a document that cannot be read leaves documentError set.
    static uniqptr<Report> fromRow(const db::ReportData& row);
    ~Report();

    // The names of the report's objects in list order.
    std::vector<std::string> objectNames() const;

    const std::string& name() const { return name_; }
    const Optional<ReportID>& id() const { return id_; }
    const Uuid& uuid() const { return uuid_; }
    // Empty when the document was read.
    const std::string& documentError() const { return documentError_; }

    // Replaces the input data (owned); the editor showing the report refreshes.
    void setInputData(uniqptr<InputData> input);
    InputData* inputData() const { return input_.get(); }
    void setFullWidth(bool fullWidth) { fullWidth_ = fullWidth; }
    bool fullWidth() const { return fullWidth_; }
    // Run after each setInputData; the report editor sets it.
    Func<void()> onInputDataChanged;

private:
    Report();

    std::string name_;
    Optional<ReportID> id_;
    Uuid uuid_;
    uniqptr<ojson::Object> document_;
    std::string documentError_;
    uniqptr<InputData> input_;
    bool fullWidth_ = false;
};

}  // namespace statistics
