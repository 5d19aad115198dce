#include "categories/media_list/media_list_category.h"

#include "app/program.h"
#include "cards/media_list/card_media_list.h"
#include "workspace/workspace.h"

namespace app {

MediaListCategory::MediaListCategory(Program& program, gui::Widget& categoryPanel) : Category(CategoryType::mediaList) {
    Workspace* workspace = program.workspace();
    if (!workspace) return;
    CardMediaListParams params;
    params.showTrash = true;
    card_ = std::make_unique<CardMediaList>(categoryPanel, *workspace, std::move(params));
}

MediaListCategory::~MediaListCategory() = default;

}  // namespace app
