#include "categories/statistics/report_editor.h"

#include <fmt/format.h>

#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "workspace/reports.h"

namespace statistics {

namespace {

void addPageLine(gui::Flow& page, std::string_view text, bool heading) {
    Shared<gui::Text> line = gui::makeChild<gui::Text>(page);
    if (heading) {
        line->setFont("thick");
        line->setPtSize(16);
    }
    line->setText(text);
}

}  // namespace

ReportEditor::ReportEditor(Workspace& workspace, uniqptr<Report> report)
    : workspace_(workspace), report_(std::move(report)) {}

uniqptr<ReportEditor> ReportEditor::create(Workspace& workspace, gui::Widget& parent, const db::ReportData& row) {
    uniqptr<ReportEditor> editor(new ReportEditor(workspace, Report::fromRow(row)));
    editor->page_ = gui::makeChild<gui::Flow>(parent);
    editor->page_->setDirection(gui::FlowDirection::Down);
    editor->page_->setWidthFromParent(0.0f);
    editor->page_->setHeightFromParent(0.0f);
    editor->page_->setSpacing(4.0f);
    editor->page_->setBackgroundColorByName("background_dark");
    ReportEditor* self = editor.get();
    editor->report_->onInputDataChanged = [self] { self->rebuildPage(true); };
    editor->rebuildPage(false);
    return editor;
}

ReportEditor::~ReportEditor() {
    report_->onInputDataChanged = nullptr;
    if (page_) page_->removeFromParent();
}

void ReportEditor::setEmbeddedMode() {
    embedded_ = true;
    rebuildPage(false);
}

void ReportEditor::rebuildPage(bool, gui::Widget*) {
    ++rebuildCount_;
    if (!page_) return;
    page_->clearChildren();
    addPageLine(*page_, report_->name(), true);
    if (!report_->documentError().empty()) {
        addPageLine(*page_, fmt::format("Failed to load report: {}", report_->documentError()), false);
        return;
    }
    InputData* input = report_->inputData();
    if (!input) return;
    for (const TagEventCount& row : input->eventCountsByTag())
        addPageLine(*page_, fmt::format("{}: {}", row.tag, row.events), false);
}

}  // namespace statistics
