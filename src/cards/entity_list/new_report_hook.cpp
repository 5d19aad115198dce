#include "cards/entity_list/new_report_hook.h"

namespace entity_list {
namespace {

NewReportHooks& storedNewReportHooks() {
    static NewReportHooks hooks;
    return hooks;
}

}  // namespace

void setNewReportHooks(NewReportHooks hooks) { storedNewReportHooks() = std::move(hooks); }
NewReportHooks& newReportHooks() { return storedNewReportHooks(); }

}  // namespace entity_list
