#include "categories/coding_board/catalog_kind_choice.h"

#include <variant>

#include "app/program.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "util/co/task_runner.h"
#include "workspace/entity_ids.h"

namespace categories::coding_board {

namespace {

using exporter3::EntityKind;

constexpr float KindRowHeight = 32.0f;
constexpr float EditorPanelWidth = 300.0f;

struct CatalogKind {
    EntityKind kind;
    std::string_view text;
    std::string_view icon;
};

constexpr CatalogKind CatalogKinds[] = {
    {EntityKind::CodingBoard, "CATALOG_KINDS.CODING_BOARDS", "icons/cog.webp"},
    {EntityKind::Tag, "CATALOG_KINDS.TAGS", "icons/tags.webp"},
    {EntityKind::TagGroup, "CATALOG_KINDS.TAG_GROUPS", "icons/tag_group.webp"},
    {EntityKind::Kit, "CATALOG_KINDS.KITS", "icons/shirt.webp"},
    {EntityKind::Label, "CATALOG_KINDS.LABELS", "icons/label.webp"},
    {EntityKind::Player, "CATALOG_KINDS.PLAYERS", "icons/players.webp"},
    {EntityKind::Team, "CATALOG_KINDS.TEAMS", "icons/teams.webp"},
    {EntityKind::Match, "CATALOG_KINDS.MATCHES", "icons/matches.webp"},
};

}  // namespace

const std::vector<EntityKind>& CatalogKindChoice::kinds() {
    static const std::vector<EntityKind> all = [] {
        std::vector<EntityKind> list;
        for (const CatalogKind& kind : CatalogKinds) list.push_back(kind.kind);
        return list;
    }();
    return all;
}

CatalogKindChoice::CatalogKindChoice(app::Program& program, gui::Widget& categoryPanel)
    : program_(program), workspace_(program.workspace()) {
    if (!workspace_) return;
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(categoryPanel);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(4.0f);
    row->setMargin(4.0f);
    row->setDimensions({0.0f, KindRowHeight - 8.0f});
    row->setWidthFromParent(-8.0f);
    for (const CatalogKind& kind : CatalogKinds) {
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*row);
        button->setIcon(kind.icon, 0.6f).setTooltipText(kind.text);
        button->setDimensions({KindRowHeight - 8.0f, KindRowHeight - 8.0f});
        button->setOnClick(watchers_, [this, chosen = kind.kind] { choose(chosen); });
        kindButtons_.push_back(button.get());
    }
    Shared<gui::Empty> host = gui::makeChild<gui::Empty>(categoryPanel);
    host->setPosition({0.0f, KindRowHeight});
    host->setWidthFromParent(0.0f);
    host->setHeightFromParent(-KindRowHeight);
    listHost_ = host.get();
    choose(EntityKind::CodingBoard);
}

CatalogKindChoice::~CatalogKindChoice() {
    closeEditor();
    EntityList::destroy(list_);
}

gui::Button* CatalogKindChoice::kindButton(EntityKind kind) const {
    for (std::size_t i = 0; i < std::size(CatalogKinds); ++i)
        if (CatalogKinds[i].kind == kind && i < kindButtons_.size()) return kindButtons_[i];
    return nullptr;
}

void CatalogKindChoice::choose(EntityKind kind) {
    if (!workspace_) return;
    closeEditor();
    EntityList::destroy(list_);
    kind_ = kind;
    // The chosen kind shows its name; the others their icon alone, so that the row fits a narrow
    // panel.
    for (std::size_t i = 0; i < kindButtons_.size(); ++i) {
        gui::Button& button = *kindButtons_[i];
        const bool chosen = CatalogKinds[i].kind == kind;
        button.setBackgroundColorName(chosen ? "accent" : "clickable");
        if (chosen)
            button.setTranslation(CatalogKinds[i].text).setAutoWidth(true);
        else
            button.setText("").setAutoWidth(false);
        if (!chosen) button.setDimensions({KindRowHeight - 8.0f, KindRowHeight - 8.0f});
    }
    EntityList::Params params;
    params.workspace = workspace_;
    params.parent = listHost_;
    params.allowCreate = true;
    params.emptyPlaceholder = true;
    params.setKind(kind);
    params.onEdit = [this](const EntityId& id) { edit(id); };
    list_ = EntityList::create(std::move(params));
    // Opening the editor destroys this category and its list, so it runs after the list's own
    // notification has returned: at the workspace runner's next turn, while the category lives.
    list_.signals().doubleClicked.subscribe(watchers_, [this](const EntityId& id) {
        const CodingBoardID* board = std::get_if<CodingBoardID>(&id);
        if (!board) return;
        workspace_->taskRunner()->impl().eventQueue.post(
            watchers_, [this, boardId = board->value] { program_.openCodingBoardEditor(boardId); });
    });
    list_.signals().selected.subscribe(watchers_, [this](const EntityId& id) { edit(id); });
}

void CatalogKindChoice::edit(const EntityId& id) {
    if (!EntityEditor::canEdit(entityIdKind(id))) return;
    gui::Widget* panel = program_.settingsFlow();
    if (!panel || !workspace_) return;
    // One card at a time: the one before saves as it goes.
    EntityEditor::destroy(editor_);
    panel->clearChildren();
    program_.setSettingsPanel(true, true, EditorPanelWidth);
    // The list refreshes on a later turn: a save may come while the list is telling of a click.
    editor_ = EntityEditor::create({workspace_, panel, id, [this] {
                                        workspace_->taskRunner()->impl().eventQueue.post(watchers_, [this] {
                                            if (list_.isValid()) list_.refresh();
                                        });
                                    }});
}

void CatalogKindChoice::closeEditor() {
    if (!editor_.isValid()) return;
    EntityEditor::destroy(editor_);
    if (gui::Widget* panel = program_.settingsFlow()) panel->clearChildren();
    program_.setSettingsPanel(false, true, EditorPanelWidth);
}

}  // namespace categories::coding_board
