#pragma once
// The video merger window's opener, registered with the shell's Tools menu: not a category, but
// like one it lives above the shell and reaches it through a registration.

namespace categories::video_merger {

void registerCategories();

}  // namespace categories::video_merger
