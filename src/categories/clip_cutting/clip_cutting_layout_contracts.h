#pragma once
// The layouts of the clip cutting category, with the widgets (id and kind) its screens fetch: the
// bottom panel's timeline bar and the settings panel's range list.

namespace gui {
class LayoutContracts;
}

namespace category {

inline constexpr const char* ClipCuttingLayout = "layouts/category/clip_cutting.xml";
inline constexpr const char* ClipCuttingRightLayout = "layouts/category/clip_cutting_right.xml";

void registerClipCuttingLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace category
