#pragma once
// How an entity list of reports reaches the statistics new-report dialog, which lives in the
// statistics category above the cards: the category fills these hooks when it registers. Until
// then a list that asks for the dialog gets the answer "not saved" at once.

#include <string>
#include <vector>

#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/workspace.h"

namespace entity_list {

// The dialog's answer, fields in the dialog's order.
struct NewReportAnswer {
    bool useTemplate = false;
    std::string name;
    std::vector<TaggingID> taggings;
    bool fullWidth = false;
    // True when the user saved; false when the dialog was closed otherwise.
    bool saved = false;
};

// An open dialog; destroying it closes the dialog.
class NewReportDialogHandle {
public:
    virtual ~NewReportDialogHandle() = default;
};

struct NewReportHooks {
    // Opens the dialog over the top widget; the answer runs only while the owner lives.
    Func<uniqptr<NewReportDialogHandle>(WatcherMaster& owner, gui::Widget& top, Workspace& workspace,
                                        Func<void(const NewReportAnswer&)> answer)>
        openDialog;
    // Builds the report of a saved answer (template preview data or the chosen taggings, the
    // full-width flag), stores it and frees the model; the new row's id, or none.
    Func<Optional<ReportID>(Workspace& workspace, const NewReportAnswer& answer)> createReport;
};

// Replaces the hooks (the statistics category at registration; tests).
void setNewReportHooks(NewReportHooks hooks);
NewReportHooks& newReportHooks();

}  // namespace entity_list
