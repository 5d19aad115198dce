// The tag card: time window, hold or continuous mode with its cut-offs, and the elements the tag
// activates and deactivates during live tagging.

#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/tag_activation.h"
#include "cards/entity_edit/tag_window.h"
#include "cards/entity_ref_list/entity_ref_list.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/range_slider.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"

namespace entity_edit {

namespace {

constexpr std::string_view TagEditLayout = "layouts/card/tag_edit.xml";
constexpr u32 SecondsEntryLimit = 300;
constexpr i32 UnlimitedEntries = std::numeric_limits<i32>::max();

class TagEditCard final : public KindCard {
public:
    TagEditCard(EntityEditor::Context context, db::TagData& tag) : context_(std::move(context)), tag_(tag) {
        gui::XmlLayout layout = gui::loadLayout(*context_.container, TagEditLayout);
        slider_ = layout.get<gui::RangeSlider>("slider_time");
        Shared<gui::Drag> cutoffBegin = layout.get<gui::Drag>("drag_cutoff_begin");
        Shared<gui::Drag> cutoffEnd = layout.get<gui::Drag>("drag_cutoff_end");
        before_ = layout.get<gui::Button>("but_before");
        after_ = layout.get<gui::Button>("but_after");
        Shared<gui::CheckBox> continuous = layout.get<gui::CheckBox>("cb_continuous_mode");
        holdFlow_ = layout.get<gui::Flow>("flow_hold_mode");
        continuousFlow_ = layout.get<gui::Flow>("flow_continuous_mode");
        deactivationFlow_ = layout.get<gui::Flow>("flow_deactivation_tags");
        activationFlow_ = layout.get<gui::Flow>("flow_activation_elements");

        buildActivationList();
        buildDeactivationList();
        showModeFlows();

        continuous->setState(tag_.cm, false);
        continuous->setOnChange(watcher_, [this](bool state) {
            tag_.cm = state;
            showModeFlows();
        });
        syncSlider();
        slider_->setOnChangeFirst([this, alive = watcher_.makeWatcher()](float value) {
            if (!alive->isValid()) return;
            tag_.time_before = secondsBeforeFromSlider(value);
            showWindowLabels();
        });
        slider_->setOnChangeSecond([this, alive = watcher_.makeWatcher()](float value) {
            if (!alive->isValid()) return;
            tag_.time_after = secondsAfterFromSlider(value);
            showWindowLabels();
        });
        cutoffBegin->setValue(tag_.continuous_cutoff_begin, false);
        cutoffEnd->setValue(tag_.continuous_cutoff_end, false);
        cutoffBegin->setOnChange(watcher_, [this](float value) { tag_.continuous_cutoff_begin = value; });
        cutoffEnd->setOnChange(watcher_, [this](float value) { tag_.continuous_cutoff_end = value; });
        showWindowLabels();
        before_->setOnClick(watcher_, [this] { askWindowSeconds(true); });
        after_->setOnClick(watcher_, [this] { askWindowSeconds(false); });
    }

    ~TagEditCard() override {
        save();
        activationList_.reset();
        deactivationList_.reset();
        secondsPopup_.reset();
        watcher_.cancelAll();
    }

    dialogs::PopupEditBox* openTextPopup() const override { return secondsPopup_.get(); }
    gui::EntityRefList* refList(std::size_t index) override {
        if (index == 0) return activationList_.get();
        return index == 1 ? deactivationList_.get() : nullptr;
    }

private:
    void save() {
        if (!tag_.id) return;
        workspace::tagSave(*context_.workspace, tag_);
        if (context_.onChanged) context_.onChanged();
    }

    void syncSlider() {
        const SliderValues values = sliderValuesOf(tag_.time_before, tag_.time_after);
        slider_->setValueFirst(values.first);
        slider_->setValueSecond(values.second);
    }

    void showWindowLabels() {
        before_->setText(windowLabel(gui::translatedText(*before_, "TAG_EDIT.BEFORE"), -tag_.time_before));
        after_->setText(windowLabel(gui::translatedText(*after_, "TAG_EDIT.AFTER"), tag_.time_after));
    }

    void askWindowSeconds(bool before) {
        secondsPopup_.reset();
        dialogs::PopupEditBox::Params params;
        params.maxLength = SecondsEntryLimit;
        params.title = "ENTER_VALUE";
        secondsPopup_ = std::make_unique<dialogs::PopupEditBox>(*context_.container, std::move(params));
        secondsPopup_->onDone = [this, alive = watcher_.makeWatcher()] {
            if (!alive->isValid()) return;
            // Freed on a later turn: the popup is still running the code that called onDone.
            context_.workspace->taskRunner()->impl().eventQueue.post(watcher_, [this] { secondsPopup_.reset(); });
        };
        secondsPopup_->setOnSubmit(watcher_, [this, before](std::string_view text) {
            Optional<float> seconds = typedWindowSeconds(text);
            if (!seconds) return;
            (before ? tag_.time_before : tag_.time_after) = *seconds;
            showWindowLabels();
            syncSlider();
        });
    }

