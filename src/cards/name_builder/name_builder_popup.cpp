#include "cards/name_builder/name_builder_popup.h"

#include <algorithm>

#include "cards/encoding/burnout_text.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/physical_window.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "util/co/event_queue.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view NameBuilderLayout = "layouts/card/name_builder.xml";
constexpr float RowHeight = 28.0f;
constexpr float RowSpacing = 8.0f;
constexpr float LabelWidth = 244.0f;

std::string trimmed(std::string_view text) {
    constexpr std::string_view White = " \t\r\n";
    const std::size_t first = text.find_first_not_of(White);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(White) - first + 1));
}

// The box shows the stored flags: checked only while no enabled token refuses brackets.
bool bracketsShownChecked(const NameBuilderRules& rules) {
    return std::none_of(rules.args.begin(), rules.args.end(),
                        [](const NameBuilderToken& t) { return t.enabled && t.brackets_disabled; });
}

}  // namespace

NameBuilderCard::NameBuilderCard(gui::Widget& content, Workspace& workspace, NameBuilderParams params,
                                 PreviewCallback preview)
    : rules_(std::move(params.rules)),
      allowGroupDirs_(params.allow_group_dirs),
      preview_(std::move(preview)),
      workspace_(workspace),
      parent_(content) {
    gui::XmlLayout layout = gui::loadLayout(content, NameBuilderLayout);
    flowList = layout.get<gui::Flow>("flow_list");
    textPreview = layout.get<gui::Text>("text_preview");
    ebCustomText = layout.get<gui::EditBox>("eb_custom_text");
    cbBrackets = layout.get<gui::CheckBox>("cb_brackets");
    cbBurnoutText = layout.get<gui::CheckBox>("cb_burnout_text");
    butBurnoutEdit = layout.get<gui::Button>("but_burnout_edit");
    dropdownGroupDirs = layout.get<gui::DropdownList>("dropdown_group_dirs");
    butConfirm = layout.get<gui::Button>("but_confirm");
    butCancel = layout.get<gui::Button>("but_cancel");

    // Every state is set before its callback exists: building the card changes nothing.
    for (const NameBuilderToken& token : rules_.args) {
        if (token.custom.empty()) continue;
        ebCustomText->setText(trimmed(token.custom), false);
        break;
    }
    ebCustomText->setOnChange(watcherMaster_, [this] { onCustomTextChanged(); });
    butConfirm->setOnClick(watcherMaster_, [this] { emitConfirmed(); });
    butCancel->setOnClick(watcherMaster_, [this] { emitCancelled(); });
    cbBrackets->setState(bracketsShownChecked(rules_), false);
    cbBrackets->setOnChange(watcherMaster_, [this](bool checked) { setBracketsForAll(checked); });
    cbBurnoutText->setState(rules_.burnout_text_enabled, false);
    cbBurnoutText->setOnChange(watcherMaster_, [this](bool checked) { setBurnoutEnabled(checked); });
    butBurnoutEdit->setOnClick(watcherMaster_, [this] { openBurnoutEditor(); });

    dropdownGroupDirs->addItem("none", "NONE", true, {});
    if (allowGroupDirs_) {
        dropdownGroupDirs->addItem("tags", "TAGGING.TAGS", true, {});
        dropdownGroupDirs->addItem("players", "BOTTOM_BAR.CATEGORY_CELL.PLAYERS", true, {});
        dropdownGroupDirs->addItem("teams", "BOTTOM_BAR.CATEGORY_CELL.TEAMS", true, {});
        dropdownGroupDirs->addItem("labels", "LABELS", true, {});
        dropdownGroupDirs->select(groupDirsByKey(rules_.group_dirs_by), false, true);
        dropdownGroupDirs->setOnSelect(watcherMaster_, [this](std::string_view key) { setGroupDirsBy(key); });
    } else {
        dropdownGroupDirs->select("none", false, true);
    }
    rebuildList();
}

