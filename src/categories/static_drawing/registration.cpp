#include "categories/static_drawing/registration.h"

#include <any>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "categories/static_drawing/static_drawing_category.h"
#include "util/error.h"
#include "workspace/workspace.h"

namespace categories::static_drawing {

namespace {

// The media to open at once: the program's requests carry a row id, the media list its editor
// record.
Optional<MediaID> mediaToOpen(const std::any& args) {
    if (const auto* request = std::any_cast<app::MediaCategoryArgs>(&args); request && request->mediaId != 0)
        return MediaID{request->mediaId};
    if (const auto* editor = std::any_cast<category::MediaEditorArgs>(&args)) return editor->media;
    return {};
}

}  // namespace

void registerCategories() {
    app::registerCategory(app::CategoryType::staticDrawing, [](app::Program& program, app::CategoryType, gui::Widget&) {
        Workspace* workspace = program.workspace();
        if (!workspace) throwRuntimeError("Workspace is not initialized");
        return uniqptr<app::Category>(
            std::make_unique<category::StaticDrawing>(program, *workspace, mediaToOpen(program.categoryArgs())));
    });
}

}  // namespace categories::static_drawing