    void showModeFlows() {
        continuousFlow_->setVisible(tag_.cm);
        holdFlow_->setVisible(!tag_.cm);
        if (Shared<gui::Widget> parent = holdFlow_->parent.lock()) parent->markDirty();
    }

    std::vector<std::pair<i64, gui::EntityRefKind>> selfExcluded() const {
        if (!tag_.id) return {};
        return {{tag_.id->value, gui::EntityRefKind::tag}};
    }

    static std::vector<gui::EntityRefEntry> refEntries(const std::vector<EntityId>& ids) {
        std::vector<gui::EntityRefEntry> entries;
        for (const EntityId& id : ids) {
            if (auto entry = gui::EntityRefList::entryFromEntityId(id))
                entries.push_back({entry->first, entry->second, {}});
        }
        return entries;
    }

    static std::vector<EntityId> entityIds(const std::vector<gui::EntityRefEntry>& entries) {
        std::vector<EntityId> ids;
        for (const gui::EntityRefEntry& entry : entries)
            ids.push_back(gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
        return ids;
    }

    // Tags and labels the tag switches on; every change is saved at once.
    void buildActivationList() {
        activationList_.reset();
        gui::EntityRefLimits limits{};
        limits[static_cast<std::size_t>(gui::EntityRefKind::tag)] = gui::EntityRefLimit{UnlimitedEntries, false};
        limits[static_cast<std::size_t>(gui::EntityRefKind::label)] = gui::EntityRefLimit{UnlimitedEntries, false};
        gui::EntityRefListParams params;
        params.workspace = context_.workspace;
        params.container = activationFlow_.get();
        params.limits = &limits;
        params.entries = refEntries(
            entriesFromUuids(*context_.workspace, tag_.activation_tags, tag_.activation_labels));
        params.excluded = selfExcluded();
        params.onChanged = [this](std::vector<gui::EntityRefEntry>& entries) {
            ActivationUuids uuids = uuidsFromEntries(*context_.workspace, entityIds(entries));
            tag_.activation_tags = std::move(uuids.tags);
            tag_.activation_labels = std::move(uuids.labels);
            save();
        };
        activationList_ = std::make_unique<gui::EntityRefList>(std::move(params));
    }

    // Tags the tag switches off; labels have no place here.
    void buildDeactivationList() {
        deactivationList_.reset();
        gui::EntityRefLimits limits{};
        limits[static_cast<std::size_t>(gui::EntityRefKind::tag)] = gui::EntityRefLimit{UnlimitedEntries, false};
        gui::EntityRefListParams params;
        params.workspace = context_.workspace;
        params.container = deactivationFlow_.get();
        params.limits = &limits;
        params.entries = refEntries(entriesFromUuids(*context_.workspace, tag_.deactivation_tags, {}));
        params.excluded = selfExcluded();
        params.onChanged = [this](std::vector<gui::EntityRefEntry>& entries) {
            tag_.deactivation_tags = uuidsFromEntries(*context_.workspace, entityIds(entries)).tags;
            save();
        };
        deactivationList_ = std::make_unique<gui::EntityRefList>(std::move(params));
    }

    EntityEditor::Context context_;
    db::TagData& tag_;
    Shared<gui::RangeSlider> slider_;
    Shared<gui::Button> before_;
    Shared<gui::Button> after_;
    Shared<gui::Flow> holdFlow_;
    Shared<gui::Flow> continuousFlow_;
    Shared<gui::Flow> deactivationFlow_;
    Shared<gui::Flow> activationFlow_;
    uniqptr<dialogs::PopupEditBox> secondsPopup_;
    uniqptr<gui::EntityRefList> activationList_;
    uniqptr<gui::EntityRefList> deactivationList_;
    WatcherMaster watcher_;
};

}  // namespace

uniqptr<KindCard> createTagEditCard(EntityEditor::Context context, db::TagData& tag) {
    return std::make_unique<TagEditCard>(std::move(context), tag);
}

gui::LayoutContract tagEditLayoutContract() {
    return {std::string(TagEditLayout),
            {{"slider_time", gui::WidgetType::RangeSlider},
             {"drag_cutoff_begin", gui::WidgetType::Drag},
             {"drag_cutoff_end", gui::WidgetType::Drag},
             {"but_before", gui::WidgetType::Button},
             {"but_after", gui::WidgetType::Button},
             {"cb_continuous_mode", gui::WidgetType::CheckBox},
             {"flow_hold_mode", gui::WidgetType::Flow},
             {"flow_continuous_mode", gui::WidgetType::Flow},
             {"flow_deactivation_tags", gui::WidgetType::Flow},
             {"flow_activation_elements", gui::WidgetType::Flow}}};
}

}  // namespace entity_edit
