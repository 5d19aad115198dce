#include "categories/tagging/stream_selector.h"

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/window_params.h"
#include "workspace/media_rows.h"

namespace categories::tagging {

gui::LayoutContract streamSelectorLayoutContract() {
    using gui::WidgetType;
    return {std::string("layouts/category/tagging/stream_selector.xml"),
            {{"but_confirm", WidgetType::Button}, {"checkboxes_parent", WidgetType::Flow}}};
}

StreamSelector::StreamSelector(gui::Widget& parent, Params params)
    : workspace_(params.workspace), streams_(std::move(params.streams)) {
    gui::WindowParams window;
    window.title = "TAGGING.SELECT_ANGLE";
    window.size = Vec2f{200.0f, 200.0f};
    window.keepCentred = true;
    gui::Widget& content = open(parent, window, {});
    gui::XmlLayout layout = gui::loadLayout(content, "layouts/category/tagging/stream_selector.xml");
    Shared<gui::Button> confirm = layout.get<gui::Button>("but_confirm");
    confirmButton_ = confirm.get();
    confirm->setOnClick(watchers_, [this] { this->confirm(); });
    Shared<gui::Widget> boxesParent = layout.getElementById("checkboxes_parent");
    if (!boxesParent) gui::XmlLayout::throwCannotFetchElement("checkboxes_parent");
    buildCheckBoxes(*boxesParent);
    updateConfirm();
}

StreamSelector::~StreamSelector() = default;

void StreamSelector::buildCheckBoxes(gui::Widget& parent) {
    for (const tagging_data::AttachedStream& stream : streams_) {
        Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(parent, gui::CheckBoxVariant::Rectangle);
        std::string text = stream.name;
        if (text.empty() && workspace_) {
            // A deleted media leaves the box without text; the stream can still be chosen.
            if (auto media = workspace::mediaGetDescriptionByUuid(*workspace_, MediaUuid{stream.mediaUuid}))
                text = media->name;
        }
        box->setText(text);
        // Ticked before the change callable is connected: nobody is told.
        box->setState(true, false, true);
        box->setOnChange(watchers_, [this](bool) { updateConfirm(); });
        boxes_.push_back(box.get());
    }
}

void StreamSelector::setOnResult(WatcherMaster& owner, Func<void(StreamSelectorResult)> onResult) {
    resultWatcher_ = owner.makeWatcher();
    onResult_ = std::move(onResult);
}

void StreamSelector::updateConfirm() {
    bool any = false;
    for (const gui::CheckBox* box : boxes_) any = any || box->getState();
    if (confirmButton_) confirmButton_->setEnabled(any);
}

StreamSelectorResult StreamSelector::collectSelected() const {
    StreamSelectorResult result;
    for (std::size_t i = 0; i < boxes_.size() && i < streams_.size(); ++i)
        if (boxes_[i]->getState()) result.streams.push_back(streams_[i]);
    return result;
}

void StreamSelector::confirm() {
    StreamSelectorResult result = collectSelected();
    if (result.streams.empty()) return;
    if (resultWatcher_ && resultWatcher_->isValid() && onResult_) onResult_(std::move(result));
    // The owner destroys the selector from onDone: nothing of it is touched after this.
    close();
}

}  // namespace categories::tagging
