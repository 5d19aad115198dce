// The loading placeholder of a flow and the "new" badge of layout elements.

#include <string_view>

#include "gui/components/loading_stand_in.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "util/render/texture.h"

namespace gui {

namespace {

constexpr const char* kBadgePicture = "icons/badge_new.webp";
// At this widget scale and above the badge is sampled linearly; below it keeps its pixels sharp.
constexpr float kLinearFromScale = 1.25f;
constexpr float kBadgeInset = 2.0f;

}  // namespace

void Flow::showLoading(Flow& flow, float size) {
    flow.clearChildren();
    flow.setAlignHoriz(AlignHoriz::Center);
    flow.setAlignVert(AlignVert::Center);
    flow.setInnerAlignHoriz(AlignHoriz::Center);
    flow.setInnerAlignVert(AlignVert::Center);
    const Shared<LoadingStandIn> loading = makeChild<LoadingStandIn>(flow);
    loading->startAnimation();
    loading->setDimensions({size, size});
}

void Widget::addNewBadge(Widget& widget, std::string_view /*name*/) {
    const Shared<Texture> texture = layoutTexture(widget.root.get(), kBadgePicture);
    const Shared<Widget> self = widget.shared_from_this();
    auto badge = std::make_shared<Image>(self);
    badge->init();
    widget.addChildDirect(badge);
    badge->setTexture(texture);
    badge->setFill(ImageFill::Stretch);
    const float halfWidth = hasPicture(texture) ? static_cast<float>(texture->width() / 2) : 0.0f;
    const float halfHeight = hasPicture(texture) ? static_cast<float>(texture->height() / 2) : 0.0f;
    badge->setDimensions({halfWidth, halfHeight});
    Image* image = badge.get();
    Widget* marked = &widget;
    badge->setOnLayout([image, marked, texture, halfWidth] {
        const bool linear = image->getScale() >= kLinearFromScale;
        image->setSupersample(linear);
        if (hasPicture(texture)) {
            texture->bind(0);
            Texture::setFilter(linear ? TextureFilter::Linear : TextureFilter::Nearest);
        }
        image->setPosition({marked->dimensions.x - halfWidth - kBadgeInset, kBadgeInset});
    });
}

}  // namespace gui
