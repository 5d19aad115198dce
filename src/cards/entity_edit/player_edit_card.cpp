// The player card: shirt number, name split into name and surname, flag, team and the metadata
// rows (age, height, weight, custom entries).

#include "cards/entity_edit/custom_metadata_popup.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/player_metadata.h"
#include "cards/entity_edit/predefined_report_creator.h"
#include "cards/entity_list/select_entity_popup.h"
#include "gui/dialogs/popup_calendar.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/dialogs/popup_select_flag.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/sdl/window_event.h"
#include "workspace/avatars.h"
#include "workspace/tagging_xml/tagging_import.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace entity_edit {

namespace {

constexpr std::string_view PlayerEditLayout = "layouts/card/player_edit.xml";
constexpr std::string_view AddCustomMetadataLayout = "layouts/card/add_custom_metadata.xml";
constexpr u32 WeightEntryLimit = 4;
constexpr u32 NumberEntryLimit = 4;
constexpr u32 PlayerNameLimit = 80;
constexpr Date DefaultBirthDate{1990, 1, 1};

enum class InfoEntry : u32 { setFlag = 1, removeFlag = 2, rename = 3, number = 4 };

class PlayerEditCard final : public KindCard {
public:
    PlayerEditCard(EntityEditor::Context context, db::PlayerData& player)
        : context_(std::move(context)),
          player_(player),
          reportCreator_(*context_.container->getTopWidget(), *context_.workspace) {
        gui::XmlLayout layout = gui::loadLayout(*context_.container, PlayerEditLayout);
        team_ = layout.get<gui::Button>("but_team");
        number_ = layout.get<gui::Text>("text_number");
        name_ = layout.get<gui::Text>("text_name");
        surname_ = layout.get<gui::Text>("text_surname");
        country_ = layout.get<gui::Image>("image_country");
        metadata_ = layout.get<gui::Flow>("flow_metadata");
        Shared<gui::Button> info = layout.get<gui::Button>("but_info_settings");
        Shared<gui::Button> predefined = layout.get<gui::Button>("btn_predefined");
        Shared<gui::Button> addCustom = layout.get<gui::Button>("but_add_custom_metadata");
        reportCreator_.attach(*predefined, player_.id ? player_.id->value : 0, PredefinedReportKind::player,
                              player_.name);
        info->setOnClick(watcher_, [this] { showInfoMenu(); });
        addCustom->setOnClick(watcher_, [this] { showAddCustomMetadata(); });
        showHeader();
        showFlag();
        showTeam();
        rebuildMetadata();
    }

    ~PlayerEditCard() override {
        menu_.close();
        save();
        teamPopup_.reset();
        addMetadataPopup_.reset();
        calendar_.reset();
        flagPicker_.reset();
        textPopup_.reset();
        watcher_.cancelAll();
    }

    dialogs::PopupEditBox* openTextPopup() const override { return textPopup_.get(); }
    SelectEntityPopup* selectPopup() const override { return teamPopup_.get(); }
    PredefinedReportCreator* reportCreator() override { return &reportCreator_; }
    CustomMetadataPopup* addMetadataPopup() const override { return addMetadataPopup_.get(); }

private:
    void save() {
        workspace::playerSave(*context_.workspace, player_);
        if (context_.onChanged) context_.onChanged();
    }

    // Every popup of the card goes on a later turn of the queue once it closed: it is still
    // running the code that reported the close.
    template <class PopupType>
    void freeWhenDone(uniqptr<PopupType>& slot) {
        slot->onDone = [this, &slot, alive = watcher_.makeWatcher()] {
            if (!alive->isValid()) return;
            context_.workspace->taskRunner()->impl().eventQueue.post(watcher_, [&slot] { slot.reset(); });
        };
    }

    void showHeader() {
        number_->setText(playerNumberShown(player_));
        tagging_xml::ImportedPlayer split = tagging_xml::splitPlayerName(player_.name);
        name_->setText(split.lastName.empty() ? split.name : split.firstName);
        surname_->setText(split.lastName);
    }

