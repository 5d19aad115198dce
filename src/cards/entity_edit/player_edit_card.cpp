// The player card: shirt number, name split into name and surname, flag, team and the metadata
// rows (age, height, weight, custom entries).

#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/player_metadata.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "workspace/workspace.h"
#include "workspace/avatars.h"
#include "workspace/tagging_xml/tagging_import.h"
#include "workspace/teams.h"

namespace entity_edit {

namespace {

constexpr std::string_view PlayerEditLayout = "layouts/card/player_edit.xml";
constexpr std::string_view AddCustomMetadataLayout = "layouts/card/add_custom_metadata.xml";
constexpr u32 WeightEntryLimit = 4;

class PlayerEditCard final : public KindCard {
public:
    PlayerEditCard(EntityEditor::Context context, db::PlayerData& player)
        : context_(std::move(context)), player_(player) {
        gui::XmlLayout layout = gui::loadLayout(*context_.container, PlayerEditLayout);
        team_ = layout.get<gui::Button>("but_team");
        number_ = layout.get<gui::Text>("text_number");
        name_ = layout.get<gui::Text>("text_name");
        surname_ = layout.get<gui::Text>("text_surname");
        country_ = layout.get<gui::Image>("image_country");
        metadata_ = layout.get<gui::Flow>("flow_metadata");
        layout.get<gui::Button>("but_info_settings");
        layout.get<gui::Button>("btn_predefined");
        layout.get<gui::Button>("but_add_custom_metadata");
        showHeader();
        showFlag();
        showTeam();
        rebuildMetadata();
    }

    ~PlayerEditCard() override {
        save();
        textPopup_.reset();
        watcher_.cancelAll();
    }

    dialogs::PopupEditBox* openTextPopup() const override { return textPopup_.get(); }

private:
    void save() {
        workspace::playerSave(*context_.workspace, player_);
        if (context_.onChanged) context_.onChanged();
    }

    void showHeader() {
        number_->setText(playerNumberShown(player_));
        tagging_xml::ImportedPlayer split = tagging_xml::splitPlayerName(player_.name);
        name_->setText(split.lastName.empty() ? split.name : split.firstName);
        surname_->setText(split.lastName);
    }

    void showFlag() {
        Optional<std::string> code = playerFlagCode(player_);
        country_->setSource(code ? "icons/flags_circle/" + *code + ".webp" : std::string("icons/question.webp"));
    }

    void showTeam() {
        if (player_.team_uuid.isNull()) {
            team_->setText(gui::translatedText(*team_, "PLAYER_EDIT.TEAM_NONE"));
        } else if (Optional<db::TeamData> team = workspace::teamGetByUuid(*context_.workspace, player_.team_uuid)) {
            team_->setText(team->name);
            Shared<Texture> avatar = workspace::teamAvatarGet(*context_.workspace, team->uuid);
            if (avatar) team_->setIconTexture(avatar, 0.6f);
            else team_->setIcon("icons/teams.webp", 0.6f);
        } else {
            team_->setText(gui::translatedText(*team_, "ERROR"));
        }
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
                    if (slot == std::string::npos) shown = std::to_string(*years);
                    else shown.replace(slot, 2, std::to_string(*years));
                }
                addRow(gui::translatedText(*metadata_, "PLAYER_EDIT.AGE"), shown, [] {});
            } else if (type == PlayerMetadataType::height || type == PlayerMetadataType::weight) {
                const bool weight = type == PlayerMetadataType::weight;
                addRow(gui::translatedText(*metadata_, weight ? "PLAYER_EDIT.PLAYER_WEIGHT" : "PLAYER_EDIT.PLAYER_HEIGHT"),
                       value, [this, weight] { askBounded(weight); });
            } else {
                addRow(customMetadataLabel(key), value, [] {});
            }
        }
    }

    void askBounded(bool weight) {
        textPopup_.reset();
        dialogs::PopupEditBox::Params params;
        params.maxLength = WeightEntryLimit;
        const PlayerMetadataType type = weight ? PlayerMetadataType::weight : PlayerMetadataType::height;
        Optional<std::string_view> stored = player_.metadataValue(type);
        Optional<int> current = stored ? boundedWholeNumber(*stored, 1 << 30) : Optional<int>{};
        params.text = std::to_string(current ? *current : 0);
        textPopup_ = std::make_unique<dialogs::PopupEditBox>(*context_.container, std::move(params));
        textPopup_->onDone = [this, alive = watcher_.makeWatcher()] {
            if (!alive->isValid()) return;
            // Freed on a later turn: the popup is still running the code that called onDone.
            context_.workspace->taskRunner()->impl().eventQueue.post(watcher_, [this] { textPopup_.reset(); });
        };
        textPopup_->setOnSubmit(watcher_, [this, weight, type](std::string_view text) {
            Optional<int> value = boundedWholeNumber(text, weight ? MaxPlayerWeight : MaxPlayerHeight);
            if (!value) return;
            player_.setMetadata(type, std::to_string(*value));
            save();
            rebuildMetadata();
        });
    }

    EntityEditor::Context context_;
    db::PlayerData& player_;
    Shared<gui::Button> team_;
    Shared<gui::Text> number_;
    Shared<gui::Text> name_;
    Shared<gui::Text> surname_;
    Shared<gui::Image> country_;
    Shared<gui::Flow> metadata_;
    uniqptr<dialogs::PopupEditBox> textPopup_;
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
