// The tag group card: the members of a normal group (tags, players, at most one team, labels),
// each change saved at once. A kit shows nothing of its own but is saved when the card closes.

#include "cards/entity_edit/entity_choice_list.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/tag_group_entries.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "workspace/tag_groups.h"

namespace entity_edit {

namespace {

constexpr float MemberBoxHeaderHeight = 32.0f;

class TagGroupEditCard final : public KindCard {
public:
    TagGroupEditCard(EntityEditor::Context context, db::TagGroupData& group)
        : context_(std::move(context)), group_(group) {
        if (group_.variant == TagGroupVariant::normal) {
            Shared<gui::GroupBox> box = gui::makeChild<gui::GroupBox>(*context_.container, MemberBoxHeaderHeight);
            box->setHeader(false);
            box->setWidthFromParent(-16.0f);
            box->setMargin(8.0f);
            entryFlow_ = gui::makeChild<gui::Flow>(*box);
            entryFlow_->setDirection(gui::FlowDirection::BoxRight);
            entryFlow_->setSpacing(4.0f);
            entryFlow_->setWidthFromParent(-8.0f);
            entryFlow_->setMargin(4.0f);
        }
        buildEntryList();
    }

    ~TagGroupEditCard() override {
        save();
        entryList_.teardown();
    }

    EntityChoiceList* choiceList(std::size_t index) override {
        return index == 0 && entryFlow_ ? &entryList_ : nullptr;
    }

private:
    void save() {
        if (group_.id) workspace::tagGroupSave(*context_.workspace, group_);
    }

    void buildEntryList() {
        if (!entryFlow_) return;
        // Members can be added once the group is stored and the card built again.
        if (!group_.id) {
            entryFlow_->clearChildren();
            return;
        }
        EntityChoiceParams params;
        params.workspace = context_.workspace;
        params.container = entryFlow_.get();
        params.tags = {true, {}};
        params.players = {true, {}};
        params.teams = {true, 1u};
        params.labels = {true, {}};
        params.items = tagGroupEntryIds(*context_.workspace, group_);
        params.onAdd = [this](const EntityId& id) {
            tagGroupAddMember(*context_.workspace, group_, id);
            save();
        };
        params.onRemove = [this](const EntityId& id) {
            tagGroupRemoveMember(*context_.workspace, group_, id);
            save();
        };
        entryList_.build(std::move(params));
    }

    EntityEditor::Context context_;
    db::TagGroupData& group_;
    Shared<gui::Flow> entryFlow_;
    EntityChoiceList entryList_;
};

}  // namespace

uniqptr<KindCard> createTagGroupEditCard(EntityEditor::Context context, db::TagGroupData& group) {
    return std::make_unique<TagGroupEditCard>(std::move(context), group);
}

}  // namespace entity_edit
