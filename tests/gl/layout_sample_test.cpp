// A sample layout that uses every element of the loader's vocabulary, loaded with the program's
// theme and fonts and rendered offscreen to build/test-output/layout_sample.png.

#include <gtest/gtest.h>

#include <string>

#include "gui/layout/element_registry.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/progress_bar.h"
#include "gui_render_fixture.h"
#include "util/render/framebuffer.h"

namespace {

using guitest::GuiRenderTest;
using guitest::Pixels;

constexpr int SampleWidth = 640;
constexpr int SampleHeight = 400;

constexpr const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <params name="chip" dimensions="96 28"/>
  <rectangle id="panel" dimensions="640 400" bgcolor="~background_dark" border_radius="0">
    <flow direction="down" spacing="10" margin="12">
      <label text="Layout sample" font="thick" ptsize="16"/>
      <flow direction="right" spacing="8" inner_align_vert="center">
        <button params="chip" text="Button" bgcolor="~clickable"/>
        <editbox params="chip" placeholder="SEARCH"/>
        <check_box text="Check" state="1"/>
        <color_selector params="chip" hex_visible="1"/>
        <drag params="chip" value="3" limits="0 10"/>
        <knob dimensions="28 28" bgcolor="~accent"/>
        <text text="plain text" color="~text"/>
      </flow>
      <flow direction="right" spacing="8" inner_align_vert="center">
        <progress_bar id="progress" dimensions="160 14" value="0.37" color="~green"/>
        <slider dimensions="100 14" value="0.4"/>
        <range_slider dimensions="100 14" value_first="0.2" value_second="0.7"/>
        <scrollbar dimensions="100 10" horizontal="1" handle_size="0.3"/>
        <empty dimensions="2 20"><separator type="vertical"/></empty>
        <image dimensions="40 40" src="models/gizmo.webp" fill="contain"/>
      </flow>
      <flow direction="right" spacing="10">
        <grid id="grid" dimensions="180 90" layout="3 2" spacing="4" column_widths="40 auto auto">
          <empty id="swatch" bgcolor="~red"/>
          <empty bgcolor="~green"/>
          <empty bgcolor="~blue"/>
          <empty bgcolor="~yellow"/>
          <empty bgcolor="~aqua"/>
          <empty bgcolor="~accent"/>
        </grid>
        <flow direction="box_right" spacing="4" max_width="150" bgcolor="~background_light" margin="4">
          <empty dimensions="40 20" bgcolor="~text_semitransparent"/>
          <empty dimensions="60 20" bgcolor="~text_semitransparent"/>
          <empty dimensions="30 20" bgcolor="~text_semitransparent"/>
          <empty dimensions="70 20" bgcolor="~text_semitransparent"/>
        </flow>
        <flow direction="down" spacing="4" stretch_mode="children">
          <rectangle dimensions="60 20" bgcolor="~blue" rounded="1"/>
          <rectangle dimensions="110 20" bgcolor="~green_semitransparent"/>
        </flow>
      </flow>
      <split mode="manual" dimensions="616 70" splitpos="50%" resizable="1">
        <first bgcolor="~background_light"><label text="first pane" margin="6"/></first>
        <second bgcolor="~background_black"><label text="second pane" margin="6"/></second>
      </split>
      <flow direction="right" spacing="8">
        <empty dimensions="90 24"><tabs button_width="auto"><tab name="a" translation="TAB_A"/></tabs></empty>
        <table dimensions="90 40"><col text="A"/><row text="1"/><cell col="0" row="0" value="x"/></table>
        <dropdown_list dimensions="70 24"><cell name="a" text="A"/></dropdown_list>
        <radio_buttons dimensions="50 40"><cell name="x" text="X"/></radio_buttons>
        <multiselect_list dimensions="50 24"/>
        <tree dimensions="40 40"/>
        <controller_xy dimensions="40 40" oob_allowed="1"/>
        <group_box dimensions="70 40" text="Group"><empty/></group_box>
        <empty dimensions="60 40"><scroll_box><flow><label text="scrolled"/></flow></scroll_box></empty>
      </flow>
    </flow>
  </rectangle>
</layout>
)";

class LayoutSample : public GuiRenderTest {};

TEST_F(LayoutSample, EveryElementLoadsAndDraws) {
    const std::string sample = kSample;
    for (const std::string& name : gui::ElementRegistry::global().names()) {
        EXPECT_TRUE(sample.find("<" + name + " ") != std::string::npos || sample.find("<" + name + ">") != std::string::npos)
            << "the sample does not use <" << name << ">";
    }

    Framebuffer target(*renderer, false, false);
    auto offscreen = makeOffscreen(target, SampleWidth, SampleHeight);
    gui::XmlLayout layout;
    parseWithoutWarnings(layout, offscreen, sample);

    const Pixels pixels = renderOffscreen(*offscreen, target);
    ASSERT_EQ(pixels.width(), SampleWidth);
    ASSERT_EQ(pixels.height(), SampleHeight);
    pixels.savePng("layout_sample.png");

    auto local = [&](const std::string& id) {
        const Shared<gui::Widget> widget = layout.getElementById(id);
        return widget->getAbsolutePosition() - offscreen->getAbsolutePosition();
    };
    auto near = [](gltest::Rgba pixel, Vec4f color) {
        const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        return std::abs(pixel.r - channel(color.x)) <= 2 && std::abs(pixel.g - channel(color.y)) <= 2 &&
               std::abs(pixel.b - channel(color.z)) <= 2;
    };

    // The panel's fill shows at a corner no child covers.
    EXPECT_TRUE(near(pixels.at(SampleWidth - 3, SampleHeight - 3), root->getColor("background_dark")))
        << pixels.at(SampleWidth - 3, SampleHeight - 3);

    // The progress bar is filled to 37 % of its width in the theme's green.
    const Vec2f bar = local("progress");
    const int barY = static_cast<int>(bar.y) + 7;
    EXPECT_TRUE(near(pixels.at(static_cast<int>(bar.x) + 30, barY), root->getColor("green")))
        << pixels.at(static_cast<int>(bar.x) + 30, barY);
    EXPECT_FALSE(near(pixels.at(static_cast<int>(bar.x) + 130, barY), root->getColor("green")));

    // The grid's first cell is 40 wide (a fixed column) and red in its middle.
    const Shared<gui::Widget> swatch = layout.getElementById("swatch");
    EXPECT_EQ(swatch->dimensions.x, 40);
    const Vec2f cell = local("swatch") + swatch->dimensions * 0.5f;
    EXPECT_TRUE(near(pixels.at(static_cast<int>(cell.x), static_cast<int>(cell.y)), root->getColor("red")))
        << pixels.at(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

}  // namespace
