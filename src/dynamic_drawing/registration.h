#pragma once
// The drawing library's tables, filled once by the program at start-up: the makers of the object
// kinds and the workspace's factory of drawing documents.

namespace dynamic_drawing {

void registerLibrary();

}  // namespace dynamic_drawing
