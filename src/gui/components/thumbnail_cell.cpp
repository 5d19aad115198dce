#include "gui/components/thumbnail_cell.h"

#include <fmt/format.h>

#include "gui/click_highlight.h"
#include "gui/components/loading_stand_in.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr const char* kPlaceholder = "icons/placeholder_media.webp";
constexpr const char* kDirectory = "icons/directory.webp";
constexpr const char* kLive = "icons/livestream.webp";
constexpr float kSpinnerSize = 48.0f;

// Padding of a background: (h, v) on every side, in the widget's pairs form.
Vec4f padding(float horizontal, float vertical) { return {horizontal, 2.0f * horizontal, vertical, 2.0f * vertical}; }

// Queues the widget for removal and forgets it.
template <class T>
void dropLater(Shared<T>& widget) {
    if (!widget) return;
    widget->scheduleRemoval();
    widget.reset();
}

}  // namespace

std::string formatCellDuration(u32 seconds) { return fmt::format("{}:{:02}{}", seconds / 60, seconds % 60, ""); }

ThumbnailCell ThumbnailCell::build(const ThumbnailCellParams& params) {
    ThumbnailCell cell;
    Widget& parent = *params.parent;
    cell.root = makeChild<Flow>(*parent.shared_from_this());
    cell.frame = makeChild<Rectangle>(*cell.root);
    cell.picture = makeChild<Image>(*cell.frame);
    cell.nameRow = makeChild<Flow>(*cell.root);
    cell.nameText = makeChild<Text>(*cell.nameRow);

    cell.root->setDirection(FlowDirection::Down);
    cell.root->setInnerAlignHoriz(AlignHoriz::Center);
    cell.frame->setDimensions(params.size);
    cell.frame->setBorderRadius(8);
    cell.nameRow->setMarginTop(4);
    cell.nameRow->setMarginBottom(4);
    cell.nameText->setText(params.name);
    cell.nameText->setFont("thick");
    cell.nameText->setBreakWidth(static_cast<u32>(params.size.x));
    cell.picture->setRect({2, 2}, params.size - Vec2f{4, 4});
    cell.picture->setRoundRadius(6);
    cell.picture->setScale(params.imageScale);
    cell.picture->setSource(kPlaceholder);

    Root* root = parent.root.get();
    if (params.live) {
        auto mark = makeChild<Image>(*cell.picture);
        mark->setSource(kLive);
        mark->setColorByName("red");
        mark->setBackgroundPadding(padding(4, 4));
        mark->setBackgroundColorByName("background_black_semitransparent");
        mark->setRect({8, 8}, {24, 24});
        cell.frame->setBackgroundColorByName("red");
    }

    Shared<Texture> picture = params.picture;
    if (params.kind == ThumbnailMedia) {
        cell.frame->setColor(root ? root->getColor("black") : Vec4f{0, 0, 0, 1});
    } else if (params.kind == ThumbnailDirectory) {
        cell.frame->setColor({0, 0, 0, 0});
        if (!picture) picture = layoutTexture(root, kDirectory);
    }
    cell.setPicture(picture, params.hasTint ? params.tint : Vec3f{1, 1, 1});
    cell.setDuration(params.duration);
    return cell;
}

void ThumbnailCell::setOnClick(WatcherMaster& owner, Func<void(i32 button)> callback) {
    makeClickable({.owner = &owner, .widget = root.get(), .onClick = std::move(callback), .padding = 4.0f});
}

void ThumbnailCell::setPicture(Shared<Texture> texture, Vec3f tint) {
    if (texture) {
        picture->setTexture(std::move(texture));
        picture->setColor({tint.x, tint.y, tint.z, 1.0f});
        dropLater(loadingBox);
        loading.reset();
        return;
    }
    if (loadingBox) return;
    loadingBox = makeChild<Flow>(*frame);
    loadingBox->setAlignHoriz(AlignHoriz::Center);
    loadingBox->setAlignVert(AlignVert::Center);
    loading = makeChild<LoadingStandIn>(*loadingBox);
    loading->setDimensions({kSpinnerSize, kSpinnerSize});
    loading->startAnimation();
}

void ThumbnailCell::showPlaceholder() {
    picture->setSource(kPlaceholder);
    dropLater(loadingBox);
    loading.reset();
}

void ThumbnailCell::setDuration(u32 seconds) {
    // One badge at a time: a new duration replaces the shown one.
    dropLater(durationBox);
    durationText.reset();
    if (seconds == 0) return;
    durationBox = makeChild<Flow>(*picture->shared_from_this());
    durationBox->setDirection(FlowDirection::Right);
    durationBox->setAlignHoriz(AlignHoriz::Left);
    durationBox->setAlignVert(AlignVert::Bottom);
    durationBox->setMarginLeft(8);
    durationBox->setMarginBottom(4);
    durationText = makeChild<Text>(*durationBox);
    durationText->setFont("thick");
    durationText->setPtSize(10);
    durationText->setText(formatCellDuration(seconds));
    durationText->setBackgroundPadding(padding(6, 2));
    durationText->setBackgroundRadius(4);
    durationText->setBackgroundColor({0, 0, 0, 0.8f});
}

}  // namespace gui
