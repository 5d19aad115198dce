// The parts of the tag-and-describe window rebuilt whenever the description changes: the header
// (tag name, team button, confirm enabled), the team chip with its picker, the comment text and
// the location editor once the tagging's pitch is known.

#include "app/program.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/location/location_editor.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/components/item_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr Vec4f MultiTagColor{1.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

void TagAndDescribeWindow::refreshHeader() {
    Workspace& workspace = editor_.workspace();
    if (Shared<gui::Button> confirmButton = butConfirm_.lock()) confirmButton->setEnabled(!selectedTags_.empty());
    if (Shared<gui::Button> teamButton = butSetTeam_.lock()) {
        if (teamId_) {
            db::TeamData team;
            if (workspace::teamGet(workspace, *teamId_, team)) teamButton->setText(team.name);
        } else {
            teamButton->setTranslation("TAGGING.SET_TEAM");
        }
    }
    Shared<gui::Text> name = textTagName_.lock();
    if (!name) return;
    gui::Root* root = editor_.program().guiRoot();
    name->setShadow(true, root ? std::optional<Vec4f>(root->getColor("text_shadow")) : std::nullopt, 1.0f);
    if (selectedTags_.empty()) {
        name->setText("");
    } else if (selectedTags_.size() == 1) {
        db::TagData tag;
        if (workspace::tagGet(workspace, selectedTags_.front(), tag)) {
            name->setText(tag.name);
            name->setColor(Vec4f{tag.color[0], tag.color[1], tag.color[2], 1.0f});
        }
    } else {
        name->setText("<Multi>");
        name->setColor(MultiTagColor);
    }
}

void TagAndDescribeWindow::refreshTeamChip() {
    const Shared<gui::Flow> flow = flowTeamList_.lock();
    if (!flow) return;
    Workspace& workspace = editor_.workspace();
    gui::ItemListParams list;
    list.list = flow.get();
    list.count = teamUuid_ ? 1 : 0;
    list.getItem = [&workspace, team = teamUuid_](size_t, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        if (team) {
            if (const Optional<db::TeamData> row = workspace::teamGetByUuid(workspace, *team)) entry.text = row->name;
        }
        return entry;
    };
    list.rowHeight = 24.0f;
    list.iconScale = 0.7f;
    list.direction = 1;
    list.clearFirst = true;
    list.onClick = [this](size_t, int button) {
        if (button != 1) return;
        setTeam(TeamID(0));
        refreshTeamChip();
    };
    gui::buildItemList(watcher_, list);
    flow->visible = list.count != 0;
    flow->markDirty();
}

void TagAndDescribeWindow::showTeamPicker() {
    teamPicker_.reset();
    gui::Root* root = editor_.program().guiRoot();
    if (!root) return;
    EntitySelectParams select;
    select.workspace = &editor_.workspace();
    select.kind = exporter3::EntityKind::Team;
    select.pickOnly = true;
    select.onPick = [this, alive = watcher_.makeWatcher()](const EntityId& team) {
        if (alive->isValid()) setTeam(std::get<TeamID>(team));
    };
    teamPicker_ = showSelectEntityPopup(*root, std::move(select));
    SelectEntityPopup* shown = teamPicker_.get();
    teamPicker_->onDone = [this, shown, alive = watcher_.makeWatcher()] {
        if (alive->isValid() && teamPicker_.get() == shown) teamPicker_.reset();
    };
}

void TagAndDescribeWindow::setCommentText(const std::string& text) {
    commentText_ = text;
    if (Shared<gui::Text> shown = textComment_.lock()) shown->setText(commentText_);
}

void TagAndDescribeWindow::rebuildLocationEditor(Shared<visual::Pitch> pitch) {
    const Shared<gui::Widget> parent = locationParent_.lock();
    if (!parent) return;
    locationEditor_.reset();
    parent->clearChildren();
    LocationEditor::Params editorParams;
    editorParams.settings = &editor_.program().settings();
    editorParams.parent = parent.get();
    editorParams.pitch = std::move(pitch);
    editorParams.location = location_;
    editorParams.onChange = [this](const Optional<tagging_data::Location>& location) { setLocation(location); };
    locationEditor_ = std::make_unique<LocationEditor>(std::move(editorParams));
}

}  // namespace categories::tagging