    void showFlag() {
        // An empty code names no picture: it shows as no flag.
        Optional<std::string> code = playerFlagCode(player_);
        const bool flag = code && !code->empty();
        country_->setSource(flag ? "icons/flags_circle/" + *code + ".webp" : std::string("icons/question.webp"));
    }

    void showTeam() {
        gui::Root* root = team_->root.get();
        const Vec4f text = root ? root->getColor("text") : Vec4f{1.0f, 1.0f, 1.0f, 1.0f};
        if (!player_.team_uuid.isValid()) {
            team_->setTranslation("PLAYER_EDIT.TEAM_NONE");
            team_->setIconTexture(nullptr, 0.6f);
            team_->setTextColor({text.x, text.y, text.z, 0.25f});
            team_->setOnClick(watcher_, [this] { chooseTeam(); });
            return;
        }
        if (Optional<db::TeamData> team = workspace::teamGetByUuid(*context_.workspace, player_.team_uuid)) {
            team_->setText(team->name);
            Shared<Texture> avatar = workspace::teamAvatarGet(*context_.workspace, team->uuid);
            if (avatar)
                team_->setIconTexture(avatar, 0.6f);
            else
                team_->setIcon("icons/teams.webp", 0.6f);
            team_->setTextColor({text.x, text.y, text.z, 1.0f});
        } else {
            team_->setTranslation("ERROR");
            team_->setIconTexture(nullptr, 0.6f);
        }
        team_->setOnClick(watcher_, [this] { showTeamMenu(); });
    }

    void showTeamMenu() {
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menu_, *context_.container, std::nullopt);
        menu->addIconButton(1, "TAGGING.REMOVE_TEAM", "icons/x.webp", "red");
        menu->setOnSubmit(watcher_, [this](u32 id) {
            if (id != 1) return;
            player_.team_uuid = Uuid{};
            save();
            showTeam();
        });
    }

    void chooseTeam() {
        teamPopup_.reset();
        EntitySelectParams params;
        params.workspace = context_.workspace;
        params.kind = exporter3::EntityKind::Team;
        params.pickOnly = true;
        params.onPick = [this, alive = watcher_.makeWatcher()](const EntityId& id) {
            if (!alive->isValid()) return;
            setTeam(id);
        };
        teamPopup_ = showSelectEntityPopup(*context_.container->getTopWidget(), std::move(params));
        freeWhenDone(teamPopup_);
    }

    // A team without a row leaves the player's team as it was; the player is saved either way.
    void setTeam(const EntityId& id) {
        if (auto uuid = workspace::teamUuidFromId(*context_.workspace, std::get<entity_id_index::Team>(id)))
            player_.team_uuid = *uuid;
        save();
        showTeam();
    }

