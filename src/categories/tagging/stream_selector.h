#pragma once
// The popup in which the user ticks the camera angles an operation on the selected tags uses:
// one check box per stream of the tagging (its own video first), all ticked, under
// "checkboxes_parent", and "but_confirm", enabled while at least one box is ticked. Confirming
// hands the ticked streams, in list order, to the owner's result callable and closes the popup;
// closing it otherwise delivers nothing. The owner destroys it from onDone.

#include <vector>

#include "categories/tagging/camera_angles.h"
#include "gui/popups/popup.h"
#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;
namespace gui {
class Button;
class CheckBox;
struct LayoutContract;
class Widget;
}  // namespace gui

namespace categories::tagging {

gui::LayoutContract streamSelectorLayoutContract();

class StreamSelector final : public gui::Popup {
public:
    struct Params {
        // Looks up the names of streams that have none.
        Workspace* workspace = nullptr;
        std::vector<tagging_data::AttachedStream> streams;
    };

    // Raises "Cannot fetch element {}" for a layout without one of its elements.
    StreamSelector(gui::Widget& parent, Params params);
    ~StreamSelector() override;

    // The result goes to `onResult` only while `owner` lives; replaces an earlier one.
    void setOnResult(WatcherMaster& owner, Func<void(StreamSelectorResult)> onResult);
    void updateConfirm();
    StreamSelectorResult collectSelected() const;
    // Delivers the ticked streams, then closes.
    void confirm();

    gui::Button* confirmButton() const { return confirmButton_; }
    const std::vector<gui::CheckBox*>& boxes() const { return boxes_; }

private:
    void buildCheckBoxes(gui::Widget& parent);

    gui::Button* confirmButton_ = nullptr;
    std::vector<gui::CheckBox*> boxes_;
    WatcherMaster watchers_;
    Workspace* workspace_ = nullptr;
    std::vector<tagging_data::AttachedStream> streams_;
    Shared<Watcher> resultWatcher_;
    Func<void(StreamSelectorResult)> onResult_;
};

}  // namespace categories::tagging
