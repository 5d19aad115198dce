#include "categories/matches/matches_category.h"

#include <variant>

#include "app/program.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list.h"
#include "gui/root.h"
#include "gui/widgets/rectangle.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/error.h"
#include "workspace/workspace.h"

namespace category {

namespace {

constexpr float MatchesSettingsPanelWidth = 312.0f;

}  // namespace

struct Matches::P {
    ~P() {
        watcherMaster.cancelAll();
        EntityEditor::destroy(editCard);
        EntityList::destroy(list);
    }

    void showEditCard(const EntityId& id);

    Workspace* workspace = nullptr;
    gui::Widget* settingsFlow = nullptr;
    EntityList list;
    EntityEditor editCard;
    WatcherMaster watcherMaster;
};

Matches::Matches(app::Program& program) : Category(app::CategoryType::matches), p_(std::make_unique<P>()) {
    P& p = *p_;
    p.workspace = program.workspace();
    if (!p.workspace) throwRuntimeError("Workspace is not initialized");
    program.setSettingsPanel(true, true, MatchesSettingsPanelWidth);
    program.setBottomPanelVisible(false);
    program.setSidePanelVisible(false);
    gui::Widget* panel = program.categoryPanel();
    if (!panel) throwRuntimeError("Category panel is not initialized");
    p.settingsFlow = program.settingsFlow();

    Shared<gui::Rectangle> background = gui::makeChild<gui::Rectangle>(*panel);
    const Vec4f dark = panel->root ? panel->root->getColor("background_dark") : Vec4f{0.0f, 0.0f, 0.0f, 1.0f};
    background->setColor({dark.x, dark.y, dark.z, 1.0f});
    background->setOnLayout([rectangle = background.get()] { rectangle->matchDimensionsOf(rectangle->parent); });

    EntityList::Params params;
    params.workspace = p.workspace;
    params.parent = panel;
    params.allowImportExport = true;
    params.allowCreate = true;
    params.multiSelect = true;
    params.emptyPlaceholder = true;
    params.initialViewMode = EntityList::ViewMode::rich;
    params.setKind(exporter3::EntityKind::Match);
    p.list = EntityList::create(std::move(params));
    p.list.signals().selected.subscribe(p.watcherMaster, [&p](const EntityId& id) { p.showEditCard(id); });
    p.list.signals().created.subscribe(p.watcherMaster, [&p](const EntityId& id) { p.showEditCard(id); });
}

Matches::~Matches() = default;

EntityList& Matches::list() { return p_->list; }
const EntityEditor& Matches::editCard() const { return p_->editCard; }

void Matches::P::showEditCard(const EntityId& id) {
    // Only matches are listed: another kind here is a programming error.
    const MatchID match = std::get<MatchID>(id);
    EntityEditor::destroy(editCard);
    if (!settingsFlow) return;
    settingsFlow->clearChildren();
    // The list reloads on a later turn: a save may come while the list is telling of a click.
    editCard = EntityEditor::create({workspace, settingsFlow, EntityId(match), [this] {
                                         workspace->taskRunner()->impl().eventQueue.post(watcherMaster, [this] {
                                             if (list.isValid()) list.refresh();
                                         });
                                     }});
}

}  // namespace category