NameBuilderCard::~NameBuilderCard() {
    rules_.saveState(workspace_);
    watcherMaster_.cancelAll();
    rowWatchers_.reset();
    preview_ = nullptr;
    burnout_.reset();
    rowChecks.clear();
    if (flowList) flowList->clearChildren();
}

void NameBuilderCard::rebuildList() {
    rowWatchers_ = std::make_unique<WatcherMaster>();
    rowChecks.clear();
    flowList->clearChildren();
    if (rules_.args.empty()) {
        gui::makeChild<gui::Text>(*flowList)->setTranslation("NAME_BUILDER.NO_TOKENS");
    }
    for (std::size_t i = 0; i < rules_.args.size(); ++i) {
        const NameBuilderToken& token = rules_.args[i];
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*flowList);
        // Check box, icon and label each in a column of their own, centred on the row's middle.
        row->setDirection(gui::FlowDirection::Right).setSpacing(RowSpacing).setInnerAlignVert(gui::AlignVert::Center);
        row->setRect({}, {flowList->dimensions.x > 0 ? flowList->dimensions.x - 16.0f : 440.0f, RowHeight});
        Shared<gui::CheckBox> check = gui::makeChild<gui::CheckBox>(*row);
        check->setState(token.enabled, false);
        check->setOnChange(*rowWatchers_, [this, i](bool state) { setTokenEnabled(i, state); });
        rowChecks.push_back(check);
        // Every row keeps the icon's place, so that the labels line up.
        Shared<gui::Image> icon = gui::makeChild<gui::Image>(*row);
        icon->setRect({}, {RowHeight * 0.7f, RowHeight * 0.7f});
        if (!token.icon.empty()) icon->setSource(token.icon);
        icon->setColorRgb({1.0f, 1.0f, 1.0f});
        // A label as wide as the column whatever its text, so that the move buttons line up.
        Shared<gui::Text> label = gui::makeChild<gui::Text>(*row);
        label->setLabelMode(true);
        label->setBreakWidthAuto();
        label->setDimensions({LabelWidth, RowHeight});
        label->setTranslation(token.translation);
        // Moving a row one place up or down; the first and last rows keep their place.
        Shared<gui::Button> up = gui::makeChild<gui::Button>(*row);
        up->setText("^");
        up->setRect({}, {24.0f, RowHeight - 4.0f});
        up->setOnClick(*rowWatchers_, [this, i] {
            if (i > 0) moveToken(i, i - 1);
        });
        Shared<gui::Button> down = gui::makeChild<gui::Button>(*row);
        down->setText("v");
        down->setRect({}, {24.0f, RowHeight - 4.0f});
        down->setOnClick(*rowWatchers_, [this, i] {
            if (i + 1 < rules_.args.size()) moveToken(i, i + 1);
        });
    }
    updatePreview();
}

void NameBuilderCard::updatePreview() {
    if (preview_) textPreview->setText(preview_(NameBuilderRules(rules_)));
}

void NameBuilderCard::moveToken(std::size_t from, std::size_t to) {
    if (from >= rules_.args.size() || to >= rules_.args.size()) return;
    if (from < to)
        std::rotate(rules_.args.begin() + from, rules_.args.begin() + from + 1, rules_.args.begin() + to + 1);
    else
        std::rotate(rules_.args.begin() + to, rules_.args.begin() + from, rules_.args.begin() + from + 1);
    rebuildList();
}

void NameBuilderCard::setTokenEnabled(std::size_t index, bool state) {
    if (index >= rules_.args.size()) return;
    rules_.args[index].enabled = state;
    updatePreview();
}

void NameBuilderCard::setBracketsForAll(bool checked) {
    for (NameBuilderToken& token : rules_.args) token.brackets_disabled = !checked;
    rebuildList();
}

void NameBuilderCard::onCustomTextChanged() {
    // The space keeps an emptied box distinct from a token that never had a text.
    const std::string custom = ebCustomText->getText() + " ";
    for (NameBuilderToken& token : rules_.args)
        if (token.name == "__custom_text__") token.custom = custom;
    rebuildList();
}

