#include "app/categories/category_type.h"

namespace app {

std::string_view categoryName(CategoryType type) {
    switch (type) {
        case CategoryType::welcome: return "welcome";
        case CategoryType::mediaList: return "mediaList";
        case CategoryType::wizard: return "wizard";
        case CategoryType::players: return "players";
        case CategoryType::matches: return "matches";
        case CategoryType::catalog: return "catalog";
        case CategoryType::actions: return "actions";
        case CategoryType::tagging: return "tagging";
        case CategoryType::statistics: return "statistics";
        case CategoryType::staticDrawing: return "staticDrawing";
        case CategoryType::dynamicDrawingSingleFrame: return "dynamicDrawingSingleFrame";
        case CategoryType::dynamicDrawingMultiFrame: return "dynamicDrawingMultiFrame";
        case CategoryType::assembling: return "assembling";
        case CategoryType::playerLayout: return "playerLayout";
        case CategoryType::tacticalBoard: return "tacticalBoard";
        case CategoryType::livestream: return "livestream";
        case CategoryType::cloud: return "cloud";
        case CategoryType::clipCutting: return "clipCutting";
        case CategoryType::codingBoardEditor: return "codingBoardEditor";
        case CategoryType::testBed: return "testBed";
    }
    return "unknown";
}

bool categoryNeedsWorkspace(CategoryType type) {
    return type != CategoryType::welcome && type != CategoryType::testBed;
}

}  // namespace app
