// Category switches asked for by workspace screens (the media list's menu): each request becomes
// the category's argument record. Categories not built yet are placeholders that receive it.

#include "app/categories/category_args.h"
#include "app/program.h"
#include "workspace/category_request.h"

namespace app {

void Program::openCategory(const workspace::CategoryRequest& request) {
    using workspace::CategoryKind;
    const i64 media = request.media ? request.media->value : 0;
    switch (request.kind) {
        case CategoryKind::clipCutting: {
            category::ClipCuttingArgs args;
            args.media = request.media;
            switchCategory(CategoryType::clipCutting, std::move(args));
            return;
        }
        case CategoryKind::tagging: openTagging(&request.media); return;
        case CategoryKind::staticDrawing: switchCategory(CategoryType::staticDrawing, MediaCategoryArgs{media}); return;
        case CategoryKind::dynamicDrawing: {
            DynamicDrawingOpenArgs args{request.media, true, request.drawingMode, request.newSingleFrame};
            switchCategory(request.drawingMode == 1 ? CategoryType::dynamicDrawingSingleFrame
                                                    : CategoryType::dynamicDrawingMultiFrame,
                           std::move(args));
            return;
        }
        case CategoryKind::assembling: {
            AssemblingArgs args;
            args.newMontageName = request.montageName;
            args.media = request.media;
            args.medias = request.medias;
            args.tipMultiFrameDrawing = request.tipMultiFrameDrawing;
            args.tipSingleFrameDrawing = request.tipSingleFrameDrawing;
            args.tipEditor = request.tipEditor;
            switchCategory(CategoryType::assembling, std::move(args));
            return;
        }
        case CategoryKind::playerLayout: switchCategory(CategoryType::playerLayout, MediaCategoryArgs{media}); return;
        case CategoryKind::tacticalBoard: switchCategory(CategoryType::tacticalBoard, MediaCategoryArgs{media}); return;
        case CategoryKind::mediaList: {
            category::MediaListArgs args;
            args.selectMedias = request.medias;
            switchCategory(CategoryType::mediaList, std::move(args));
            return;
        }
        case CategoryKind::statistics:
            switchCategory(CategoryType::statistics, StatisticsArgs{request.reportId});
            return;
    }
}

}  // namespace app