void NameBuilderCard::setBurnoutEnabled(bool checked) {
    rules_.burnout_text_enabled = checked;
    if (Settings* settings = workspace_.host().programSettings()) {
        settings->name_builder_burnout_enabled = checked;
        settings->modified = true;
    }
    if (checked) openBurnoutEditor();
}

void NameBuilderCard::openBurnoutEditor() {
    burnout_.reset();
    burnout_ = std::make_unique<BurnoutText>(workspace_);
    BurnoutTextData data;
    data.text = preview_ ? preview_(NameBuilderRules(rules_)) : std::string();
    gui::Widget* top = parent_.getTopWidget();
    // The name builder's own text: no text box, no presets, confirming stores the style.
    burnout_->showSelector(top ? *top : parent_, {false, false, true}, data, {}, {}, {});
}

void NameBuilderCard::setGroupDirsBy(std::string_view key) {
    if (Optional<GroupDirsBy> by = groupDirsByFromKey(key)) rules_.group_dirs_by = *by;
}

void NameBuilderCard::emitConfirmed() { confirmed.emit(rules_); }

void NameBuilderCard::emitCancelled() { cancelled.emit(); }

NameBuilderHandle::NameBuilderHandle() = default;

NameBuilderHandle::~NameBuilderHandle() {
    window_.close();
    card_.reset();
    confirmedConnection_.disconnect();
    cancelledConnection_.disconnect();
    onClosed_ = nullptr;
    onConfirm_ = nullptr;
}

void NameBuilderHandle::open(gui::Widget& parent, Workspace& workspace, NameBuilderParams params, Func<void()> onClosed,
                             NameBuilderCard::PreviewCallback preview, Func<void(NameBuilderRules)> onConfirm) {
    parent_ = &parent;
    workspace_ = &workspace;
    onClosed_ = std::move(onClosed);
    onConfirm_ = std::move(onConfirm);
    window_.close();
    Shared<gui::Window> window = gui::makeChild<gui::Window>(parent);
    window_ = window;
    window->setMinSize(520.0f, std::nullopt);
    window->setRect(window->position, {520.0f, 540.0f});
    window->setTitle("NAME_BUILDER.NAME_BUILDER", true);
    window->placeAtMouse();
    card_.reset();
    card_ = std::make_unique<NameBuilderCard>(*window->getContent(), workspace, std::move(params), std::move(preview));
    window->setOnClose([this](bool explicitClose) {
        if (explicitClose) postClosed();
    });
    card_->cancelled.connect(cancelledConnection_, [this] { postClosed(); });
    card_->confirmed.connect(confirmedConnection_, [this](const NameBuilderRules& rules) {
        if (onConfirm_) onConfirm_(rules);
        postClosed();
    });
}

void NameBuilderHandle::postClosed() {
    Func<void()> callback = std::move(onClosed_);
    onClosed_ = nullptr;
    if (!callback || !parent_) return;
    gui::PhysicalWindow* window = parent_->getPhysicalWindow();
    if (!window) return;
    window->eventQueue()->post(watcherMaster_, std::move(callback));
}

gui::LayoutContract nameBuilderLayoutContract() {
    return {std::string(NameBuilderLayout),
            {
                {"flow_list", gui::WidgetType::Flow},
                {"text_preview", gui::WidgetType::Text},
                {"eb_custom_text", gui::WidgetType::EditBox},
                {"cb_brackets", gui::WidgetType::CheckBox},
                {"cb_burnout_text", gui::WidgetType::CheckBox},
                {"but_burnout_edit", gui::WidgetType::Button},
                {"dropdown_group_dirs", gui::WidgetType::DropdownList},
                {"but_confirm", gui::WidgetType::Button},
                {"but_cancel", gui::WidgetType::Button},
            }};
}
