// The match card: place, date, hour and goals typed in (kept in memory until the card closes),
// the two teams and the automatic name (saved at once), the predefined match report, the
// assignment of the match to a video's tagging and the reports that name the match.

#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/match_name.h"
#include "cards/entity_edit/predefined_report_creator.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/pickers/select_media_dialog.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "util/str/string_util.h"
#include "workspace/matches.h"
#include "workspace/reports.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace entity_edit {

namespace {

constexpr std::string_view MatchEditLayout = "layouts/card/match_edit.xml";
constexpr float ReportRowHeight = 24.0f;

class MatchEditCard final : public KindCard {
public:
    MatchEditCard(EntityEditor::Context context, db::MatchData& match)
        : context_(std::move(context)),
          match_(match),
          reportCreator_(*context_.container->getTopWidget(), *context_.workspace) {
        gui::XmlLayout layout = gui::loadLayout(*context_.container, MatchEditLayout);
        place_ = layout.get<gui::EditBox>("editbox_match_place");
        date_ = layout.get<gui::EditBox>("editbox_match_date");
        hour_ = layout.get<gui::EditBox>("editbox_match_hour");
        hostGoals_ = layout.get<gui::EditBox>("editbox_first_goals");
        guestGoals_ = layout.get<gui::EditBox>("editbox_second_goals");
        hostTeam_ = layout.get<gui::Button>("btn_first_team");
        guestTeam_ = layout.get<gui::Button>("btn_second_team");
        Shared<gui::Button> clearHost = layout.get<gui::Button>("btn_clear_first_team");
        Shared<gui::Button> clearGuest = layout.get<gui::Button>("btn_clear_second_team");
        incorrectFormat_ = layout.get<gui::Text>("text_incorrect_format");
        reportList_ = layout.get<gui::Flow>("flow_report_list");
        Shared<gui::Button> autoName = layout.get<gui::Button>("but_auto_name");

        place_->setText(match_.place);
        place_->setOnChange(watcher_, [this] { match_.place = place_->getText(); });
        date_->setText(match_.date.toString());
        date_->setOnChange(watcher_, [this] { onDateChanged(); });
        hour_->setText(match_.hour.toString());
        hour_->setOnChange(watcher_, [this] { onHourChanged(); });
        hostGoals_->setText(std::to_string(match_.host_goals));
        hostGoals_->setOnChange(watcher_, [this] { onGoalsChanged(*hostGoals_, match_.host_goals); });
        guestGoals_->setText(std::to_string(match_.guest_goals));
        guestGoals_->setOnChange(watcher_, [this] { onGoalsChanged(*guestGoals_, match_.guest_goals); });

        Shared<gui::Button> predefined = layout.get<gui::Button>("btn_create_predefined");
        reportCreator_.attach(*predefined, match_.id ? match_.id->value : 0, PredefinedReportKind::match, match_.name);

        showTeamName(MatchSide::host);
        showTeamName(MatchSide::guest);
        hostTeam_->setOnClick(watcher_, [this] { chooseTeam(MatchSide::host); });
        guestTeam_->setOnClick(watcher_, [this] { chooseTeam(MatchSide::guest); });
        autoName->setOnClick(watcher_, [this] { makeAutomaticName(); });
        layout.get<gui::Button>("but_assign_to_video_footage")->setOnClick(watcher_, [this] {
            assignToVideoFootage();
        });
        clearHost->setOnClick(watcher_, [this] { clearTeam(MatchSide::host); });
        clearGuest->setOnClick(watcher_, [this] { clearTeam(MatchSide::guest); });
        buildReportList();
    }

    // Closing always saves what the boxes changed.
    ~MatchEditCard() override {
        save();
        watcher_.cancelAll();
        teamPopup_.reset();
    }

    SelectEntityPopup* selectPopup() const override { return teamPopup_.get(); }
    PredefinedReportCreator* reportCreator() override { return &reportCreator_; }

private:
    void save() {
        workspace::matchSave(*context_.workspace, match_);
        if (context_.onChanged) context_.onChanged();
    }

    void showFormatError(gui::EditBox& box, bool error) {
        box.setErrorState(error ? 1 : 0);
        if (error)
            incorrectFormat_->setTranslation("MATCH_EDIT.INCORRECT_FORMAT");
        else
            incorrectFormat_->setText("");
    }

    void onDateChanged() {
        Date parsed = match_.date;
        const bool ok = Date::parse(date_->getText(), parsed);
        if (ok) match_.date = parsed;
        showFormatError(*date_, !ok);
    }

    void onHourChanged() {
        TimeOfDay parsed = match_.hour;
        const bool ok = TimeOfDay::parse(hour_->getText(), parsed);
        if (ok) match_.hour = parsed;
        showFormatError(*hour_, !ok);
    }

    void onGoalsChanged(gui::EditBox& box, i32& goals) {
        Optional<int> value = str::parseInt(box.getText());
        if (value) goals = *value;
        box.setErrorState(value ? 0 : 1);
    }

    gui::Button& sideButton(MatchSide side) { return side == MatchSide::host ? *hostTeam_ : *guestTeam_; }
    const Uuid& sideUuid(MatchSide side) const {
        return side == MatchSide::host ? match_.host_team_uuid : match_.guest_team_uuid;
    }

    void showTeamName(MatchSide side) {
        const Uuid& uuid = sideUuid(side);
        Optional<db::TeamData> team;
        if (uuid.isValid()) team = workspace::teamGetByUuid(*context_.workspace, uuid);
        if (team)
            sideButton(side).setText(team->name);
        else
            sideButton(side).setTranslation("NONE");
    }

