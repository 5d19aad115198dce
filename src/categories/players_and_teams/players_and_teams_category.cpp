#include "categories/players_and_teams/players_and_teams_category.h"

#include <variant>

#include "app/program.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list.h"
#include "categories/players_and_teams/players_and_teams_layout_contracts.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/empty.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/error.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace category {

namespace {

constexpr float PlayersAndTeamsSettingsPanelWidth = 312.0f;

EntityList makeList(Workspace& workspace, gui::Widget& parent, exporter3::EntityKind kind) {
    EntityList::Params params;
    params.workspace = &workspace;
    params.parent = &parent;
    params.allowImportExport = true;
    params.allowCreate = true;
    params.multiSelect = true;
    params.emptyPlaceholder = true;
    // Not a drag source: a press on a draggable row starts a drag and its release never selects,
    // and a selection is what opens the card here.
    params.draggable = false;
    params.initialViewMode = EntityList::ViewMode::rich;
    params.setKind(kind);
    return EntityList::create(std::move(params));
}

}  // namespace

struct PlayersAndTeams::P {
    ~P() {
        watcherMaster.cancelAll();
        EntityEditor::destroy(playerEditCard);
        EntityEditor::destroy(teamEditCard);
        EntityList::destroy(playerList);
        EntityList::destroy(teamList);
    }

    void showEditCard(const EntityId& id);
    void keepTeamOfPlayer(PlayerID player);

    Workspace* workspace = nullptr;
    gui::Widget* settingsFlow = nullptr;
    EntityList teamList;
    EntityList playerList;
    EntityEditor teamEditCard;
    EntityEditor playerEditCard;
    WatcherMaster watcherMaster;
};

PlayersAndTeams::PlayersAndTeams(app::Program& program)
    : Category(app::CategoryType::players), p_(std::make_unique<P>()) {
    P& p = *p_;
    p.workspace = program.workspace();
    if (!p.workspace) throwRuntimeError("Workspace is not initialized");
    program.setSettingsPanel(true, true, PlayersAndTeamsSettingsPanelWidth);
    program.setBottomPanelVisible(false);
    program.setSidePanelVisible(false);
    gui::Widget* panel = program.categoryPanel();
    if (!panel) throwRuntimeError("Category panel is not initialized");
    p.settingsFlow = program.settingsFlow();

    gui::XmlLayout layout = gui::loadLayout(*panel, PlayersAndTeamsLayout);
    Shared<gui::Empty> teams = layout.get<gui::Empty>("split_teams");
    Shared<gui::Empty> players = layout.get<gui::Empty>("split_players");
    for (gui::Empty* container : {teams.get(), players.get()})
        container->setOnLayout([container] { container->matchDimensionsOf(container->parent); });

    p.playerList = makeList(*p.workspace, *players, exporter3::EntityKind::Player);
    p.teamList = makeList(*p.workspace, *teams, exporter3::EntityKind::Team);

    EntityList::Signals& teamSignals = p.teamList.signals();
    EntityList::Signals& playerSignals = p.playerList.signals();
    teamSignals.selected.subscribe(p.watcherMaster, [&p](const EntityId& id) { p.showEditCard(id); });
    playerSignals.selected.subscribe(p.watcherMaster, [&p](const EntityId& id) {
        p.showEditCard(id);
        p.keepTeamOfPlayer(std::get<PlayerID>(id));
    });
    playerSignals.deselected.subscribe(p.watcherMaster, [&p](const EntityId&) {
        if (p.teamList.isValid()) p.teamList.setIdFilter({});
    });
    playerSignals.created.subscribe(p.watcherMaster, [&p](const EntityId& id) { p.showEditCard(id); });
    teamSignals.removed.subscribe(p.watcherMaster, [&p](const EntityId&) { EntityEditor::destroy(p.teamEditCard); });
    teamSignals.created.subscribe(p.watcherMaster, [&p](const EntityId& id) { p.showEditCard(id); });
}

PlayersAndTeams::~PlayersAndTeams() = default;

EntityList& PlayersAndTeams::teamList() { return p_->teamList; }
EntityList& PlayersAndTeams::playerList() { return p_->playerList; }
const EntityEditor& PlayersAndTeams::teamEditCard() const { return p_->teamEditCard; }
const EntityEditor& PlayersAndTeams::playerEditCard() const { return p_->playerEditCard; }

void PlayersAndTeams::P::showEditCard(const EntityId& id) {
    // Only teams and players are listed here: another kind is a programming error.
    const bool team = id.index() == entity_id_index::Team;
    if (!team) (void)std::get<PlayerID>(id);
    EntityEditor::destroy(teamEditCard);
    EntityEditor::destroy(playerEditCard);
    if (!settingsFlow) return;
    settingsFlow->clearChildrenDeferred();
    EntityList& reloaded = team ? teamList : playerList;
    // The list reloads on a later turn: a save may come while the list is telling of a click.
    EntityEditor card = EntityEditor::create({workspace, settingsFlow, id, [this, &reloaded] {
                                                  workspace->taskRunner()->impl().eventQueue.post(
                                                      watcherMaster, [&reloaded] {
                                                          if (reloaded.isValid()) reloaded.refresh();
                                                      });
                                              }});
    (team ? teamEditCard : playerEditCard) = std::move(card);
}

void PlayersAndTeams::P::keepTeamOfPlayer(PlayerID player) {
    // The teams list keeps the selected player's team; a player without a team leaves it whole.
    std::vector<EntityId> kept;
    db::PlayerData record;
    if (workspace::playerGet(*workspace, player, record) && !record.team_uuid.isNull()) {
        if (auto team = workspace::teamIdFromUuid(*workspace, record.team_uuid)) kept.emplace_back(*team);
    }
    if (teamList.isValid()) teamList.setIdFilter(std::move(kept));
}

}  // namespace category
