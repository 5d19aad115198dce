#pragma once
// The categories a program window shows one at a time, with the names logged on a switch.

#include <string_view>

#include "util/types.h"

namespace app {

enum class CategoryType : i32 {
    welcome = 0,
    mediaList = 1,
    wizard = 2,
    players = 3,
    matches = 4,
    catalog = 5,
    actions = 6,
    tagging = 7,
    statistics = 8,
    staticDrawing = 9,
    dynamicDrawingSingleFrame = 10,
    dynamicDrawingMultiFrame = 11,
    assembling = 12,
    playerLayout = 13,
    tacticalBoard = 14,
    livestream = 15,
    cloud = 16,
    clipCutting = 18,
    codingBoardEditor = 19,
    testBed = 21,
};

// The enumerator's name ("welcome", "mediaList" ...); "unknown" for a value without one.
std::string_view categoryName(CategoryType type);
// Every category but welcome and testBed is built on the open workspace.
bool categoryNeedsWorkspace(CategoryType type);

}  // namespace app
