#pragma once
// gui::ThumbnailCell: the card-sized tile standing for one media or directory in a browser grid:
// a rounded frame holding the picture, the name below it, an optional live mark, an optional
// duration badge, a spinner while the picture is being fetched, a hover highlight and a click
// callback. The cell is a record of widget handles; the widgets belong to the parent's tree, and
// widgets the cell takes away are queued for removal, never destroyed by it.

#include <string>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;
class WatcherMaster;

namespace gui {

class Flow;
class Image;
class LoadingStandIn;
class Rectangle;
class Text;
class Widget;

enum ThumbnailCellKind : i32 {
    ThumbnailMedia = 0,
    ThumbnailDirectory = 1,
};

struct ThumbnailCellParams {
    Widget* parent = nullptr;
    std::string name;
    // ThumbnailCellKind; any other value keeps the frame's own colour.
    i32 kind = ThumbnailMedia;
    Vec3f tint{1.0f, 1.0f, 1.0f};
    bool hasTint = false;
    // Seconds; 0 shows no badge.
    u32 duration = 0;
    // Empty while it is being fetched.
    Shared<Texture> picture;
    float imageScale = 1.0f;
    Vec2f size{140.0f, 80.0f};
    bool live = false;
};

class ThumbnailCell {
public:
    // Raises std::bad_weak_ptr when the parent is gone.
    static ThumbnailCell build(const ThumbnailCellParams& params);

    // The callback receives the button released over the cell: 1 left, 3 right; it runs while the
    // owner lives.
    void setOnClick(WatcherMaster& owner, Func<void(i32 button)> callback);
    // A picture ends the spinner; an empty one shows it (once).
    void setPicture(Shared<Texture> picture, Vec3f tint);
    // The placeholder picture, without the spinner: the fetch failed.
    void showPlaceholder();
    // "M:SS" at the picture's bottom-left corner; 0 removes the badge.
    void setDuration(u32 seconds);

    Shared<Flow> root;
    Shared<Rectangle> frame;
    Shared<Image> picture;
    Shared<Flow> nameRow;
    Shared<Text> nameText;
    Shared<Flow> loadingBox;
    Shared<LoadingStandIn> loading;
    Shared<Flow> durationBox;
    Shared<Text> durationText;
};

// "1:15" for 75 seconds, "62:05" for 3725: minutes and two-digit seconds, no hours.
std::string formatCellDuration(u32 seconds);

}  // namespace gui
