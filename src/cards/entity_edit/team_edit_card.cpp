// The team card: the creation date, written back when the card closes, and the predefined team
// report.

#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/predefined_report_creator.h"
#include "gui/components/date_entry.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/co/watcher.h"
#include "workspace/teams.h"

namespace entity_edit {

namespace {

constexpr std::string_view TeamEditLayout = "layouts/card/team_edit.xml";

class TeamEditCard final : public KindCard {
public:
    TeamEditCard(EntityEditor::Context context, db::TeamData& team)
        : context_(std::move(context)),
          team_(team),
          reportCreator_(*context_.container->getTopWidget(), *context_.workspace) {
        gui::XmlLayout layout = gui::loadLayout(*context_.container, TeamEditLayout);
        creationDate_.build(*layout.get<gui::Flow>("creation_date"), team_.creation_date);
        Shared<gui::Button> predefined = layout.get<gui::Button>("btn_predefined");
        reportCreator_.attach(*predefined, team_.id ? team_.id->value : 0, PredefinedReportKind::team, team_.name);
    }

    // The date reaches the row only here, changed or not.
    ~TeamEditCard() override {
        team_.creation_date = creationDate_.date();
        workspace::teamSave(*context_.workspace, team_);
        if (context_.onChanged) context_.onChanged();
    }

    gui::DateEntry* dateEntry() override { return &creationDate_; }
    PredefinedReportCreator* reportCreator() override { return &reportCreator_; }

private:
    EntityEditor::Context context_;
    db::TeamData& team_;
    gui::DateEntry creationDate_;
    PredefinedReportCreator reportCreator_;
    WatcherMaster watcher_;
};

}  // namespace

uniqptr<KindCard> createTeamEditCard(EntityEditor::Context context, db::TeamData& team) {
    return std::make_unique<TeamEditCard>(std::move(context), team);
}

gui::LayoutContract teamEditLayoutContract() {
    return {std::string(TeamEditLayout),
            {{"creation_date", gui::WidgetType::Flow}, {"btn_predefined", gui::WidgetType::Button}}};
}

}  // namespace entity_edit
