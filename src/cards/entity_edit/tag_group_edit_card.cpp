// The tag group card: the members of a normal group (tags, players, at most one team, labels),
// each change saved at once. A kit shows nothing of its own but is saved when the card closes.

#include <limits>

#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_edit/tag_group_entries.h"
#include "cards/entity_ref_list/entity_ref_list.h"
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
        entryList_.reset();
    }

    gui::EntityRefList* refList(std::size_t index) override { return index == 0 ? entryList_.get() : nullptr; }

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
        constexpr i32 unlimited = std::numeric_limits<i32>::max();
        gui::EntityRefLimits limits{};
        limits[static_cast<std::size_t>(gui::EntityRefKind::tag)] = gui::EntityRefLimit{unlimited, false};
        limits[static_cast<std::size_t>(gui::EntityRefKind::player)] = gui::EntityRefLimit{unlimited, false};
        limits[static_cast<std::size_t>(gui::EntityRefKind::team)] = gui::EntityRefLimit{1, false};
        limits[static_cast<std::size_t>(gui::EntityRefKind::label)] = gui::EntityRefLimit{unlimited, false};
        gui::EntityRefListParams params;
        params.workspace = context_.workspace;
        params.container = entryFlow_.get();
        params.limits = &limits;
        for (const EntityId& id : tagGroupEntryIds(*context_.workspace, group_)) {
            if (auto entry = gui::EntityRefList::entryFromEntityId(id))
                params.entries.push_back({entry->first, entry->second, {}});
        }
        params.onAdded = [this](const gui::EntityRefEntry& entry) {
            tagGroupAddMember(*context_.workspace, group_, gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
            save();
        };
        params.onRemoved = [this](const gui::EntityRefEntry& entry) {
            tagGroupRemoveMember(*context_.workspace, group_,
                                 gui::EntityRefList::entityIdFromEntry(entry.id, entry.kind));
            save();
        };
        entryList_.reset();
        entryList_ = std::make_unique<gui::EntityRefList>(std::move(params));
    }

    EntityEditor::Context context_;
    db::TagGroupData& group_;
    Shared<gui::Flow> entryFlow_;
    uniqptr<gui::EntityRefList> entryList_;
};

}  // namespace

uniqptr<KindCard> createTagGroupEditCard(EntityEditor::Context context, db::TagGroupData& group) {
    return std::make_unique<TagGroupEditCard>(std::move(context), group);
}

}  // namespace entity_edit
