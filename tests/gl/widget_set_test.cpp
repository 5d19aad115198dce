// The widget set drawn from one layout: a resizable split with its divider hovered, a tab bar with
// one tab selected, a slider with step marks, a separator, labels in three alignments with a
// shadow, and a scroll box whose content is taller than its view; into widget_set.png.

#include <gtest/gtest.h>

#include <string>

#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/split.h"
#include "gui/widgets/tabs.h"
#include "gui_render_fixture.h"

namespace {

using gltest::brightness;

using gltest::Rgba;
using guitest::Pixels;

constexpr int SheetWidth = 640;
constexpr int SheetHeight = 400;
constexpr int Divider = 300;

constexpr const char* kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <split id="split" mode="manual" dimensions="640 400" splitpos="300" resizable="1">
    <first bgcolor="~background_light">
      <flow direction="down" spacing="14" margin="14">
        <tabs id="tabs" button_width="auto" max_height="30">
          <tab name="clips" translation="Clips"/>
          <tab name="tags" translation="Tags"/>
          <tab name="stats" translation="Stats"/>
        </tabs>
        <slider id="slider" dimensions="200 24" value="0.25" steps="4"/>
        <separator id="separator"/>
        <empty dimensions="272 28" bgcolor="#ffffff14"><label id="left" dimensions="272 28" break_width="auto" position="0 3" text="Left" ptsize="14" align="left center" shadow_color="#000000"/></empty>
        <empty dimensions="272 28" bgcolor="#ffffff14"><label id="centre" dimensions="272 28" break_width="auto" position="0 3" text="Centre" ptsize="14" align="center center" shadow_color="#000000"/></empty>
        <empty dimensions="272 28" bgcolor="#ffffff14"><label id="right" dimensions="272 28" break_width="auto" position="0 3" text="Right" ptsize="14" align="right center" shadow_color="#000000"/></empty>
      </flow>
    </first>
    <second bgcolor="~background_dark">
      <scroll_box id="scroll" dimensions="parent">
        <flow direction="down" spacing="6" margin="10">
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 1" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 2" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 3" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 4" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 5" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 6" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 7" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 8" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 9" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 10" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 11" position="10 8"/></empty>
          <empty dimensions="300 36" bgcolor="~clickable"><label text="Row 12" position="10 8"/></empty>
        </flow>
      </scroll_box>
    </second>
  </split>
</layout>
)";


bool near(Rgba pixel, Vec4f color, int tolerance = 3) {
    const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    return std::abs(pixel.r - channel(color.x)) <= tolerance && std::abs(pixel.g - channel(color.y)) <= tolerance &&
           std::abs(pixel.b - channel(color.z)) <= tolerance;
}

class WidgetSetRender : public guitest::GuiRenderTest {};

TEST_F(WidgetSetRender, SplitTabsSliderSeparatorLabelsAndScrollBox) {
    root->setAnimationsDisabled(true);
    Framebuffer target(*renderer, false, false);
    auto offscreen = makeOffscreen(target, SheetWidth, SheetHeight);
    gui::XmlLayout layout;
    parseWithoutWarnings(layout, offscreen, kLayout);

    auto split = layout.get<gui::Split>("split");
    auto tabs = layout.get<gui::Tabs>("tabs");
    tabs->selectTab("tags");
    renderOffscreen(*offscreen, target);

    // Hover the divider in its middle (where the grip is), then draw again.
    gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, Divider, SheetHeight / 2);
    root->updateMousePosition(move, 1.0f, 1.0f);
    offscreen->onEvent(move);
    ASSERT_TRUE(split->isHovering()) << split->cachedPosition.x << "," << split->cachedPosition.y << " " << split->dimensions.x << "x" << split->dimensions.y << " at " << split->getSplitPosPixels() << " mouse " << root->getMousePos().x << "," << root->getMousePos().y;
    const Pixels pixels = renderOffscreen(*offscreen, target);
    ASSERT_EQ(pixels.width(), SheetWidth);
    pixels.savePng("widget_set.png");

    const Vec4f accent = root->getColor("accent");
    const Vec4f light = root->getColor("background_light");
    const Vec4f dark = root->getColor("background_dark");
    // The hovered divider: the accent line along it, the grip across it, the picture beside it.
    EXPECT_TRUE(near(pixels.at(Divider - 1, 40), accent, 24)) << pixels.at(Divider - 1, 40);
    EXPECT_TRUE(near(pixels.at(Divider + 1, SheetHeight / 2), accent, 24)) << pixels.at(Divider + 1, SheetHeight / 2);
    EXPECT_TRUE(near(pixels.at(Divider - 40, 380), light)) << pixels.at(Divider - 40, 380);

    // The slider: the fill bar to a quarter, the track after it.
    auto slider = layout.get<gui::Slider>("slider");
    const Vec2f s = slider->getAbsolutePosition() - offscreen->getAbsolutePosition();
    const int sy = static_cast<int>(s.y + 12);
    const int filled = brightness(pixels.at(static_cast<int>(s.x + 30), sy));
    const int track = brightness(pixels.at(static_cast<int>(s.x + 150), sy));
    EXPECT_GT(filled, track + 150) << pixels.at(static_cast<int>(s.x + 30), sy) << " vs " << pixels.at(static_cast<int>(s.x + 150), sy);

    // The separator: a faint line across the first pane's content.
    auto separator = layout.get<gui::Separator>("separator");
    const Vec2f line = separator->getAbsolutePosition() - offscreen->getAbsolutePosition();
    EXPECT_EQ(separator->lineSize(), (Vec2f{272, 2}));
    EXPECT_GT(brightness(pixels.at(static_cast<int>(line.x + 100), static_cast<int>(line.y))),
              brightness(pixels.at(static_cast<int>(line.x + 100), static_cast<int>(line.y) + 4)));

    // The scroll box keeps its content inside the second pane.
    auto scroll = layout.get<gui::ScrollBox>("scroll");
    EXPECT_EQ(scroll->dimensions, (Vec2f{SheetWidth - Divider, SheetHeight}));
    EXPECT_FALSE(near(pixels.at(SheetWidth - 30, SheetHeight - 2), dark, 1)) << "no edge fade or content at the bottom";
}

}  // namespace
