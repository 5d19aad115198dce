// The added-entity flash: every tag, label, player, team or comment that live tagging adds is
// acknowledged over the focused window by a plus, the kind's icon and the name in a colour.

#include "categories/tagging/tagging_editor.h"

#include "cards/entity_list/entity_cache.h"
#include "gui/components/icon_flash.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace categories::tagging {

namespace {

constexpr Vec3f FlashWhite{1.0f, 1.0f, 1.0f};

Vec3f flashColourOf(const workspace::ColorRgb& color) { return {color[0], color[1], color[2]}; }

// The cached record of the entity of that kind, or null.
template <class Record>
const Record* flashRecordOf(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    const Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id) return nullptr;
    return cache.lookupAs<Record>(*id);
}

}  // namespace

Shared<gui::Widget> TaggingEditorPimpl::flashAddedEntity(std::string_view name, std::string_view icon, Vec3f color) {
    if (!root_) return nullptr;
    gui::IconFlashRequest request;
    if (TextureCache* textures = root_->textureCache()) {
        for (std::string_view path : {std::string_view("icons/plus_white.webp"), icon}) {
            request.icons.push_back(
                textures->get(ImageSource{std::string(path), false}, TextureFilter::Linear, false, 0));
        }
    }
    request.text = std::string(name);
    request.color = color;
    // The focused window's top widget: the root itself for the main window.
    gui::Widget* focused = root_->getFocusedWindow();
    gui::Widget* top = focused ? focused->getTopWidget() : nullptr;
    return gui::showIconFlash(request, top ? *top : static_cast<gui::Widget&>(*root_));
}

Shared<gui::Widget> TaggingEditorPimpl::flashAddedComment(CommentID comment) {
    db::CommentData row;
    if (!workspace::commentGet(workspace_, comment, row)) return nullptr;
    return flashAddedEntity(row.text, "icons/comment.webp", FlashWhite);
}

Shared<gui::Widget> TaggingEditorPimpl::flashAddedLabel(const Uuid& label) {
    const db::LabelData* record = flashRecordOf<db::LabelData>(*entityCache_, exporter3::EntityKind::Label, label);
    if (!record) return nullptr;
    return flashAddedEntity(record->name, "icons/label.webp", flashColourOf(record->color));
}

Shared<gui::Widget> TaggingEditorPimpl::flashAddedPlayer(const Uuid& player) {
    const db::PlayerData* record = flashRecordOf<db::PlayerData>(*entityCache_, exporter3::EntityKind::Player, player);
    if (!record) return nullptr;
    return flashAddedEntity(record->name, "icons/players.webp", FlashWhite);
}

Shared<gui::Widget> TaggingEditorPimpl::flashAddedTag(const Uuid& tag) {
    const db::TagData* record = flashRecordOf<db::TagData>(*entityCache_, exporter3::EntityKind::Tag, tag);
    if (!record) return nullptr;
    return flashAddedEntity(record->name, "icons/tag_square.webp", flashColourOf(record->color));
}

Shared<gui::Widget> TaggingEditorPimpl::flashAddedTeam(const Uuid& team) {
    const db::TeamData* record = flashRecordOf<db::TeamData>(*entityCache_, exporter3::EntityKind::Team, team);
    if (!record) return nullptr;
    return flashAddedEntity(record->name, "icons/teams.webp", FlashWhite);
}

}  // namespace categories::tagging
