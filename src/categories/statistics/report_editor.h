#pragma once
// The report editor as the tagging's reports panel embeds it: the report's page in a parent
// widget. Until the statistics editor arrives the page shows the report's name and its input's
// event count per tag; embedded mode (both side panes folded away) is all there is of its layout.

#include "util/types.h"
#include "workspace/stand_ins/statistics_report.h"

class Workspace;
namespace gui {
class Flow;
class Widget;
}  // namespace gui

namespace statistics {

class ReportEditor {
public:
    // The report made from the row, its page built in the parent.
    static uniqptr<ReportEditor> create(Workspace& workspace, gui::Widget& parent, const db::ReportData& row);
    // The page leaves the parent.
    ~ReportEditor();
    ReportEditor(const ReportEditor&) = delete;
    ReportEditor& operator=(const ReportEditor&) = delete;

    // Folds both side panes away for good, then rebuilds the page.
    void setEmbeddedMode();
    // Builds the page again; with refresh the input is asked again. `only` (a widget of the
    // page) is for the full editor, which can rebuild one object.
    void rebuildPage(bool refresh, gui::Widget* only = nullptr);

    Report& report() const { return *report_; }
    bool embedded() const { return embedded_; }
    u32 rebuildCount() const { return rebuildCount_; }
    gui::Flow* page() const { return page_.get(); }

private:
    ReportEditor(Workspace& workspace, uniqptr<Report> report);

    Workspace& workspace_;
    uniqptr<Report> report_;
    Shared<gui::Flow> page_;
    bool embedded_ = false;
    u32 rebuildCount_ = 0;
};

}  // namespace statistics