    void chooseTeam(MatchSide side) {
        teamPopup_.reset();
        EntitySelectParams params;
        params.workspace = context_.workspace;
        params.kind = exporter3::EntityKind::Team;
        params.pickOnly = true;
        params.onPick = [this, side, alive = watcher_.makeWatcher()](const EntityId& id) {
            if (!alive->isValid()) return;
            const TeamID team = std::get<entity_id_index::Team>(id);
            if (!assignMatchTeam(*context_.workspace, match_, side, team)) return;
            if (context_.onChanged) context_.onChanged();
            showTeamName(side);
        };
        teamPopup_ = showSelectEntityPopup(*context_.container, std::move(params));
        teamPopup_->onDone = [this, alive = watcher_.makeWatcher()] {
            if (!alive->isValid()) return;
            // Freed on a later turn: the popup is still running the code that called onDone.
            context_.workspace->taskRunner()->impl().eventQueue.post(watcher_, [this] { teamPopup_.reset(); });
        };
    }

    void clearTeam(MatchSide side) {
        clearMatchTeam(*context_.workspace, match_, side);
        if (context_.onChanged) context_.onChanged();
        showTeamName(side);
    }

    void makeAutomaticName() {
        applyAutomaticMatchName(*context_.workspace, match_);
        if (context_.onChanged) context_.onChanged();
        if (context_.onNameChanged) context_.onNameChanged();
    }

    void assignToVideoFootage() {
        if (!match_.host_team_uuid.isValid() || !match_.guest_team_uuid.isValid()) {
            gui::notify(*context_.container, gui::NotificationTitle::INFO,
                        gui::translatedText(*context_.container, "MATCH_EDIT.PLEASE_ASSIGN_TEAMS_FIRST"));
            return;
        }
        if (!match_.id) {
            gui::notify(*context_.container, gui::NotificationTitle::ERROR, "ID not found");
            return;
        }
        openSelectMediaDialog();
    }

    // The media chosen there gets the match on its tagging.
    void openSelectMediaDialog() {
        mediaDialog_.reset();
        gui::Widget* top = context_.container->getTopWidget();
        if (!top) return;
        const MatchID match = *match_.id;
        mediaDialog_ = std::make_unique<SelectMediaDialog>(SelectDialogParams{
            .parent = top->shared_from_this(),
            .workspace = *context_.workspace,
            .listParams = {},
            .onClose = [this, alive = watcher_.makeWatcher()] {
                if (alive->isValid()) mediaDialog_.reset();
            },
            .autoSize = false,
        });
        mediaDialog_->open([this, match](MediaID media) {
            assignMatchToMediaTagging(*context_.workspace, match, media);
            gui::notify(*context_.container, gui::NotificationTitle::INFO,
                        gui::translatedText(*context_.container, "MATCH_EDIT.ASSIGNED"));
        });
    }

    // The reports that name the match, as they are now; a report that cannot be read is left
    // out rather than failing the whole card.
    void buildReportList() {
        if (!match_.id) return;
        reportList_->clearChildren();
        for (ReportID id : workspace::reportListIdsForMatch(*context_.workspace, *match_.id)) {
            auto report = workspace::reportGet(*context_.workspace, id);
            if (!report) {
                log::write(log::Warn, "Report {} of match {} cannot be read; left out of the list", id.value,
                           match_.id->value);
                continue;
            }
            Shared<gui::Button> row = gui::makeChild<gui::Button>(*reportList_);
            row->setText(report->name).setAlign(0);
            row->setTextColorRgb({1.0f, 1.0f, 1.0f});
            row->setDimensions({0.0f, ReportRowHeight});
            row->setWidthFromParent(0.0f);
            row->setOnClick(watcher_,
                            [this, id] { openReportInStatistics(*context_.container, *context_.workspace, id.value); });
        }
        if (reportList_->children.empty()) {
            Shared<gui::Text> none = gui::makeChild<gui::Text>(*reportList_);
            none->setTranslation("EMPTY");
        }
    }

    EntityEditor::Context context_;
    db::MatchData& match_;
    Shared<gui::EditBox> place_;
    Shared<gui::EditBox> date_;
    Shared<gui::EditBox> hour_;
    Shared<gui::EditBox> hostGoals_;
    Shared<gui::EditBox> guestGoals_;
    Shared<gui::Button> hostTeam_;
    Shared<gui::Button> guestTeam_;
    Shared<gui::Text> incorrectFormat_;
    Shared<gui::Flow> reportList_;
    uniqptr<SelectEntityPopup> teamPopup_;
    uniqptr<SelectMediaDialog> mediaDialog_;
    PredefinedReportCreator reportCreator_;
    WatcherMaster watcher_;
};

}  // namespace

uniqptr<KindCard> createMatchEditCard(EntityEditor::Context context, db::MatchData& match) {
    return std::make_unique<MatchEditCard>(std::move(context), match);
}

gui::LayoutContract matchEditLayoutContract() {
    return {std::string(MatchEditLayout),
            {{"editbox_match_place", gui::WidgetType::EditBox},
             {"editbox_match_date", gui::WidgetType::EditBox},
             {"editbox_match_hour", gui::WidgetType::EditBox},
             {"editbox_first_goals", gui::WidgetType::EditBox},
             {"editbox_second_goals", gui::WidgetType::EditBox},
             {"btn_first_team", gui::WidgetType::Button},
             {"btn_second_team", gui::WidgetType::Button},
             {"btn_clear_first_team", gui::WidgetType::Button},
             {"btn_clear_second_team", gui::WidgetType::Button},
             {"text_incorrect_format", gui::WidgetType::Text},
             {"flow_report_list", gui::WidgetType::Flow},
             {"but_auto_name", gui::WidgetType::Button},
             {"btn_create_predefined", gui::WidgetType::Button},
             {"but_assign_to_video_footage", gui::WidgetType::Button}}};
}

}  // namespace entity_edit
