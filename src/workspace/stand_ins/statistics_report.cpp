#include "workspace/stand_ins/statistics_report.h"

#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "workspace/reports.h"

namespace statistics {

Report::Report() : document_(std::make_unique<ojson::Object>()) {}

Report::~Report() = default;

uniqptr<Report> Report::fromRow(const db::ReportData& row) {
    uniqptr<Report> report(new Report());
    report->name_ = row.name;
    report->id_ = row.id;
    report->uuid_ = row.uuid;
    // Workspace data from anywhere: the bounded parser, which answers null for what it cannot read.
    ojson::ValuePtr parsed = ojson::parse(row.data);
    if (parsed && parsed->is(ojson::Type::Object))
        report->document_->assign(std::move(static_cast<ojson::Object&>(*parsed)));
    else
        report->documentError_ = "Invalid report document";
    return report;
}

Expected<uniqptr<Report>> Report::create(const db::ReportData& row) {
    uniqptr<Report> report = fromRow(row);
    if (!report->documentError_.empty()) return makeError(report->documentError_);
    return report;
}

std::vector<std::string> Report::objectNames() const {
    std::vector<std::string> names;
    const ojson::Array* objects = document_->tryGetArray("objects");
    if (!objects) return names;
    for (const ojson::ValuePtr& value : objects->payload()) {
        if (!value || !value->is(ojson::Type::Object)) continue;
        std::string name;
        if (static_cast<const ojson::Object&>(*value).readString("name", name)) names.push_back(std::move(name));
    }
    return names;
}

void Report::setInputData(uniqptr<InputData> input) {
    input_ = std::move(input);
    if (onInputDataChanged) onInputDataChanged();
}

}  // namespace statistics
