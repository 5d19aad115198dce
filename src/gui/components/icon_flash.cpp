#include "gui/components/icon_flash.h"

#include "gui/easing.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr float FlashIconSize = 28.0f;
constexpr float FlashTop = 48.0f;

}  // namespace

Shared<Widget> showIconFlash(const IconFlashRequest& request, Widget& top) {
    Shared<Flow> row = makeChild<Flow>(top);
    row->setDirection(FlowDirection::Right);
    // Centred near the top of the window, icons and text on one line.
    row->setAlignHoriz(AlignHoriz::Center);
    row->setAlignVert(AlignVert::Top);
    row->setInnerAlignVert(AlignVert::Center);
    row->setSpacing(6.0f);
    row->setPosition({0.0f, FlashTop});
    row->setBackgroundColor({0.0f, 0.0f, 0.0f, 0.6f});
    row->setBackgroundPadding({6, 6, 6, 6});
    row->setBackgroundRadius(6);
    for (const Shared<Texture>& icon : request.icons) {
        if (!icon) continue;
        Shared<Image> image = makeChild<Image>(*row);
        image->setTexture(icon);
        image->setDimensions({FlashIconSize, FlashIconSize});
        image->setColorRgb(request.color);
    }
    Shared<Text> text = makeChild<Text>(*row);
    text->setFont("thick");
    text->setColor(request.color);
    text->setText(request.text);
    top.bringChildToFront(row.get());
    row->scheduleTimer(
        Easing::Linear, IconFlashSeconds,
        [weak = Weak<Flow>(row)](float t) {
            if (t < 1.0f) return;
            if (Shared<Flow> held = weak.lock()) held->scheduleRemoval();
        },
        true);
    return row;
}

}  // namespace gui
