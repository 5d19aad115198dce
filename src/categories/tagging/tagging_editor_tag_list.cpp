// The tagging editor's side of the tag list and of the tag edit popup: selecting every instance
// of a tag, the tag order the list's boxes set, and opening the popup on the tagging's own video.

#include <algorithm>

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/loading_handler.h"
#include "program/settings.h"
#include "util/image/load.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/render/texture_cache.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/labels.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

u32 TaggingEditorPimpl::selectAllOfTag(TagID tag, bool select, bool force) {
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(EntityId(tag));
    if (!uuid) {
        // The tag went from the workspace while its box or menu was shown.
        log::write(log::Warn, "Tagging: select all of tag {}: the tag is no longer known", tag.value);
        return 0;
    }
    auto pass = [&](bool target) {
        u32 count = 0;
        for (TimelineEntity* entity : timeline_->allEntities()) {
            if (entity->isSelected() == target) continue;
            const tagging_data::EntityHandle handle = index_->handleOf(entity->owner());
            const tagging_data::TagEntity* instance = tagging_->entities.find(handle);
            if (!instance || instance->tag != *uuid) continue;
            timeline_->setEntitySelected(entity, target);
            tagListPanel_->onInstanceSelectionChanged(handle, target);
            refreshAll_ = true;
            markEventChanged(handle);
            ++count;
        }
        return count;
    };
    if (!select) return pass(false);
    const u32 selected = pass(true);
    if (selected > 0 || force) return selected;
    // Every instance of the tag was selected already: the second time turns them off.
    return pass(false);
}

void TaggingEditorPimpl::openTagEdit(tagging_data::EntityHandle handle, TagStepHandler step, float startTime) {
    const Optional<MediaID> media = tagging_->resolveMediaId(workspace_);
    if (!media || !root_) return;
    gui::LoadingOptions loadingOptions;
    Shared<gui::LoadingHandler> overlay = gui::LoadingHandler::create(*root_, loadingOptions);
    // Stepping to another instance rebuilds the open popup: the player stays paused and the
    // first pause's memory of whether it played stands.
    if (!tagEditPopup_) pauseVideo();
    auto stepHolder = std::make_shared<TagStepHandler>(std::move(step));
    workspace::mediaLoadThen(
        workspace_, watcherMaster_, *media,
        [this, overlay, handle, stepHolder, startTime](AsyncResult<workspace::MediaAndClip>&& loaded) {
            overlay->close();
            if (!loaded) {
                gui::notifyOnError(*root_, loaded.errorText());
                if (!tagEditPopup_) resumeVideo();
                return;
            }
            if (!tagging_->entities.isValid(handle)) {
                if (!tagEditPopup_) resumeVideo();
                return;
            }
            const Shared<clip::Clip>& clip = loaded.get().clip;
            if (clip) clip->seekTime(startTime);
            TagEditPopupOptions options;
            options.editor = this;
            options.tagging = taggingRef_;
            options.onClose = [this, handle] {
                if (const tagging_data::TagEntity* edited = tagging_->entities.find(handle)) {
                    log::write(log::Debug, "Tagging: tag edit closed on {:.2f} - {:.2f}", edited->timeStart,
                               edited->timeEnd);
                }
                markEventChanged(handle);
                resumeVideo();
            };
            options.stepHandler = std::move(*stepHolder);
            options.autoplay = false;
            options.tagMode = true;
            options.instance = handle;
            try {
                TagEditPopup::open(watcherMaster_, tagEditPopup_, program_.playerHost(), workspace_, clip, options,
                                   true);
                if (const tagging_data::TagEntity* opened = tagging_->entities.find(handle)) {
                    log::write(log::Debug, "Tagging: tag edit opened on {:.2f} - {:.2f}", opened->timeStart,
                               opened->timeEnd);
                }
            } catch (const std::exception& error) {
                gui::notifyOnError(*root_, error.what());
                if (!tagEditPopup_) resumeVideo();
            }
        });
}

Optional<u32> TaggingEditorPimpl::tagOrderIndex(TagID tag) { return rowOfTag(tag); }

bool TaggingEditorPimpl::hasInstanceEntity(tagging_data::EntityHandle handle) {
    return index_->entityOf(handle) != nullptr;
}

void TaggingEditorPimpl::tagOrderChanged() {
    // The timeline's rows follow the tag order; the rebuild drops the selection with the bars.
    rebuildTimeline();
    if (bottomBar_) bottomBar_->refreshRows();
    refreshAll_ = true;
}

bool TaggingEditorPimpl::describeOnDoubleClick() const { return program_.settings().tagging_open_td_double_click; }

std::string TaggingEditorPimpl::pluralText(std::string_view key, u32 count) {
    if (root_ && root_->localisation()) return root_->localisation()->translatePlural(key, count);
    return std::string(key);
}

gui::Widget* TaggingEditorPimpl::menuAnchor() const { return root_; }

void TaggingEditorPimpl::openDescribeWindow(tagging_data::EntityHandle handle) {
    openTagAndDescribe(TagAndDescribeRequest{handle, {}, false, true});
}

std::vector<TagListSource::TagGroupSection> TaggingEditorPimpl::tagGroupSections() {
    std::vector<TagGroupSection> sections;
    for (TagGroupID id : workspace::tagGroupListIds(workspace_, TagGroupVariant::normal)) {
        db::TagGroupData group;
        if (!workspace::tagGroupGet(workspace_, id, group)) continue;
        TagGroupSection section{group.name, {}, {group.color[0], group.color[1], group.color[2]}};
        for (const db::TagGroupEntry& entry : group.entries)
            if (Optional<Uuid> tag = entry.tagUuid()) section.tags.push_back(*tag);
        sections.push_back(std::move(section));
    }
    return sections;
}

Optional<Vec3f> TaggingEditorPimpl::tagColor(const Uuid& tag) {
    const Optional<TagID> id = tagIdOf(tag);
    if (!id) return {};
    return entityCache_->color(*id);
}

Optional<Vec3f> TaggingEditorPimpl::labelColor(const Uuid& label) {
    const Optional<EntityId> id = entityCache_->find(exporter3::EntityUuid(exporter3::EntityKind::Label, label));
    if (!id || !std::holds_alternative<LabelID>(*id)) return {};
    return entityCache_->color(*id);
}

std::vector<LabelOrderEntry> TaggingEditorPimpl::labelOrder() { return workspace::labelOrder(workspace_); }

Shared<Texture> TaggingEditorPimpl::texture(std::string_view path) {
    TextureCache* cache = root_ ? root_->textureCache() : nullptr;
    if (!cache) return {};
    return cache->get(ImageSource{std::string(path), false}, 1, false, 0);
}

void TaggingEditorPimpl::instanceEdited(tagging_data::EntityHandle handle) {
    tagging_->markChanged();
    markEventChanged(handle);
}

}  // namespace categories::tagging
