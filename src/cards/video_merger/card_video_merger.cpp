#include "cards/video_merger/card_video_merger.h"

#include <cstdio>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/fs/path.h"

namespace {

constexpr const char* VideoFootageFilter =
    "*.mkv *.mp4 *.mov *.avi *.mts *.ts *.wmv *.flv *.ogg *.webm *.av1 *.mpg *.mpeg";

std::string parentDirectory(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

CardVideoMerger::CardVideoMerger(gui::Widget& parent, VideoMergerHost host)
    : parent_(&parent), host_(std::move(host)) {}

CardVideoMerger::~CardVideoMerger() {
    // The merge first: it stops after the packet in hand, finishes its file and drops its reports.
    merger_.reset();
    targetPicker_.reset();
    for (FootageRow& row : rows_) {
        if (row.rowWidget) row.rowWidget->removeFromParent();
    }
    rows_.clear();
    watchers_.cancelAll();
}

std::string CardVideoMerger::translate(std::string_view key) const {
    return host_.translate ? host_.translate(key) : std::string(key);
}

void CardVideoMerger::build() {
    gui::XmlLayout layout = gui::loadLayout(*parent_, VideoMergerLayout);
    butMerge_ = layout.get<gui::Button>("but_merge");
    textProgress_ = layout.get<gui::Text>("text_progress");
    flowFootages_ = layout.get<gui::Flow>("flow_input_footages");
    Shared<gui::Button> butAdd = layout.get<gui::Button>("but_add");
    Shared<gui::Button> butRemove = layout.get<gui::Button>("but_remove");
    Shared<gui::Flow> browserTarget = layout.get<gui::Flow>("browser_target_dir");

    targetDirectory_.setSelectDirectory();
    targetPicker_ = gui::createFilePicker(targetDirectory_, host_.pickerHost, std::nullopt, browserTarget.get());

    butMerge_->setOnClick(watchers_, [this] { startMerge(); });
    butAdd->setOnClick(watchers_, [this] { addRow(); });
    butRemove->setOnClick(watchers_, [this] { removeLastRow(); });
    validate();
}

void CardVideoMerger::addRow() {
    FootageRow& row = rows_.emplace_back();
    // The video filter goes in front of "All files", which stays as the fallback.
    row.file.filters.insert(row.file.filters.begin(), {"Video footage", VideoFootageFilter});
    rebuildRows();
}

void CardVideoMerger::rebuildRows() {
    bool first = true;
    for (FootageRow& row : rows_) {
        const bool isFirst = first;
        first = false;
        if (row.rowWidget) continue;
        row.rowWidget = gui::makeChild<gui::Flow>(*flowFootages_);
        row.rowWidget->setDirection(gui::FlowDirection::Right);
        Shared<gui::FilePicker> picker = gui::createFilePicker(row.file, host_.pickerHost, std::nullopt,
                                                               row.rowWidget.get());
        // A flow takes its content's width: the path field leaves room for the buttons and for
        // the scroll box's own bar.
        if (Shared<gui::EditBox> field = picker->editBox.lock())
            field->setWidthFromParent(-(gui::FilePicker::ButtonsWidth + gui::ScrollBox::ScrollbarThickness + 2.0f));
        row.picker = picker;
        FootageRow* held = &row;
        row.file.changed.subscribe(watchers_, [this, held, isFirst] { onRowChanged(*held, isFirst); });
    }
}

void CardVideoMerger::removeLastRow() {
    if (rows_.empty()) return;
    FootageRow& last = rows_.back();
    if (last.rowWidget) last.rowWidget->removeFromParent();
    rows_.pop_back();
}

void CardVideoMerger::onRowChanged(FootageRow& row, bool isFirstRow) {
    if (isFirstRow) targetDirectory_.setPath(parentDirectory(row.file.absolutePath), std::nullopt, targetPicker_);
    validate();
}

void CardVideoMerger::validate() {
    for (auto a = rows_.begin(); a != rows_.end(); ++a) {
        for (auto b = rows_.begin(); b != rows_.end(); ++b) {
            if (a == b || a->file.absolutePath.empty() || a->file.absolutePath != b->file.absolutePath) continue;
            gui::notify(*parent_, gui::NotificationTitle::ERROR, translate("VIDEO_MERGER.VIDEOS_ARE_THE_SAME"));
            // The later row is the one emptied (a walks first, b after it once a is the earlier).
            auto later = std::distance(rows_.begin(), a) < std::distance(rows_.begin(), b) ? b : a;
            later->file.setPath("", std::nullopt, later->picker.lock());
            return;  // setPath ran validate again for the emptied row.
        }
    }
    for (const FootageRow& row : rows_) {
        if (row.file.absolutePath.empty()) {
            butMerge_->setEnabled(false);
            return;
        }
    }
    butMerge_->setEnabled(rows_.size() > 1);
}

void CardVideoMerger::startMerge() {
    MergeRequest request;
    for (const FootageRow& row : rows_) request.footages.push_back(row.file.absolutePath);
    request.targetDirectory = targetDirectory_.absolutePath;
    merger_.reset();
    merger_ = std::make_unique<VideoMerger>(
        host_.runner, std::move(request), [this](const MergeProgress& p) { showProgress(p); },
        [this](std::string_view key) { return translate(key); });
    butMerge_->setEnabled(false);
}

void CardVideoMerger::showProgress(const MergeProgress& progress) {
    char text[100];
    if (progress.done) {
        if (progress.failed)
            std::snprintf(text, sizeof text, "Error: %s", progress.message.c_str());
        else
            std::snprintf(text, sizeof text, "Success");
        butMerge_->setEnabled(true);
    } else {
        std::snprintf(text, sizeof text, "%u%%", static_cast<unsigned>(progress.progress * 100.0f));
    }
    textProgress_->setText(text);
}

// ---- the window ----

VideoMergerWindowHandle::~VideoMergerWindowHandle() { close(); }

void VideoMergerWindowHandle::close() {
    if (Shared<gui::Window> held = window.lock()) held->removeFromParent();
    window.reset();
    card.reset();
}

void openVideoMergerWindow(gui::Widget& top, VideoMergerHost host, uniqptr<VideoMergerWindowHandle>& slot) {
    if (slot) {
        // Out of the slot first: whatever the closing triggers finds the slot empty.
        uniqptr<VideoMergerWindowHandle> previous = std::move(slot);
        previous->close();
    }
    auto handle = std::make_unique<VideoMergerWindowHandle>();
    gui::WindowParams params;
    params.title = "VIDEO_MERGER.VIDEO_MERGER";
    params.size = Vec2f{400.0f, 300.0f};
    Shared<gui::Window> window = gui::makeChild<gui::Window>(top, std::move(params));
    handle->window = window;
    try {
        handle->card = std::make_unique<CardVideoMerger>(*window->getContent(), std::move(host));
        handle->card->build();
    } catch (...) {
        handle->close();
        throw;
    }
    VideoMergerWindowHandle* raw = handle.get();
    uniqptr<VideoMergerWindowHandle>* slotPtr = &slot;
    window->setOnClose([raw, slotPtr](bool explicitClose) {
        if (!explicitClose || slotPtr->get() != raw) return;
        uniqptr<VideoMergerWindowHandle> closing = std::move(*slotPtr);
        closing->close();
    });
    window->center();
    slot = std::move(handle);
}

gui::LayoutContract videoMergerLayoutContract() {
    return {std::string(VideoMergerLayout),
            {
                {"but_merge", gui::WidgetType::Button},
                {"text_progress", gui::WidgetType::Text},
                {"flow_input_footages", gui::WidgetType::Flow},
                {"but_add", gui::WidgetType::Button},
                {"but_remove", gui::WidgetType::Button},
                {"browser_target_dir", gui::WidgetType::Flow},
            }};
}
