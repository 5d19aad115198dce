#pragma once
// The popup in which the user edits a name builder rule set: the tokens' order and on/off state,
// brackets, the custom text, burning the name into the clips (with its style), and the grouping
// into sub-directories, with a live preview of the name.
//
// NameBuilderHandle owns the window and the card and turns the card's events into the user's
// callbacks; the card edits its own copy of the rule set and stores it as its context's preset
// when it goes, confirmed or not. Users destroy the handle from onClosed, which is posted.
//
//   handle_ = std::make_unique<NameBuilderHandle>();
//   handle_->open(*topWidget, workspace, {std::move(rules), true}, [this] { handle_.reset(); },
//                 preview, [this](NameBuilderRules rules) { run(std::move(rules)); });

#include <string>
#include <vector>

#include "cards/name_builder/name_builder_rules.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

class BurnoutText;
class Workspace;
namespace gui {
class Button;
class CheckBox;
class DropdownList;
class EditBox;
class Flow;
class Text;
class Widget;
struct LayoutContract;
}  // namespace gui

struct NameBuilderParams {
    NameBuilderRules rules;
    // The group-directory choices are offered.
    bool allow_group_dirs = false;
};

class NameBuilderCard {
public:
    using PreviewCallback = Func<std::string(const NameBuilderRules&)>;

    // Raises "Cannot fetch element {}" for a layout without one of its elements.
    NameBuilderCard(gui::Widget& content, Workspace& workspace, NameBuilderParams params, PreviewCallback preview);
    // Stores the rule set as its context's preset.
    ~NameBuilderCard();
    NameBuilderCard(const NameBuilderCard&) = delete;
    NameBuilderCard& operator=(const NameBuilderCard&) = delete;

    void rebuildList();
    void updatePreview();
    void moveToken(std::size_t from, std::size_t to);
    void setTokenEnabled(std::size_t index, bool state);
    void setBracketsForAll(bool checked);
    void onCustomTextChanged();
    void setBurnoutEnabled(bool checked);
    void openBurnoutEditor();
    void setGroupDirsBy(std::string_view key);
    void emitConfirmed();
    void emitCancelled();

    const NameBuilderRules& rules() const { return rules_; }
    BurnoutText* burnoutText() const { return burnout_.get(); }

    Signal<NameBuilderRules> confirmed;
    Signal<> cancelled;

    Shared<gui::Flow> flowList;
    Shared<gui::Text> textPreview;
    Shared<gui::EditBox> ebCustomText;
    Shared<gui::CheckBox> cbBrackets;
    Shared<gui::CheckBox> cbBurnoutText;
    Shared<gui::Button> butBurnoutEdit;
    Shared<gui::DropdownList> dropdownGroupDirs;
    Shared<gui::Button> butConfirm;
    Shared<gui::Button> butCancel;
    // One check box per row, in list order (rebuilt with the rows).
    std::vector<Shared<gui::CheckBox>> rowChecks;

private:
    NameBuilderRules rules_;
    bool allowGroupDirs_;
    uniqptr<BurnoutText> burnout_;
    PreviewCallback preview_;
    Workspace& workspace_;
    gui::Widget& parent_;
    // Widget callbacks of the rows, dropped on every rebuild.
    uniqptr<WatcherMaster> rowWatchers_;
    // Declared last, destroyed first: every widget callback of the card stops here.
    WatcherMaster watcherMaster_;
};

class NameBuilderHandle {
public:
    NameBuilderHandle();
    // Closes the window, then the card goes (which stores the rule set).
    ~NameBuilderHandle();
    NameBuilderHandle(const NameBuilderHandle&) = delete;
    NameBuilderHandle& operator=(const NameBuilderHandle&) = delete;

    void open(gui::Widget& parent, Workspace& workspace, NameBuilderParams params, Func<void()> onClosed,
              NameBuilderCard::PreviewCallback preview, Func<void(NameBuilderRules)> onConfirm);

    NameBuilderCard* card() const { return card_.get(); }
    Shared<gui::Widget> window() const { return window_.lock(); }

private:
    // Runs onClosed after the current event, at most once.
    void postClosed();

    gui::Widget* parent_ = nullptr;
    Workspace* workspace_ = nullptr;
    Func<void()> onClosed_;
    Func<void(NameBuilderRules)> onConfirm_;
    SignalConnection<NameBuilderRules> confirmedConnection_;
    gui::WidgetHandle window_;
    uniqptr<NameBuilderCard> card_;
    SignalConnection<> cancelledConnection_;
    WatcherMaster watcherMaster_;
};

gui::LayoutContract nameBuilderLayoutContract();
