// The row of tool buttons over the picture (zoom, screenshot, tools menu) and the tools menu.

#include "cards/video_player/video_player_state.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"

namespace {

enum class ToolsEntry : u32 { screenshot = 1, screenshotRegion = 2, statsForNerds = 3, quickDraw = 4, staticDrawing = 5 };

}  // namespace

void VideoPlayer::P::buildToolbar() {
    if (auto old = toolbarRow.lock()) old->removeFromParent();
    auto row = gui::makeChild<gui::Flow>(*viewport);
    row->setMarginTop(4.0f);
    row->setMarginRight(4.0f);
    row->setBackgroundColor({backgroundColour.x, backgroundColour.y, backgroundColour.z, 0.5f});
    row->setBackgroundPadding({2.0f, 2.0f, 2.0f, 2.0f});
    row->setSpacing(4.0f);
    row->setAlignHoriz(gui::AlignHoriz::Right);
    row->setDirection(gui::FlowDirection::Right);
    toolbarRow = row;
    auto addButton = [&](std::string_view icon, Func<void()> action) {
        auto button = gui::makeChild<gui::Button>(*row);
        button->setIcon(icon, 0.6f);
        button->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
        button->setDimensions({24.0f, 24.0f});
        button->setOnClick(lifetimeWatchers, std::move(action));
        return button;
    };
    addButton("icons/zoom_in.webp", [this] { onZoomIn(); })->setMarginLeft(4.0f);
    addButton("icons/zoom_out.webp", [this] { onZoomOut(); });
    auto drawing = addButton("icons/static_drawing.webp", [this] { openStaticDrawing(); });
    drawing->setTooltipText("STATIC_DRAWING.TITLE");
    staticDrawingButton = drawing;
    auto burnout = addButton("icons/fire.webp", [this] { openBurnOutTextSettings(); });
    burnout->setTooltipText("MEDIA_LIST.BURN_OUT_TEXT_SETTINGS");
    burnoutButton = burnout;
    addButton("icons/screenshot.webp", [this] { takeScreenshot({0.0f, 0.0f, 1.0f, 1.0f}); })
        ->setTooltipText("VIDEO_PLAYER.TAKE_SCREENSHOT");
    addButton("icons/cog.webp", [this] { openToolsMenu(); })->setTooltipText("DYNAMIC_DRAWING.OBJECT_MANAGER.VARIOUS");
}

void VideoPlayer::P::openToolsMenu() {
    toolsMenu.close();
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(toolsMenu, *viewport, std::nullopt);
    if (!menu) return;
    menu->addIconButton(static_cast<u32>(ToolsEntry::screenshot), "VIDEO_PLAYER.TAKE_SCREENSHOT",
                        "icons/screenshot.webp", "");
    menu->addIconButton(static_cast<u32>(ToolsEntry::screenshotRegion), "VIDEO_PLAYER.TAKE_SCREENSHOT_REGION",
                        "icons/screenshot.webp", "");
    menu->addIconButton(static_cast<u32>(ToolsEntry::quickDraw), "VIDEO_PLAYER.QUICK_DRAW", "icons/path.webp", "");
    menu->addIconButton(static_cast<u32>(ToolsEntry::staticDrawing), "STATIC_DRAWING.TITLE", "icons/static_drawing.webp",
                        "");
    menu->addIconButton(static_cast<u32>(ToolsEntry::statsForNerds), "VIDEO_PLAYER.STATS_FOR_NERDS", "icons/xml.webp",
                        "");
    menu->setOnSubmit(lifetimeWatchers, [this](u32 id) {
        switch (static_cast<ToolsEntry>(id)) {
            case ToolsEntry::screenshot: takeScreenshot({0.0f, 0.0f, 1.0f, 1.0f}); break;
            case ToolsEntry::screenshotRegion: startScreenshotRegion(); break;
            // The panel follows at the next tenth update.
            case ToolsEntry::statsForNerds: infoPanelOn = !infoPanelOn; break;
            case ToolsEntry::quickDraw: toggleQuickDraw(); break;
            case ToolsEntry::staticDrawing: openStaticDrawing(); break;
        }
    });
}

void VideoPlayer::P::showHdrWarning() {
    Shared<gui::Widget> row = toolbarRow.lock();
    if (!row || hdrButton.lock()) return;
    auto button = gui::makeChild<gui::Button>(*row);
    button->setIcon("icons/markers/warning.webp", 0.6f);
    button->setTooltipText("VIDEO_PLAYER.HDR_WARNING");
    button->setIconColorName("yellow");
    button->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    button->setText("HDR");
    button->setAlign(2);
    button->setDimensions({80.0f, 24.0f});
    row->moveChildToIndex(button.get(), 0);
    hdrButton = button;
}

void VideoPlayer::P::removeHdrWarning() {
    if (Shared<gui::Widget> button = hdrButton.lock()) button->removeFromParent();
    hdrButton.reset();
}