    void showInfoMenu() {
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menu_, *context_.container, std::nullopt);
        menu->addIconButton(static_cast<u32>(InfoEntry::rename), "SET_ENTITY_NAME", "icons/rename.webp", {});
        if (Optional<std::string> code = playerFlagCode(player_); code && !code->empty())
            menu->addIconButton(static_cast<u32>(InfoEntry::removeFlag), "PLAYER_EDIT.REMOVE_FLAG", "icons/flag.webp",
                                "red");
        else
            menu->addIconButton(static_cast<u32>(InfoEntry::setFlag), "PLAYER_EDIT.SET_FLAG", "icons/flag.webp", {});
        menu->addIconButton(static_cast<u32>(InfoEntry::number), "PLAYER_EDIT.SET_NUMBER", "icons/123.webp", {});
        menu->setOnSubmit(watcher_, [this](u32 id) { onInfoMenu(id); });
    }

    void onInfoMenu(u32 id) {
        switch (static_cast<InfoEntry>(id)) {
            case InfoEntry::rename: askName(); break;
            case InfoEntry::setFlag: pickFlag(); break;
            case InfoEntry::removeFlag:
                player_.removeMetadata(PlayerMetadataType::flagCode);
                save();
                showFlag();
                break;
            case InfoEntry::number: askNumber(); break;
        }
    }

    void openTextPopup(dialogs::PopupEditBox::Params params, Func<void(std::string_view)> onSubmit) {
        textPopup_.reset();
        textPopup_ = std::make_unique<dialogs::PopupEditBox>(*context_.container, std::move(params));
        freeWhenDone(textPopup_);
        textPopup_->setOnSubmit(watcher_, std::move(onSubmit));
    }

    void askName() {
        dialogs::PopupEditBox::Params params;
        params.maxLength = PlayerNameLimit;
        params.text = player_.name;
        openTextPopup(std::move(params), [this](std::string_view name) {
            player_.name = std::string(name);
            save();
            showHeader();
        });
    }

    // An empty entry (CANCEL included, as empty texts are allowed) removes the number.
    void askNumber() {
        dialogs::PopupEditBox::Params params;
        params.maxLength = NumberEntryLimit;
        params.allowEmpty = true;
        Optional<std::string_view> stored = player_.metadataValue(PlayerMetadataType::number);
        if (stored) params.text = playerNumberText(*stored).value_or(std::string());
        openTextPopup(std::move(params), [this](std::string_view entered) {
            if (Optional<std::string> number = playerNumberText(entered))
                player_.setMetadata(PlayerMetadataType::number, std::move(*number));
            else
                player_.removeMetadata(PlayerMetadataType::number);
            save();
            showHeader();
        });
    }

    void pickFlag() {
        flagPicker_.reset();
        flagPicker_ = std::make_unique<dialogs::PopupSelectFlag>(
            *context_.container, [this, alive = watcher_.makeWatcher()](const std::string& code) {
                if (!alive->isValid()) return;
                player_.setMetadata(PlayerMetadataType::flagCode, code);
                save();
                showFlag();
            });
        freeWhenDone(flagPicker_);
    }

    void addRow(std::string_view label, std::string_view value, Func<void()> onClick) {
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*metadata_);
        row->setDirection(gui::FlowDirection::Down);
        row->setSpacing(2.0f);
        Shared<gui::Text> labelText = gui::makeChild<gui::Text>(*row);
        labelText->setText(label);
        labelText->setPtSize(14);
        labelText->setColor({1.0f, 1.0f, 1.0f, 0.5f});
        Shared<gui::Button> valueButton = gui::makeChild<gui::Button>(*row);
        valueButton->setText(value).setFont("thick").setPtSize(18).setAutoWidth(true).setAlign(0);
        valueButton->setDimensions({0.0f, 26.0f});
        valueButton->setOnClick(watcher_, std::move(onClick));
    }

    void rebuildMetadata() {
        metadata_->clearChildren();
        for (const auto& [key, value] : player_.metadata) {
            Optional<PlayerMetadataType> type = playerMetadataTypeFromKey(key);
            if (type == PlayerMetadataType::number || type == PlayerMetadataType::flagCode) continue;
            if (type == PlayerMetadataType::birthDate) {
                Optional<int> years = ageInYears(value, Date::today());
                std::string shown = value;
                if (years) {
                    shown = gui::translatedText(*metadata_, "PLAYER_EDIT.AGE_X_YEARS");
                    const std::size_t slot = shown.find("{}");
                    if (slot == std::string::npos)
                        shown = std::to_string(*years);
                    else
                        shown.replace(slot, 2, std::to_string(*years));
                }
                addRow(gui::translatedText(*metadata_, "PLAYER_EDIT.AGE"), shown, [this] { editBirthDate(); });
            } else if (type == PlayerMetadataType::height || type == PlayerMetadataType::weight) {
                const bool weight = type == PlayerMetadataType::weight;
                addRow(
                    gui::translatedText(*metadata_, weight ? "PLAYER_EDIT.PLAYER_WEIGHT" : "PLAYER_EDIT.PLAYER_HEIGHT"),
                    value, [this, weight] { askBounded(weight); });
            } else {
                addRow(customMetadataLabel(key), value, [this, key] { showCustomMetadataMenu(key); });
            }
        }
    }

    void editBirthDate() {
        calendar_.reset();
        Date initial = DefaultBirthDate;
        if (Optional<std::string_view> stored = player_.metadataValue(PlayerMetadataType::birthDate)) {
            Date parsed;
            if (Date::parse(*stored, parsed)) initial = parsed;
        }
        dialogs::PopupCalendar::Params params;
        params.date = initial;
        params.onDate = [this, alive = watcher_.makeWatcher()](Date date) {
            if (!alive->isValid()) return;
            player_.setMetadata(PlayerMetadataType::birthDate, date.toString());
            save();
            rebuildMetadata();
        };
        calendar_ = std::make_unique<dialogs::PopupCalendar>(*context_.container, std::move(params));
        freeWhenDone(calendar_);
    }

    void askBounded(bool weight) {
        dialogs::PopupEditBox::Params params;
        params.maxLength = WeightEntryLimit;
        const PlayerMetadataType type = weight ? PlayerMetadataType::weight : PlayerMetadataType::height;
        Optional<std::string_view> stored = player_.metadataValue(type);
        Optional<int> current = stored ? boundedWholeNumber(*stored, 1 << 30) : Optional<int>{};
        params.text = std::to_string(current ? *current : 0);
        openTextPopup(std::move(params), [this, weight, type](std::string_view text) {
            Optional<int> value = boundedWholeNumber(text, weight ? MaxPlayerWeight : MaxPlayerHeight);
            if (!value) return;
            player_.setMetadata(type, std::to_string(*value));
            save();
            rebuildMetadata();
        });
    }

    void showCustomMetadataMenu(std::string key) {
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menu_, *context_.container, std::nullopt);
        menu->addIconButton(1, "REMOVE", "icons/x.webp", "red");
        menu->setOnSubmit(watcher_, [this, key = std::move(key)](u32 id) {
            if (id != 1) return;
            player_.removeMetadataKey(key);
            save();
            rebuildMetadata();
        });
    }

    void showAddCustomMetadata() {
        addMetadataPopup_.reset();
        addMetadataPopup_ = std::make_unique<CustomMetadataPopup>(
            *context_.container, [this, alive = watcher_.makeWatcher()](std::string name, std::string value) {
                if (!alive->isValid()) return;
                addCustomMetadata(name, std::move(value));
            });
        freeWhenDone(addMetadataPopup_);
    }

    // The name is encoded exactly as typed: names differing in blanks are different entries.
    void addCustomMetadata(std::string_view name, std::string value) {
        player_.metadata[customMetadataKey(name)] = std::move(value);
        save();
        rebuildMetadata();
    }

    EntityEditor::Context context_;
    db::PlayerData& player_;
    PredefinedReportCreator reportCreator_;
    gui::WidgetHandle menu_;
    Shared<gui::Button> team_;
    Shared<gui::Text> number_;
    Shared<gui::Text> name_;
    Shared<gui::Text> surname_;
    Shared<gui::Image> country_;
    Shared<gui::Flow> metadata_;
    uniqptr<dialogs::PopupEditBox> textPopup_;
    uniqptr<dialogs::PopupSelectFlag> flagPicker_;
    uniqptr<dialogs::PopupCalendar> calendar_;
    uniqptr<CustomMetadataPopup> addMetadataPopup_;
    uniqptr<SelectEntityPopup> teamPopup_;
    WatcherMaster watcher_;
};

}  // namespace

uniqptr<KindCard> createPlayerEditCard(EntityEditor::Context context, db::PlayerData& player) {
    return std::make_unique<PlayerEditCard>(std::move(context), player);
}

gui::LayoutContract playerEditLayoutContract() {
    return {std::string(PlayerEditLayout),
            {{"but_team", gui::WidgetType::Button},
             {"text_number", gui::WidgetType::Text},
             {"text_name", gui::WidgetType::Text},
             {"text_surname", gui::WidgetType::Text},
             {"image_country", gui::WidgetType::Image},
             {"flow_metadata", gui::WidgetType::Flow},
             {"but_info_settings", gui::WidgetType::Button},
             {"btn_predefined", gui::WidgetType::Button},
             {"but_add_custom_metadata", gui::WidgetType::Button}}};
}

gui::LayoutContract addCustomMetadataLayoutContract() {
    return {std::string(AddCustomMetadataLayout),
            {{"eb_key", gui::WidgetType::EditBox},
             {"eb_value", gui::WidgetType::EditBox},
             {"but_confirm", gui::WidgetType::Button}}};
}

}  // namespace entity_edit
